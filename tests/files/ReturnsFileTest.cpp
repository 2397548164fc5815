// The left-for-collection file: the 250-character record field by field, the
// bills each body returns (installments by their open splits, every column),
// and a run that stops leaves no file and an earlier one as it was.
#include "FilesFixture.h"

#include "db/CurrentValues.h"
#include "files/ReturnsFile.h"
#include "files/frmRECreateReturnsFile.h"
#include "support/SmtpServer.h"

#include <QCheckBox>
#include "core/Format.h"
#include "support/StoredDistrict.h"
#include <QPointer>
#include <QPushButton>
#include <QComboBox>
#include <QRadioButton>

using files::ReturnsAccounts;
using test::billNo;
using test::m;
using test::row;

namespace {



// Slot 0 is the county's; the other slots keep their default amounts. The penalty is the whole sum
// due with penalty, not the part added to the face.
files::ReturnsAmounts countyAmounts(Money face, Money penalty)
{
    files::ReturnsAmounts a;
    a.face[0] = face;
    a.penalty[0] = penalty;
    return a;
}

// The first date serves the county and the municipality, the second the school. Each is used only
// when the bill has no interim date for that body.
const files::ReturnsDates kDates{QDate(2018, 3, 1), QDate(2018, 7, 1)};

} // namespace

// The fields follow one another without gaps: 25 + 35 = 60 for the second owner, and so on to 241
// + 9 = 250. A changed width moves every field behind it.
TEST(ReturnsRecord, FieldsStandWhereTheClaimOfficeReadsThem)
{
    // The tab must become a blank, and the control number is filled to six digits before it is set
    // right in its 14 places: 1234 gives eight blanks and 001234.
    const db::Row version = row({{"SitusDesc1", "12 HILL RD\tLOT 4"}, {"Map", "05-001-002"}, {"BillNo", "   123"},
                                 {"SCBillNo", "  4567"}, {"Control", "1234"}, {"CTIntDate", QVariant()}});
    // The emoji is two UTF-16 units in a QString, so replacing unit by unit would write two
    // question marks.
    const db::Row address = row({{"Name", "A NAME LONGER THAN THIRTY-FIVE CHARACTERS, CUT"}, {"CoOwner", QVariant()},
                                 {"Addr1", " 1 MAIN ST "}, {"Addr2", ""}, {"City", QString::fromUtf8("TESTVILLE \U0001F600")}, {"ZipCode", "16999"}});
    const files::ReturnsRecord r = files::returnsRecord(version, address, countyAmounts(m(1234, 50), m(1357, 95)), Body::County, kDates);
    ASSERT_TRUE(r.ok()) << r.problem.toStdString();
    ASSERT_EQ(r.text.size(), 250);
    EXPECT_EQ(r.text.mid(0, 25), QStringLiteral("12 HILL RD LOT 4").leftJustified(25));
    EXPECT_EQ(r.text.mid(25, 35), QStringLiteral("A NAME LONGER THAN THIRTY-FIVE CHAR"));
    // The null CoOwner still takes its 35 places as blanks.
    EXPECT_EQ(r.text.mid(60, 35), QString(35, ' '));
    EXPECT_EQ(r.text.mid(95, 35), QStringLiteral("1 MAIN ST ").leftJustified(35));
    EXPECT_EQ(r.text.mid(130, 35), QStringLiteral("TESTVILLE ?").leftJustified(35));   // an emoji is one character
    EXPECT_EQ(r.text.mid(165, 5), "16999");
    EXPECT_EQ(r.text.mid(170, 12), QStringLiteral("05-001-002").leftJustified(12));
    EXPECT_EQ(r.text.mid(182, 7), "    123");
    EXPECT_EQ(r.text.mid(189, 14), "        001234");
    EXPECT_EQ(r.text.mid(203, 9), "  1234.50");
    EXPECT_EQ(r.text.mid(212, 9), "  1357.95");
    // The difference of the two amounts before it: 1357.95 - 1234.50 = 123.45.
    EXPECT_EQ(r.text.mid(221, 9), "   123.45");
    // CTIntDate is null, so the county's mail date stands here; ten characters and a blank fill
    // the 11 places.
    EXPECT_EQ(r.text.mid(230, 11), "03/01/2018 ");
    EXPECT_EQ(r.text.mid(241, 9), "      .00");
}

