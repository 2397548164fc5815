// End to end on the sample (county and township billed early, the school
// late): installments and a bill paid through the payment logic, the three
// real-estate reports printed on the built-in PDF printer and read back.
#include "reports/Act1Windows.h"
#include "reports/LeftForCollection.h"
#include "reports/frmPCPrintLeftForCollectionReport.h"
#include "reports/frmREPrintLeftForCollectionReport.h"

#include "core/Clock.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "db/SampleDatabase.h"
#include "platform/Printers.h"
#include "reports/CollectionPages.h"
#include "shell/ShellState.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxbill/PaymentAcceptance.h"
#include "taxbill/TaxColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// Passed to the sample writer and to the fixed clock, and used as the credit date of each payment,
// so the bills and the receipts agree on what today is.
const QDate kToday(2024, 5, 15);

class LfcSampleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", m_dir.filePath("pdf"));
        printing::setCupsPrintersForTesting(QStringList{});
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        // Each test gets its own database file in the temporary directory, so the payments and
        // updates one test makes are not seen by another.
        test::openNewDatabaseFile(m_dir.filePath("sample.db"));
        db::writeSampleDatabase(60, kToday);
        // The sample's own Letter rows go first. With the new row as the only one for that paper,
        // the reports can find no other printer for it.
        db::exec("DELETE FROM tbl_Printers WHERE PrinterType = 'Letter'");
        db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    }
    void TearDown() override
    {
        // Windows waiting to be deleted are destroyed while the database is still open; after
        // db::close their destructors would run without it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db::close();
        Clock::setFixed({});
        printing::setCupsPrintersForTesting(std::nullopt);
        printing::resetCurrentPrinter();
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    // Pays through the payment logic at the exact amount due.
    void pay(const db::Row& master, std::array<bool, 3> bodies, TimeFrame installmentFrame = TimeFrame::Early,
             bool installment1 = false)
    {
        const taxbill::Installation in = *taxbill::Installation::load();
        taxbill::PaymentEntry e;
        e.master = master;
        // The bill as it stands now, which is the row of an adjustment when there is one. The
        // pointer is used unchecked, so the master passed in must belong to a stored bill.
        e.version = *db::currentBillVersion(TaxKind::RealEstate, master).row;
        // All three bodies tax the bill; bodyTicked alone decides which of them this payment
        // covers. The order in each of these arrays is county, township, school.
        e.selection.bodyTaxed = {true, true, true};
        e.selection.bodyTicked = bodies;
        e.selection.frame = {in.frame(Body::County), in.frame(Body::Twp), in.frame(Body::School)};
        // The county and the township are paid at face and the school at discount, as its bill
        // goes out later. The periods have to suit kToday for the amounts to be those due.
        e.periods = {taxbill::Period::Face, taxbill::Period::Face, taxbill::Period::Discount};
        // Ticks the first of the three installments and leaves the second and third open. Those
        // two are what the reports must then show for the bill.
        if (installment1) {
            e.selection.panel(installmentFrame).hasInstallments = true;
            e.selection.panel(installmentFrame).ticked = {true, false, false};
        }
        const auto plan = taxbill::planPayment(in, e);
        // A failed assertion here leaves pay only, not the test that called it: nothing is stored
        // and the caller goes on to its own checks.
        ASSERT_TRUE(std::holds_alternative<taxbill::PaymentPlan>(plan));
        taxbill::ReceiptHeader h;
        h.control = master.text("Control");
        h.map = master.text("Map");
        h.name = master.text("Name");
        h.credited = kToday;
        h.checknum = "CASH";
        taxbill::storePayment(e, std::get<taxbill::PaymentPlan>(plan), h, {}, {}, kToday);
    }
    // The sample offers installments on the school bill only: this gives a
    // bill the early installments of its county and municipal columns, split
    // as every window splits them.
    static void addEarlyInstallments(const db::Row& master)
    {
        const double penalty = taxbill::Installation::load()->millfile().number("TP");
        // Both lists follow the order of kTaxColumns, so the plan read back below has the column
        // as its first index and the installment as its second.
        std::vector<Money> faces, penalties;
        for (int c = 0; c < 9; ++c) {
            faces.push_back(master.money(taxbill::kTaxColumns[c].face));
            penalties.push_back(master.money(taxbill::penaltyColumn(taxbill::kTaxColumns[c].face)));
        }
        const auto plan = db::amounts::planInstallments(faces, penalties, penalty);
        for (int i = 0; i < 3; ++i) {
            // Early installments are found by BillNo, so SCBillNo stays blank, and AdjNo 0 puts
            // the row below those of any later adjustment. The index runs from 0, the stored
            // number from 1.
            db::Fields f{{"District", master.text("District")}, {"Ward", master.text("Ward")}, {"Control", master.text("Control")},
                         {"Map", master.text("Map")}, {"BillNo", master.text("BillNo")}, {"SCBillNo", "      "}, {"AdjNo", 0},
                         {"InstallmentNumber", i + 1}, {"EarlyLate", "E"}, {"Payment", plan.payment[i].toDouble()},
                         {"PenPayment", plan.penPayment[i].toDouble()}};
            for (int c = 0; c < 9; ++c) {
                f.push_back({taxbill::kTaxColumns[c].face, plan.face[c][i].toDouble()});
                f.push_back({taxbill::penaltyColumn(taxbill::kTaxColumns[c].face), plan.penalty[c][i].toDouble()});
            }
            db::insert("TCInstallments", f);
            // The one arg fills both places: the first round writes Payment1 and PenPayment1. This
            // changes the stored bill but not the row passed in, so the caller has to read the
            // bill again before paying it.
            db::exec(QStringLiteral("UPDATE TCMaster SET Payment%1 = ?, PenPayment%1 = ? WHERE Control = ? AND BillNo = ?").arg(i + 1),
                     {plan.payment[i].toDouble(), plan.penPayment[i].toDouble(), master.text("Control"), master.text("BillNo")});
        }
    }
    // The plain bills with installments in the frame, not adjusted, not interim.
    static std::vector<db::Row> installmentBills(const QString& earlyLate)
    {
        // Early installments belong to a bill by BillNo, late ones by SCBillNo, hence the two
        // halves of the condition. BillNo < 'A' compares text and leaves out numbers that begin
        // with a letter. The fixed order makes front() the same bill on each run.
        return db::select("SELECT m.* FROM TCMaster m WHERE trim(m.AdjFlag) = '' AND m.CTIntDate IS NULL AND m.SCIntDate IS NULL "
                          "AND m.CPayFlag = ' ' AND m.TPayFlag = ' ' AND m.SPayFlag = ' ' AND m.BillNo < 'A' "
                          "AND trim(m.BillNo) <> '' AND trim(m.SCBillNo) <> '' AND EXISTS (SELECT 1 FROM TCInstallments i "
                          "WHERE i.EarlyLate = ? AND ((i.EarlyLate = 'E' AND i.BillNo = m.BillNo) OR "
                          "(i.EarlyLate = 'L' AND i.SCBillNo = m.SCBillNo))) ORDER BY m.BillNo",
                          {earlyLate});
    }
    QString printRE(const QString& type)
    {
        // The old files are removed first, so whatever newestPdfText finds was made by this run.
        QDir(m_dir.filePath("pdf")).removeRecursively();
        auto* w = new frmREPrintLeftForCollectionReport;
        // On a list that cannot be edited this selects the entry with exactly this text and
        // changes nothing when there is none, so type must be spelled as in the window.
        w->cboReportType->setCurrentText(type);
        w->optAll->setChecked(true);
        ScriptedMessages box;
        box.then(ui::Answer::Ok);
        w->cmdPrint_Click();
        EXPECT_EQ(box.last()->text, "Printing Complete.");
        return newestPdfText();
    }
    QString newestPdfText()
    {
        const QDir dir(m_dir.filePath("pdf"));
        // Sorting by time puts the newest file first. When there is no file the result is an empty
        // string, in which the callers' searches for an entry find nothing.
        const QStringList files = dir.entryList(QDir::Files, QDir::Time);
        return files.isEmpty() ? QString() : test::runTool("pdftotext", {"-layout", dir.filePath(files.first()), "-"});
    }
    // Billed (current versions) less live receipts less exonerated, for a body.
    static Money owed(Body body)
    {
        Money sum;
        // Summed column by column from the tables, without the report code, so that a match with
        // the printed totals means something. A bill of 100 adjusted to 80 and then exonerated
        // adds 80 and takes off 80; an unpaid one of 50 leaves 50. Receipts with a VDate are not
        // taken off.
        for (int c = taxbill::firstColumn(body); c < taxbill::firstColumn(body) + taxbill::columnCount(body); ++c) {
            const QString col = taxbill::kTaxColumns[c].face;
            sum += db::selectOne("SELECT sum(coalesce(a." + col + ", m." + col + ")) AS s FROM TCMaster m " +
                                 db::currentVersionJoin(TaxKind::RealEstate, "m", "a"))
                       ->money("s");
            sum -= db::selectOne("SELECT sum(" + col + ") AS s FROM TCReceipt WHERE VDate IS NULL")->money("s");
            sum -= db::selectOne("SELECT sum(coalesce(a." + col + ", m." + col + ")) AS s FROM TCMaster m " +
                                 db::currentVersionJoin(TaxKind::RealEstate, "m", "a") + " WHERE m." + payFlagColumn(body) + " = 'X'")
                       ->money("s");
        }
        return sum;
    }
    // The face column of the district totals lines whose labels belong to the body.
    static Money districtFace(const QString& text, Body body, const LfcSettings& s)
    {
        // Earlier blocks under the same heading belong to single districts or pages, so only what
        // follows the last one is read.
        const QString totals = text.mid(text.lastIndexOf("District Totals:"));
        QStringList labels;
        if (body == Body::County)
            labels = {"County R/E", "Library", "County Debt"};
        else if (body == Body::School)
            labels = {"School R/E", "School Debt"};
        else {
            labels << municipalTaxLabel(s.twpboro.text("BTFlag"));
            for (const QString& n : s.specialNames)
                if (!n.trimmed().isEmpty())
                    labels << n.trimmed();
        }
        // A label followed by exactly three amounts, of which the first is the face. In "Library
        // 1,234.50  1,200.00  1,300.00" the second capture is 1,234.50, read as 1234.50 once the
        // comma is gone. The digits before the point are optional, so .50 matches too.
        static const QRegularExpression line(R"(^(.*?)\s+(-?[\d,]*\.\d\d)\s+(-?[\d,]*\.\d\d)\s+(-?[\d,]*\.\d\d)\s*$)");
        Money sum;
        for (const QString& l : totals.split('\n')) {
            const auto m = line.match(l);
            if (!m.hasMatch())
                continue;
            for (const QString& label : labels)
                if (m.captured(1).endsWith(label))
                    sum += *Money::fromDecimalText(m.captured(2).remove(','));
        }
        return sum;
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
};

} // namespace

