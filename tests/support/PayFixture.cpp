/*
 * Fills a fresh database with one district's tax setup and writes bills, adjustments, installments
 * and receipts into it as a test asks for them. Each builder starts from a full set of default
 * columns and lays the test's values over them through insertRow, so a test states only what
 * differs. The defaults share Control "00001234" and the bill numbers, which is what ties the rows
 * of the different tables together. The readers at the end fetch rows back for the checks.
 */
#include "support/PayFixture.h"

#include "core/SharedState.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

// The eleven face columns of an installment row; a "P" in front gives the penalty column, as
// "PCounty" for "County".
const QStringList kFaces{"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face", "School", "Sch1Face"};

} // namespace

void PayDb::SetUp()
{
    // The database comes first, since install writes to whichever one is open. The clock then
    // stands at 04/15/2024, inside the early discount period that ends on 04/30.
    database = std::make_unique<test::TestDatabase>();
    Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
    install();
}

void PayDb::install()
{
    database->addCounty();
    database->addReceiptCounters(0, 0, 0);
    db::insert("tbl_District", {{"District", "21"}, {"Ward", "0"}, {"IntNo", 0}});
    db::insert("tbl_Twpboro", {{"District", "21"}, {"Ward", "0"}, {"Twpboro", "Quarne"}, {"BTFlag", "T"},
                               {"SchoolName", "Quarne Area"}, {"SchoolID", 7}});
    for (const char* s : {"PA", "NJ", "OH"})
        db::insert("tbl_States", {{"State", QString(s)}});
    db::insert("Spectax", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2024"}, {"TaxKey", "1"}, {"TaxName", "DEBT"},
                           {"Desc1", "County Debt Service"}, {"ShortDesc1", "Cnty Debt"}, {"Mill", 0.5}});
    db::insert("Spectax", {{"District", "21"}, {"Ward", "0"}, {"TaxYear", "2024"}, {"TaxKey", "1"}, {"TaxName", "FIRE"},
                           {"Desc1", "FIRE PROTECTION"}, {"ShortDesc1", "Fire"}, {"Mill", 0.5}});
    db::insert("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2024"}, {"SMR", 5.5}, {"S1MR", 0.25}, {"S1TaxName", "Library"}});
    // County and township bill on the early dates, the school on the late ones, so on one day the
    // parts of a bill can stand in different periods: on 07/15/2024 the early penalty has begun
    // while the school's discount still runs to 08/31.
    db::insert("Millfile", {{"District", "21"}, {"Ward", "0"}, {"TaxYear", "2024"}, {"SMR", 20}, {"S1MR", 0}, {"S1TaxName", ""}, {"TMR", 1.5},
                            {"BillCounty", "E"}, {"BillTwp", "E"}, {"BillSchool", "L"}, {"DiscDate", "2024-04-30"}, {"PenDate", "2024-07-01"},
                            {"LateDiscDate", "2024-08-31"}, {"LatePenDate", "2024-11-01"}, {"LateMailDate", "2024-07-01"},
                            {"Payment1Date", "2024-04-30"}, {"Payment2Date", "2024-06-30"}, {"Payment3Date", "2024-08-31"},
                            {"LatePayment1Date", "2024-08-31"}, {"LatePayment2Date", "2024-10-31"}, {"LatePayment3Date", "2024-12-31"},
                            {"Payment1Penalty", "Y"}, {"LatePayment1Penalty", "N"}, {"Tolerance", "1.00"}});
}

