/*
 * Writes the sample tax database afresh for each test and holds it against rules worked out here:
 * column layouts, installment splits, tax arithmetic, flags that agree with their rows, name forms
 * and calendar dates. The fixture starts from an empty file in a temporary directory, fills it for
 * a fixed day and closes it afterwards. The tests then read it through the db functions, which
 * work on the one open connection, so a second database can be looked at only after the first has
 * been read out. Expected amounts are recomputed in whole numbers from the stored rates and
 * compared in cents. Checks that look for mismatches are mostly paired with a check that there was
 * something to compare.
 */
#include "db/SampleDatabase.h"

#include "batch/LateBilling.h"
#include "db/Db.h"
#include "percapita/PCNames.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// The columns each table is laid out with, written out from the table
// layouts (not from the schema), so a column the schema lost shows up here.
const std::map<QString, QString> kLayouts = {
    {"TCMaster",
     "District Ward Control BillNo SCBillNo Map SCControl Name CoOwner Addr1 Addr2 Addr3 City State ZipCode ZipCode2 "
     "Desc1 Desc2 Desc3 Acreage LandUse LDesc DeedBook DeedPage SitusStreet SitusSuffix SitusDirection SitusDesc1 "
     "SitusDesc2 SitusStreetNumber SitusHouseNumber StreetName LotDimension1 LotDimension2 MobileHomeParkNumber "
     "NumberOfTrailers TrailerCode HouseNumber RearCode HalfCode PreDirection Suffix PostDirection ApartmentNumber "
     "ComplexName StreetIDNumber AssLand AssImpr CGAssLand CleanAndGreen AssMineral MVLand MVImpr LateAssLand "
     "LateAssImpr HomesteadValue FarmsteadValue LateHomesteadValue LateFarmsteadValue HSExclusion FSExclusion "
     "LateHSExclusion LateFSExclusion ExcFace DExcFace PExcFace LateExcFace LateDExcFace LatePExcFace HFFlag "
     "LateHFFlag HomesteadFlag FarmsteadFlag LateHomesteadFlag LateFarmsteadFlag "
     "County DCounty PCounty C1Face DC1Face PC1Face C2Face DC2Face PC2Face Twp DTwp PTwp S1Face DS1Face PS1Face "
     "S2Face DS2Face PS2Face S3Face DS3Face PS3Face S4Face DS4Face PS4Face S5Face DS5Face PS5Face School DSchool "
     "PSchool Sch1Face DSch1Face PSch1Face Payment1 Payment2 Payment3 PenPayment1 PenPayment2 PenPayment3 "
     "LatePayment1 LatePayment2 LatePayment3 LatePenPayment1 LatePenPayment2 LatePenPayment3 CPayFlag TPayFlag "
     "SPayFlag Pay1Flag Pay2Flag Pay3Flag LatePay1Flag LatePay2Flag LatePay3Flag AdjFlag CAddrFlag AAFlag "
     "TaxClaimFlag Exempt StLtFlag StLtPaidFlag TwpPaidFlag Defaulted SecondNotice BankFlag Taxable CTIntDate "
     "CTTaxYear CTMonths SCIntDate SCTaxYear SCMonths WebSite WebControl WebPassword"},
    {"TCAdjust",
     "Control BillNo SCBillNo AdjNo Map Name CoOwner Addr1 Addr2 Addr3 City State ZipCode ZipCode2 Desc1 Desc2 "
     "Desc3 Acreage LandUse LDesc DeedBook DeedPage CGAssLand AssLand AssImpr AssMineral MVLand MVImpr SitusStreet "
     "SitusSuffix SitusDirection SitusDesc1 SitusDesc2 SitusStreetNumber SitusHouseNumber LotDimension1 "
     "LotDimension2 MobileHomeParkNumber NumberOfTrailers TrailerCode HouseNumber RearCode HalfCode PreDirection "
     "StreetName Suffix PostDirection ApartmentNumber ComplexName StreetIDNumber CleanAndGreen HomesteadValue "
     "Farmsteadvalue LateHomesteadValue LateFarmsteadValue HSExclusion FSExclusion LateHSExclusion LateFSExclusion "
     "County DCounty PCounty C1Face DC1Face PC1Face C2Face DC2Face PC2Face Twp DTwp PTwp S1Face DS1Face PS1Face "
     "S2Face DS2Face PS2Face S3Face DS3Face PS3Face S4Face DS4Face PS4Face S5Face DS5Face PS5Face School DSchool "
     "PSchool Sch1Face DSch1Face PSch1Face Payment1 Payment2 Payment3 PenPayment1 PenPayment2 PenPayment3 "
     "LatePayment1 LatePayment2 LatePayment3 LatePenPayment1 LatePenPayment2 LatePenPayment3 ExcFace DExcFace "
     "PExcFace LateExcFace LateDExcFace LatePExcFace HFFlag LateHFFlag HomesteadFlag FarmsteadFlag "
     "LateHomesteadFlag LateFarmsteadFlag AdjDate Reason AdjFlag AAFlag CTTaxYear CTMonths CTIntDate SCTaxYear "
     "SCMonths SCIntDate CFlag TFlag SFlag SCControl"},
    {"TCAdds", "Control BillNo SCBillNo AdjDate Reason CFlag TFlag SFlag CTTaxYear CTIntDate SCTaxYear SCIntDate SCControl"},
    {"TCAddress",
     "Control BillNo SCBillNo AddrID Name Map CoOwner Addr1 Addr2 Addr3 City State ZipCode ZipCode2 ADate Reason "
     "Reportable USPS"},
    {"TCInstallments",
     "District Ward Control Map BillNo SCBillNo AdjNo InstallmentNumber EarlyLate County C1Face C2Face Twp S1Face "
     "S2Face S3Face S4Face S5Face School Sch1Face PCounty PC1Face PC2Face PTwp PS1Face PS2Face PS3Face PS4Face "
     "PS5Face PSchool PSch1Face Payment PenPayment"},
    {"TCLateBillAddress", "Billno Name Addr1 Addr2 City State ZipCode"},
    {"TCReceipt",
     "Control BillNo SCBillNo AdjNo Recnum Name Map RDate County DCounty PCounty C1Face DC1Face PC1Face C2Face "
     "DC2Face PC2Face Twp DTwp PTwp S1Face DS1Face PS1Face S2Face DS2Face PS2Face S3Face DS3Face PS3Face S4Face "
     "DS4Face PS4Face S5Face DS5Face PS5Face School DSchool PSchool Sch1Face DSch1Face PSch1Face Overage Refund "
     "Payor PAddr1 PAddr2 PCity PState PZipCode PZipCode2 Checknum CPayFlag TPayFlag SPayFlag CDisbNum TDisbNum "
     "SDisbNum Payment1 Payment2 Payment3 PenPayment1 PenPayment2 PenPayment3 Pay1Flag Pay2Flag Pay3Flag "
     "LatePayment1 LatePayment2 LatePayment3 LatePenPayment1 LatePenPayment2 LatePenPayment3 LatePay1Flag "
     "LatePay2Flag LatePay3Flag RecnumCombined MortgageCo VDate"},
    {"TCVoidReceipt",
     "Control BillNo SCBillNo AdjNo Recnum Name Map RDate County DCounty PCounty C1Face DC1Face PC1Face C2Face "
     "DC2Face PC2Face Twp DTwp PTwp S1Face DS1Face PS1Face S2Face DS2Face PS2Face S3Face DS3Face PS3Face S4Face "
     "DS4Face PS4Face S5Face DS5Face PS5Face School DSchool PSchool Sch1Face DSch1Face PSch1Face Payment1 Payment2 "
     "Payment3 PenPayment1 PenPayment2 PenPayment3 LatePayment1 LatePayment2 LatePayment3 LatePenPayment1 "
     "LatePenPayment2 LatePenPayment3 Overage Refund Payor PAddr1 PAddr2 PCity PState PZipCode PZipCode2 Checknum "
     "CPayFlag TPayFlag SPayFlag Pay1Flag Pay2Flag Pay3Flag LatePay1Flag LatePay2Flag LatePay3Flag RCDisbNum "
     "RTDisbNum RSDisbNum VDate Reason CDisbNum TDisbNum SDisbNum SysDate"},
    {"TCDistribution",
     "CTS Control BillNo SCBillNo AdjNo Recnum Name Map County DCounty PCounty C1Face DC1Face PC1Face C2Face DC2Face "
     "PC2Face Twp DTwp PTwp S1Face DS1Face PS1Face S2Face DS2Face PS2Face S3Face DS3Face PS3Face S4Face DS4Face "
     "PS4Face S5Face DS5Face PS5Face School DSchool PSchool Sch1Face DSch1Face PSch1Face CPayFlag TPayFlag SPayFlag "
     "Pay1Flag Pay2Flag Pay3Flag LatePay1Flag LatePay2Flag LatePay3Flag CDisbNum TDisbNum SDisbNum Payment1 "
     "Payment2 Payment3 PenPayment1 PenPayment2 PenPayment3 LatePayment1 LatePayment2 LatePayment3 "
     "LatePenPayment1 LatePenPayment2 LatePenPayment3"},
    {"TCRefund",
     "Control BillNo SCBillNo AdjNo RecNum RecNumID Map Name Addr1 Addr2 City State ZipCode ZipCode2 Desc1 Refund "
     "DisbNum RDate"},
    {"TCRefundPaid",
     "Control BillNo SCBillNo AdjNo RecNum RecNumID Map Name Addr1 Addr2 City State ZipCode ZipCode2 Desc1 Refund "
     "County DCounty PCounty C1Face DC1Face PC1Face C2Face DC2Face PC2Face Twp DTwp PTwp S1Face DS1Face PS1Face "
     "S2Face DS2Face PS2Face S3Face DS3Face PS3Face S4Face DS4Face PS4Face S5Face DS5Face PS5Face School DSchool "
     "PSchool Sch1Face DSch1Face PSch1Face DisbNum RDate DFP"},
    {"PCMaster",
     "District Ward Control BillNo SCBillNo Name Prefix FName MName LName Suffix Relationship Addr1 Addr2 "
     "StreetNumber StreetName StreetSuffix AptLot City State ZipCode ZipCode2 OccuCode OccuDesc OccuValue "
     "Birthdate ChangeDate SSN CPerCapita DCPerCapita PCPerCapita COccupation DCOccupation PCOccupation TPerCapita "
     "DTPerCapita PTPerCapita TPerCapita2 DTPerCapita2 PTPerCapita2 TOccupation DTOccupation PTOccupation "
     "SPerCapita DSPerCapita PSPerCapita SOccupation DSOccupation PSOccupation AdjFlag CPayFlag TPayFlag SPayFlag "
     "CAddrFlag BankFlag SecondNotice Exempt CTTaxYear CTIntDate SCTaxYear SCIntDate"},
    {"PCAdjust",
     "Control BillNo SCBillNo AdjNo Name Prefix LName FName MName Suffix Relationship Addr1 Addr2 StreetNumber "
     "StreetName City State ZipCode ZipCode2 OccuCode OccuDesc OccuValue Birthdate CPerCapita DCPerCapita "
     "PCPerCapita COccupation DCOccupation PCOccupation TPerCapita DTPerCapita PTPerCapita TPerCapita2 DTPerCapita2 "
     "PTPerCapita2 TOccupation DTOccupation PTOccupation SPerCapita DSPerCapita PSPerCapita SOccupation "
     "DSOccupation PSOccupation AdjDate Reason AdjFlag CTTaxYear CTIntDate SCTaxYear SCIntDate CFlag TFlag SFlag "
     "ExonFlag"},
    {"PCAdds", "Control BillNo SCBillNo AdjDate Reason CFlag TFlag SFlag CTTaxYear CTIntDate SCTaxYear SCIntDate"},
    {"PCAddress",
     "Control BillNo SCBillNo AddrID Name Prefix LName FName MName Suffix Relationship Addr1 Addr2 StreetNumber "
     "StreetName StreetSuffix City State ZipCode ZipCode2 ADate Reason Reportable USPS"},
    {"PCLateBillAddress", "Billno Name Addr1 Addr2 City State ZipCode"},
    {"PCReceipt",
     "Control BillNo SCBillNo AdjNo Recnum Name RDate CPerCapita DCPerCapita PCPerCapita COccupation DCOccupation "
     "PCOccupation TPerCapita DTPerCapita PTPerCapita TPerCapita2 DTPerCapita2 PTPerCapita2 TOccupation "
     "DTOccupation PTOccupation SPerCapita DSPerCapita PSPerCapita SOccupation DSOccupation PSOccupation Overage "
     "Refund Payor PAddr1 PAddr2 PCity PState PZipCode PZipCode2 Checknum CPayFlag TPayFlag SPayFlag CDisbNum "
     "TDisbNum SDisbNum RecnumCombined VDate"},
    {"PCVoidReceipt",
     "Control BillNo SCBillNo AdjNo Recnum Name RDate CPerCapita DCPerCapita PCPerCapita COccupation DCOccupation "
     "PCOccupation TPerCapita DTPerCapita PTPerCapita TPerCapita2 DTPerCapita2 PTPerCapita2 TOccupation "
     "DTOccupation PTOccupation SPerCapita DSPerCapita PSPerCapita SOccupation DSOccupation PSOccupation Overage "
     "Refund Payor PAddr1 PAddr2 PCity PState PZipCode PZipCode2 Checknum CPayFlag TPayFlag SPayFlag RCDisbNum "
     "RTDisbNum RSDisbNum VDate Reason CDisbNum TDisbNum SDisbNum SysDate"},
    {"PCDistribution",
     "CTS Control BillNo SCBillNo AdjNo Recnum Name CPerCapita DCPerCapita PCPerCapita COccupation DCOccupation "
     "PCOccupation TPerCapita DTPerCapita PTPerCapita TPerCapita2 DTPerCapita2 PTPerCapita2 TOccupation "
     "DTOccupation PTOccupation SPerCapita DSPerCapita PSPerCapita SOccupation DSOccupation PSOccupation CPayFlag "
     "TPayFlag SPayFlag CDisbNum TDisbNum SDisbNum"},
    {"PCRefund",
     "Control BillNo SCBillNo AdjNo RecNum RecNumID Name Addr1 Addr2 City State ZipCode ZipCode2 Desc1 Refund "
     "DisbNum RDate"},
    {"PCRefundPaid",
     "Control BillNo SCBillNo AdjNo RecNum RecNumID Name Addr1 Addr2 City State ZipCode ZipCode2 Desc1 Refund "
     "CPerCapita DCPerCapita PCPerCapita COccupation DCOccupation PCOccupation TPerCapita DTPerCapita PTPerCapita "
     "TPerCapita2 DTPerCapita2 PTPerCapita2 TOccupation DTOccupation PTOccupation SPerCapita DSPerCapita "
     "PSPerCapita SOccupation DSOccupation PSOccupation DisbNum RDate DFP CDA"},
    {"Millfile",
     "District Ward TaxYear SMR S1MR S1TaxName LMR SD SP SMO SPC PCSD PCSP TMR TD TP TMO TPC TPC2 PCTD PCTP "
     "MailDate DiscDate FaceDate1 FaceDate2 PenDate LastDate TaxDate Payment1Date Payment2Date Payment3Date "
     "Payment1Penalty LateMailDate LateDiscDate LateFaceDate1 LateFaceDate2 LatePenDate LateLastDate LateTaxDate "
     "LatePayment1Date LatePayment2Date LatePayment3Date LatePayment1Penalty BillCounty BillTwp BillSchool Line1 "
     "Line2 Line3 Line4 Line5 Line6 Line7 LateLine1 LateLine2 LateLine3 LateLine4 LateLine5 LateLine6 LateLine7 "
     "TCPhone LateTCPhone PrintEscrow LatePrintEscrow PLine1 PLine2 LatePLine1 LatePLine2 SchoolFormula "
     "SchoolStebRatio SchoolMarketRatio HSExclusion FSExclusion Tolerance CertFee"},
    {"Spectax", "District Ward TaxYear TaxKey TaxName Desc1 ShortDesc1 Mill Discount Penalty SpecFlag"},
    {"tbl_District", "District Ward IntNo"},
    {"tbl_Twpboro", "District Ward Twpboro BTFlag SchoolName SchoolID"},
    {"tbl_County", "County TCName"},
    {"tbl_States", "State"},
    {"tbl_LandUse", "LandUse Desc1"},
    {"tbl_Printers", "PrinterType DeviceName"},
    {"tbl_ReceiptNum", "REReceiptNum PCReceiptNum ReceiptNumCombined"},
    {"tbl_DisbDates", "DisbNum DisbDate CTS DisbType"},
};

