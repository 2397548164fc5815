#pragma once
// The payment tests' installation on the full schema: district 21, ward 0,
// with county, municipal and school taxes, and builders for bills,
// adjustments, installment splits and receipts with exact figures (every
// discount and penalty amount stated, as the billing data holds them).
//
// Figures of the standard bill (BillNo "   101", SCBillNo "  5101"):
//   county  County 100 (D 98, P 110), C1Face 10 (9.80, 11), C2Face 5 (4.90, 5.50)
//   twp     Twp 50 (49, 55), S1Face 20 (19.60, 22)
//   school  School 400 (392, 440)
// County and municipality bill early, the school late.
// Early calendar: last discount 04/30/2024, first penalty 07/01/2024;
// late calendar: 08/31/2024 and 11/01/2024. Tolerance 1.00.

#include "core/Clock.h"
#include "db/Db.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

class PayDb : public ::testing::Test {
public:
    using Values = std::map<QString, QVariant>;

protected:
    void SetUp() override;
    void TearDown() override
    {
        database.reset();
        Clock::setFixed({});
    }

    // The installation's rows, on whichever database is open.
    void install();

    void setMillfile(const Values& v) { update("Millfile", v, "District = '21'"); }
    void setCountyMillfile(const Values& v) { update("Millfile", v, "District = '00'"); }
    void update(const QString& table, const Values& v, const QString& where);

    // Inserts a row with the given values over the defaults of that table.
    void insertRow(const QString& table, const Values& defaults, const Values& v);

    // The standard bill, with overrides.
    void bill(const Values& v = {});
    void adjustment(int adjNo, const Values& v);
    void address(int addrId, const Values& v);
    // An installment split row: face parts and penalty parts by column name.
    void split(const QString& earlyLate, int n, int adjNo, const Values& v);
    void receipt(const QString& recnum, const Values& v);
    void voidReceipt(const QString& recnum);
    void setCounters(qint64 re, qint64 combined);

    db::Row master(const QString& billNo = "   101");
    db::Row row(const QString& sql, const db::Params& p = {});
    int count(const QString& sql, const db::Params& p = {});

    std::unique_ptr<test::TestDatabase> database;   // the whole schema on a temporary file
};

// The same installation for tests that open windows: the shared state starts
// afresh on the bills' tax year, and windows deleted later are gone at the end.
class PayWindowDb : public PayDb {
protected:
    void SetUp() override;
    void TearDown() override;
};