TEST(ReturnsRecord, AmountsControlsAndDatesByTheirMasks)
{
    struct Case {
        Money face, penalty;
        QString control;
        QVariant interim;
        Body body;
        QString faceText, controlText, dateText;
    };
    // Amounts below one dollar have no leading zero. Control numbers are filled up to six digits,
    // and the one with eight stays whole. The second case has an interim date, 15 March, which
    // takes the place of the mail date of 1 March.
    const Case cases[] = {
        {m(0, 50), m(0, 50), "12345678", QVariant(), Body::County, "      .50", "      12345678", "03/01/2018 "},
        {m(0), m(0), "000001", "2018-03-15", Body::Twp, "      .00", "        000001", "03/15/2018 "},
        {m(10), m(11), "77", QVariant(), Body::School, "     10.00", "        000077", "07/01/2018 "},
    };
    for (const Case& c : cases) {
        const db::Row version = row({{"BillNo", "     1"}, {"SCBillNo", "    12"}, {"Control", c.control},
                                     {"CTIntDate", c.interim}, {"SCIntDate", QVariant()}});
        files::ReturnsAmounts a;
        // Each body has its own slot in the amounts: 0 for the county, 3 for the municipality and
        // 9 for the school.
        const int column = c.body == Body::County ? 0 : c.body == Body::Twp ? 3 : 9;
        a.face[column] = c.face;
        a.penalty[column] = c.penalty;
        // The empty address row stands for a bill without any address columns; the record must
        // still be made at full length.
        const files::ReturnsRecord r = files::returnsRecord(version, db::Row(), a, c.body, kDates);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.text.size(), 250);
        // The expected text for 10.00 is ten characters long, one more than the field, hence the
        // cut to the last nine.
        EXPECT_EQ(r.text.mid(203, 9), c.faceText.right(9));
        EXPECT_EQ(r.text.mid(189, 14), c.controlText);
        EXPECT_EQ(r.text.mid(230, 11), c.dateText);
        // The school's record carries SCBillNo, the other two carry BillNo.
        EXPECT_EQ(r.text.mid(182, 7), c.body == Body::School ? "     12" : "      1");
    }
}

TEST(ReturnsRecord, AnAmountTooWideStopsNamingTheBill)
{
    const db::Row version = row({{"BillNo", "   777"}, {"Control", "00001234"}});
    // Both need ten characters, 1000000.00 and -100000.00, where the field has nine. Cutting them
    // would put a wrong amount in the file, so the record is refused.
    for (Money face : {m(1000000), m(-100000)}) {
        const files::ReturnsRecord r = files::returnsRecord(version, db::Row(), countyAmounts(face, face), Body::County, kDates);
        EXPECT_FALSE(r.ok());
        // The bill number is shown without its blanks, the control number as stored.
        EXPECT_TRUE(r.problem.contains("Bill 777 (control 00001234)")) << r.problem.toStdString();
    }
    // With neither an interim date nor a mail date there is nothing to put in the date field, and
    // the problem names the column to fill.
    const files::ReturnsRecord undated = files::returnsRecord(version, db::Row(), countyAmounts(m(1), m(1)), Body::County, {});
    EXPECT_TRUE(undated.problem.contains("MailDate"));
}

TEST(ReturnsFileName, BodyWordAccountsDistrictAndYear)
{
    // Only the first word of the entry goes into the name; the RE is dropped.
    EXPECT_EQ(files::returnsFileName("County RE", ReturnsAccounts::All, "05", "2018"), "County-All-Returns-05-2018.txt");
    EXPECT_EQ(files::returnsFileName("Borough RE", ReturnsAccounts::Regular, "05", "2018"), "Borough-Regular-Returns-05-2018.txt");
    EXPECT_EQ(files::returnsFileName("School RE", ReturnsAccounts::Interim, "05", "2018"), "School-Interim-Returns-05-2018.txt");
    EXPECT_EQ(files::returnsEntries("B"), QStringList({"County RE", "Borough RE", "School RE"}));
    // A letter that is not recognised gives the city's entry.
    EXPECT_EQ(files::returnsEntries("X")[1], "City RE");
}