// A fixed day keeps the written database independent of the clock. The tests that expect tax year
// 2024 and compare the stored dates with today rely on it, so moving it to another year means
// changing them too.
const QDate kToday(2024, 5, 15);

// Exact cents of a * b / c, halves away from zero.
long long roundedDivision(__int128 n, __int128 d)
{
    // The sign is settled first and the division done on positive numbers, because integer
    // division cuts toward zero and adding half would round negative values the wrong way.
    const bool negative = (n < 0) != (d < 0);
    if (n < 0) n = -n;
    if (d < 0) d = -d;
    // Adding half the divisor before dividing, with both doubled to stay whole: 5 / 2 gives (10 +
    // 2) / 4 = 3, and -5 / 2 gives the same 3 with the sign put back, -3. The divisor must not be
    // zero; the callers pass constants.
    const __int128 q = (2 * n + d) / (2 * d);
    return static_cast<long long>(negative ? -q : q);
}
// raw() counts hundredths of a cent, so $1.00 is 10000 raw and 100 here.
long long cents(Money m) { return m.raw() / 100; }
// face * (100 - percent) / 100, and the penalty twin with +; percentages to thousandths.
long long twin(Money face, double percent, int sign)
{
    // The percentage becomes a whole number of thousandths before it is applied, so no binary
    // fraction reaches the rounding. A face of $100.00 at 2 percent discount is 10000 * (100000 -
    // 2000) / 100000 = 9800 cents; at 10 percent penalty it is 10000 * 110000 / 100000 = 11000.
    return roundedDivision(__int128(cents(face)) * (100000 + sign * std::llround(percent * 1000)), 100000);
}
long long tax(long long assessed, double millage, int months)
{
    // Assessed dollars times mills over 1000 are dollars, so over 10 they are cents; the millage
    // is scaled by a million, which makes the divisor 10000000, and the 12 prorates by months. An
    // assessment of 100000 at 5 mills is 50000 cents for 12 months and 25000 for 6. It rounds
    // once, at the end, and the first factor is widened so the product can't overflow a long long.
    return roundedDivision(__int128(assessed) * std::llround(millage * 1e6) * months, __int128(10000000) * 12);
}