TEST_F(LfcSampleTest, PrintedReportsShowOpenInstallmentsAndReconcile)
{
    REQUIRE_TOOLS("pdftotext");
    resetSharedState();
    shell::setReportOrder("BILL");
    const auto late = installmentBills("L");
    // Two different bills are needed: the first gets its school installment paid, the second its
    // county and township ones.
    ASSERT_GE(late.size(), 2u);
    const db::Row schoolBill = late.front();
    addEarlyInstallments(late[1]);
    // Read again because addEarlyInstallments has just written the payment amounts into the stored
    // bill; late[1] still holds the old ones.
    const db::Row countyBill = *db::selectOne("SELECT * FROM TCMaster WHERE Control = ? AND BillNo = ?",
                                              {late[1].text("Control"), late[1].text("BillNo")});
    pay(schoolBill, {false, false, true}, TimeFrame::Late, true);
    pay(countyBill, {true, true, false}, TimeFrame::Early, true);
    // A third bill, neither of the two above, to be paid in full. It must owe a county tax, or its
    // absence from the county report would prove nothing.
    const db::Row inFull = *db::selectOne("SELECT * FROM TCMaster WHERE trim(AdjFlag) = '' AND CPayFlag = ' ' AND TPayFlag = ' ' "
                                          "AND SPayFlag = ' ' AND BillNo < 'A' AND trim(BillNo) <> '' AND BillNo <> ? "
                                          "AND BillNo <> ? AND County > 0 ORDER BY BillNo DESC",
                                          {schoolBill.text("BillNo"), countyBill.text("BillNo")});
    pay(inFull, {true, true, true});

    QString missing;
    const LfcSettings s = *readLfcSettings(&missing);
    auto splitSum = [](const db::Row& bill, const QString& earlyLate, const char* col) {
        const QString key = earlyLate == "E" ? "BillNo" : "SCBillNo";
        Money sum;
        // Installment 1 was paid, so 2 and 3 make up the open amount. The highest AdjNo comes
        // first, so an adjusted installment wins over the one it replaces.
        for (int n : {2, 3})
            sum += db::selectOne("SELECT * FROM TCInstallments WHERE " + key + " = ? AND EarlyLate = ? AND InstallmentNumber = ? "
                                 "ORDER BY AdjNo DESC",
                                 {bill.text(key), earlyLate, n})
                       ->money(col);
        return sum;
    };
    // The line of an entry's tax label under its bill text.
    auto entryLine = [](const QString& text, const QString& billText, const QString& label) {
        // The label is searched from the bill text onward, which skips the same label in earlier
        // entries. Runs of blanks shrink to one, and an empty string comes back when either text
        // is missing.
        const qsizetype at = text.indexOf(billText);
        const qsizetype labelAt = text.indexOf(label, at);
        return at < 0 || labelAt < 0 ? QString() : text.mid(labelAt, text.indexOf('\n', labelAt) - labelAt).simplified();
    };

    const QString school = printRE("School RE");
    const QString schoolLine = entryLine(school, "SC - " + schoolBill.text("SCBillNo").trimmed(), "School R/E (I)");
    EXPECT_TRUE(schoolLine.contains(collection::amount(splitSum(schoolBill, "L", "School")))) << schoolLine.toStdString();
    // One partly paid bill is checked by its line; this checks all the others through the total,
    // with the bill paid in full taken off by its receipt.
    EXPECT_EQ(districtFace(school, Body::School, s), owed(Body::School));

    const QString county = printRE("County RE");
    const QString countyLine = entryLine(county, "CT - " + countyBill.text("BillNo").trimmed(), "County R/E");
    EXPECT_TRUE(countyLine.contains(collection::amount(splitSum(countyBill, "E", "County")))) << countyLine.toStdString();
    EXPECT_EQ(districtFace(county, Body::County, s), owed(Body::County));
    // The blank at the end matters: without it, bill 12 would also be found in the line of bill
    // 123.
    EXPECT_FALSE(county.contains("CT - " + inFull.text("BillNo").trimmed() + " "));

    const QString township = printRE("Township RE");
    const QString twpLine = entryLine(township, "CT - " + countyBill.text("BillNo").trimmed(), municipalTaxLabel(s.twpboro.text("BTFlag")));
    EXPECT_TRUE(twpLine.contains(collection::amount(splitSum(countyBill, "E", "Twp")))) << twpLine.toStdString();
    EXPECT_EQ(districtFace(township, Body::Twp, s), owed(Body::Twp));

    // The zero-amount list of the late-billing school reads the columns as billed.
    db::exec("UPDATE TCMaster SET School = 0, HFFlag = 'A', ExcFace = 123.45 WHERE BillNo = ?", {inFull.text("BillNo")});
    QDir(m_dir.filePath("pdf")).removeRecursively();
    auto* zero = new frmREPrintAct1ZeroAmounts;
    ScriptedMessages box;
    box.then(ui::Answer::Ok);
    zero->cmdPrint_Click();
    const QString zeroText = newestPdfText();
    // The dot does not match a line break, so the control number and the amount have to stand on
    // the same printed line.
    EXPECT_TRUE(zeroText.contains(QRegularExpression(inFull.text("Control") + ".*\\$123\\.45"))) << zeroText.toStdString();
}