// Builds the file in memory, without a window or a folder, and reads the records back by their
// positions.
class ReturnsRun : public test::FilesTest {
protected:
    // The records of a run, each cut at CR LF.
    QStringList records(const QString& entry, ReturnsAccounts accounts = ReturnsAccounts::All)
    {
        const files::ReturnsFile f = files::buildReturnsFile(entry, accounts);
        // Not fatal, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(f.ok()) << f.problem.toStdString();
        QStringList lines = QString::fromLatin1(f.bytes).split("\r\n");
        // The piece after the last CR LF must be empty, which proves that the last record is
        // closed too. A file without records splits into one empty piece, so the list returned is
        // then empty.
        EXPECT_EQ(lines.takeLast(), "");
        for (const QString& l : lines)
            EXPECT_EQ(l.size(), 250);
        return lines;
    }
    // This offset and the next one must follow the layout that ReturnsRecord checks above.
    static QString face(const QString& record) { return record.mid(203, 9); }
    static QString penalty(const QString& record) { return record.mid(212, 9); }
    static QString name(const QString& record) { return record.mid(25, 35).trimmed(); }
    static QString formatted(Money amount) { return FormatRight(amount, QStringLiteral("######.00")); }
    // Lets the database work out the expected sum from the stored splits of installments 2 and 3,
    // so the tests need not repeat how a bill is split. The columns are pasted into the SQL
    // because an expression cannot be bound; pass literals only.
    static Money splitSum(const QString& columns, const QString& bill)
    {
        return Money::fromVariant(db::scalar(QStringLiteral("SELECT sum(%1) FROM TCInstallments WHERE BillNo = ? AND EarlyLate = 'E' "
                                                            "AND InstallmentNumber IN (2, 3)")
                                                 .arg(columns),
                                             {bill}));
    }
};

// Pay1Flag marks installment 1 as paid, so the county and the municipality each return
// installments 2 and 3. The school is paid in full and returns nothing.
TEST_F(ReturnsRun, MunicipalAndCountyInstallmentsReturnTheirOpenSplitsInEveryColumn)
{
    t.addBill({.billNo = billNo(1), .name = "AAA INSTALLMENTS",
               .faces = {{"County", m(300)}, {"Twp", m(90)}, {"S1Face", m(30)}, {"S2Face", m(60)}, {"School", m(500)}},
               .cPayFlag = "I", .tPayFlag = "I", .sPayFlag = "F", .columns = {{"Pay1Flag", "F"}}});
    // Writes the TCInstallments rows the run reads; with an open installment and no row, it stops.
    t.addInstallments({.billNo = billNo(1)});
    const QString municipal = "Twp + S1Face + S2Face + S3Face + S4Face + S5Face";
    const QStringList twp = records("Township RE");
    ASSERT_EQ(twp.size(), 1);
    EXPECT_EQ(face(twp[0]), formatted(splitSum(municipal, billNo(1))));
    EXPECT_EQ(penalty(twp[0]), formatted(splitSum("PTwp + PS1Face + PS2Face + PS3Face + PS4Face + PS5Face", billNo(1))));
    // Were this split zero, the comparison of the sums would hold even if the run left the column
    // out.
    EXPECT_GT(splitSum("S2Face", billNo(1)), Money());   // the second special is not lost
    const QStringList county = records("County RE");
    ASSERT_EQ(county.size(), 1);   // a county paying by installments is returned too
    EXPECT_EQ(face(county[0]), formatted(splitSum("County + C1Face + C2Face", billNo(1))));
    EXPECT_TRUE(records("School RE").isEmpty());
}

// The school's installments stand in the bill's own columns, so no TCInstallments rows are added.
// The third is paid, which leaves a face of 100 + 100 = 200.00. Penalty 1 is zero and is replaced
// by penalty 2: 105 + 105 = 210.00.
TEST_F(ReturnsRun, SchoolInstallmentOneTakesTheSecondPenaltyWhenItsOwnIsZero)
{
    t.addBill({.billNo = billNo(2), .faces = {{"School", m(300)}}, .cPayFlag = "F", .tPayFlag = "F", .sPayFlag = "I",
               .columns = {{"LatePayment1", m(100).toVariant()}, {"LatePayment2", m(100).toVariant()},
                           {"LatePayment3", m(100).toVariant()}, {"LatePenPayment1", m(0).toVariant()},
                           {"LatePenPayment2", m(105).toVariant()}, {"LatePenPayment3", m(106).toVariant()},
                           {"LatePay3Flag", "F"}}});
    const QStringList school = records("School RE");
    ASSERT_EQ(school.size(), 1);
    EXPECT_EQ(face(school[0]), "   200.00");
    EXPECT_EQ(penalty(school[0]), "   210.00");
}