// GoogleTest makes a new fixture object for each test, so no test sees rows that another one
// changed and the tests can run in any order.
class SampleDatabaseTest : public ::testing::Test {
protected:
    // The 60 is repeated in the least number of checked amounts in
    // AmountsFollowTheRatesAndPercentages; change them together.
    void SetUp() override { write("sample.db", 60); }
    // The connection is closed before the fixture is destroyed, since dir deletes its files at
    // that point.
    void TearDown() override { db::close(); }

    // Leaves the named database open and filled. An ASSERT that fails in here returns from write
    // alone: from SetUp that keeps the test body from running, but a test that calls write itself
    // goes on to its next line.
    void write(const QString& name, int bills, const QDate& today = kToday)
    {
        // A test may call write again while the database from SetUp is open, so that one is let go
        // before another is opened.
        db::close();
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(name);
        QFile::remove(file);
        {
            // Creates the file with no bytes in it, which SQLite takes as an empty database. The
            // inner block closes the handle before the database opens the same file.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(db::openSqliteFile(file));
        db::writeSampleDatabase(bills, today);
    }
    // The queries given to it are all count(*), which yields one row with a number even when
    // nothing matches, so 0 means that no row was found.
    int count(const QString& sql, const db::Params& p = {}) { return db::scalar(sql, p).toInt(); }

    // Removed with all its files when the fixture object goes.
    QTemporaryDir dir;
};

} // namespace

