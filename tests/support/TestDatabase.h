#pragma once
// A fresh tax database for one test: the whole schema on a temporary SQLite
// file (or, in the run on the server database, a new PostgreSQL database, see
// TestEngine.h), opened as the program's connection, with small builders that state
// only the figures a test cares about. Everything not stated takes a sensible
// default; the D and P twins of a face amount follow from the rates of the
// millfile rows added (or the builders' default rates).
//
//   test::TestDatabase t;
//   t.addInstallation();
//   t.addBill({.billNo = test::billNo(12), .faces = {{"County", Money::dollars(100)}}});
//   t.addAdjustment({.billNo = test::billNo(12), .faces = {{"County", Money::dollars(80)}}});

#include "core/Money.h"
#include "db/Db.h"
#include "db/SampleDatabase.h"

#include <QDate>
#include <QTemporaryDir>
#include <map>

namespace test {

inline const QString kDistrict = QStringLiteral("14");
inline const QString kWard = QStringLiteral("1");
inline const QString kTaxYear = QStringLiteral("2024");
inline const QString kNoBill = QStringLiteral("      ");

// A bill number as stored: six characters, right-aligned.
QString billNo(int n);

// Creates an empty SQLite file and opens it as the program's connection, for
// a test that writes the schema itself (or a whole sample). Throws on failure.
void openNewDatabaseFile(const QString& file);

// Face amounts by tax column ("County", "Twp", "S3Face", "CPerCapita", ...).
using Faces = std::map<QString, Money>;

// One billing calendar (the early one, or the late one with its Late columns).
struct Calendar {
    QDate mail{}, disc{}, face1{}, face2{}, pen{}, last{}, tax{}, payment1{}, payment2{}, payment3{};
    QString payment1Penalty = "Y";
};
// The defaults of a 2024 installation: early billing mailed 03/01, discount to
// 04/30, face 05/01 to 06/30, penalty from 07/01; late billing mailed 07/01,
// discount to 08/31, face 09/01 to 10/31, penalty from 11/01.
Calendar earlyCalendar();
Calendar lateCalendar();

struct CountyMillfile {
    QString taxYear = kTaxYear;
    double smr = 5.5;        // county millage (County)
    double s1mr = 0;         // county special millage (C1Face)
    QString s1TaxName{};
    double sd = 2, sp = 10;  // real-estate discount and penalty percent
    Money spc{}, smo{};          // per capita and occupation tax
    double pcsd = 2, pcsp = 10;
    db::Fields columns{};      // any other column, or an override
};

struct DistrictMillfile {
    QString district = kDistrict, ward = kWard, taxYear = kTaxYear;
    double tmr = 1.375, td = 2, tp = 10;           // municipal millage and percentages
    double smr = 12.5, s1mr = 0, sd = 2, sp = 5;   // school
    QString s1TaxName{};
    Money tpc{}, tpc2{}, tmo{}, spc{}, smo{};                // per capita and occupation taxes
    double pctd = 2, pctp = 10, pcsd = 2, pcsp = 10;
    QString billCounty = "E", billTwp = "E", billSchool = "L";
    Calendar early = earlyCalendar();
    Calendar late = lateCalendar();
    Money tolerance = Money::dollars(1), certFee = Money::dollars(25);
    db::Fields columns{};
};

// The installation: its tbl_District row and its tbl_Twpboro row.
struct District {
    QString district = kDistrict, ward = kWard;
    int intNo = 0;
    QString twpboro = "TESTVILLE", btFlag = "T";
    QString schoolName = "TESTVILLE AREA SCHOOL DISTRICT";
    int schoolID = 1;
};

struct SpecialTax {
    QString district = kDistrict, ward = kWard, taxYear = kTaxYear;
    QString taxKey = "000001", taxName = "FIRE", desc1 = "FIRE PROTECTION", shortDesc1 = "Fire";
    double mill = 0.5, discount = 2, penalty = 10;
    QString specFlag = " ";
};

// A TCMaster row.
struct Bill {
    QString district = kDistrict, ward = kWard;
    QString control = "00001001";
    QString billNo = "     1";
    QString scBillNo = "200001";
    QString map = "14-001-001";
    QString name = "TEST OWNER";
    QString addr1 = "1 MAIN ST", city = "TESTVILLE", state = "PA", zipCode = "16999";
    long long assLand = 10000, assImpr = 40000;
    Faces faces{};
    QString cPayFlag = " ", tPayFlag = " ", sPayFlag = " ";
    QString adjFlag = " ", cAddrFlag = " "; // set without rows only to show an interrupted write
    QDate ctIntDate{}, scIntDate{};
    db::Fields columns{};
};

// A PCMaster row.
struct PCBill {
    QString district = kDistrict, ward = kWard;
    QString control = "00002001";
    QString billNo = "     1";
    QString scBillNo = "200001";
    QString name = "TEST RESIDENT", fName = "TEST", lName = "RESIDENT";
    QString addr2 = "1 MAIN ST", city = "TESTVILLE", state = "PA", zipCode = "16999";
    Faces faces{};
    QString cPayFlag = " ", tPayFlag = " ", sPayFlag = " ";
    QString adjFlag = " ", cAddrFlag = " ";
    QDate ctIntDate{}, scIntDate{};
    db::Fields columns{};
};

// A new version of a bill (TCAdjust or PCAdjust): the current version copied,
// with the stated face amounts (and their twins) changed.
struct Adjustment {
    QString billNo = "     1"; // the bill by its county bill number,
    QString scBillNo{};            // or, when this is given, by its school bill number
    int adjNo = 0;               // 0: the bill's next adjustment number
    Faces faces{};
    QString reason = "TEST ADJUSTMENT";
    QDate adjDate{};               // invalid: the clock's today
    QString adjFlag = "A";
    bool flagMaster = true;      // set the master's AdjFlag first, as an adjustment does
    db::Fields columns{};
};

// A new name and address of a bill (TCAddress or PCAddress).
struct Address {
    QString billNo = "     1";
    QString scBillNo{};            // as in Adjustment
    int addrId = 0;              // 0: the bill's next address change number
    QString name = "NEW OWNER", addr1 = "2 NEW ST", addr2{}, city = "TESTVILLE", state = "PA", zipCode = "16999", zipCode2{};
    QDate aDate{};                 // invalid: the clock's today
    QString reason = "TEST ADDRESS CHANGE";
    int reportable = 0, usps = 0;
    bool flagMaster = true;
    db::Fields columns{};
};

// The three installments of one time frame of a real-estate bill: their
// amounts go into the bill version and their split into TCInstallments.
struct Installments {
    QString billNo = "     1";
    QString scBillNo{};            // as in Adjustment
    QString earlyLate = "E";
    int adjNo = -1;              // the version they belong to; -1 the current one
};

class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // The SQLite file; empty in the run on the server database.
    QString file() const { return m_file; }
    // The server database's name; empty in the run on SQLite files.
    QString serverDatabase() const { return m_serverDatabase; }