TEST_F(ReturnsRun, AccountsAndBodiesSelectTheirBills)
{
    t.addBill({.control = "00000001", .billNo = billNo(1), .scBillNo = "100001", .name = "A REGULAR",
               .faces = {{"County", m(100)}, {"School", m(200)}}});
    t.addBill({.control = "00000002", .billNo = billNo(2), .scBillNo = "100002", .name = "B COUNTY INTERIM",
               .faces = {{"County", m(100)}, {"School", m(200)}}, .ctIntDate = QDate(2024, 5, 1)});
    t.addBill({.control = "00000003", .billNo = billNo(3), .scBillNo = "100003", .name = "C SCHOOL INTERIM",
               .faces = {{"County", m(100)}, {"School", m(200)}}, .scIntDate = QDate(2024, 8, 1)});
    // Left out of the county's file because it is paid, and of the school's because it has no
    // school amount.
    t.addBill({.control = "00000004", .billNo = billNo(4), .scBillNo = "100004", .name = "D COUNTY PAID",
               .faces = {{"County", m(100)}}, .cPayFlag = "F"});
    // Has no county amount, so it is missing from the county's lists but present in the school's.
    t.addBill({.control = "00000005", .billNo = billNo(5), .scBillNo = "100005", .name = "E ZERO",
               .faces = {{"School", m(50)}}});
    auto names = [](const QStringList& recs) {
        QStringList n;
        for (const QString& r : recs)
            n << name(r);
        return n;
    };
    EXPECT_EQ(names(records("County RE", ReturnsAccounts::All)), QStringList({"A REGULAR", "B COUNTY INTERIM", "C SCHOOL INTERIM"}));
    // Interim is decided by the reporting body's own date: a bill with only a school interim date
    // counts as regular for the county, and the other way round for the school below.
    EXPECT_EQ(names(records("County RE", ReturnsAccounts::Regular)), QStringList({"A REGULAR", "C SCHOOL INTERIM"}));
    EXPECT_EQ(names(records("County RE", ReturnsAccounts::Interim)), QStringList({"B COUNTY INTERIM"}));
    EXPECT_EQ(names(records("School RE", ReturnsAccounts::Regular)), QStringList({"A REGULAR", "B COUNTY INTERIM", "E ZERO"}));
    const QStringList interim = records("School RE", ReturnsAccounts::Interim);
    ASSERT_EQ(interim.size(), 1);
    // The bill's interim date replaces the mail date in the record.
    EXPECT_EQ(interim[0].mid(230, 11), "08/01/2024 ");
    EXPECT_EQ(interim[0].mid(182, 7), " 100003");
}

TEST_F(ReturnsRun, BillsWithoutACountyNumberFindTheirOwnVersionAndAddress)
{
    // Two added school bills share the six blank BillNo: each keeps its own name and amounts.
    t.addBill({.control = "00000011", .billNo = test::kNoBill, .scBillNo = "A00011", .name = "F FIRST ADDED",
               .faces = {{"School", m(100)}}, .cPayFlag = "X", .tPayFlag = "X"});
    t.addBill({.control = "00000012", .billNo = test::kNoBill, .scBillNo = "A00012", .name = "G SECOND ADDED",
               .faces = {{"School", m(100)}}, .cPayFlag = "X", .tPayFlag = "X"});
    // The adjustment belongs to the first bill and the address to the second. Both are tied by
    // SCBillNo alone, so a lookup by the blank BillNo would mix them up and show in a name or an
    // amount.
    t.addAdjustment({.scBillNo = "A00011", .faces = {{"School", m(40)}}});
    t.addAddress({.scBillNo = "A00012", .name = "G NEW OWNER"});
    const QStringList school = records("School RE");
    ASSERT_EQ(school.size(), 2);
    EXPECT_EQ(name(school[0]), "F FIRST ADDED");
    // The adjusted 40.00 replaces the 100.00 of the bill as first entered.
    EXPECT_EQ(face(school[0]), "    40.00");
    EXPECT_EQ(name(school[1]), "G NEW OWNER");
    EXPECT_EQ(face(school[1]), "   100.00");
    // A school number with a letter is kept as it is, set right in seven places.
    EXPECT_EQ(school[1].mid(182, 7), " A00012");
}

