#include "db/Schema.h"

#include "db/Db.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <deque>
#include <initializer_list>

namespace db {

namespace {

// Column kinds. Money and every other column a reader adds up is NOT NULL
// with 0, so sums never meet a Null; a flag is one blank when not set and a
// bill number or distribution key six blanks when there is none, which is
// what the readers compare with. Names, maps and codes are case-blind, as
// the old database compared all text.
constexpr const char* kText = "TEXT";
constexpr const char* kMoney = "NUMERIC";
constexpr const char* kDate = "DATE";
constexpr const char* kInteger = "INTEGER";
constexpr const char* kReal = "REAL";

constexpr const char* kCaseBlind = "COLLATE NOCASE";
constexpr const char* kBillKey = "COLLATE NOCASE NOT NULL DEFAULT '      '";
constexpr const char* kFlag = "NOT NULL DEFAULT ' '";
constexpr const char* kDisbKey = "NOT NULL DEFAULT '      '";
constexpr const char* kZero = "NOT NULL DEFAULT 0";

// Column names made from other names (the D and P twins) live here for the
// life of the program, since a ColumnDef holds plain C strings.
const char* intern(const QString& name)
{
    static std::deque<QByteArray> pool;
    pool.push_back(name.toLatin1());
    return pool.back().constData();
}

const QStringList kRealEstateTaxColumns = {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face",
                                           "S3Face", "S4Face", "S5Face", "School", "Sch1Face"};
const QStringList kPerCapitaTaxColumns = {"CPerCapita", "COccupation", "TPerCapita", "TPerCapita2",
                                          "TOccupation", "SPerCapita", "SOccupation"};

using Names = std::initializer_list<const char*>;

class Table {
public:
    explicit Table(const char* name) { m_def.name = name; }

    Table& add(const char* name, const char* type, const char* extra)
    {
        m_def.columns.push_back({name, type, extra});
        return *this;
    }
    Table& add(Names names, const char* type, const char* extra)
    {
        for (const char* n : names)
            add(n, type, extra);
        return *this;
    }
    // Plain text: addresses, descriptions, reasons.
    Table& text(Names names) { return add(names, kText, ""); }
    // Case-blind text: names, maps, codes, control numbers.
    Table& code(Names names) { return add(names, kText, kCaseBlind); }
    Table& billKeys(Names names) { return add(names, kText, kBillKey); }
    Table& flags(Names names) { return add(names, kText, kFlag); }
    Table& disbKeys(Names names) { return add(names, kText, kDisbKey); }
    Table& money(Names names) { return add(names, kMoney, kZero); }
    Table& dates(Names names) { return add(names, kDate, ""); }
    Table& counts(Names names) { return add(names, kInteger, kZero); }
    Table& rates(Names names) { return add(names, kReal, kZero); }
    // A whole number that may be missing (it comes with the billing data or not at all).
    Table& optionalNumbers(Names names) { return add(names, kInteger, ""); }

    // Face column, its D twin and its P twin, for each tax column.
    Table& triples(const QStringList& faces)
    {
        for (const QString& f : faces)
            money({intern(f), intern("D" + f), intern("P" + f)});
        return *this;
    }
    Table& realEstateAmounts() { return triples(kRealEstateTaxColumns); }
    Table& perCapitaAmounts() { return triples(kPerCapitaTaxColumns); }
    Table& installments()
    {
        return money({"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3",
                      "LatePayment1", "LatePayment2", "LatePayment3",
                      "LatePenPayment1", "LatePenPayment2", "LatePenPayment3"});
    }
    Table& payor() { return code({"Payor"}).text({"PAddr1", "PAddr2"}).code({"PCity", "PState"}).text({"PZipCode", "PZipCode2"}); }

    // An index for a listing that a query window reads a page at a time in
    // this order (see PagedListing).
    Table& listedBy(Names columns)
    {
        QStringList names;
        for (const char* c : columns)
            names << QString::fromLatin1(c);
        m_def.indexes.push_back(names);
        return *this;
    }

    // An index for rows a report reads by something other than the look-up
    // keys, on the columns named in that order.
    Table& indexedBy(Names columns)
    {
        QStringList names;
        for (const char* c : columns)
            names << QString::fromLatin1(c);
        m_def.indexes.push_back(names);
        return *this;
    }

