// The Act 1 lists read the bill's early-billing columns whatever the school's
// billing time frame: installment flags and amounts, homestead flag,
// exclusion amount and assessments. Only the installment due dates follow the
// frame. The installation of the test bills its school late, as the sample
// does, so a list that read the frame's columns would read the Late ones.
#include "reports/Act1Lists.h"

#include "db/CurrentValues.h"
#include "platform/RecordingSurface.h"
#include "support/TestDatabase.h"

#include <QSqlField>
#include <gtest/gtest.h>

using namespace reports;
using printing::DrawOp;
using printing::RecordingSurface;

namespace {

// The late installments fall due 10/31, 11/30 and 12/31/2024, the early ones
// 06/30, 08/31 and 10/31/2024.
const QDate kDue1(2024, 10, 31), kDue2(2024, 11, 30), kEarlyDue1(2024, 6, 30);

db::Row rowOf(const std::vector<std::pair<QString, QVariant>>& fields)
{
    QSqlRecord r;
    for (const auto& [name, value] : fields) {
        QSqlField f(name, value.metaType());
        f.setValue(value);
        r.append(f);
    }
    return db::Row(r);
}

class Act1Test : public ::testing::Test {
protected:
    void SetUp() override { t.addInstallation(); }

    Act1Settings settings()
    {
        QString missing;
        auto s = readAct1Settings(&missing);
        EXPECT_TRUE(s) << missing.toStdString();
        return s.value_or(Act1Settings{});
    }
    // An installment bill of the school: installment amounts of 100 each. Its
    // Late twins say the opposite of the early columns, so reading them shows.
    void installmentBill(int n, const QString& flags, double amount = 100.0)
    {
        const QString paidLate = QString(flags).replace(' ', 'X').replace('F', ' ').replace('X', 'F');
        t.addBill({.control = QStringLiteral("%1").arg(5000 + n, 8, 10, QLatin1Char('0')), .billNo = test::billNo(n),
                   .scBillNo = test::billNo(200000 + n), .name = QStringLiteral("PAYER %1").arg(n), .sPayFlag = "I",
                   .columns = {{"Pay1Flag", flags.mid(0, 1)}, {"Pay2Flag", flags.mid(1, 1)}, {"Pay3Flag", flags.mid(2, 1)},
                               {"LatePay1Flag", paidLate.mid(0, 1)}, {"LatePay2Flag", paidLate.mid(1, 1)},
                               {"LatePay3Flag", paidLate.mid(2, 1)}, {"Payment1", amount}, {"Payment2", amount},
                               {"Payment3", amount}, {"LatePayment1", 100.0 - amount}, {"LatePayment2", 100.0 - amount},
                               {"LatePayment3", 100.0 - amount}}});
    }
    static QStringList listed(const std::variant<LatePayerList, LfcStop>& run)
    {
        QStringList out;
        if (const auto* list = std::get_if<LatePayerList>(&run))
            for (const LatePayer& p : list->lines)
                out << p.billNo.trimmed();
        else
            out << "stopped: " + std::get<LfcStop>(run).text;
        return out;
    }
    // The texts of the page's line that holds the given text.
    static QStringList lineOf(const RecordingSurface& s, const QString& text)
    {
        const DrawOp* at = s.findText(text);
        QStringList out;
        if (at)
            for (const DrawOp& op : s.ops())
                if (op.kind == DrawOp::Kind::Text && op.page == at->page && op.y == at->y)
                    out << op.text;
        return out;
    }

    test::TestDatabase t;
};

} // namespace

