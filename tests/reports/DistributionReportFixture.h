#pragma once
// A 2024 installation (district 14, ward 1, a township) with distribution
// registers and distribution rows stated row by row, for the distribution
// report tests.

#include "core/Clock.h"
#include "core/SharedState.h"
#include "distribution/Distribution.h"
#include "reports/DistributionReport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <map>

namespace test {

class DistReportTest : public ::testing::Test {
protected:
    using Values = std::map<QString, QVariant>;

    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2024, 7, 22), QTime(10, 0)));
        resetSharedState();
        shared().gTaxYear = "2024";
        t.addInstallation();
    }
    void TearDown() override
    {
        resetSharedState();
        Clock::setFixed({});
    }

    static QString key(int n) { return distribution::distributionKey("2024", n); }
    static Money m(int whole, int cents = 0) { return Money::dollars(whole, cents); }

    // Register rows 1..last of a body, dated a month apart from 03/31/2024.
    static void registerUpTo(TaxKind kind, Body body, int last)
    {
        for (int n = 1; n <= last; ++n)
            distribution::recordDistribution(kind, body, n, QDate(2024, 3, 31).addMonths(n - 1), false);
    }

    // A distribution row of a report's body in distribution n: the body's
    // CTS and key, plain keys, and the values stated (amounts in dollars).
    static void row(const reports::distrep::ReportSpec& s, bool isVoid, int n, const QString& recnum, const Values& values = {})
    {
        db::Fields f{{"CTS", QString(bodyLetter(s.body))}, {"Recnum", recnum}, {"Control", "00001001"}, {"BillNo", "     1"},
                     {"SCBillNo", "200001"}, {"AdjNo", 0}, {"Name", "TEST OWNER"}, {s.keyColumn, key(n)}};
        if (s.kind == TaxKind::RealEstate)
            f.emplace_back("Map", "14-001-001");
        for (const auto& [k, v] : values)
            db::put(f, k, v);
        db::insert(isVoid ? s.voids : s.receipts, f);
    }

    TestDatabase t;
};

} // namespace test