// Each step repairs the previous fault or adds one that is checked earlier, so the order of the
// steps also pins the order of the checks.
TEST_F(ReturnsRun, StopsNameWhatIsMissing)
{
    // Installment 1 is open, but addInstallments is not called, so its split is unknown.
    t.addBill({.billNo = billNo(1), .faces = {{"Twp", m(90)}}, .tPayFlag = "I", .columns = {{"Payment1", m(30).toVariant()}}});
    files::ReturnsFile f = files::buildReturnsFile("Township RE", ReturnsAccounts::All);
    EXPECT_TRUE(f.problem.contains("installment 1 is open but its TCInstallments row is missing")) << f.problem.toStdString();
    EXPECT_TRUE(f.bytes.isEmpty());

    // Clearing TPayFlag takes the bill out of installments; AdjFlag then promises an adjustment
    // that was not stored.
    db::exec("UPDATE TCMaster SET TPayFlag = ' ', AdjFlag = 'A'");
    f = files::buildReturnsFile("Township RE", ReturnsAccounts::All);
    EXPECT_EQ(f.problemTitle, db::kIntegrityErrorTitle);
    EXPECT_EQ(f.problem, db::integrityStopText(db::IntegrityError::IncompleteAdjustment, "00001001", billNo(1), "200001"));
    // AdjFlag is still set, so the bill now has both faults and only the address is named.
    db::exec("UPDATE TCMaster SET CAddrFlag = 'A'");   // the address comes first
    EXPECT_EQ(files::buildReturnsFile("Township RE", ReturnsAccounts::All).problem,
              db::integrityStopText(db::IntegrityError::IncompleteAddress, "00001001", billNo(1), "200001"));

    // Both flags are cleared, otherwise the run would stop at the bill again and not at the
    // missing date.
    db::exec("UPDATE TCMaster SET CAddrFlag = ' ', AdjFlag = ' '");
    db::exec("UPDATE Millfile SET MailDate = NULL");
    EXPECT_TRUE(files::buildReturnsFile("Township RE", ReturnsAccounts::All).problem.contains("MailDate"));
    // MailDate is still NULL here, so the missing municipality is reported ahead of it.
    db::exec("DELETE FROM tbl_Twpboro");
    EXPECT_TRUE(files::buildReturnsFile("Township RE", ReturnsAccounts::All).problem.contains("tbl_Twpboro"));
}

TEST_F(ReturnsRun, RecordsGoByNameAndBillAndTheFirstStopInThatOrderIsNamed)
{
    // Added out of that order: bills tied on Name and BillNo go by SCBillNo.
    t.addBill({.control = "00000003", .billNo = billNo(2), .scBillNo = "100003", .name = "B SAME", .faces = {{"County", m(30)}}});
    // Each bill has an amount of its own, so the list of faces alone shows the order of the
    // records.
    t.addBill({.control = "00000002", .billNo = billNo(2), .scBillNo = "100002", .name = "B SAME", .faces = {{"County", m(20)}}});
    t.addBill({.control = "00000004", .billNo = billNo(1), .scBillNo = "100004", .name = "B SAME", .faces = {{"County", m(10)}}});
    t.addBill({.control = "00000001", .billNo = billNo(3), .scBillNo = "100001", .name = "A FIRST", .faces = {{"County", m(40)}}});
    QStringList faces;
    for (const QString& r : records("County RE"))
        faces << face(r);
    // A FIRST leads although its bill number, 3, is the highest. Among the equal names bill 1
    // comes next, then the two with number 2 by SCBillNo: 100002 with 20.00 before 100003 with
    // 30.00.
    EXPECT_EQ(faces, QStringList({"    40.00", "    10.00", "    20.00", "    30.00"}));

    // The bill added first stops too, but the other comes first in the file: it is the one named.
    db::exec("UPDATE TCMaster SET AdjFlag = 'A' WHERE Control = '00000003'");
    db::exec("UPDATE TCMaster SET CAddrFlag = 'A' WHERE Control = '00000002'");
    const files::ReturnsFile f = files::buildReturnsFile("County RE", ReturnsAccounts::All);
    EXPECT_EQ(f.problem, db::integrityStopText(db::IntegrityError::IncompleteAddress, "00000002", billNo(2), "100002"));
    // Two records come before the bill that stops the run, yet nothing of them is handed out,
    // neither bytes nor a count.
    EXPECT_TRUE(f.bytes.isEmpty());
    EXPECT_EQ(f.records, 0);
}

