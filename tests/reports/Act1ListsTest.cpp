// The Act 1 lists read the school's own billing time frame: its installment
// flags, amounts and due dates, and its homestead columns. The installation
// of the test bills its school late, as the sample does.
#include "reports/Act1Lists.h"

#include "core/Clock.h"
#include "db/CurrentValues.h"
#include "platform/RecordingSurface.h"
#include "support/TestDatabase.h"

#include <QSqlField>
#include <gtest/gtest.h>

using namespace reports;
using printing::RecordingSurface;

namespace {

// The late installments fall due 10/31, 11/30 and 12/31/2024.
const QDate kDue1(2024, 10, 31), kDue2(2024, 11, 30);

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
    void TearDown() override { Clock::setFixed({}); }

    Act1Settings settings()
    {
        QString missing;
        auto s = readAct1Settings(&missing);
        EXPECT_TRUE(s) << missing.toStdString();
        return s.value_or(Act1Settings{});
    }
    // An installment bill of the school: late installment amounts of 100 each.
    void installmentBill(int n, const QString& lateFlags, const QString& earlyFlags = "   ")
    {
        t.addBill({.control = QStringLiteral("%1").arg(5000 + n, 8, 10, QLatin1Char('0')), .billNo = test::billNo(n),
                   .scBillNo = test::billNo(200000 + n), .name = QStringLiteral("PAYER %1").arg(n), .sPayFlag = "I",
                   .columns = {{"LatePay1Flag", lateFlags.mid(0, 1)}, {"LatePay2Flag", lateFlags.mid(1, 1)},
                               {"LatePay3Flag", lateFlags.mid(2, 1)}, {"Pay1Flag", earlyFlags.mid(0, 1)},
                               {"Pay2Flag", earlyFlags.mid(1, 1)}, {"Pay3Flag", earlyFlags.mid(2, 1)},
                               {"LatePayment1", 100.0}, {"LatePayment2", 100.0}, {"LatePayment3", 100.0}}});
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

    test::TestDatabase t;
};

} // namespace

// A payment at penalty credited on the due date plus 10 days is on time, a
// day later late; an unpaid installment is late only once today is past that
// day; the early installment flags say nothing of a late-billing school.
TEST_F(Act1Test, LateMarksFollowTheSchoolFrameAndTheTenDayGrace)
{
    const Act1Settings s = settings();
    ASSERT_EQ(s.schoolFrame, TimeFrame::Late);
    EXPECT_EQ(lateLimits(s)[0], kDue1.addDays(10));
    const db::Row paid = rowOf({{"LatePay1Flag", "P"}, {"LatePay2Flag", "P"}, {"LatePay3Flag", " "}, {"Pay1Flag", " "},
                                {"Pay2Flag", " "}, {"Pay3Flag", " "}});
    struct Case {
        QDate credited1, credited2, today;
        std::array<bool, 3> late;
    };
    const Case cases[] = {
        {kDue1.addDays(10), kDue2.addDays(10), QDate(2024, 12, 31), {false, false, false}},
        {kDue1.addDays(11), kDue2.addDays(10), QDate(2024, 12, 31), {true, false, false}},
        {kDue1.addDays(11), kDue2.addDays(11), QDate(2025, 1, 10), {true, true, false}},
        {kDue1, kDue2, QDate(2025, 1, 11), {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString());
        const std::vector<db::Row> receipts{rowOf({{"LatePay1Flag", "P"}, {"RDate", c.credited1}}),
                                            rowOf({{"LatePay2Flag", "P"}, {"RDate", c.credited2}}),
                                            rowOf({{"LatePay1Flag", "F"}, {"RDate", QDate(2025, 3, 1)}})};
        EXPECT_EQ(lateMarks(s, paid, receipts, c.today), c.late);
    }
}

TEST_F(Act1Test, IneligibleListTakesBillsWithTwoLateInstallments)
{
    installmentBill(1, "   ");          // all three unpaid
    installmentBill(2, "F  ");          // two unpaid
    installmentBill(3, "FF ");          // one unpaid
    installmentBill(4, "FFF", "   ");   // the early flags are not the school's
    t.addBill({.control = "00009001", .billNo = test::billNo(9), .columns = {{"LateHFFlag", "A"}}});

    Clock::setFixed(QDateTime(QDate(2025, 1, 11), QTime(9, 0)));   // past every due date plus 10 days
    const auto run = ineligibleAct1(settings(), Clock::today());
    EXPECT_EQ(listed(run), (QStringList{"1", "2"}));
    EXPECT_EQ(std::get<LatePayerList>(run).eligible, 1);
    EXPECT_EQ(std::get<LatePayerList>(run).payers, 4);
    Clock::setFixed(QDateTime(QDate(2024, 12, 11), QTime(9, 0)));   // installments 1 and 2 only
    EXPECT_EQ(listed(ineligibleAct1(settings(), Clock::today())), QStringList{"1"});
    Clock::setFixed(QDateTime(QDate(2024, 12, 10), QTime(9, 0)));   // installment 2 still on time
    EXPECT_EQ(listed(ineligibleAct1(settings(), Clock::today())), QStringList{});

    // A listed bill with an interrupted address change stops the run.
    Clock::setFixed(QDateTime(QDate(2025, 1, 11), QTime(9, 0)));
    db::exec("UPDATE TCMaster SET CAddrFlag = 'A' WHERE BillNo = ?", {test::billNo(1)});
    EXPECT_EQ(listed(ineligibleAct1(settings(), Clock::today())).value(0),
              "stopped: " + db::integrityStopText(db::IntegrityError::IncompleteAddress,
                                                  *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {test::billNo(1)})));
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

// The zero-amount list reads LateHFFlag, LateExcFace and the Late assessments
// of a late-billing school.
TEST_F(Act1Test, ZeroAmountListReadsTheSchoolFramesHomesteadColumns)
{
    auto zero = [&](int n, const db::Fields& columns, const QString& billNo = {}) {
        t.addBill({.control = QStringLiteral("%1").arg(7000 + n, 8, 10, QLatin1Char('0')),
                   .billNo = billNo.isEmpty() ? test::billNo(n) : billNo, .faces = {{"County", Money::dollars(50)}},
                   .columns = columns});
    };
    zero(1, {{"LateHFFlag", "A"}, {"LateExcFace", 123.45}, {"LateAssLand", 1000}, {"LateAssImpr", 2345}});
    zero(2, {{"HFFlag", "A"}, {"ExcFace", 99.0}});                      // the early flag only
    zero(3, {{"LateHFFlag", "A"}, {"LateExcFace", 10.0}}, "A00003");    // an added bill
    const auto run = act1ZeroAmounts(settings());
    ASSERT_TRUE(std::holds_alternative<ZeroAmountList>(run));
    const ZeroAmountList& list = std::get<ZeroAmountList>(run);
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.lines[0].prevTax, Money::fromCents(12345));
    EXPECT_EQ(list.lines[0].assessment, 3345);

    RecordingSurface page;
    drawAct1ZeroAmounts(page, settings(), list);
    EXPECT_EQ(page.texts().count("$123.45"), 2);
    EXPECT_NE(page.findText("Total Parcels:  1"), nullptr);
    page.clear();
    drawAct1ZeroAmounts(page, settings(), {});
    EXPECT_NE(page.findText("Total Parcels:  0"), nullptr);
    EXPECT_NE(page.findText("$.00"), nullptr);
}