    // The look-up keys get their indexes, each key alone. The district-ward
    // key gets none: every bill and receipt of the installation shares it, so
    // a statement that finds one bill must be planned on the bill's own keys,
    // and the settings tables it keys are a few rows each.
    TableDef done()
    {
        QSet<QString> indexed;
        for (const char* key : {"BillNo", "SCBillNo", "Control", "Recnum", "Map"}) {
            if (const ColumnDef* c = m_def.column(key)) {
                if (!indexed.contains(QString(c->name).toLower())) {
                    indexed.insert(QString(c->name).toLower());
                    m_def.indexes.push_back({QString(c->name)});
                }
            }
        }
        return std::move(m_def);
    }

private:
    TableDef m_def;
};

// The columns a real-estate bill and its adjustment rows share: owner,
// property, situs, assessment and exclusions.
Table& realEstateBillBody(Table& t)
{
    return t.code({"Name", "CoOwner"})
        .text({"Addr1", "Addr2", "Addr3"})
        .code({"City", "State"})
        .text({"ZipCode", "ZipCode2", "Desc1", "Desc2", "Desc3", "Acreage"})
        .code({"LandUse"})
        .text({"LDesc", "DeedBook", "DeedPage"})
        .code({"SitusStreet"})
        .text({"SitusSuffix", "SitusDirection", "SitusDesc1", "SitusDesc2", "SitusStreetNumber", "SitusHouseNumber"})
        .code({"StreetName"})
        .rates({"LotDimension1", "LotDimension2"})
        .counts({"MobileHomeParkNumber", "NumberOfTrailers"})
        .text({"TrailerCode", "HouseNumber", "RearCode", "HalfCode", "PreDirection", "Suffix", "PostDirection",
               "ApartmentNumber", "ComplexName", "StreetIDNumber"})
        .counts({"AssLand", "AssImpr", "CGAssLand"})
        .text({"CleanAndGreen"})
        .counts({"AssMineral", "MVLand", "MVImpr"})
        // Left Null on an added bill: only the school update brings them.
        .optionalNumbers({"LateAssLand", "LateAssImpr"})
        .counts({"HomesteadValue", "FarmsteadValue", "LateHomesteadValue", "LateFarmsteadValue",
                 "HSExclusion", "FSExclusion", "LateHSExclusion", "LateFSExclusion"})
        .money({"ExcFace", "DExcFace", "PExcFace", "LateExcFace", "LateDExcFace", "LatePExcFace"})
        .flags({"HFFlag", "LateHFFlag", "HomesteadFlag", "FarmsteadFlag", "LateHomesteadFlag", "LateFarmsteadFlag"})
        .realEstateAmounts()
        .installments();
}

// The name and address parts of a per capita bill, its versions and its address rows.
Table& perCapitaNameAndAddress(Table& t, bool withStreetSuffix)
{
    t.code({"Name", "Prefix", "LName", "FName", "MName", "Suffix"})
        .text({"Relationship", "Addr1", "Addr2", "StreetNumber"})
        .code({"StreetName"});
    if (withStreetSuffix)
        t.text({"StreetSuffix"});
    return t.code({"City", "State"}).text({"ZipCode", "ZipCode2"});
}

std::vector<TableDef> buildTables()
{
    std::vector<TableDef> all;

    // --- Real estate ---------------------------------------------------------------
    {
        Table t("TCMaster");
        t.code({"District", "Ward", "Control"}).billKeys({"BillNo", "SCBillNo"}).code({"Map", "SCControl"});
        realEstateBillBody(t)
            .flags({"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                    "LatePay1Flag", "LatePay2Flag", "LatePay3Flag", "AdjFlag", "CAddrFlag", "AAFlag",
                    "TaxClaimFlag", "Exempt", "StLtFlag", "StLtPaidFlag", "TwpPaidFlag",
                    "Defaulted", "SecondNotice", "BankFlag", "Taxable"})
            .dates({"CTIntDate"}).text({"CTTaxYear", "CTMonths"})
            .dates({"SCIntDate"}).text({"SCTaxYear", "SCMonths"})
            .text({"WebSite", "WebControl", "WebPassword"});
        // The taxpayer queries' orders, each ending in the bill's own keys.
        t.listedBy({"Name", "BillNo", "SCBillNo", "Control"})
            .listedBy({"SitusStreet", "SitusStreetNumber", "SitusDesc1", "Name", "BillNo", "SCBillNo", "Control"})
            .listedBy({"Map", "Name", "BillNo", "SCBillNo", "Control"}).listedBy({"Control", "BillNo", "SCBillNo"})
            .listedBy({"BillNo", "SCBillNo", "Control"}).listedBy({"SCBillNo", "BillNo", "Control"})
            // The situs search first looks for the whole situs as typed.
            .listedBy({"SitusDesc1"})
            // A report over regular or interim accounts asks of each receipt or
            // distribution row whether its bill is interim: answered from the index.
            .indexedBy({"Control", "BillNo", "CTIntDate"}).indexedBy({"Control", "SCBillNo", "SCIntDate"})
            // The data export writes every bill in this order: read along the
            // index, the whole duplicate is never sorted first.
            .indexedBy({"District", "BillNo"});
        all.push_back(t.done());
    }
    {
        // A whole version of the bill per adjustment; the pay and address flags
        // stay on the master.
        Table t("TCAdjust");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AdjNo"}).code({"Map"});
        realEstateBillBody(t)
            .dates({"AdjDate"}).text({"Reason"}).flags({"AdjFlag", "AAFlag"})
            .text({"CTTaxYear", "CTMonths"}).dates({"CTIntDate"})
            .text({"SCTaxYear", "SCMonths"}).dates({"SCIntDate"})
            .flags({"CFlag", "TFlag", "SFlag"})
            .code({"SCControl"});
        all.push_back(t.done());
    }
    {
        Table t("TCAdds");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).dates({"AdjDate"}).text({"Reason"})
            .flags({"CFlag", "TFlag", "SFlag"})
            .text({"CTTaxYear"}).dates({"CTIntDate"}).text({"SCTaxYear"}).dates({"SCIntDate"})
            .code({"SCControl"});
        all.push_back(t.done());
    }
    {
        // Reportable and USPS hold 1 or 0; a comparison with '1' reads the same.
        Table t("TCAddress");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AddrID"})
            .code({"Name", "Map", "CoOwner"}).text({"Addr1", "Addr2", "Addr3"}).code({"City", "State"})
            .text({"ZipCode", "ZipCode2"}).dates({"ADate"}).text({"Reason"}).counts({"Reportable", "USPS"});
        // The query grid lists a bill under each changed owner name too.
        t.listedBy({"Name"});
        all.push_back(t.done());
    }
    {
        // The caller log per property: rows are only added. DateCreated is the
        // moment of saving as "yyyy/MM/dd HH:mm:ss", which sorts in time order.
        Table t("TCComments");
        t.code({"Map", "Control"}).billKeys({"BillNo", "SCBillNo"}).text({"DateCreated"}).code({"Name"}).text({"Comments"});
        all.push_back(t.done());
    }
    {
        Table t("TCInstallments");
        t.code({"District", "Ward", "Control", "Map"}).billKeys({"BillNo", "SCBillNo"})
            .counts({"AdjNo", "InstallmentNumber"}).flags({"EarlyLate"});
        for (const QString& c : kRealEstateTaxColumns)
            t.money({intern(c)});
        for (const QString& c : kRealEstateTaxColumns)
            t.money({intern("P" + c)});
        t.money({"Payment", "PenPayment"});
        all.push_back(t.done());
    }
    {
        Table t("TCLateBillAddress");
        t.billKeys({"Billno"}).code({"Name"}).text({"Addr1", "Addr2"}).code({"City", "State"}).text({"ZipCode"});
        all.push_back(t.done());
    }
    {
        Table t("TCReceipt");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AdjNo"}).text({"Recnum"})
            .code({"Name", "Map"}).dates({"RDate"})
            .realEstateAmounts()
            .money({"Overage", "Refund"}).payor().text({"Checknum"})
            .flags({"CPayFlag", "TPayFlag", "SPayFlag"}).disbKeys({"CDisbNum", "TDisbNum", "SDisbNum"})
            .money({"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3"})
            .flags({"Pay1Flag", "Pay2Flag", "Pay3Flag"})
            .money({"LatePayment1", "LatePayment2", "LatePayment3", "LatePenPayment1", "LatePenPayment2", "LatePenPayment3"})
            .flags({"LatePay1Flag", "LatePay2Flag", "LatePay3Flag"})
            .text({"RecnumCombined"}).flags({"MortgageCo"}).dates({"VDate"});
        // The receipt query's orders, each ending in the receipt number.
        t.listedBy({"RDate", "Recnum"}).listedBy({"Name", "Control", "Recnum"}).listedBy({"Control", "Recnum"})
            .listedBy({"Map", "Recnum"}).listedBy({"BillNo", "Recnum"}).listedBy({"SCBillNo", "Recnum"});
        all.push_back(t.done());
    }
    {
        Table t("TCVoidReceipt");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AdjNo"}).text({"Recnum"})
            .code({"Name", "Map"}).dates({"RDate"})
            .realEstateAmounts().installments()
            .money({"Overage", "Refund"}).payor().text({"Checknum"})
            .flags({"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                    "LatePay1Flag", "LatePay2Flag", "LatePay3Flag"})
            .disbKeys({"RCDisbNum", "RTDisbNum", "RSDisbNum"})
            .dates({"VDate"}).text({"Reason"})
            .disbKeys({"CDisbNum", "TDisbNum", "SDisbNum"}).dates({"SysDate"});
        all.push_back(t.done());
    }
    for (const char* name : {"TCDistribution", "TCVoidDistribution"}) {
        // The installment columns are filled on school rows only; the others keep the defaults.
        Table t(name);
        t.flags({"CTS"}).code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AdjNo"}).text({"Recnum"})
            .code({"Name", "Map"})
            .realEstateAmounts()
            .flags({"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                    "LatePay1Flag", "LatePay2Flag", "LatePay3Flag"})
            .disbKeys({"CDisbNum", "TDisbNum", "SDisbNum"})
            .installments();
        // The reports of one distribution (the distribution report, the monthly report) read its rows by its key.
        t.indexedBy({"CDisbNum"}).indexedBy({"TDisbNum"}).indexedBy({"SDisbNum"});
        all.push_back(t.done());
    }
    {
        Table t("TCRefund");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AdjNo"}).text({"RecNum"}).counts({"RecNumID"})
            .code({"Map", "Name"}).text({"Addr1", "Addr2"}).code({"City", "State"}).text({"ZipCode", "ZipCode2", "Desc1"})
            .money({"Refund"}).text({"DisbNum"}).dates({"RDate"});
        all.push_back(t.done());
    }
    {
        // Which of the bill's numbers its refund rows carry, as the payment
        // was taken under "County Bill #" or "School Bill #": written with a
        // receipt that owes a refund, so that a refund finished after a stop
        // is keyed as the payment window would have keyed it.
        Table t("TCRefundBill");
        t.text({"RecNum"}).billKeys({"BillNo", "SCBillNo"});
        all.push_back(t.done());
    }
    {
        Table t("TCRefundPaid");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AdjNo"}).text({"RecNum"}).counts({"RecNumID"})
            .code({"Map", "Name"}).text({"Addr1", "Addr2"}).code({"City", "State"}).text({"ZipCode", "ZipCode2", "Desc1"})
            .money({"Refund"}).realEstateAmounts()
            .text({"DisbNum"}).dates({"RDate"}).flags({"DFP"});
        all.push_back(t.done());
    }
    {
        // A mortgage servicer's list of school-tax payments, loaded from
        // outside; the school update tool marks the rows it finds no receipt for.
        Table t("Corelogic");
        t.add("ID", kInteger, "").billKeys({"BillNo"}).code({"Name"}).flags({"Paid"}).text({"Reason"});
        all.push_back(t.done());
    }

    // --- Per capita -------------------------------------------------------------------
    {
        Table t("PCMaster");
        t.code({"District", "Ward", "Control"}).billKeys({"BillNo", "SCBillNo"});
        perCapitaNameAndAddress(t, true)
            .text({"AptLot"})
            .code({"OccuCode"}).text({"OccuDesc", "OccuValue"})
            .dates({"Birthdate", "ChangeDate"}).text({"SSN"})
            .perCapitaAmounts()
            .flags({"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "CAddrFlag", "BankFlag", "SecondNotice", "Exempt"})
            .text({"CTTaxYear"}).dates({"CTIntDate"}).text({"SCTaxYear"}).dates({"SCIntDate"})
            // The data export's order, as on TCMaster.
            .indexedBy({"District", "BillNo"});
        all.push_back(t.done());
    }
    {
        Table t("PCAdjust");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AdjNo"});
        perCapitaNameAndAddress(t, false)
            .code({"OccuCode"}).text({"OccuDesc", "OccuValue"}).dates({"Birthdate"})
            .perCapitaAmounts()
            .dates({"AdjDate"}).text({"Reason"}).flags({"AdjFlag"})
            .text({"CTTaxYear"}).dates({"CTIntDate"}).text({"SCTaxYear"}).dates({"SCIntDate"})
            .flags({"CFlag", "TFlag", "SFlag", "ExonFlag"});
        all.push_back(t.done());
    }
    {
        Table t("PCAdds");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).dates({"AdjDate"}).text({"Reason"})
            .flags({"CFlag", "TFlag", "SFlag"})
            .text({"CTTaxYear"}).dates({"CTIntDate"}).text({"SCTaxYear"}).dates({"SCIntDate"});
        all.push_back(t.done());
    }
    {
        // Reportable and USPS as in TCAddress: 1 or 0, and '1' compares equal to 1.
        Table t("PCAddress");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AddrID"});
        perCapitaNameAndAddress(t, true).dates({"ADate"}).text({"Reason"}).counts({"Reportable", "USPS"});
        all.push_back(t.done());
    }
    {
        Table t("PCLateBillAddress");
        t.billKeys({"Billno"}).code({"Name"}).text({"Addr1", "Addr2"}).code({"City", "State"}).text({"ZipCode"});
        all.push_back(t.done());
    }
    {
        Table t("PCReceipt");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AdjNo"}).text({"Recnum"})
            .code({"Name"}).dates({"RDate"})
            .perCapitaAmounts()
            .money({"Overage", "Refund"}).payor().text({"Checknum"})
            .flags({"CPayFlag", "TPayFlag", "SPayFlag"}).disbKeys({"CDisbNum", "TDisbNum", "SDisbNum"})
            .text({"RecnumCombined"}).dates({"VDate"});
        all.push_back(t.done());
    }
    {
        Table t("PCVoidReceipt");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AdjNo"}).text({"Recnum"})
            .code({"Name"}).dates({"RDate"})
            .perCapitaAmounts()
            .money({"Overage", "Refund"}).payor().text({"Checknum"})
            .flags({"CPayFlag", "TPayFlag", "SPayFlag"})
            .disbKeys({"RCDisbNum", "RTDisbNum", "RSDisbNum"})
            .dates({"VDate"}).text({"Reason"})
            .disbKeys({"CDisbNum", "TDisbNum", "SDisbNum"}).dates({"SysDate"});
        all.push_back(t.done());
    }
    for (const char* name : {"PCDistribution", "PCVoidDistribution"}) {
        Table t(name);
        t.flags({"CTS"}).code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AdjNo"}).text({"Recnum"})
            .code({"Name"})
            .perCapitaAmounts()
            .flags({"CPayFlag", "TPayFlag", "SPayFlag"})
            .disbKeys({"CDisbNum", "TDisbNum", "SDisbNum"})
            .indexedBy({"CDisbNum"}).indexedBy({"TDisbNum"}).indexedBy({"SDisbNum"});
        all.push_back(t.done());
    }
    {
        Table t("PCRefund");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AdjNo"}).text({"RecNum"}).counts({"RecNumID"})
            .code({"Name"}).text({"Addr1", "Addr2"}).code({"City", "State"}).text({"ZipCode", "ZipCode2", "Desc1"})
            .money({"Refund"}).text({"DisbNum"}).dates({"RDate"});
        all.push_back(t.done());
    }
    {
        Table t("PCRefundBill");   // as TCRefundBill
        t.text({"RecNum"}).billKeys({"BillNo", "SCBillNo"});
        all.push_back(t.done());
    }
    {
        Table t("PCRefundPaid");
        t.code({"Control"}).billKeys({"BillNo", "SCBillNo"}).counts({"AdjNo"}).text({"RecNum"}).counts({"RecNumID"})
            .code({"Name"}).text({"Addr1", "Addr2"}).code({"City", "State"}).text({"ZipCode", "ZipCode2", "Desc1"})
            .money({"Refund"}).perCapitaAmounts()
            .text({"DisbNum"}).dates({"RDate"}).flags({"DFP", "CDA"});
        all.push_back(t.done());
    }

    // --- Rates, calendar and settings ----------------------------------------------
    {
        // The county row ('00', '0') holds the county's rates in the S columns;
        // the district row the school's, the municipality's and both calendars.
        Table t("Millfile");
        t.code({"District", "Ward"}).text({"TaxYear"})
            .rates({"SMR", "S1MR"}).code({"S1TaxName"}).rates({"LMR", "SD", "SP"})
            .money({"SMO", "SPC"}).rates({"PCSD", "PCSP", "TMR", "TD", "TP"})
            .money({"TMO", "TPC", "TPC2"}).rates({"PCTD", "PCTP"});
        for (const char* prefix : {"", "Late"}) {
            for (const char* d : {"MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate",
                                  "Payment1Date", "Payment2Date", "Payment3Date"})
                t.dates({intern(QString(prefix) + d)});
            t.flags({intern(QString(prefix) + "Payment1Penalty")});
        }
        t.flags({"BillCounty", "BillTwp", "BillSchool"});
        for (const char* prefix : {"", "Late"}) {
            for (int i = 1; i <= 7; ++i)
                t.text({intern(QString("%1Line%2").arg(prefix).arg(i))});
            t.text({intern(QString(prefix) + "TCPhone")}).counts({intern(QString(prefix) + "PrintEscrow")});
            t.text({intern(QString(prefix) + "PLine1"), intern(QString(prefix) + "PLine2")});
        }
        t.flags({"SchoolFormula"}).rates({"SchoolStebRatio", "SchoolMarketRatio"})
            .counts({"HSExclusion", "FSExclusion"})
            .money({"Tolerance", "CertFee"});
        all.push_back(t.done());
    }
    {
        Table t("Spectax");
        t.code({"District", "Ward"}).text({"TaxYear"}).code({"TaxKey", "TaxName"}).text({"Desc1"}).code({"ShortDesc1"})
            .rates({"Mill", "Discount", "Penalty"}).flags({"SpecFlag"});
        all.push_back(t.done());
    }
    {
        Table t("tbl_District");
        t.code({"District", "Ward"}).counts({"IntNo"});
        all.push_back(t.done());
    }
    {
        Table t("tbl_Twpboro");
        t.code({"District", "Ward", "Twpboro"}).flags({"BTFlag"}).code({"SchoolName"}).counts({"SchoolID"});
        all.push_back(t.done());
    }
    {
        Table t("tbl_County");
        t.code({"County", "TCName"});
        all.push_back(t.done());
    }
    {
        Table t("tbl_States");
        t.code({"State"});
        all.push_back(t.done());
    }
    {
        Table t("tbl_LandUse");
        t.code({"LandUse"}).text({"Desc1"});
        all.push_back(t.done());
    }
    {
        // Device names are matched exactly: printer names are case-sensitive.
        Table t("tbl_Printers");
        t.code({"PrinterType"}).text({"DeviceName"});
        all.push_back(t.done());
    }
    {
        Table t("tbl_ReceiptNum");
        t.counts({"REReceiptNum", "PCReceiptNum", "ReceiptNumCombined"});
        all.push_back(t.done());
    }
    {
        // One row per number, body and tax kind: a second row would give two
        // distributions one key.
        Table t("tbl_DisbDates");
        t.add("DisbNum", kInteger, "NOT NULL").dates({"DisbDate"}).flags({"CTS"}).code({"DisbType"});
        TableDef def = t.done();
        def.uniqueIndexes.push_back({"DisbNum", "CTS", "DisbType"});
        all.push_back(std::move(def));
    }

    // --- Second notices and lien certifications ------------------------------------
    {
        // The second-notice run's work table: a self-contained copy of what a
        // reminder prints, one row a notice. The last four columns come from a
        // mailing service's presort, never from the program.
        Table t("SecondNotices");
        t.code({"District", "Ward", "Control"}).counts({"EtuxID"}).billKeys({"BillNo", "SCBillNo"})
            .code({"Map", "Name", "CoOwner"}).text({"Addr1", "Addr2"}).code({"City", "State"})
            .text({"ZipCode", "ZipCode2", "Desc1", "Desc2", "Desc3", "SitusDesc1"})
            .counts({"AssLand", "AssImpr", "LateAssLand", "LateAssImpr"})
            .realEstateAmounts().installments()
            .flags({"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                    "LatePay1Flag", "LatePay2Flag", "LatePay3Flag"})
            .text({"ZipCodeNumber", "ZipCodeNumber2", "Tray", "IMBAlpha"});
        all.push_back(t.done());
    }
    {
        // One row, which comes with the database: the comment of the reminder letters.
        Table t("tbl_NoticeComment");
        t.text({"Comment"});
        all.push_back(t.done());
    }
    {
        // One row per certification letter issued; its number is the next after the largest.
        Table t("TCCertification");
        t.code({"District", "Ward", "Control"}).billKeys({"BillNo", "SCBillNo"}).code({"Map", "Name"})
            .add("CertNo", kInteger, "NOT NULL")
            .text({"CheckNo"}).money({"AmountDue", "AmountPaid"}).code({"Company"}).dates({"CertDate"})
            .listedBy({"CertNo"});
        all.push_back(t.done());
    }
    {
        // The search fees received with certifications; Deposited is 'N' when written.
        Table t("TCTaxCertChecks");
        t.add("CertNo", kInteger, "NOT NULL").dates({"CertDate"}).text({"CheckNo"}).code({"Company"})
            .money({"AmountPaid"}).flags({"Deposited"});
        all.push_back(t.done());
    }
    {
        // The companies that order certifications, known by name.
        Table t("TCCompany");
        t.code({"Name"}).text({"Addr1", "Addr2"}).code({"City", "State"}).text({"Zipcode", "Phone", "Fax", "Email"});
        all.push_back(t.done());
    }
    return all;
}

QString columnSql(const ColumnDef& c, Dialect dialect)
{
    QString type = c.type;
    QString extra = c.extra;
    if (dialect == Dialect::Other) {
        if (type == kReal)
            type = QStringLiteral("DOUBLE PRECISION");
        // citext compares, sorts, groups and matches LIKE patterns without
        // regard to case, as NOCASE does, so the same statements hold on both.
        if (extra.startsWith(QLatin1String(kCaseBlind)))
            type = QStringLiteral("CITEXT");
        extra.remove(kCaseBlind);
        extra = extra.trimmed();
    }
    return extra.isEmpty() ? QStringLiteral("%1 %2").arg(c.name, type) : QStringLiteral("%1 %2 %3").arg(c.name, type, extra);
}

} // namespace

const ColumnDef* TableDef::column(const QString& name) const
{
    for (const ColumnDef& c : columns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList TableDef::columnNames() const
{
    QStringList names;
    names.reserve(qsizetype(columns.size()));
    for (const ColumnDef& c : columns)
        names << QString::fromLatin1(c.name);
    return names;
}

const std::vector<TableDef>& tables()
{
    static const std::vector<TableDef> all = buildTables();
    return all;
}

const TableDef* findTable(const QString& name)
{
    for (const TableDef& t : tables())
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const QStringList& realEstateTaxColumns() { return kRealEstateTaxColumns; }
const QStringList& perCapitaTaxColumns() { return kPerCapitaTaxColumns; }

// The statements making a table's indexes; ifNotExists ("IF NOT EXISTS ")
// leaves those already there.
static QStringList indexStatements(const TableDef& t, const QString& ifNotExists)
{
    QStringList statements;
    for (const QStringList& ix : t.indexes)
        statements << QStringLiteral("CREATE INDEX %1ix_%2_%3 ON %2 (%4)").arg(ifNotExists, t.name, ix.join('_'), ix.join(", "));
    for (const QStringList& ix : t.uniqueIndexes)
        statements << QStringLiteral("CREATE UNIQUE INDEX %1ux_%2_%3 ON %2 (%4)").arg(ifNotExists, t.name, ix.join('_'), ix.join(", "));
    return statements;
}

// The statements making a table and its indexes.
static QStringList tableStatements(const TableDef& t, Dialect dialect)
{
    QStringList cols;
    for (const ColumnDef& c : t.columns)
        cols << columnSql(c, dialect);
    return QStringList{QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(t.name, cols.join(",\n  "))} + indexStatements(t, QString());
}

static Dialect openDialect() { return isSqlite() ? Dialect::Sqlite : Dialect::Other; }

QStringList schemaStatements(Dialect dialect)
{
    QStringList statements;
    if (dialect == Dialect::Other)
        statements << QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext");
    for (const TableDef& t : tables())
        statements << tableStatements(t, dialect);
    return statements;
}

void writeSchema()
{
    for (const QString& s : schemaStatements(openDialect()))
        exec(s);
    // The one row the reminder letters' comment is kept in comes with every database.
    exec(QStringLiteral("INSERT INTO %1 (Comment) VALUES (NULL)").arg(QLatin1String(kTableWithItsOwnRow)));
}

void createSchema()
{
    Transaction tx;
    writeSchema();
    tx.commit();
}

QStringList addMissingTables()
{
    QStringList notAdded;
    try {
        const QStringList missing = missingTablesAndColumns();
        // A copy that can only read leaves them to the next copy that writes.
        const bool reader = !readOnlyReason().isEmpty();
        for (const TableDef& t : tables()) {
            if (!missing.contains(QLatin1String(t.name)))
                continue;
            if (reader) {
                notAdded << QString::fromLatin1(t.name);
                continue;
            }
            try {
                Transaction tx;
                for (const QString& statement : tableStatements(t, openDialect()))
                    exec(statement);
                tx.commit();
            } catch (const Error&) {
                // The driver's reason is in the debug log already.
                notAdded << QString::fromLatin1(t.name);
            }
        }
    } catch (const Error&) {
        // A database that cannot be read here is left as it is; opening it
        // has said so already.
    }
    return notAdded;
}

QString tablesNotAddedText(const QStringList& tables)
{
    if (tables.isEmpty())
        return {};
    const bool one = tables.size() == 1;
    const QString named = one ? tables.first()
                              : QStringList(tables.mid(0, tables.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
                                    tables.last();
    // One sentence of each kind, its words in the number of the tables named.
    const QString table = one ? QStringLiteral("table") : QStringLiteral("tables");
    const QString that = one ? QStringLiteral("that") : QStringLiteral("those");
    const QString is = one ? QStringLiteral("is") : QStringLiteral("are");
    if (!readOnlyReason().isEmpty())
        return QStringLiteral("The tax database has no %1 %2. This copy of the program can only read the tax database, "
                              "so the %2 %3 added at the next start of a copy that can write it. Whatever the program "
                              "keeps in %4 %2 cannot be stored until then.")
            .arg(named, table, is, that);
    const QString it = one ? QStringLiteral("it") : QStringLiteral("they");
    return QStringLiteral("The tax database has no %1 %2, and %3 could not be added. "
                          "Whatever the program keeps in %4 %2 cannot be stored until %3 %5 there. "
                          "Ask whoever looks after the database to add %6, or to let this login create tables.")
        .arg(named, table, it, that, is, one ? QStringLiteral("it") : QStringLiteral("them"));
}

void measureTables()
{
    if (isSqlite())
        exec(QStringLiteral("ANALYZE"));
}

void keepTablesMeasured()
{
    if (!isSqlite())
        return;
    try {
        // A file written by an earlier version lacks the indexes added since.
        // One that cannot be made (a unique index its rows would break) is
        // left out; the others still come.
        const int before = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'")).toInt();
        for (const TableDef& t : tables())
            for (const QString& statement : indexStatements(t, QStringLiteral("IF NOT EXISTS "))) {
                try {
                    exec(statement);
                } catch (const Error&) {
                }
            }
        const bool added = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'")).toInt() > before;
        const bool measured = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_stat1'")).toInt() > 0
                              && scalar(QStringLiteral("SELECT count(*) FROM sqlite_stat1")).toInt() > 0;
        exec(measured && !added ? QStringLiteral("PRAGMA optimize") : QStringLiteral("ANALYZE"));
    } catch (const Error&) {
        // A read-only or busy file keeps the plans it had.
    }
}

QStringList missingTablesAndColumns() { return missingTablesAndColumns(connection()); }

QStringList missingTablesAndColumns(const QSqlDatabase& d, QStringList* unknown)
{
    if (!d.isOpen())
        throw Error(QStringLiteral("The tax database is not open."));
    // Names compare case-blind: other databases fold unquoted names.
    QHash<QString, QString> present;
    for (const QString& name : d.tables(QSql::Tables))
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            present.insert(name.toLower(), name);

    QStringList missing;
    for (const TableDef& t : tables()) {
        const QString table = present.take(QString(t.name).toLower());
        if (table.isEmpty()) {
            missing << QString::fromLatin1(t.name);
            continue;
        }
        const QSqlRecord record = d.record(table);
        QSet<QString> columns;
        for (int i = 0; i < record.count(); ++i) {
            columns.insert(record.fieldName(i).toLower());
            if (unknown && !t.hasColumn(record.fieldName(i)))
                *unknown << QStringLiteral("%1.%2").arg(t.name, record.fieldName(i));
        }
        for (const ColumnDef& c : t.columns)
            if (!columns.contains(QString(c.name).toLower()))
                missing << QStringLiteral("%1.%2").arg(t.name, c.name);
    }
    if (unknown) {
        QStringList others = present.values();
        others.sort(Qt::CaseInsensitive);
        *unknown << others;
    }
    return missing;
}

} // namespace db
