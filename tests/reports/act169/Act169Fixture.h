#pragma once
// A small Act 169 month: the 2024 installation reported for May, with helpers
// that state bills, additions and distributions by their figures.

#include "core/Clock.h"
#include "reports/act169/Act169Totals.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace act169test {


using reports::AccountSelection;

inline const QDate kApr30(2024, 4, 30), kMay1(2024, 5, 1), kMay15(2024, 5, 15), kMay31(2024, 5, 31), kJun1(2024, 6, 1);
inline Money usd(std::int64_t dollars, int cents = 0) { return Money::dollars(dollars, cents); }

// One row of a distribution table: a receipt (or, in the void table, its void) of one body.
struct DistRow {
    Body body = Body::County;
    QString control = "00001001", billNo = "     1", scBillNo = "200001";
    test::Faces faces{};   // face, "D..." and "P..." columns as stated
};

class Act169Db : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2024, 7, 10), QTime(9, 0)));
        t.addInstallation();
    }
    void TearDown() override { Clock::setFixed({}); }

    act169::Totals totals(int month = 5, AccountSelection accounts = AccountSelection::All,
                          act169::ReportKind kind = act169::ReportKind::CountyRE)
    {
        return act169::computeTotals({act169::monthWindow(month, 2024), kind, accounts, "2024"});
    }

    // A TCAdds row for a bill in the master.
    void added(const QString& control, const QString& billNo, const QDate& date, const QString& scBillNo = "200001")
    {
        db::insert("TCAdds", {{"Control", control}, {"BillNo", billNo}, {"SCBillNo", scBillNo}, {"AdjDate", db::dateParam(date)}});
    }
    void pcAdded(const QString& control, const QString& billNo, const QString& scBillNo, const QDate& date)
    {
        db::insert("PCAdds", {{"Control", control}, {"BillNo", billNo}, {"SCBillNo", scBillNo}, {"AdjDate", db::dateParam(date)}});
    }

    // A register row and its rows in the live and void tables.
    void distribution(const QString& type, Body body, int number, const QDate& date, const std::vector<DistRow>& live,
                      const std::vector<DistRow>& voids = {})
    {
        const QString cts = body == Body::County ? "C" : body == Body::Twp ? "T" : "S";
        db::insert("tbl_DisbDates", {{"DisbNum", number}, {"DisbDate", db::dateParam(date)}, {"CTS", cts}, {"DisbType", type}});
        const QString key = QStringLiteral("2024%1").arg(number, 2, 10, QLatin1Char('0'));
        const QString prefix = type == "RE" ? "TC" : "PC";
        for (const auto& [table, rows] : {std::pair{prefix + "Distribution", live}, std::pair{prefix + "VoidDistribution", voids}})
            for (const DistRow& r : rows) {
                db::Fields f{{"CTS", cts}, {"Control", r.control}, {"BillNo", r.billNo}, {"SCBillNo", r.scBillNo},
                             {cts + "DisbNum", key}};
                for (const auto& [column, amount] : r.faces)
                    f.push_back({column, amount.toVariant()});
                db::insert(table, f);
            }
    }

    test::TestDatabase t;
};

} // namespace act169test