// Names and values are gathered in one pass, so each "?" meets its own value: SMR and TMR give
// "SET SMR = ?, TMR = ?". The where text goes into the statement as it is and must carry its own
// quotes; v must name at least one column.
void PayDb::update(const QString& table, const Values& v, const QString& where)
{
    QStringList sets;
    db::Params p;
    for (const auto& [k, val] : v) {
        sets << k + " = ?";
        p.push_back(val);
    }
    db::exec(QString("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(", "), where), p);
}

// A value in v replaces the default of that column or adds a column the defaults lack; it cannot
// take one out. Nothing is recomputed: a bill with County overridden to 200 keeps DCounty 98 and
// PCounty 110 unless the test states those too.
void PayDb::insertRow(const QString& table, const Values& defaults, const Values& v)
{
    Values all = defaults;
    for (const auto& [k, val] : v)
        all[k] = val;
    db::Fields f;
    for (const auto& [k, val] : all)
        f.emplace_back(k, val);
    db::insert(table, f);
}

// Discounts are 2% and penalties 10% of each face, as 98 and 110 for 100. Bill numbers are padded
// on the left to six characters, and lookups such as master's default use the same padded text.
static PayDb::Values standardBill()
{
    PayDb::Values v{{"District", "21"}, {"Ward", "0"}, {"Control", "00001234"}, {"BillNo", "   101"}, {"SCBillNo", "  5101"},
                    {"Map", "21-001-004"}, {"Name", "DOE JOHN"}, {"CoOwner", "DOE JANE"}, {"Addr1", "12 MAIN ST"}, {"Addr2", ""},
                    {"City", "QUARNE"}, {"State", "PA"}, {"ZipCode", "17000"}, {"ZipCode2", "1234"}, {"Desc1", "LOT 4"},
                    {"AssLand", 10000}, {"AssImpr", 40000},
                    {"County", "100"}, {"DCounty", "98"}, {"PCounty", "110"}, {"C1Face", "10"}, {"DC1Face", "9.80"}, {"PC1Face", "11"},
                    {"C2Face", "5"}, {"DC2Face", "4.90"}, {"PC2Face", "5.50"}, {"Twp", "50"}, {"DTwp", "49"}, {"PTwp", "55"},
                    {"S1Face", "20"}, {"DS1Face", "19.60"}, {"PS1Face", "22"}, {"School", "400"}, {"DSchool", "392"}, {"PSchool", "440"}};
    // An unset flag is one blank, not null or an empty string.
    for (const char* flag : {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "LatePay1Flag", "LatePay2Flag",
                             "LatePay3Flag", "AdjFlag", "CAddrFlag", "HFFlag", "TaxClaimFlag", "StLtFlag", "StLtPaidFlag", "TwpPaidFlag"})
        v[flag] = " ";
    return v;
}

void PayDb::bill(const Values& v) { insertRow("TCMaster", standardBill(), v); }

void PayDb::adjustment(int adjNo, const Values& v)
{
    Values d = standardBill();
    // The pay and version flags and the district stay on the master.
    for (const char* masterOnly : {"District", "Ward", "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "LatePay1Flag",
                                   "LatePay2Flag", "LatePay3Flag", "CAddrFlag", "TaxClaimFlag", "StLtFlag", "StLtPaidFlag", "TwpPaidFlag"})
        d.erase(masterOnly);
    // Set after the defaults are copied, so "A" replaces the blank flag of the standard bill; v
    // can still override both.
    d["AdjNo"] = adjNo;
    d["AdjFlag"] = "A";
    insertRow("TCAdjust", d, v);
}

void PayDb::address(int addrId, const Values& v)
{
    insertRow("TCAddress", {{"Control", "00001234"}, {"BillNo", "   101"}, {"SCBillNo", "  5101"}, {"AddrID", addrId}}, v);
}

// Only the bill number of the side asked for is filled: "E" gives BillNo "   101" and six blanks
// for SCBillNo, "L" the reverse.
void PayDb::split(const QString& earlyLate, int n, int adjNo, const Values& v)
{
    Values d{{"District", "21"}, {"Ward", "0"}, {"Control", "00001234"}, {"EarlyLate", earlyLate}, {"InstallmentNumber", n}, {"AdjNo", adjNo},
             {"BillNo", earlyLate == "E" ? "   101" : "      "}, {"SCBillNo", earlyLate == "L" ? "  5101" : "      "}};
    for (const QString& f : kFaces)
        d[f] = d["P" + f] = 0;
    // The totals are not summed from the parts; a test that needs them states them beside the
    // faces.
    d["Payment"] = d["PenPayment"] = 0;
    insertRow("TCInstallments", d, v);
}

// The receipt names both bill numbers but has every pay flag blank, so the test sets the flags of
// the parts it pays.
void PayDb::receipt(const QString& recnum, const Values& v)
{
    Values d{{"Control", "00001234"}, {"BillNo", "   101"}, {"SCBillNo", "  5101"}, {"Recnum", recnum}, {"RDate", "2024-04-10"},
             {"Payor", "DOE JOHN"}, {"Checknum", "1001"}};
    for (const char* flag : {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "LatePay1Flag", "LatePay2Flag", "LatePay3Flag"})
        d[flag] = " ";
    insertRow("TCReceipt", d, v);
}

// The void is a row of its own; the receipt's row stays as it was.
void PayDb::voidReceipt(const QString& recnum) { db::insert("TCVoidReceipt", {{"Recnum", recnum}}); }

// With no WHERE this sets every counter row, and it adds none: it relies on those from install.
void PayDb::setCounters(qint64 re, qint64 combined)
{
    db::exec("UPDATE tbl_ReceiptNum SET REReceiptNum = ?, ReceiptNumCombined = ?", {re, combined});
}

db::Row PayDb::master(const QString& billNo) { return row("SELECT * FROM TCMaster WHERE BillNo = ?", {billNo}); }

db::Row PayDb::row(const QString& sql, const db::Params& p)
{
    auto r = db::selectOne(sql, p);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the test
    // goes on with an empty row.
    EXPECT_TRUE(r.has_value()) << sql.toStdString();
    return r ? *r : db::Row();
}

int PayDb::count(const QString& sql, const db::Params& p) { return db::scalar(sql, p).toInt(); }

void PayWindowDb::SetUp()
{
    PayDb::SetUp();
    resetSharedState();
    // Set after the reset, which would otherwise discard it, and equal to the TaxYear of the rows
    // from install.
    shared().gTaxYear = "2024";
}

void PayWindowDb::TearDown()
{
    // Windows waiting on deleteLater are destroyed here, while the shared state and the database
    // they may use still stand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetSharedState();
    PayDb::TearDown();
}
