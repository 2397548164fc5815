// The second-notice run's logic: the entry checks, which bodies take part,
// the candidate bills, the per-bill decision, the rows of SecondNotices and
// how they are written, read back and counted, and the stored comment.
#include "billing/SecondNoticeRun.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace billing;

namespace {

// Shorthand for the amounts in the tables below: d(100) is $100.00 and d(28, 28) is $28.28.
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// The columns a notice row carries, in the order written: the keys, name,
// address and property; the county and municipal amounts; the school and
// installment amounts; the pay and installment flags.
const QStringList kNoticeHead{"District", "Ward", "Control", "EtuxID", "BillNo", "SCBillNo", "Map",
                              "Name", "CoOwner", "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2",
                              "Desc1", "Desc2", "Desc3", "SitusDesc1", "AssLand", "AssImpr", "LateAssLand", "LateAssImpr"};
// Amounts that belong to the county/municipal notice, EtuxID 1. On the school notice of the same
// bill they are expected to be zero. The order counts: one test compares it with noticeColumns(),
// and another derives each column's test figure from its position here.
const QStringList kMunicipalAmounts{"County", "DCounty", "PCounty", "C1Face", "DC1Face", "PC1Face", "C2Face", "DC2Face", "PC2Face",
                                    "Twp", "DTwp", "PTwp", "S1Face", "DS1Face", "PS1Face", "S2Face", "DS2Face", "PS2Face",
                                    "S3Face", "DS3Face", "PS3Face", "S4Face", "DS4Face", "PS4Face", "S5Face", "DS5Face", "PS5Face"};
// Amounts that belong to the school notice, EtuxID 2, with the same rule turned round: zero on the
// county/municipal notice. They follow the 27 municipal columns both in the written row and in the
// figures one test gives to each column.
const QStringList kSchoolAmounts{"School", "DSchool", "PSchool", "Sch1Face", "DSch1Face", "PSch1Face",
                                 "Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3",
                                 "LatePayment1", "LatePayment2", "LatePayment3", "LatePenPayment1", "LatePenPayment2", "LatePenPayment3"};
// The flags come from the bill itself and are the same on both of its notices, whichever amounts
// the notice carries.
const QStringList kNoticeFlags{"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                               "LatePay1Flag", "LatePay2Flag", "LatePay3Flag"};

// A set of entries that passes every check, so a test can spoil one box and know that the refusal
// comes from that box. A mailer count of -1 sets no limit on the run.
NoticeEntries entries()
{
    NoticeEntries e;
    e.year = test::kTaxYear;
    e.numberOfMailers = "-1";
    e.leftMargin = "0";
    e.topMargin = "0";
    e.frame = BillingFrame::Both;
    return e;
}

// Builds options through checkNoticeEntries, so the tests work with the same rounded and padded
// values as a run. The result is dereferenced without a test, so pass only values the check
// accepts: a start bill of at most six characters, for instance, as a refused entry leaves no
// options to read.
NoticeOptions options(BillingFrame frame = BillingFrame::Both, const QString& startBill = "      ", qint32 mailers = -1)
{
    NoticeEntries e = entries();
    e.frame = frame;
    e.startBill = startBill;
    e.numberOfMailers = QString::number(mailers);
    return *checkNoticeEntries(e).options;
}

// Tests that need a database. GoogleTest makes a new fixture object for each test, so every test
// starts with its own TestDatabase holding the installation rows and whatever bills the test adds.
class SecondNoticeLogic : public ::testing::Test {
protected:
    // The installation must be in place before a test body runs: mill() dereferences the Millfile
    // row of the test district without checking that it was found.
    void SetUp() override { t.addInstallation(); }

    // Runs the candidate query alone, without the per-bill decision on what is owed, so a bill
    // with no amounts due can still appear. The controls come back in the order of the query, and
    // comparing the lists therefore checks the sort as well as the filter.
    static QStringList controlsSelected(const NoticeOptions& o)
    {
        const NoticeSelection sel = noticeSelection(bodiesInRun(mill(), o.frame), o);
        QStringList out;
        for (const db::Row& r : db::select(sel.sql, sel.params))
            out << r.text("Control");
        return out;
    }
    // Read afresh on each call, so a test that updates Millfile sees its change here.
    static db::Row mill() { return *db::selectOne("SELECT * FROM Millfile WHERE District = ?", {test::kDistrict}); }
    // Used to show whether a call has touched the table: a test writes one row first and expects
    // the count to stay at 1.
    static int noticeRows() { return db::scalar("SELECT count(*) FROM SecondNotices").toInt(); }

    test::TestDatabase t;
};

} // namespace

// Each case spoils one box of an otherwise acceptable form and expects the exact message and the
// box that gets the focus. Acceptance and refusal exclude each other: a refused form yields no
// options.
TEST(SecondNoticeEntries, ChecksInTheirOrderWithTheirFocus)
{
    // A focus of None does not by itself mean acceptance. An empty mailers box is refused with a
    // message and moves the focus nowhere, while a blank " " in the same box is refused as not
    // numeric and takes the focus.
    struct Case {
        const char* field;
        const char* typed;
        const char* refusal;   // "" when accepted
        NoticeField focus;
    };
    // The limits are tried from both sides. 2147483647 is the largest 32-bit integer and passes,
    // one more is refused. A margin is limited in both directions: -15839 passes for a height of
    // 15840. The left margin -12239.6 lies within 12240 as typed but is refused, because it rounds
    // to -12240. Exponent notation such as 1e3 does not count as numeric.
    const Case cases[] = {
        {"start", "12a", "Invalid Start Bill Number.", NoticeField::StartBill},
        {"start", "1234567", "Invalid Start Bill Number.", NoticeField::StartBill},
        {"start", "25", "", NoticeField::None},
        {"mailers", "", "Number Of Mailers must be specified.", NoticeField::None},
        {"mailers", " ", "Number Of Mailers must be numeric.", NoticeField::Mailers},
        {"mailers", "three", "Number Of Mailers must be numeric.", NoticeField::Mailers},
        {"mailers", "2147483648", "Number Of Mailers must lie between -2,147,483,648 and 2,147,483,647.", NoticeField::Mailers},
        {"mailers", "2147483647", "", NoticeField::None},
        {"left", "", "Left Margin Must Be Specified", NoticeField::LeftMargin},
        {"left", "abc", "Left Margin Must Be Numeric", NoticeField::LeftMargin},
        {"left", "12240", "Left Margin Must Be Less Than The Width Of The Page", NoticeField::LeftMargin},
        {"left", "-12239.6", "Left Margin Must Be Less Than The Width Of The Page", NoticeField::LeftMargin},
        {"top", "", "Top Margin Must Be Specified", NoticeField::TopMargin},
        {"top", "1e3", "Top Margin Must Be Numeric", NoticeField::TopMargin},
        {"top", "15840", "Top Margin Must Be Less Than The Height Of The Page", NoticeField::TopMargin},
        {"top", "-15839", "", NoticeField::None},
    };
    for (const Case& c : cases) {
        // A new form for each case, so that a value typed in one case cannot cause the refusal of
        // the next.
        NoticeEntries e = entries();
        // This must stay a reference, since the assignment below has to change the form itself and
        // not a copy. A field name other than the first three ends up at the top margin, so a
        // misspelt name in the table would test the wrong box.
        QString& box = QLatin1String(c.field) == QLatin1String("start")     ? e.startBill
                       : QLatin1String(c.field) == QLatin1String("mailers") ? e.numberOfMailers
                       : QLatin1String(c.field) == QLatin1String("left")    ? e.leftMargin
                                                                            : e.topMargin;
        box = c.typed;
        const NoticeEntryCheck check = checkNoticeEntries(e);
        // An accepted case has no refusal to look at, so it must leave the loop before the checks
        // that dereference one.
        if (QString(c.refusal).isEmpty()) {
            EXPECT_TRUE(check.options.has_value()) << c.field << " " << c.typed;
            continue;
        }
        // ASSERT rather than EXPECT: the next lines read through the optional, and the test has to
        // stop if it is empty.
        ASSERT_TRUE(check.refusal.has_value()) << c.field << " " << c.typed;
        EXPECT_EQ(check.refusal->text, c.refusal) << c.typed;
        EXPECT_EQ(check.refusal->focus, c.focus) << c.typed;
        EXPECT_FALSE(check.options.has_value());
    }

    // The time frame is an optional value and not a text box, so the table above cannot express a
    // missing one. Here it is cleared on a form that is otherwise complete.
    NoticeEntries noFrame = entries();
    noFrame.frame.reset();
    EXPECT_EQ(checkNoticeEntries(noFrame).refusal->text, "Billing Time Frame must be selected.");
    EXPECT_EQ(checkNoticeEntries(noFrame).refusal->title, "Enter Billing Time Frame");
}

TEST(SecondNoticeEntries, NumbersAreReadAsTheRunUsesThem)
{
    NoticeEntries e = entries();
    e.startBill = "7.6";
    e.numberOfMailers = "2.5";
    e.leftMargin = "250.5";
    e.topMargin = "-100";
    const NoticeEntryCheck check = checkNoticeEntries(e);
    ASSERT_TRUE(check.options);
    // The padded number is returned for display as well as for the query, and the two must agree,
    // so that the box shows the start the run really uses.
    EXPECT_EQ(check.startBillShown, "     8");
    EXPECT_EQ(check.options->startBill, "     8");
    EXPECT_EQ(check.options->mailers, 2);      // halves to even
    EXPECT_EQ(check.options->leftMargin, 250);
    EXPECT_EQ(check.options->topMargin, -100);

    // An empty start bill is accepted and becomes six blanks. Blanks sort before digits, so as a
    // start value they leave out no bill number.
    e.startBill = "25";
    EXPECT_EQ(checkNoticeEntries(e).startBillShown, "    25");
    e.startBill = "";
    EXPECT_EQ(checkNoticeEntries(e).startBillShown, "      ");
}

// Padding with blanks on the left is what makes text comparison agree with the numbers. Against "
// 25", bill "   100" is greater because its fourth character is a 1 and not a blank, while "
// 9" is smaller because its fifth is a blank and not a 2.
TEST_F(SecondNoticeLogic, StartBillIsComparedAsSixCharacterText)
{
    // The names run A to D while the controls do not ascend, so the expected lists also show that
    // the query sorts by name. Bill C has the low school number 5, which drops it from the late
    // run starting at 900010, together with B at 900009.
    t.addBill({.control = "00000100", .billNo = test::billNo(100), .scBillNo = test::billNo(900100), .name = "A"});
    t.addBill({.control = "00000009", .billNo = test::billNo(9), .scBillNo = test::billNo(900009), .name = "B"});
    t.addBill({.control = "00000025", .billNo = test::billNo(25), .scBillNo = test::billNo(5), .name = "C"});
    t.addBill({.control = "00000777", .billNo = test::kNoBill, .scBillNo = test::billNo(900777), .name = "D"});

    // Bill D has no early number, so a start of 25 leaves it out. With a blank start it is found
    // when both frames run, but not in the early frame, as the next two checks show.
    EXPECT_EQ(controlsSelected(options(BillingFrame::Both, "    25")), (QStringList{"00000100", "00000025"}));
    EXPECT_EQ(controlsSelected(options(BillingFrame::Both, "      ")), (QStringList{"00000100", "00000009", "00000025", "00000777"}));
    EXPECT_EQ(controlsSelected(options(BillingFrame::Early)), (QStringList{"00000100", "00000009", "00000025"}));
    // The late billing compares the school bill number.
    EXPECT_EQ(controlsSelected(options(BillingFrame::Late, "900010")), (QStringList{"00000100", "00000777"}));
}

// Two things decide whether a bill is a candidate: which bodies bill in the chosen frame, and
// whether a pay flag of one of those bodies is still open. The amounts play no part yet; they are
// looked at in noticeDue.
TEST_F(SecondNoticeLogic, BodiesTakePartByTheirBillingTimeFrame)
{
    // One bill unpaid in each place the selection looks at, and two it passes over.
    struct Flags { const char* control; const char* c; const char* t; const char* s; const char* late1; const char* late2; const char* late3; };
    // The last digit of the control names the bill in the expected strings, so "12" means bills 1
    // and 2. A school flag of "I" moves the question to the installment flags, and of those only
    // the second and third count: bill 6 has just the first one open and is passed over.
    const Flags bills[] = {
        {"00000001", " ", "F", "F", "F", "F", "F"},   // county
        {"00000002", "F", " ", "F", "F", "F", "F"},   // municipal
        {"00000003", "F", "F", " ", "F", "F", "F"},   // school
        {"00000004", "F", "F", "I", "F", " ", "F"},   // school installments, the second open
        {"00000005", "F", "F", "I", " ", "F", " "},   // school installments, the third open
        {"00000006", "F", "F", "I", " ", "F", "F"},   // only the first installment open: not selected
        {"00000007", "F", "F", "F", " ", " ", " "},   // paid in full
    };
    int n = 0;
    for (const Flags& b : bills) {
        // The running number gives each bill its own bill numbers and the names OWNER 1 to OWNER
        // 7, so name order matches the digits in the expected strings.
        ++n;
        t.addBill({.control = b.control, .billNo = test::billNo(n), .scBillNo = test::billNo(900000 + n),
                   .name = QStringLiteral("OWNER %1").arg(n), .cPayFlag = b.c, .tPayFlag = b.t, .sPayFlag = b.s,
                   .columns = {{"LatePay1Flag", b.late1}, {"LatePay2Flag", b.late2}, {"LatePay3Flag", b.late3}}});
    }
    // Takes the bodies as an argument instead of deriving them from Millfile, so combinations that
    // the installation does not have can be tried too.
    auto selected = [](const BodiesInRun& bodies, const NoticeOptions& o) {
        const NoticeSelection sel = noticeSelection(bodies, o);
        QStringList out;
        for (const db::Row& r : db::select(sel.sql, sel.params))
            out << r.text("Control").right(1);
        return out.join(QString()).toStdString();
    };

    // The installation bills county 'E', municipality 'E', school 'L'.
    struct Case { BillingFrame frame; bool county, twp, school; const char* selected; };
    for (const Case& c : {Case{BillingFrame::Early, true, true, false, "12"}, Case{BillingFrame::Late, false, false, true, "345"},
                          Case{BillingFrame::Both, true, true, true, "12345"}}) {
        // With county and municipality coded E and the school coded L, the early frame takes the
        // first two, the late frame the school alone, and Both takes all three.
        const BodiesInRun b = bodiesInRun(mill(), c.frame);
        EXPECT_EQ(b.county, c.county);
        EXPECT_EQ(b.twp, c.twp);
        EXPECT_EQ(b.school, c.school);
        EXPECT_EQ(selected(b, options(c.frame)), c.selected);
    }
    // County and municipality are filtered separately: each alone finds just the bill on which its
    // own flag is open. With no body at all the query must still be valid SQL and return nothing.
    EXPECT_EQ(selected({true, false, false}, options()), "1");
    EXPECT_EQ(selected({false, true, false}, options()), "2");
    EXPECT_EQ(selected({}, options()), "");

    // The school's pieces follow the installment option.
    const BodiesInRun school{false, false, true};
    // The full choice, 345, is the sum of the two narrower ones: bill 3 owes the school tax as a
    // whole, and bills 4 and 5 owe it by installments.
    NoticeOptions o = options();
    o.schoolPart = SchoolPart::SchoolAndInstallments;
    EXPECT_EQ(selected(school, o), "345");
    o.schoolPart = SchoolPart::InstallmentsOnly;
    EXPECT_EQ(selected(school, o), "45");
    o.schoolPart = SchoolPart::SchoolOnly;
    EXPECT_EQ(selected(school, o), "3");
}

// loadNoticeSetup reports the first thing it finds missing and writes nothing. Each step below
// repairs or removes one row, so that a different check has to answer.
TEST_F(SecondNoticeLogic, MissingRowsOfTheYearStopBeforeTheTableIsTouched)
{
    t.addBill({.faces = {{"County", d(100)}}});
    // One row is put into the table so that the last line can show it was left alone. Its content
    // does not matter, which is why the same TCMaster row serves for all three row arguments.
    writeNoticeRows({noticeRow(1, *db::selectOne("SELECT * FROM TCMaster"), *db::selectOne("SELECT * FROM TCMaster"),
                               *db::selectOne("SELECT * FROM TCMaster"))});
    NoticeOptions o = options();
    o.year = "2031";
    EXPECT_EQ(loadNoticeSetup(o).text, "County Millage Information not available for this tax year.");
    // A quote in the year must be treated as part of the value: it gives the ordinary message for
    // a year without a row, not a database error.
    o.year = "2024'";
    EXPECT_EQ(loadNoticeSetup(o).text, "County Millage Information not available for this tax year.");
    // With the county row for 2031 present, the same year gets one check further and stops at the
    // municipal millage.
    t.addCountyMillfile({.taxYear = "2031"});
    o.year = "2031";
    EXPECT_EQ(loadNoticeSetup(o).text, "Municipal Millage Information not available for this tax year.");

    // County and municipality already bill early, so moving the school to E leaves the late frame
    // with no body to bill.
    db::exec("UPDATE Millfile SET BillSchool = 'E' WHERE District = ?", {test::kDistrict});
    const NoticeSetupResult late = loadNoticeSetup(options(BillingFrame::Late));
    EXPECT_FALSE(late.setup);
    EXPECT_EQ(late.text, "There are no Late Billing tax bills for this district and tax year.");
    EXPECT_EQ(late.title, "Print Real Estate Tax Bills");

    // The deletions add up. When the district row goes, the municipality row is already missing,
    // and the message must still name the district.
    db::exec("DELETE FROM tbl_Twpboro");
    EXPECT_TRUE(loadNoticeSetup(options()).text.contains("municipality"));
    db::exec("DELETE FROM tbl_District");
    EXPECT_TRUE(loadNoticeSetup(options()).text.contains("district"));
    EXPECT_EQ(noticeRows(), 1);
}

// The decision is tested on rows built in memory, without a database. Unpaid county and municipal
// amounts are added together, the school is reckoned by itself, and each sum must be above zero
// for its notice. A bill counts once if it gets either.
TEST(SecondNoticeDecision, EachNoticeHasItsOwnTestAndABillCountsWhenItGetsOne)
{
    // The first six strings are the pay flags of the bill: county, municipal, school and the three
    // late installments. The Money fields are the amounts of the version being billed, and the
    // last three members are the expected result.
    struct Case {
        const char* what;
        QString c, t, s, late1, late2, late3;
        Money county, twp, school, latePay2, latePay3;
        SchoolPart part;
        bool municipal, schoolNotice;
        Money schoolDue;
    };
    const SchoolPart all = SchoolPart::SchoolAndInstallments;
    // The two sums are not set off against each other: 30 + 20 = 50 gives a county/municipal
    // notice although the school stands at -50. The -50 is still reported as the school's sum, but
    // brings no school notice. With installments 2 and 3 open the school owes 100 + 101 = 201, not
    // the 300 of the whole tax. A county flag other than a blank, even an empty one, counts as
    // paid.
    const Case cases[] = {
        {"county 100 and municipal -100: no notice", " ", " ", "X", " ", " ", " ", d(100), d(-100), {}, {}, {}, all, false, false, {}},
        {"county/municipal 50, school -50: the county/municipal notice", " ", " ", " ", " ", " ", " ", d(30), d(20), d(-50), {}, {}, all, true, false, d(-50)},
        {"county/municipal -10, school 0: nothing, not counted", " ", " ", " ", " ", " ", " ", d(-10), {}, {}, {}, {}, all, false, false, {}},
        {"county paid at face: the municipal amounts only", "F", " ", "F", " ", " ", " ", d(100), d(50), {}, {}, {}, all, true, false, {}},
        {"county 'I' counts as paid", "I", "F", "F", " ", " ", " ", d(100), {}, {}, {}, {}, all, false, false, {}},
        {"a flag without value counts as paid", "", "F", "F", " ", " ", " ", d(100), {}, {}, {}, {}, all, false, false, {}},
        {"school unpaid, installments only", "F", "F", " ", " ", " ", " ", {}, {}, d(300), {}, {}, SchoolPart::InstallmentsOnly, false, false, {}},
        {"school on installments, school only", "F", "F", "I", " ", " ", " ", {}, {}, d(300), d(100), d(100), SchoolPart::SchoolOnly, false, false, {}},
        {"installments 2 and 3 open", "F", "F", "I", "F", " ", " ", {}, {}, d(300), d(100), d(101), all, false, true, d(201)},
        {"all installments paid", "F", "F", "I", "F", "P", "F", {}, {}, d(300), d(100), d(100), all, false, false, {}},
        {"both notices", " ", " ", " ", " ", " ", " ", d(100), d(50), d(300), {}, {}, all, true, true, d(300)},
    };
    const BodiesInRun bodies{true, true, true};
    for (const Case& c : cases) {
        db::Row master, version;
        // The remaining face columns are set to zero, so each sum rests only on the County, Twp
        // and School figures of the case.
        for (const QString face : {"C1Face", "C2Face", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face", "Sch1Face"})
            version.set(face, 0);
        master.set("CPayFlag", c.c);
        master.set("TPayFlag", c.t);
        master.set("SPayFlag", c.s);
        master.set("LatePay1Flag", c.late1);
        master.set("LatePay2Flag", c.late2);
        master.set("LatePay3Flag", c.late3);
        version.set("County", c.county.toVariant());
        version.set("Twp", c.twp.toVariant());
        version.set("School", c.school.toVariant());
        // The first installment has an amount too, so counting it by mistake would show: the 201
        // of the installment case would become 301.
        version.set("LatePayment1", d(100).toVariant());
        version.set("LatePayment2", c.latePay2.toVariant());
        version.set("LatePayment3", c.latePay3.toVariant());
        const NoticeDue due = noticeDue(master, version, bodies, c.part);
        EXPECT_EQ(due.municipalNotice(), c.municipal) << c.what;
        EXPECT_EQ(due.schoolNotice(), c.schoolNotice) << c.what;
        EXPECT_EQ(due.counts(), c.municipal || c.schoolNotice) << c.what;
        EXPECT_EQ(due.school, c.schoolDue) << c.what;
    }
    // A body outside the run's time frame adds nothing, however unpaid.
    db::Row master, version;
    // All three flags are open and the school has $300.00 due, so the zero below can come only
    // from the school being outside the run.
    for (const QString flag : {"CPayFlag", "TPayFlag", "SPayFlag"})
        master.set(flag, " ");
    for (const QString face : {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face", "Sch1Face"})
        version.set(face, 0);
    version.set("School", d(300).toVariant());
    EXPECT_EQ(noticeDue(master, version, {true, true, false}, all).school, Money());
}

// One bill yields two rows but counts as one mailer. The rows are told apart by EtuxID, 1 for
// county/municipal and 2 for school, and each has zeros where the other has its amounts.
TEST_F(SecondNoticeLogic, ABillWithBothNoticesGivesTwoRowsEachWithoutTheOthersAmounts)
{
    // CoOwner and LateAssLand are Null in the bill. The notice rows must hold an empty text and a
    // zero in their place, which the isNull checks below confirm apart from the values.
    t.addBill({.name = "O'HARA PAT", .faces = {{"County", d(100)}, {"Twp", d(50)}, {"School", d(300)}},
               .columns = {{"CoOwner", QVariant()}, {"LateAssLand", QVariant()}, {"LatePayment2", d(150).toVariant()}}});
    const NoticeBuild build = buildNoticeRows(options(), {true, true, true});
    ASSERT_EQ(build.rows.size(), 2u);
    EXPECT_EQ(build.billsCounted, 1);
    writeNoticeRows(build.rows);
    // Compares names and order together, so a column that is added, dropped or moved in the
    // written row fails here until the lists at the top are changed to match.
    EXPECT_EQ(noticeColumns(), kNoticeHead + kMunicipalAmounts + kSchoolAmounts + kNoticeFlags);

    const auto rows = readNoticeRows();
    ASSERT_EQ(rows.size(), 2u);
    const db::Row& municipal = rows[0];
    const db::Row& school = rows[1];
    EXPECT_EQ(municipal.integer("EtuxID"), 1);
    EXPECT_EQ(school.integer("EtuxID"), 2);
    EXPECT_EQ(municipal.money("County"), d(100));
    // $55.00 is the $50.00 face plus 10 percent. The test sets only the face amounts; the penalty
    // amount is derived from them when the bill is set up.
    EXPECT_EQ(municipal.money("PTwp"), d(55));
    EXPECT_EQ(municipal.money("School"), Money());
    EXPECT_EQ(municipal.money("LatePayment2"), Money());
    EXPECT_EQ(school.money("County"), Money());
    EXPECT_EQ(school.money("DTwp"), Money());
    EXPECT_EQ(school.money("School"), d(300));
    EXPECT_EQ(school.money("LatePayment2"), d(150));
    for (const db::Row& r : rows) {
        EXPECT_EQ(r.text("Name"), "O'HARA PAT");
        EXPECT_FALSE(r.isNull("CoOwner"));
        EXPECT_EQ(r.text("CoOwner"), "");
        EXPECT_FALSE(r.isNull("LateAssLand"));
        EXPECT_EQ(r.integer("LateAssLand"), 0);
        EXPECT_EQ(r.text("SPayFlag"), " ");
        EXPECT_TRUE(r.isNull("IMBAlpha"));   // no program writes the presort columns
        EXPECT_TRUE(r.isNull("Tray"));
    }
}

TEST_F(SecondNoticeLogic, EachNoticeCarriesItsOwnAmountsAndBothCarryTheKeysAndFlags)
{
    // Every amount column holds a figure of its own, so one copied into another's place shows.
    const QStringList amounts = kMunicipalAmounts + kSchoolAmounts;
    // The position in the joined list, plus one, serves as both dollars and cents: County is
    // $1.01, DCounty $2.02, and School, the 28th, $28.28. No figure is zero or occurs twice, so a
    // swapped or forgotten column cannot pass.
    auto figure = [&](const QString& column) { return d(amounts.indexOf(column) + 1, amounts.indexOf(column) + 1); };
    db::Fields columns{{"CoOwner", "LEE KIM"}, {"Addr2", "APT 2"}, {"ZipCode2", "4321"},
                       {"Desc1", "LOT 4"}, {"Desc2", "BLOCK 7"}, {"Desc3", "PLAN B"}, {"SitusDesc1", "12 ELM ST"},
                       {"LateAssLand", 3000}, {"LateAssImpr", 7000},
                       {"Pay1Flag", "P"}, {"Pay2Flag", "F"}, {"Pay3Flag", " "},
                       {"LatePay1Flag", "F"}, {"LatePay2Flag", "P"}, {"LatePay3Flag", " "}};
    // The amounts are appended as explicit columns, so that the bill carries these figures in
    // place of any worked out from a face.
    for (const QString& c : amounts)
        columns.emplace_back(c, figure(c).toVariant());
    // The municipal flag is F, yet the row for notice 1 must carry the Twp amounts as well. Pay
    // flags decide whether a notice is made, not which of its amounts are copied; the flags go
    // along on the row.
    t.addBill({.control = "00004321", .billNo = test::billNo(43), .scBillNo = test::billNo(900043), .map = "14-002-017",
               .name = "DOE JANE", .addr1 = "7 PINE RD", .city = "OAKDALE", .state = "OH", .zipCode = "44101",
               .assLand = 12000, .assImpr = 48000, .cPayFlag = " ", .tPayFlag = "F", .sPayFlag = " ", .columns = columns});
    writeNoticeRows(buildNoticeRows(options(), {true, true, true}).rows);
    const auto rows = readNoticeRows();
    ASSERT_EQ(rows.size(), 2u);

    const std::pair<const char*, const char*> texts[] = {
        {"District", "14"}, {"Ward", "1"}, {"Control", "00004321"}, {"BillNo", "    43"}, {"SCBillNo", "900043"},
        {"Map", "14-002-017"}, {"Name", "DOE JANE"}, {"CoOwner", "LEE KIM"}, {"Addr1", "7 PINE RD"}, {"Addr2", "APT 2"},
        {"City", "OAKDALE"}, {"State", "OH"}, {"ZipCode", "44101"}, {"ZipCode2", "4321"},
        {"Desc1", "LOT 4"}, {"Desc2", "BLOCK 7"}, {"Desc3", "PLAN B"}, {"SitusDesc1", "12 ELM ST"},
        {"CPayFlag", " "}, {"TPayFlag", "F"}, {"SPayFlag", " "}, {"Pay1Flag", "P"}, {"Pay2Flag", "F"}, {"Pay3Flag", " "},
        {"LatePay1Flag", "F"}, {"LatePay2Flag", "P"}, {"LatePay3Flag", " "}};
    const std::pair<const char*, int> numbers[] = {{"AssLand", 12000}, {"AssImpr", 48000}, {"LateAssLand", 3000}, {"LateAssImpr", 7000}};
    // Relies on readNoticeRows returning the rows of one bill in EtuxID order, so that index 0 is
    // the county/municipal notice and index 1 the school notice.
    for (int etux : {1, 2}) {
        const db::Row& r = rows[etux - 1];
        EXPECT_EQ(r.integer("EtuxID"), etux);
        for (const auto& [column, value] : texts)
            EXPECT_EQ(r.text(column), value) << column << " of notice " << etux;
        for (const auto& [column, value] : numbers)
            EXPECT_EQ(r.integer(column), value) << column << " of notice " << etux;
        for (const QString& c : kMunicipalAmounts)
            EXPECT_EQ(r.money(c), etux == 1 ? figure(c) : Money()) << c.toStdString() << " of notice " << etux;
        for (const QString& c : kSchoolAmounts)
            EXPECT_EQ(r.money(c), etux == 2 ? figure(c) : Money()) << c.toStdString() << " of notice " << etux;
    }
}

// A notice draws on three sources: amounts and property text from the latest adjustment, name and
// address from the latest address row, and bill numbers, map and flags from the master. With
// county faces of 100, 80 and 60 in turn, the notice must show 60.
TEST_F(SecondNoticeLogic, RowsTakeAmountsFromTheLastAdjustmentAndTheNameFromTheLastAddress)
{
    t.addBill({.scBillNo = test::kNoBill, .faces = {{"County", d(100)}}});
    t.addAdjustment({.faces = {{"County", d(80)}}});
    t.addAdjustment({.faces = {{"County", d(60)}}, .columns = {{"SitusDesc1", "12 ELM ST"}}});
    t.addAddress({.name = "FIRST NEW"});
    t.addAddress({.name = "SECOND NEW", .addr1 = "9 OAK ST"});
    const NoticeBuild build = buildNoticeRows(options(), {true, true, true});
    // Only the county has an amount due, so the bill gives a single row, which is the one read
    // back below.
    ASSERT_EQ(build.rows.size(), 1u);
    writeNoticeRows(build.rows);
    const db::Row r = readNoticeRows().at(0);
    EXPECT_EQ(r.money("County"), d(60));
    EXPECT_EQ(r.text("SitusDesc1"), "12 ELM ST");
    EXPECT_EQ(r.text("Name"), "SECOND NEW");
    EXPECT_EQ(r.text("Addr1"), "9 OAK ST");
    EXPECT_EQ(r.text("SCBillNo"), "      ");   // the master's numbers and flags
    EXPECT_EQ(r.text("Map"), "14-001-001");
}

// The limit is measured in bills that get a notice, neither in candidates nor in rows. Bill 1 nets
// 100 - 100 = 0 and uses up nothing, bill 2 gives one row, bill 3 gives two rows but counts once,
// and a limit of 2 is reached before bill 4.
TEST_F(SecondNoticeLogic, MailerLimitCountsBillsThatGetANotice)
{
    // Names order the bills: a bill owing a net 0 is passed over and not counted.
    t.addBill({.control = "1", .billNo = test::billNo(1), .name = "A NETS ZERO", .faces = {{"County", d(100)}, {"Twp", d(-100)}}});
    t.addBill({.control = "2", .billNo = test::billNo(2), .name = "B SCHOOL CREDIT",
               .faces = {{"County", d(30)}, {"Twp", d(20)}, {"School", d(-50)}}});
    t.addBill({.control = "3", .billNo = test::billNo(3), .name = "C BOTH", .faces = {{"County", d(10)}, {"School", d(10)}}});
    t.addBill({.control = "4", .billNo = test::billNo(4), .name = "D COUNTY", .faces = {{"County", d(10)}}});

    NoticeBuild two = buildNoticeRows(options(BillingFrame::Both, "      ", 2), {true, true, true});
    EXPECT_EQ(two.billsCounted, 2);
    ASSERT_EQ(two.rows.size(), 3u);   // bill 2's county/municipal notice, bill 3's two
    // A row is a list of name and value pairs, so the control is found by walking through them.
    // The list has one entry per row, which is why bill 3 appears twice.
    QStringList written;
    for (const db::Fields& f : two.rows)
        for (const auto& [name, value] : f)
            if (name == "Control")
                written << value.toString();
    EXPECT_EQ(written, (QStringList{"2", "3", "3"}));

    // A limit of 0 gives no notices at all, while -1 means no limit: bills 2, 3 and 4 then count,
    // and bill 1 still does not.
    EXPECT_TRUE(buildNoticeRows(options(BillingFrame::Both, "      ", 0), {true, true, true}).rows.empty());
    EXPECT_EQ(buildNoticeRows(options(BillingFrame::Both, "      ", -1), {true, true, true}).billsCounted, 3);
}

// Building and writing are separate steps. buildNoticeRows only reads and returns rows, and the
// table is emptied and filled in writeNoticeRows, so a run that stops while building leaves the
// earlier notices in place.
TEST_F(SecondNoticeLogic, AStoppedRunLeavesThePreviousRunsRows)
{
    t.addBill({.control = "1", .billNo = test::billNo(1), .name = "A", .faces = {{"County", d(10)}}});
    writeNoticeRows(buildNoticeRows(options(), {true, true, true}).rows);
    ASSERT_EQ(noticeRows(), 1);

    // The next run meets an interrupted adjustment on its third bill.
    t.addBill({.control = "2", .billNo = test::billNo(2), .name = "B", .faces = {{"County", d(20)}}});
    t.addBill({.control = "3", .billNo = test::billNo(3), .name = "C", .faces = {{"County", d(30)}}, .adjFlag = "A"});
    // The first two bills are sound, but an integrity error on the third discards their rows too:
    // the caller gets an outcome and an empty list, not a partial run.
    const NoticeBuild stopped = buildNoticeRows(options(), {true, true, true});
    EXPECT_EQ(stopped.outcome, NoticeBuild::Outcome::IntegrityError);
    EXPECT_EQ(stopped.integrity, db::IntegrityError::IncompleteAdjustment);
    EXPECT_TRUE(stopped.rows.empty());
    EXPECT_EQ(noticeRows(), 1);

    // A write that fails part-way takes the emptying back with it.
    std::vector<db::Fields> rows = buildNoticeRows(options(BillingFrame::Both, "      ", 2), {true, true, true}).rows;
    // The faulty row goes last, behind the rows built above. Emptying and inserting must form one
    // transaction, otherwise the failed insert would leave the table without the previous run's
    // row.
    rows.push_back({{"NoSuchColumn", 1}});
    EXPECT_THROW(writeNoticeRows(rows), db::Error);
    EXPECT_EQ(noticeRows(), 1);
    EXPECT_EQ(db::scalar("SELECT Control FROM SecondNotices").toString(), "1");
}

// The installation has no bills, so the query finds nothing and the build reports NoBills. The
// message shows the start bill without its padding: "    25" appears as 25, and six blanks leave
// nothing between the # and the &.
TEST_F(SecondNoticeLogic, NoBillsFoundLeavesTheTableAndSaysWhichStartBill)
{
    const NoticeBuild none = buildNoticeRows(options(BillingFrame::Both, "    25"), {true, true, true});
    EXPECT_EQ(none.outcome, NoticeBuild::Outcome::NoBills);
    EXPECT_EQ(noBillsText(options(BillingFrame::Both, "    25")),
              "There are no tax bills starting with Bill # 25 & found to be printed in Tax Billing File");
    EXPECT_EQ(noBillsText(options()), "There are no tax bills starting with Bill #  & found to be printed in Tax Billing File");
}

// The order is ZipCodeNumber with Null first, then name regardless of case, then Control, then
// EtuxID. Adams comes last in spite of its name because it is the one row with a ZipCodeNumber.
TEST_F(SecondNoticeLogic, ReadBackIsInMailingOrderWithBillsWithoutPresortFirst)
{
    auto add = [](const char* control, const char* name, int etux, const QVariant& zip) {
        db::insert("SecondNotices", {{"Control", control}, {"Name", name}, {"EtuxID", etux}, {"ZipCodeNumber", zip}});
    };
    // The rows are inserted out of order on purpose of the check: Young precedes both spellings of
    // Zeller, control 1 precedes 3 under the same name, and the two notices of control 3 come back
    // as 1 and 2.
    add("4", "Adams", 1, "0012");
    add("3", "zeller", 2, QVariant());
    add("3", "zeller", 1, QVariant());
    add("2", "Young", 1, QVariant());
    add("1", "ZELLER", 1, QVariant());
    QStringList order;
    for (const db::Row& r : readNoticeRows())
        order << r.text("Control") + "/" + r.text("EtuxID");
    EXPECT_EQ(order, (QStringList{"2/1", "1/1", "3/1", "3/2", "4/1"}));
}

// The comment lives in a single row. Reading gives an empty text both for an empty comment and for
// a missing row, so a caller cannot tell the two apart.
TEST_F(SecondNoticeLogic, TheCommentComesWithTheDatabaseAndAMissingRowIsInsertedOnSave)
{
    EXPECT_EQ(db::scalar("SELECT count(*) FROM tbl_NoticeComment").toInt(), 1);
    EXPECT_EQ(storedNoticeComment(), "");
    // The line break and the apostrophe must come back exactly as stored.
    storeNoticeComment("Office closed Friday\r\nPay at Joe's");
    EXPECT_EQ(storedNoticeComment(), "Office closed Friday\r\nPay at Joe's");

    db::exec("DELETE FROM tbl_NoticeComment");
    EXPECT_EQ(storedNoticeComment(), "");
    // With the row gone, an update alone would change nothing and lose the text, so saving has to
    // insert the row. The count of 1 shows that it adds just one.
    storeNoticeComment("Again");
    EXPECT_EQ(db::scalar("SELECT count(*) FROM tbl_NoticeComment").toInt(), 1);
    EXPECT_EQ(storedNoticeComment(), "Again");
}

// The braces give the total, the Twp count and the School count in that order. A run without
// notices still gets the full sentence, with zeros.
TEST(SecondNoticeCounts, ClosingMessage)
{
    EXPECT_EQ(closingText({3, 2, 1}), "There are 3 mailers: Twp = 2. School = 1.");
    EXPECT_EQ(closingText({}), "There are 0 mailers: Twp = 0. School = 0.");
}