    void addCountyMillfile(const CountyMillfile& m = {});
    void addDistrictMillfile(const DistrictMillfile& m = {});
    void addDistrict(const District& d = {});
    void addCounty(const QString& county = "Test County", const QString& collector = "Pat Collector");
    void addSpecialTax(const SpecialTax& s);
    void addReceiptCounters(int re = 1, int pc = 1, int combined = 1);
    // County and district millfile rows, district, county and receipt counters, all with their defaults.
    void addInstallation();

    void addBill(const Bill& b);
    void addPCBill(const PCBill& b);
    // Return the AdjNo / AddrID written.
    int addAdjustment(const Adjustment& a);
    int addPCAdjustment(const Adjustment& a);
    int addAddress(const Address& a);
    int addPCAddress(const Address& a);
    db::amounts::InstallmentPlan addInstallments(const Installments& i);

private:
    struct Rates {
        double countyDisc = 2, countyPen = 10, twpDisc = 2, twpPen = 10, schoolDisc = 2, schoolPen = 5;
        double pcCountyDisc = 2, pcCountyPen = 10, pcTwpDisc = 2, pcTwpPen = 10, pcSchoolDisc = 2, pcSchoolPen = 10;
        QString billCounty = "E", billTwp = "E", billSchool = "L";
    };
    void putFaces(db::Fields& fields, const Faces& faces, bool perCapita) const;
    double discountOf(const QString& column) const;
    double penaltyOf(const QString& column) const;
    int addVersion(bool perCapita, const Adjustment& a);
    int addAddressRow(bool perCapita, const Address& a);

    QTemporaryDir m_dir;
    QString m_file;
    QString m_serverDatabase;
    Rates m_rates;
};

} // namespace test