// An unpaid installment is late whatever the day; one paid at penalty on a
// live receipt credited on the due date plus 10 days is on time, a day later
// late; the installment flags read are the early ones, the due dates the
// school frame's.
TEST_F(Act1Test, LateMarksReadTheEarlyFlagsAndTheFramesDueDates)
{
    Act1Settings s = settings();
    ASSERT_EQ(s.schoolFrame, TimeFrame::Late);
    EXPECT_EQ(lateLimits(s)[0], kDue1.addDays(10));
    struct Case {
        const char* what;
        QString flags;                 // Pay1Flag to Pay3Flag of the bill
        QDate credited1, credited2;    // receipts carrying "P" for installments 1 and 2
        std::array<bool, 3> late;
    };
    const Case cases[] = {
        {"all unpaid", "   ", {}, {}, {true, true, true}},
        {"paid at penalty on the last day", "PP ", kDue1.addDays(10), kDue2.addDays(10), {false, false, true}},
        {"paid at penalty a day after", "PP ", kDue1.addDays(11), kDue2.addDays(10), {true, false, true}},
        {"both a day after", "PPF", kDue1.addDays(11), kDue2.addDays(11), {true, true, false}},
        {"a timely receipt clears no blank flag", "  F", kDue1, kDue2, {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The Late twins say the opposite and are not read.
        const db::Row bill = rowOf({{"Pay1Flag", c.flags.mid(0, 1)}, {"Pay2Flag", c.flags.mid(1, 1)}, {"Pay3Flag", c.flags.mid(2, 1)},
                                    {"LatePay1Flag", "F"}, {"LatePay2Flag", "F"}, {"LatePay3Flag", " "}});
        std::vector<db::Row> receipts{rowOf({{"Pay1Flag", "F"}, {"LatePay3Flag", "P"}, {"RDate", QDate(2025, 3, 1)}})};
        if (c.credited1.isValid())
            receipts.push_back(rowOf({{"Pay1Flag", "P"}, {"RDate", c.credited1}}));
        if (c.credited2.isValid())
            receipts.push_back(rowOf({{"Pay2Flag", "P"}, {"RDate", c.credited2}}));
        EXPECT_EQ(lateMarks(s, bill, receipts), c.late);
    }
    // A Null flag is no unpaid installment.
    EXPECT_EQ(lateMarks(s, rowOf({{"Pay1Flag", QVariant(QMetaType::fromType<QString>())}, {"Pay2Flag", "F"}, {"Pay3Flag", "F"}}), {}),
              (std::array<bool, 3>{false, false, false}));
    // An early-billing school's limits are the early due dates.
    s.schoolFrame = TimeFrame::Early;
    EXPECT_EQ(lateLimits(s)[0], kEarlyDue1.addDays(10));
}

// Six bills paying by installment with their installments unpaid are six late
// payers, on any day; a bill with one late installment, or whose installment
// amounts add up to nothing, is not listed.
TEST_F(Act1Test, IneligibleListTakesBillsWithTwoLateInstallments)
{
    for (int n = 1; n <= 6; ++n)
        installmentBill(n, n % 2 ? "   " : "F  ");
    installmentBill(7, "FF ");          // one unpaid
    installmentBill(8, "   ", 0.0);     // nothing to pay by installment
    t.addBill({.control = "00009001", .billNo = test::billNo(9), .columns = {{"HFFlag", "A"}, {"LateHFFlag", " "}}});
    t.addBill({.control = "00009002", .billNo = test::billNo(10), .columns = {{"HFFlag", " "}, {"LateHFFlag", "A"}}});

    const auto run = ineligibleAct1(settings());
    EXPECT_EQ(listed(run), (QStringList{"1", "2", "3", "4", "5", "6"}));
    ASSERT_TRUE(std::holds_alternative<LatePayerList>(run));
    EXPECT_EQ(std::get<LatePayerList>(run).eligible, 1);
    EXPECT_EQ(std::get<LatePayerList>(run).payers, 8);

    RecordingSurface page;
    drawIneligibleAct1(page, settings(), std::get<LatePayerList>(run));
    EXPECT_EQ(lineOf(page, "PAYER 6"), (QStringList{"     6", "00005006", "PAYER 6"}));
    EXPECT_EQ(lineOf(page, "Number Paying By Installment: "),
              (QStringList{"Total Eligible Act 1 H/F Properties: ", " 1", "Number Paying By Installment: ", " 8"}));
    EXPECT_EQ(lineOf(page, "Total Late Payers: "), (QStringList{"Total Late Payers: ", " 6", "% Late Payers: ", "75.00%"}));

    // A listed bill with an interrupted address change stops the run.
    db::exec("UPDATE TCMaster SET CAddrFlag = 'A' WHERE BillNo = ?", {test::billNo(1)});
    EXPECT_EQ(listed(ineligibleAct1(settings())).value(0),
              "stopped: " + db::integrityStopText(db::IntegrityError::IncompleteAddress,
                                                  *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {test::billNo(1)})));
}

// A name stops at the report's right edge, where its rules end, not at the
// paper's.
TEST_F(Act1Test, ALatePayersNameStopsAtTheReportsRightEdge)
{
    LatePayerList list;
    list.lines = {{test::billNo(12), "00001234", QString(50, u'W')}};
    RecordingSurface page;
    drawIneligibleAct1(page, settings(), list);
    const DrawOp* name = nullptr;
    for (const DrawOp& op : page.ops())
        if (op.kind == DrawOp::Kind::Text && op.text.startsWith(u'W'))
            name = &op;
    ASSERT_TRUE(name);
    EXPECT_LT(name->text.size(), 50);
    RecordingSurface measure;
    measure.setFont(name->font);
    EXPECT_LE(name->x + measure.textWidth(name->text), 11000);
    EXPECT_GT(name->x + measure.textWidth(name->text + u'W'), 11000);
}

TEST_F(Act1Test, IneligiblePagesFiscalYearAndStatistics)
{
    Act1Settings s = settings();
    s.millfile.set("TaxYear", "2018");
    LatePayerList list;
    list.lines = {{test::billNo(12), "00001234", "A LATE PAYER"}};
    list.eligible = 64;
    list.payers = 8;
    RecordingSurface page;
    drawIneligibleAct1(page, s, list);
    EXPECT_NE(page.findText("2018-2019 Fiscal Year"), nullptr);
    EXPECT_NE(page.findText("12.50%"), nullptr);
    EXPECT_NE(page.findText(" 8"), nullptr);
    EXPECT_EQ(act1Percentage(0, 0), "0.00%");
    EXPECT_EQ(act1Percentage(1, 8), "12.50%");
    s.millfile.set("TaxYear", "YEAR");
    page.clear();
    drawIneligibleAct1(page, s, {});
    EXPECT_NE(page.findText("YEAR Fiscal Year"), nullptr);
    EXPECT_NE(page.findText("0.00%"), nullptr);
}

// The zero-amount list reads HFFlag, ExcFace and the assessments as billed,
// also for a school that bills late; their Late twins say nothing.
TEST_F(Act1Test, ZeroAmountListReadsTheEarlyHomesteadColumns)
{
    auto zero = [&](int n, const db::Fields& columns, const QString& billNo = {}) {
        t.addBill({.control = QStringLiteral("%1").arg(7000 + n, 8, 10, QLatin1Char('0')),
                   .billNo = billNo.isEmpty() ? test::billNo(n) : billNo, .faces = {{"County", Money::dollars(50)}},
                   .columns = columns});
    };
    // Six homestead bills as billed, of which the Late columns would take four at 95.00.
    for (int n = 1; n <= 6; ++n)
        zero(n, {{"HFFlag", "A"}, {"ExcFace", 1234.56}, {"AssLand", 1000}, {"AssImpr", 2345},
                 {"LateHFFlag", n <= 4 ? "A" : " "}, {"LateExcFace", 95.0}, {"LateAssLand", 1}, {"LateAssImpr", 1}});
    zero(7, {{"HFFlag", " "}, {"LateHFFlag", "A"}, {"LateExcFace", 99.0}});   // the late flag only
    zero(8, {{"HFFlag", "A"}, {"ExcFace", 10.0}}, "A00003");                  // an added bill
    const auto run = act1ZeroAmounts();
    ASSERT_TRUE(std::holds_alternative<ZeroAmountList>(run));
    const ZeroAmountList& list = std::get<ZeroAmountList>(run);
    ASSERT_EQ(list.lines.size(), 6u);
    EXPECT_EQ(list.lines[0].prevTax, Money::fromCents(123456));
    EXPECT_EQ(list.lines[0].assessment, 3345);

    RecordingSurface page;
    drawAct1ZeroAmounts(page, settings(), list);
    EXPECT_EQ(page.texts().count("$1,234.56"), 6);
    EXPECT_EQ(lineOf(page, "Total Parcels:  6"), (QStringList{"Total Parcels:  6", "20070", "$7,407.36"}));
    page.clear();
    drawAct1ZeroAmounts(page, settings(), {});
    EXPECT_NE(page.findText("Total Parcels:  0"), nullptr);
    EXPECT_NE(page.findText("$.00"), nullptr);
}