// The check runs one way: a column listed in kLayouts must exist, while a column the table has
// beyond the list passes. A new column is therefore not guarded until it is added to the list.
TEST_F(SampleDatabaseTest, HoldsEveryTableAndColumnOfTheLayouts)
{
    for (const auto& [table, layout] : kLayouts) {
        // Both sides are lowered because SQLite compares column names without regard to case, and
        // the layouts themselves vary, as in HomesteadValue beside Farmsteadvalue.
        QSet<QString> present;
        for (const db::Row& c : db::select("SELECT name FROM pragma_table_info(?)", {table}))
            present.insert(c.text("name").toLower());
        ASSERT_FALSE(present.isEmpty()) << "no table " << table.toStdString();
        for (const QString& column : layout.split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(present.contains(column.toLower())) << table.toStdString() << "." << column.toStdString();
    }
    // The distribution twins of the live tables.
    for (const auto& [voids, live] : {std::pair{"TCVoidDistribution", "TCDistribution"}, std::pair{"PCVoidDistribution", "PCDistribution"}}) {
        // The names are kept in the order the table has them, and nothing is lowered.
        const auto cols = [](const char* t) {
            QStringList names;
            for (const db::Row& c : db::select("SELECT name FROM pragma_table_info(?)", {t}))
                names << c.text("name");
            return names;
        };
        // Equal lists mean the same columns in the same order and spelling, which is stricter than
        // the check above. A missing void table gives an empty list and fails, as the live one was
        // found to have columns.
        EXPECT_EQ(cols(voids), cols(live));
    }
}

// The query yields one row for a bill: the figures of its highest adjustment when AdjFlag is 'A',
// otherwise the master's own with AdjNo 0. P and Q are the early payments and their penalty
// amounts, L and M the late ones. EarlyTotal sums the county and township faces, LateTotal the
// school faces. Each side is then compared with its rows in TCInstallments.
TEST_F(SampleDatabaseTest, InstallmentRowsAddUpToTheBillsInstallments)
{
    // Each installment of the bill's current version has its split, taken from the row with the highest AdjNo.
    const auto bills = db::select(
        "SELECT m.Control, m.BillNo, m.SCBillNo, coalesce(a.AdjNo, 0) AS AdjNo, "
        "coalesce(a.Payment1, m.Payment1) AS P1, coalesce(a.Payment2, m.Payment2) AS P2, coalesce(a.Payment3, m.Payment3) AS P3, "
        "coalesce(a.PenPayment1, m.PenPayment1) AS Q1, coalesce(a.PenPayment2, m.PenPayment2) AS Q2, coalesce(a.PenPayment3, m.PenPayment3) AS Q3, "
        "coalesce(a.LatePayment1, m.LatePayment1) AS L1, coalesce(a.LatePayment2, m.LatePayment2) AS L2, coalesce(a.LatePayment3, m.LatePayment3) AS L3, "
        "coalesce(a.LatePenPayment1, m.LatePenPayment1) AS M1, coalesce(a.LatePenPayment2, m.LatePenPayment2) AS M2, coalesce(a.LatePenPayment3, m.LatePenPayment3) AS M3, "
        "coalesce(a.County + a.C1Face + a.C2Face + a.Twp + a.S1Face + a.S2Face + a.S3Face + a.S4Face + a.S5Face, "
        "         m.County + m.C1Face + m.C2Face + m.Twp + m.S1Face + m.S2Face + m.S3Face + m.S4Face + m.S5Face) AS EarlyTotal, "
        "coalesce(a.School + a.Sch1Face, m.School + m.Sch1Face) AS LateTotal "
        "FROM TCMaster m LEFT JOIN TCAdjust a ON a.Control = m.Control AND a.BillNo = m.BillNo AND a.SCBillNo = m.SCBillNo "
        "AND m.AdjFlag = 'A' AND a.AdjNo = (SELECT max(AdjNo) FROM TCAdjust x WHERE x.Control = m.Control "
        "AND x.BillNo = m.BillNo AND x.SCBillNo = m.SCBillNo) "
        "WHERE m.Payment1 > 0 OR m.LatePayment1 > 0");
    // Without this and the count of adjusted bills at the end, a sample with no installments would
    // pass the loop untested.
    ASSERT_GE(bills.size(), 2u);
    int adjustedOnes = 0;
    for (const db::Row& b : bills) {
        // Above 0 only when the figures came from TCAdjust.
        if (b.integer("AdjNo") > 0)
            ++adjustedOnes;
        // The early side is found by BillNo with the letter E, the late side by SCBillNo with L.
        for (const bool early : {true, false}) {
            const char* p = early ? "P" : "L";
            // A side whose three payments are zero isn't billed in installments, and then it must
            // have no rows at all; rows of zeros would fail here.
            if ((b.money(QString(p) + "1") + b.money(QString(p) + "2") + b.money(QString(p) + "3")).isZero()) {
                EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TCInstallments WHERE %1 = ? AND EarlyLate = ?")
                                    .arg(early ? "BillNo" : "SCBillNo"),
                                {b.text(early ? "BillNo" : "SCBillNo"), early ? "E" : "L"}),
                          0);
                continue;
            }
            Money sumOfPayments;
            for (int n = 1; n <= 3; ++n) {
                // Rows of earlier versions may stand beside the current one, so the highest AdjNo
                // is sorted to the front. Faces and Penalties are added up by the database from
                // the row's own columns, to be compared with the payment stored next to them.
                const auto row = db::selectOne(
                    QStringLiteral("SELECT *, County + C1Face + C2Face + Twp + S1Face + S2Face + S3Face + S4Face + S5Face + School + Sch1Face AS Faces, "
                                   "PCounty + PC1Face + PC2Face + PTwp + PS1Face + PS2Face + PS3Face + PS4Face + PS5Face + PSchool + PSch1Face AS Penalties "
                                   "FROM TCInstallments WHERE District = '14' AND Ward = '1' AND %1 = ? AND InstallmentNumber = ? "
                                   "AND EarlyLate = ? ORDER BY AdjNo DESC").arg(early ? "BillNo" : "SCBillNo"),
                    {b.text(early ? "BillNo" : "SCBillNo"), n, early ? "E" : "L"});
                // Asserted, not expected, because the row is dereferenced just below.
                ASSERT_TRUE(row) << b.text("Control").toStdString() << " installment " << n;
                const QString k = QString::number(n);
                // The column is the side's letter and the installment number: the second late
                // installment is read from L2 and M2.
                const Money payment = b.money((early ? "P" : "L") + k), penalty = b.money((early ? "Q" : "M") + k);
                // Shows that the split belongs to the version whose figures are being compared; a
                // bill without adjustment expects 0.
                EXPECT_EQ(row->integer("AdjNo"), b.integer("AdjNo"));
                EXPECT_EQ(row->money("Payment"), payment);
                EXPECT_EQ(row->money("PenPayment"), penalty);
                EXPECT_EQ(Money::fromVariant(row->value("Faces")), payment) << b.text("Control").toStdString();
                EXPECT_EQ(Money::fromVariant(row->value("Penalties")), penalty) << b.text("Control").toStdString();
                // The penalty amount is compared with the payment itself, so for the second and
                // third installments it has to be the larger of the two, not merely above zero.
                if (n == 1)
                    EXPECT_TRUE(penalty.isZero()); // the first installment falls due at face only
                else
                    EXPECT_GT(penalty, payment);
                sumOfPayments += payment;
            }
            // The three payments must give back the whole face to the cent. A total of $100.00
            // split into three times $33.33 would add up to $99.99 and fail, so the odd cent has
            // to be in one of them.
            EXPECT_EQ(sumOfPayments, b.money(early ? "EarlyTotal" : "LateTotal"));
        }
    }
    // At least one bill must have gone through the adjusted branch, or the highest AdjNo would
    // never have been put to the test.
    EXPECT_GE(adjustedOnes, 1);
}