// Drives the same run through the window, with the file written to the temporary desktop.
class ReturnsWindow : public ReturnsRun {
protected:
    void TearDown() override
    {
        // Goes before the base class, which puts the settings folder back. The pointer is null if
        // the window has already deleted itself, and the delete then does nothing.
        delete w;
        ReturnsRun::TearDown();
    }
    void open()
    {
        w = new frmRECreateReturnsFile;
        w->show();
    }
    // The answers must be queued before this is called, since the click shows the message boxes.
    void create(const QString& entry, QRadioButton* option)
    {
        w->cboReportType->setCurrentText(entry);
        option->setChecked(true);
        w->cmdCreate->click();
    }
    // The name follows from the fixture's district 14 and tax year 2024, and fits only a run for
    // the county with all accounts.
    QString countyFile() const { return desktop() + "/County-All-Returns-14-2024.txt"; }
    QPointer<frmRECreateReturnsFile> w;
};

TEST_F(ReturnsWindow, ChoicesAreAskedForThenTheFileLandsOnTheDesktop)
{
    t.addBill({.billNo = billNo(1), .faces = {{"County", m(100)}}});
    open();
    // Nothing is chosen beforehand, so the first click asks for the district and the second for
    // the accounts.
    EXPECT_EQ(w->cboReportType->currentIndex(), -1);
    EXPECT_FALSE(w->chkEmail->isVisible());
    msgs.then(ui::Answer::Ok).then(ui::Answer::Ok).then(ui::Answer::Ok);
    w->cmdCreate->click();
    EXPECT_EQ(msgs.last()->text, "Reporting District Must Be Specified.");
    w->cboReportType->setCurrentText("County RE");
    w->cmdCreate->click();
    EXPECT_EQ(msgs.last()->text, "Either All, Regular or Interim Accounts Must Be Selected");
    // Neither of the two refused clicks may have written anything.
    EXPECT_FALSE(QFile::exists(countyFile()));
    w->optAll->setChecked(true);
    w->cmdCreate->click();
    EXPECT_EQ(msgs.last()->text, files::kReturnsFileDone);
    const QByteArray bytes = readAll(countyFile());
    // One bill makes one record: 250 characters and CR LF.
    EXPECT_EQ(bytes.size(), 252);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Hidden files are listed too, so a temporary file left behind would show.
    EXPECT_EQ(QDir(desktop()).entryList(QDir::Files | QDir::Hidden), QStringList({"County-All-Returns-14-2024.txt"}));
}

