// The reports over the whole duplicate read it in a fixed number of
// statements, however many bills were adjusted, and read one distribution's
// rows by its key, telling a row's interim bill from an index: a statement
// per adjusted bill, a scan of the distribution table per distribution, or a
// bill row read per distribution row is what made them slow on a large
// duplicate.
#include "db/Db.h"
#include "reports/SummaryPass.h"
#include "reports/act169/Act169Totals.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <functional>

namespace {

act169::Totals act169Totals(act169::ReportKind kind, reports::AccountSelection accounts = reports::AccountSelection::All)
{
    return act169::computeTotals({act169::monthWindow(5, 2024), kind, accounts, "2024"});
}

struct Watched {
    explicit Watched(std::vector<QString>& into)
    {
        db::setStatementWatcher([&into](const QString& sql, const db::Params&) { into.push_back(sql); });
    }
    ~Watched() { db::setStatementWatcher({}); }
};

std::vector<QString> statementsOf(const std::function<void()>& report)
{
    std::vector<QString> ran;
    Watched w(ran);
    report();
    return ran;
}

// Bill n of each kind, billed $100 county, and adjusted to $90 in April.
void adjustedBill(test::TestDatabase& t, int n)
{
    const QString control = QStringLiteral("0000%1").arg(1000 + n);
    const QString billNo = test::billNo(n), scBillNo = QStringLiteral("2%1").arg(n, 5, 10, QLatin1Char('0'));
    t.addBill({.control = control, .billNo = billNo, .scBillNo = scBillNo, .faces = {{"County", Money::dollars(100)}}});
    t.addAdjustment({.billNo = billNo, .faces = {{"County", Money::dollars(90)}}, .adjDate = QDate(2024, 4, 2)});
    t.addPCBill({.control = control, .billNo = billNo, .scBillNo = scBillNo, .faces = {{"CPerCapita", Money::dollars(10)}}});
    t.addPCAdjustment({.billNo = billNo, .faces = {{"CPerCapita", Money::dollars(5)}}, .adjDate = QDate(2024, 4, 2)});
}

} // namespace

TEST(ReportReads, StatementsDoNotGrowWithTheAdjustedBills)
{
    const struct {
        const char* report;
        std::function<void()> run;
    } reports[] = {
        {"Act 169, county", [] { act169Totals(act169::ReportKind::CountyRE); }},
        {"Act 169, school, interim accounts", [] { act169Totals(act169::ReportKind::School, reports::AccountSelection::Interim); }},
        {"balance summary pass, real estate", [] { summary::runPass({"TCAdjust", "TCMaster", {"BillNo"}, {"County"}}); }},
        {"balance summary pass, per capita", [] { summary::runPass({"PCAdjust", "PCMaster", {"BillNo", "SCBillNo"}, {"CPerCapita"}}); }},
    };
    test::TestDatabase t;
    adjustedBill(t, 1);
    std::vector<size_t> one;
    for (const auto& r : reports)
        one.push_back(statementsOf(r.run).size());
    for (int n = 2; n <= 4; ++n)
        adjustedBill(t, n);
    for (size_t i = 0; i < std::size(reports); ++i) {
        SCOPED_TRACE(reports[i].report);
        EXPECT_EQ(statementsOf(reports[i].run).size(), one[i]);
    }
}

TEST(ReportReads, OneDistributionsRowsAreFoundByItsKey)
{
    TAX_SQLITE_ONLY("reads SQLite's query plans");
    test::TestDatabase t;
    adjustedBill(t, 1);
    for (const char* cts : {"C", "T", "S"}) {
        for (const char* type : {"RE", "PC"})
            db::insert("tbl_DisbDates", {{"DisbNum", 1}, {"DisbDate", db::dateParam(QDate(2024, 5, 10))}, {"CTS", cts}, {"DisbType", type}});
        for (const char* table : {"TCDistribution", "TCVoidDistribution", "PCDistribution", "PCVoidDistribution"})
            db::insert(table, {{"CTS", cts}, {"Control", "00001001"}, {"BillNo", test::billNo(1)}, {QString(cts) + "DisbNum", "202401"}});
    }
    static const QRegularExpression distributionTables(QStringLiteral("\\b(TC|PC)(Void)?Distribution\\b"));
    int judged = 0;
    for (auto kind : {act169::ReportKind::CountyRE, act169::ReportKind::School})
        for (const QString& sql : statementsOf([&] { act169Totals(kind, reports::AccountSelection::Regular); })) {
            if (!distributionTables.match(sql).hasMatch())
                continue;
            ++judged;
            for (const db::Row& line : db::select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, {QStringLiteral("202401")})) {
                const QString detail = line.text("detail");
                EXPECT_FALSE(detail.startsWith(QStringLiteral("SCAN"))) << detail.toStdString() << "\n" << sql.toStdString();
                // Whether a row's bill is interim is read from an index, not from the wide bill row.
                if (detail.contains(QStringLiteral(" bm "))) {
                    EXPECT_TRUE(detail.contains(QStringLiteral("COVERING INDEX"))) << detail.toStdString();
                }
            }
        }
    EXPECT_GT(judged, 0);
}