// Recomputes each face from the assessment, the millage and the months billed, then the discount
// and penalty twins from the face. The rates are read from the database under test, so this proves
// that the amounts agree with the stored rates, not that the rates are particular numbers.
TEST_F(SampleDatabaseTest, AmountsFollowTheRatesAndPercentages)
{
    const db::Row county = *db::selectOne("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'");
    const db::Row district = *db::selectOne("SELECT * FROM Millfile WHERE District = '14' AND Ward = '1'");
    // Takes the first county row in TaxKey order, the rate that C2Face is checked with below.
    const double countyDebt = db::scalar("SELECT Mill FROM Spectax WHERE District = '00' ORDER BY TaxKey").toDouble();
    std::vector<double> specials;
    for (const db::Row& s : db::select("SELECT Mill FROM Spectax WHERE District = '14' ORDER BY TaxKey"))
        specials.push_back(s.number("Mill"));
    // The S columns take the special taxes by position in TaxKey order. Filling up to five with
    // 0.0 makes a column without a special tax expect a zero face, and keeps the indexes 0 to 4
    // below valid.
    specials.resize(5, 0.0);

    // What one face column is taxed by. The school flag picks the assessment, the months and the
    // bill number that apply to it.
    struct Column { const char* name; double mill; double disc; double pen; bool school; };
    // The same Millfile column serves different taxes by row: SMR, SD and SP are the county's in
    // the row of district 00 and the school's in the row of district 14. Taking them from the
    // wrong row would still give a number, just not the right one.
    const Column columns[] = {
        {"County", county.number("SMR"), county.number("SD"), county.number("SP"), false},
        {"C1Face", county.number("S1MR"), county.number("SD"), county.number("SP"), false},
        {"C2Face", countyDebt, county.number("SD"), county.number("SP"), false},
        {"Twp", district.number("TMR"), district.number("TD"), district.number("TP"), false},
        {"S1Face", specials[0], district.number("TD"), district.number("TP"), false},
        {"S2Face", specials[1], district.number("TD"), district.number("TP"), false},
        {"S3Face", specials[2], district.number("TD"), district.number("TP"), false},
        {"S4Face", specials[3], district.number("TD"), district.number("TP"), false},
        {"S5Face", specials[4], district.number("TD"), district.number("TP"), false},
        {"School", district.number("SMR"), district.number("SD"), district.number("SP"), true},
        {"Sch1Face", district.number("S1MR"), district.number("SD"), district.number("SP"), true},
    };
    int checked = 0;
    for (const char* table : {"TCMaster", "TCAdjust"}) {
        for (const db::Row& b : db::select(QStringLiteral("SELECT * FROM %1").arg(table))) {
            // The layout of TCAdjust has no Exempt column, so has() is asked before the value is
            // read.
            const bool exempt = b.has("Exempt") && b.text("Exempt") == "E";
            const long long early = b.integer("AssLand") + b.integer("AssImpr");
            // Only the school side is lowered by the homestead exclusion: an assessment of 100000
            // with an exclusion of 10000 is taxed on 100000 by county and township and on 90000 by
            // the school.
            const long long late = early - b.integer("LateHSExclusion");
            // A bill without an interim date is taxed for the full twelve months; with one, the
            // stored number of months counts. The school side has its own date and months.
            const int months = b.isNull("CTIntDate") ? 12 : b.text("CTMonths").toInt();
            const int schoolMonths = b.isNull("SCIntDate") ? 12 : b.text("SCMonths").toInt();
            // A side that isn't billed has a number of blanks, not an empty or Null one, hence the
            // trim before the size is taken.
            const bool countyBill = b.text("BillNo").trimmed().size() > 0;
            const bool schoolBill = b.text("SCBillNo").trimmed().size() > 0;
            for (const Column& c : columns) {
                const Money face = b.money(c.name);
                const bool billed = !exempt && (c.school ? schoolBill : countyBill);
                // An exempt bill, or a side without a bill number, must have zero faces even
                // though its assessment is above zero.
                const long long expected = billed ? tax(c.school ? late : early, c.mill, c.school ? schoolMonths : months) : 0;
                EXPECT_EQ(cents(face), expected) << table << " " << b.text("Control").toStdString() << " " << c.name;
                // The twins are worked out from the stored face, not from the expected one, so a
                // wrong face is reported once and doesn't bring two more failures with it.
                EXPECT_EQ(cents(b.money(QStringLiteral("D") + c.name)), twin(face, c.disc, -1)) << c.name;
                EXPECT_EQ(cents(b.money(QStringLiteral("P") + c.name)), twin(face, c.pen, +1)) << c.name;
                ++checked;
            }
        }
    }
    // 60 bills with 11 columns are 660 amounts; more than that must have been compared.
    EXPECT_GT(checked, 60 * 11);

    // Per capita: discount and penalty of every column by its body's per capita percentages.
    struct PcColumn { const char* name; const db::Row* row; const char* disc; const char* pen; };
    // Each entry points at the rate row its body uses, either the county's or the district's. PCSD
    // and PCSP appear with both rows and mean the county's percentages in one and the school's in
    // the other. The pointers refer to the two rows read at the top of the test.
    const PcColumn pcColumns[] = {
        {"CPerCapita", &county, "PCSD", "PCSP"}, {"COccupation", &county, "PCSD", "PCSP"},
        {"TPerCapita", &district, "PCTD", "PCTP"}, {"TPerCapita2", &district, "PCTD", "PCTP"},
        {"TOccupation", &district, "PCTD", "PCTP"}, {"SPerCapita", &district, "PCSD", "PCSP"},
        {"SOccupation", &district, "PCSD", "PCSP"}};
    // The per capita faces are taken as stored; what is checked here is that their discount and
    // penalty follow from them.
    for (const char* table : {"PCMaster", "PCAdjust"}) {
        for (const db::Row& b : db::select(QStringLiteral("SELECT * FROM %1").arg(table))) {
            for (const PcColumn& c : pcColumns) {
                const Money face = b.money(c.name);
                EXPECT_EQ(cents(b.money(QStringLiteral("D") + c.name)), twin(face, c.row->number(c.disc), -1));
                EXPECT_EQ(cents(b.money(QStringLiteral("P") + c.name)), twin(face, c.row->number(c.pen), +1));
            }
        }
    }
    // Makes sure there are bills with both a township and a school tax, so that the loop above
    // didn't just compare zeros.
    EXPECT_GT(count("SELECT count(*) FROM PCMaster WHERE TPerCapita > 0 AND SPerCapita > 0"), 0);
}