TEST_F(ReturnsWindow, AnIntegrityStopLeavesTheEarlierFileAsItWas)
{
    // Sorts ahead of the broken bill, so the run has already passed one usable record when it
    // stops.
    t.addBill({.control = "00000001", .billNo = billNo(1), .name = "A GOOD", .faces = {{"County", m(100)}}});
    t.addBill({.control = "00000002", .billNo = billNo(2), .name = "B BROKEN", .faces = {{"County", m(100)}}});
    writeAll(countyFile(), "EARLIER FILE\r\n");
    db::exec("UPDATE TCMaster SET AdjFlag = 'A' WHERE BillNo = ?", {billNo(2)});
    open();
    msgs.then(ui::Answer::Ok);
    create("County RE", w->optAll);
    EXPECT_EQ(msgs.last()->title, db::kIntegrityErrorTitle);
    EXPECT_EQ(msgs.last()->icon, ui::Icon::Critical);
    // The message names the bill the run stopped at.
    EXPECT_EQ(msgs.last()->text, db::integrityErrorText(db::IntegrityError::IncompleteAdjustment) +
                                     "\n\nControl #: 00000002   CT Bill #: 2   SC Bill #: 200001");
    EXPECT_EQ(readAll(countyFile()), "EARLIER FILE\r\n");
    EXPECT_EQ(QDir(desktop()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // After the stop the window may be deleted or just closed; either is accepted.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(ReturnsWindow, AnUnwritableDesktopIsNamed)
{
    t.addBill({.billNo = billNo(1), .faces = {{"County", m(100)}}});
    // This folder is never made, so the file cannot be opened there and the message must name the
    // path.
    settings::setValue("Folders/Desktop", desktop() + "/missing");
    open();
    msgs.then(ui::Answer::Ok);
    create("County RE", w->optAll);
    EXPECT_TRUE(msgs.last()->text.contains(desktop() + "/missing")) << msgs.last()->text.toStdString();
}

TEST_F(ReturnsWindow, TheHiddenEmailBoxSendsTheFileToSupport)
{
    REQUIRE_SMTP_SERVER();
    test::SmtpServer server;
    ASSERT_TRUE(server.start({})) << server.why().toStdString();
    settings::setValue("Mail/Server", "127.0.0.1");
    settings::setValue("Mail/Port", QString::number(server.port()));
    settings::setValue("Mail/Security", "none");
    settings::setValue("Mail/Sender", "collector@testville.test");
    settings::setValue("Mail/Support", "support@vorn.test");
    t.addBill({.billNo = billNo(1), .faces = {{"County", m(100)}}});
    open();
    // The box is not visible to the user, but setChecked works on a hidden widget as well.
    w->chkEmail->setChecked(true);
    // Two answers: one for the file, one for the e-mail.
    msgs.then(ui::Answer::Ok).then(ui::Answer::Ok);
    create("County RE", w->optAll);
    EXPECT_EQ(msgs.last()->text, "The Left For Collections file has been emailed to the County");
    const auto mails = server.received();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, QStringList({"support@vorn.test"}));
    EXPECT_EQ(mails[0].subject, "Real Estate RETURNS PROOF & DATABASE for Tax Year 2024 - District 14");
    ASSERT_EQ(mails[0].attachments.size(), 1u);
    // The attachment has a name of its own, unlike the file on the desktop, while the bytes are
    // the same.
    EXPECT_EQ(mails[0].attachments[0].name, "RETURNS14-2024.txt");
    EXPECT_EQ(mails[0].attachments[0].bytes, readAll(countyFile()));

    // A failed send is told, and the file stays.
    QFile::remove(countyFile());
    // Points away from the test server's port, so the connection fails.
    settings::setValue("Mail/Port", "1");
    open();
    w->chkEmail->setChecked(true);
    msgs.then(ui::Answer::Ok).then(ui::Answer::Ok);
    create("County RE", w->optAll);
    EXPECT_TRUE(msgs.last()->text.contains("could not be e-mailed")) << msgs.last()->text.toStdString();
    EXPECT_TRUE(QFile::exists(countyFile()));
}

// Fault: the stored district and tax year went into the returns file's name as they stood.
TEST_F(ReturnsWindow, ADistrictOrTaxYearThatCannotNameAFileWritesNothing)
{
    t.addBill({.billNo = billNo(1), .faces = {{"County", m(100)}}});
    // The third case ends in a line feed because a pattern closed with $ also matches just before
    // one, so a four-digit check written that way would let it pass. The message shows the line
    // feed as a blank.
    const struct {
        const char* what;
        QString district, taxYear, told;
    } cases[] = {
        {"a path for a district", "/../../../escaped-", "2024",
         "The district stored in tbl_District, \"/../../../escaped-\", is not two digits, so no file can be named after it."},
        {"a path for a tax year", "14", "/../",
         "The tax year stored in Millfile, \"/../\", is not four digits, so no file can be named after it."},
        {"a line feed after the tax year", "14", "2024\n",
         "The tax year stored in Millfile, \"2024 \", is not four digits, so no file can be named after it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::storeDistrictAndTaxYear(c.district, c.taxYear);
        open();
        // All cases share one fixture, so the boxes of the case before are dropped to make the
        // count below hold for this one.
        msgs.clear();
        msgs.then(ui::Answer::Ok);
        create("County RE", w->optAll);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.last()->text.toStdString(), c.told.toStdString());
        // Lists folders and hidden files as well; joined into one text, a failure prints the names
        // found.
        EXPECT_EQ(QDir(desktop()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(", ").toStdString(), "");
        // The next case opens a fresh window. Deleting it also sets the QPointer to null, so
        // TearDown does not delete it again.
        delete w;
    }
}