// Per capita: a bill whose county alone was exonerated still shows its township lines.
TEST_F(LfcSampleTest, PerCapitaCountyExonerationKeepsTheTownshipLines)
{
    REQUIRE_TOOLS("pdftotext");
    resetSharedState();
    shell::setReportOrder("BILL");
    // The sample's county levies no per capita tax: this bill is given one, then exonerated of it.
    const auto found = db::selectOne("SELECT * FROM PCMaster WHERE CPayFlag = ' ' AND TPayFlag = ' ' AND trim(AdjFlag) = '' "
                                     "AND trim(CAddrFlag) = '' AND TPerCapita > 0 AND trim(BillNo) <> '' ORDER BY BillNo");
    ASSERT_TRUE(found);
    // Without a county tax the missing County P/C line at the end would prove nothing. The face is
    // 5 and the second amount 5.50.
    db::exec("UPDATE PCMaster SET CPerCapita = 5, PCPerCapita = 5.5 WHERE Control = ? AND BillNo = ?",
             {found->text("Control"), found->text("BillNo")});
    // Read again so that the adjustment below copies the county amounts just written and not the
    // earlier ones.
    const auto bill = db::selectOne("SELECT * FROM PCMaster WHERE Control = ? AND BillNo = ?", {found->text("Control"), found->text("BillNo")});
    db::Fields copy;
    for (const char* col : {"Control", "BillNo", "SCBillNo", "CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita",
                            "SOccupation", "PCPerCapita", "PCOccupation", "PTPerCapita", "PTOccupation", "PSPerCapita", "PSOccupation"})
        copy.push_back({col, bill->value(col)});
    // The adjustment repeats the bill's amounts unchanged and sets CFlag alone, so only the county
    // is exonerated and the township's tax stays open. The master's AdjFlag is set below to go
    // with this row.
    copy.push_back({"AdjNo", 1});
    copy.push_back({"ExonFlag", "E"});
    copy.push_back({"CFlag", "A"});
    db::insert("PCAdjust", copy);
    db::exec("UPDATE PCMaster SET AdjFlag = 'A' WHERE Control = ? AND BillNo = ?", {bill->text("Control"), bill->text("BillNo")});

    QDir(m_dir.filePath("pdf")).removeRecursively();
    auto* w = new frmPCPrintLeftForCollectionReport;
    // County lines are asked for, so when one is missing the exoneration is the reason and not the
    // window's choice.
    w->chkPrintCounty->setChecked(true);
    ScriptedMessages box;
    box.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    const QString text = newestPdfText();
    const qsizetype at = text.indexOf("CT - " + bill->text("BillNo").trimmed() + " ");
    ASSERT_GE(at, 0) << text.toStdString();
    // The entry ends at the first blank line; cutting there keeps the lines of the next bill out
    // of the checks.
    const QString block = text.mid(at, text.indexOf("\n\n", at) - at);
    // "County P/C" contains " P/C" as well, so this check alone could be met by a county line.
    // Together with the next one it shows that a line of another body is there.
    EXPECT_TRUE(block.contains(" P/C")) << block.toStdString();
    EXPECT_FALSE(block.contains("County P/C")) << block.toStdString();
}