// First asks that the unusual kinds of bill are present at all, then that flags and detail rows
// agree in both directions, and last that the numbers which identify a bill are not used twice.
TEST_F(SampleDatabaseTest, HasEveryKindOfBillWithFlagsAndRowsInStep)
{
    // Exempt bills and bills with an interim date are what the zero and part-year branches of
    // AmountsFollowTheRatesAndPercentages depend on.
    EXPECT_GT(count("SELECT count(*) FROM TCMaster WHERE Exempt = 'E'"), 0);
    EXPECT_GT(count("SELECT count(*) FROM TCMaster WHERE CTIntDate IS NOT NULL"), 0);
    // Added bills have numbers that begin with A. This one has a county number and six blanks for
    // the school number; the next check wants the reverse, with SCControl filled in as well.
    EXPECT_GT(count("SELECT count(*) FROM TCAdds a JOIN TCMaster m ON m.Control = a.Control AND m.BillNo = a.BillNo "
                    "WHERE a.BillNo LIKE 'A%' AND a.SCBillNo = '      '"), 0);
    EXPECT_GT(count("SELECT count(*) FROM TCAdds a JOIN TCMaster m ON m.Control = a.Control AND m.SCBillNo = a.SCBillNo "
                    "WHERE a.SCBillNo LIKE 'A%' AND a.BillNo = '      ' AND m.SCControl = m.Control"), 0);
    EXPECT_GT(count("SELECT count(*) FROM PCAdds"), 0);
    EXPECT_GT(count("SELECT count(*) FROM PCAdjust WHERE ExonFlag = 'E'"), 0);

    // A set flag always has its rows and rows always have their flag.
    for (const char* kind : {"TC", "PC"}) {
        // The real estate and per capita tables differ in their prefix alone, so one set of
        // queries serves both.
        const QString m = QString(kind) + "Master", adj = QString(kind) + "Adjust", addr = QString(kind) + "Address";
        // A detail row belongs to a bill only if all three parts match. An added bill has blanks
        // in one of the numbers, so a single number would tie it to other bills.
        const QString same = "d.Control = m.Control AND d.BillNo = m.BillNo AND d.SCBillNo = m.SCBillNo";
        // With no flagged bill the two comparisons that follow could hold on empty tables, so both
        // flags must occur.
        EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM %1 WHERE AdjFlag = 'A'").arg(m)), 0) << kind;
        EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM %1 WHERE CAddrFlag = 'A'").arg(m)), 0) << kind;
        // Both sides of <> are 0 or 1, so this counts a flag without rows as well as rows without
        // a flag.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 m WHERE (AdjFlag = 'A') <> EXISTS (SELECT 1 FROM %2 d WHERE %3)")
                            .arg(m, adj, same)), 0) << kind;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 m WHERE (CAddrFlag = 'A') <> EXISTS (SELECT 1 FROM %2 d WHERE %3)")
                            .arg(m, addr, same)), 0) << kind;
        // Numbered 1, 2, ... per bill.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 d WHERE AdjNo < 1 OR AdjNo > (SELECT count(*) FROM %1 e "
                                       "WHERE e.Control = d.Control AND e.BillNo = d.BillNo AND e.SCBillNo = d.SCBillNo)").arg(adj)), 0);
    }
    // Bill numbers are six characters and each names one bill.
    EXPECT_EQ(count("SELECT count(*) FROM TCMaster WHERE length(BillNo) <> 6 OR length(SCBillNo) <> 6"), 0);
    // Blank numbers are left out, since any number of bills may lack the same side.
    EXPECT_EQ(count("SELECT count(*) FROM (SELECT BillNo FROM TCMaster WHERE trim(BillNo) <> '' GROUP BY BillNo HAVING count(*) > 1)"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM (SELECT Map FROM TCMaster GROUP BY Map HAVING count(*) > 1)"), 0);
}

// Three counts of zero together make the rule: the code is one of two values, 'Non' never goes
// with a nonzero total, and 'TAX' never goes with a total of zero. Code that writes faces and code
// that sets OccuCode must therefore change together, in adjustments too.
TEST_F(SampleDatabaseTest, PerCapitaStatusCodesFollowTheRuleTheProgramTaxesBy)
{
    // "TAX" on the bills that owe taxes, "Non" only where nothing is owed, in every version.
    const QString faces = "CPerCapita + COccupation + TPerCapita + TPerCapita2 + TOccupation + SPerCapita + SOccupation";
    for (const char* table : {"PCMaster", "PCAdjust"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE OccuCode NOT IN ('TAX', 'Non')").arg(table)), 0) << table;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE OccuCode = 'Non' AND %2 <> 0").arg(table, faces)), 0) << table;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE OccuCode = 'TAX' AND %2 = 0").arg(table, faces)), 0) << table;
    }
    // Both codes have to be in use, or the rule for 'Non' would hold for lack of bills.
    EXPECT_GT(count("SELECT count(*) FROM PCMaster WHERE OccuCode = 'Non'"), 0);

    // So the late billing taxes the added bills the sample taxes.
    const std::optional<batch::LateBillingSettings> settings = batch::LateBillingSettings::load();
    // The settings are optional, so their presence is tested before anyLate() is asked; without
    // late billing the loop below would have nothing to compute.
    ASSERT_TRUE(settings && settings->anyLate());
    int added = 0;
    // Added bills are known by the A in their number, and the total leaves out those that owe
    // nothing.
    for (const db::Row& bill : db::select(QStringLiteral("SELECT * FROM PCMaster WHERE BillNo LIKE 'A%' AND %1 <> 0").arg(faces))) {
        Money late;
        // The function yields pairs of column and amount; the names don't matter here, only that
        // the amounts come to more than zero.
        for (const auto& [column, amount] : batch::ComputePCLateTaxes(*settings, bill))
            late += amount;
        EXPECT_GT(late, Money()) << bill.text("BillNo").toStdString();
        ++added;
    }
    EXPECT_GT(added, 0);
}

// The per capita names are filed as the program files the names it writes
// (adjustments, address changes), so a name-ordered report does not mix two forms.
TEST_F(SampleDatabaseTest, PerCapitaNamesAreFiledLastNameFirstAsTheProgramWritesThem)
{
    // Composes the name again from its parts with the program's own function, so a change in that
    // function's form must reach the sample writer too.
    for (const char* table : {"PCMaster", "PCAdjust", "PCAddress"}) {
        const auto rows = db::select(QStringLiteral("SELECT * FROM %1").arg(table));
        // An empty table would let the loop pass without comparing a name.
        ASSERT_FALSE(rows.empty()) << table;
        for (const db::Row& r : rows)
            EXPECT_EQ(r.text("Name"), pc::composedName({r.text("Prefix"), r.text("FName"), r.text("MName"), r.text("LName"),
                                                        r.text("Suffix")}))
                << table << " " << r.text("BillNo").toStdString();
    }
    // Shows that the form with a comma after the last name really occurs, so the matches above are
    // not all between blank names.
    EXPECT_GT(count("SELECT count(*) FROM PCMaster WHERE Name LIKE '%, %'"), 0);
    // The late bills' mailing rows carry the bill's own name.
    EXPECT_EQ(count("SELECT count(*) FROM PCLateBillAddress l JOIN PCMaster m ON m.BillNo = l.Billno WHERE l.Name <> m.Name"), 0);
}

// Settings are looked up by district and ward, so the one district in tbl_District must find
// exactly one row in each table keyed by them; two rows would leave it open which one applies.
TEST_F(SampleDatabaseTest, SettingsTablesDescribeOneInstallation)
{
    EXPECT_EQ(count("SELECT count(*) FROM tbl_ReceiptNum"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tbl_District"), 1);
    // The district and ward are read from the table instead of written here, so these two checks
    // follow the sample if its district changes. Other tests in this file do name district 14 and
    // ward 1.
    const db::Row district = *db::selectOne("SELECT * FROM tbl_District");
    EXPECT_EQ(count("SELECT count(*) FROM tbl_Twpboro WHERE District = ? AND Ward = ?", {district.text("District"), district.text("Ward")}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Millfile WHERE District = ? AND Ward = ?", {district.text("District"), district.text("Ward")}), 1);
    // The county's rates stand in the same table under district 00 and ward 0, for the tax year of
    // kToday.
    EXPECT_EQ(count("SELECT count(*) FROM Millfile WHERE District = '00' AND Ward = '0' AND TaxYear = '2024'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tbl_County"), 1);
    // The fifty states and DC make 51; more are allowed.
    EXPECT_GE(count("SELECT count(*) FROM tbl_States"), 51);
    EXPECT_EQ(count("SELECT count(*) FROM tbl_States WHERE State IN ('PA', 'DC', 'WY', 'AK')"), 4);
    // Together with the total on the next line this says that the three printer types are there
    // once each and nothing else is.
    EXPECT_EQ(count("SELECT count(*) FROM tbl_Printers WHERE DeviceName = 'Built-in PDF' AND PrinterType IN ('Letter', 'Receipt', 'PDF')"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM tbl_Printers"), 3);
    EXPECT_GT(count("SELECT count(*) FROM tbl_LandUse"), 0);
    // A code on a bill that its list lacks would be counted here, and so would a blank one unless
    // the list has it. The same goes for the states.
    EXPECT_EQ(count("SELECT count(*) FROM TCMaster WHERE LandUse NOT IN (SELECT LandUse FROM tbl_LandUse)"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM TCMaster WHERE State NOT IN (SELECT State FROM tbl_States)"), 0);
}

// The stored dates must put kToday past the early bill's discount, inside its face period and
// before its penalty, while the school bill is already mailed and still at discount. A payment
// taken today then meets two different price periods.
TEST_F(SampleDatabaseTest, CalendarLetsTodayBePaid)
{
    const db::Row d = *db::selectOne("SELECT * FROM Millfile WHERE District = '14' AND Ward = '1'");
    EXPECT_EQ(d.text("TaxYear"), "2024");
    EXPECT_LT(d.date("DiscDate"), kToday);
    EXPECT_LE(d.date("FaceDate1"), kToday);
    EXPECT_GE(d.date("FaceDate2"), kToday);
    EXPECT_GT(d.date("PenDate"), d.date("FaceDate2"));
    EXPECT_LE(d.date("LateMailDate"), kToday);
    EXPECT_GE(d.date("LateDiscDate"), kToday);
    EXPECT_EQ(d.text("BillSchool"), "L");

    // Whatever the day of the year, the early bill is at face and the school bill at discount.
    for (const QDate day : {QDate(2025, 1, 1), QDate(2025, 2, 28), QDate(2025, 12, 31)}) {
        // The first and last day of a year are where the periods must cross into the neighbouring
        // year: on 1 January 2025 the discount has to have ended by 31 December 2024, yet the tax
        // year is still 2025.
        const db::SampleCalendar c = db::sampleCalendar(day);
        EXPECT_EQ(c.taxYear, QString::number(day.year()));
        EXPECT_TRUE(c.discDate < day && c.faceDate1 <= day && day <= c.faceDate2) << day.toString().toStdString();
        EXPECT_TRUE(c.lateMailDate <= day && day <= c.lateDiscDate);
        // The penalty starts the day after face ends, and face the day after discount ends, so no
        // day falls between two periods or into both.
        EXPECT_EQ(c.penDate, c.faceDate2.addDays(1));
        EXPECT_EQ(c.faceDate1, c.discDate.addDays(1));
    }
}

// Guards the writer against anything that varies between runs, such as the clock or an unseeded
// random choice.
TEST_F(SampleDatabaseTest, SameDateAndCountGiveTheSameDatabase)
{
    // Joins all values of seven tables into one text. Rows are taken in rowid order, so the order
    // in which they were inserted counts as well. A Null and an empty text look alike in it.
    const auto digest = [] {
        QString all;
        for (const char* table : {"TCMaster", "TCAdjust", "TCAddress", "TCInstallments", "PCMaster", "PCAdjust", "Millfile"})
            for (const db::Row& r : db::select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)))
                for (int i = 0; i < r.record().count(); ++i)
                    all += r.record().value(i).toString() + '|';
        return all;
    };
    write("a.db", 40);
    // Has to be taken before the next write, which closes this database.
    const QString a = digest();
    write("b.db", 40);
    EXPECT_EQ(digest(), a);
    // One day later must give a different text. It proves that the date reaches the stored rows
    // and that the digest would notice a change.
    write("c.db", 40, kToday.addDays(1));
    EXPECT_NE(digest(), a);
}
