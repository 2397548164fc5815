/*
 * Builds a small SQLite database for the payment tests and fills it with rows they can vary. SetUp
 * creates the tables and the rate, district and counter rows around a clock stopped at 15 April
 * 2024. The row makers start from defaults, lay the caller's values over them in insertRow and
 * store the result, so a test names just the columns it cares about. Control 00001234 with bill
 * numbers 101 and 5101 ties a bill to its receipts, address and installments. The tables carry no
 * keys, so making the same bill twice leaves two rows.
 */
#include "realestate/PayFixture.h"

#include <QDateTime>

namespace {

// A name added here becomes three columns in TCMaster, TCAdjust and TCReceipt (County, DCounty,
// PCounty), two in TCInstallments, and a pair of zeros in split(). PCReceipt has its own list and
// does not follow.
const QStringList kFaces{"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face", "School", "Sch1Face"};

// A money column left out of an insert reads as zero; text, date and integer columns left out are
// NULL. For example, text {City} and money {Refund} give "City TEXT, Refund NUMERIC NOT NULL
// DEFAULT 0".
QString columnsOf(const QStringList& text, const QStringList& money, const QStringList& dates = {}, const QStringList& numbers = {})
{
    QStringList defs;
    for (const QString& c : text)
        defs << c + " TEXT";
    for (const QString& c : money)
        defs << c + " NUMERIC NOT NULL DEFAULT 0";
    for (const QString& c : dates)
        defs << c + " DATE";
    for (const QString& c : numbers)
        defs << c + " INTEGER";
    return defs.join(", ");
}

} // namespace

QStringList PayDb::amountColumns()
{
    QStringList cols;
    for (const QString& f : kFaces)
        cols << f << "D" + f << "P" + f;
    return cols;
}

QStringList PayDb::installmentColumns()
{
    return {"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3",
            "LatePayment1", "LatePayment2", "LatePayment3", "LatePenPayment1", "LatePenPayment2", "LatePenPayment3"};
}

void PayDb::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("pay.db");
    {
        // The empty file is closed at the end of this block, before the database opens it; SQLite
        // takes an empty file as a new database.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(db::openSqliteFile(file));
    // The dates below are set around this one: 15 April lies before DiscDate (30 April) and
    // LateMailDate (1 July), so the standard bill is due at its D amounts unless a test moves a
    // date.
    Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));

    const QStringList billText{"District", "Ward", "Control", "BillNo", "SCBillNo", "Map", "Name", "CoOwner", "Addr1", "Addr2", "City",
                               "State", "ZipCode", "ZipCode2", "Desc1", "Desc2", "Desc3", "DeedBook", "DeedPage", "LandUse", "Acreage",
                               "CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "LatePay1Flag", "LatePay2Flag",
                               "LatePay3Flag", "AdjFlag", "CAddrFlag", "HFFlag", "TaxClaimFlag", "StLtFlag", "StLtPaidFlag", "TwpPaidFlag"};
    const QStringList billMoney = amountColumns() + installmentColumns() + QStringList{"AssLand", "AssImpr", "HSExclusion", "FSExclusion", "ExcFace"};
    db::exec("CREATE TABLE TCMaster (" + columnsOf(billText, billMoney, {"CTIntDate", "SCIntDate"}) + ")");
    db::exec("CREATE TABLE TCAdjust (" + columnsOf(billText, billMoney, {"CTIntDate", "SCIntDate"}, {"AdjNo"}) + ")");
    db::exec("CREATE TABLE TCAddress (" + columnsOf({"Control", "BillNo", "SCBillNo", "Name", "CoOwner", "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2"}, {}, {}, {"AddrID"}) + ")");
    QStringList splitMoney;
    for (const QString& f : kFaces)
        splitMoney << f << "P" + f;
    splitMoney << "Payment" << "PenPayment";
    // The amounts are appended as plain NUMERIC, without the zero default columnsOf() gives money,
    // so one left out is NULL. That is why split() writes its zeros itself.
    db::exec("CREATE TABLE TCInstallments (" + columnsOf({"District", "Ward", "Control", "Map", "BillNo", "SCBillNo", "EarlyLate"},
                                                          {}, {}, {"AdjNo", "InstallmentNumber"})
             + ", " + [&] { QStringList d; for (auto& c : splitMoney) d << c + " NUMERIC"; return d.join(", "); }() + ")");
    const QStringList receiptText{"Control", "BillNo", "SCBillNo", "Recnum", "Name", "Map", "Payor", "PAddr1", "PAddr2", "PCity", "PState",
                                  "PZipCode", "PZipCode2", "Checknum", "CPayFlag", "TPayFlag", "SPayFlag", "CDisbNum", "TDisbNum", "SDisbNum",
                                  "Pay1Flag", "Pay2Flag", "Pay3Flag", "LatePay1Flag", "LatePay2Flag", "LatePay3Flag", "RecnumCombined", "MortgageCo"};
    db::exec("CREATE TABLE TCReceipt (" + columnsOf(receiptText, amountColumns() + installmentColumns() + QStringList{"Overage", "Refund"}, {"RDate", "VDate"}, {"AdjNo"}) + ")");
    db::exec("CREATE TABLE TCVoidReceipt (Recnum TEXT)");
    const QStringList pcMoney{"CPerCapita", "DCPerCapita", "PCPerCapita", "COccupation", "DCOccupation", "PCOccupation", "TPerCapita", "DTPerCapita",
                              "PTPerCapita", "TPerCapita2", "DTPerCapita2", "PTPerCapita2", "TOccupation", "DTOccupation", "PTOccupation",
                              "SPerCapita", "DSPerCapita", "PSPerCapita", "SOccupation", "DSOccupation", "PSOccupation", "Overage", "Refund"};
    db::exec("CREATE TABLE PCReceipt (" + columnsOf({"Control", "BillNo", "SCBillNo", "Recnum", "Name", "Payor", "Checknum", "CPayFlag", "TPayFlag", "SPayFlag"},
                                                    pcMoney, {"RDate", "VDate"}) + ")");
    for (const char* t : {"TCRefund", "PCRefund"})
        db::exec(QString("CREATE TABLE %1 (").arg(t)
                 + columnsOf({"Control", "BillNo", "SCBillNo", "RecNum", "Map", "Name", "Addr1", "Addr2", "City", "State", "ZipCode", "ZipCode2", "Desc1", "DisbNum"},
                             {"Refund"}, {"RDate"}, {"AdjNo", "RecNumID"}) + ")");
    db::exec("CREATE TABLE tbl_ReceiptNum (REReceiptNum INTEGER, PCReceiptNum INTEGER, ReceiptNumCombined INTEGER)");
    // setCounters() updates this row and inserts none, so it has to exist from the start.
    db::exec("INSERT INTO tbl_ReceiptNum VALUES (0, 0, 0)");
    db::exec("CREATE TABLE tbl_District (District TEXT, Ward TEXT, IntNo INTEGER)");
    db::exec("INSERT INTO tbl_District VALUES ('21', '0', 0)");
    db::exec("CREATE TABLE tbl_Twpboro (District TEXT, Ward TEXT, Twpboro TEXT, BTFlag TEXT, SchoolName TEXT, SchoolID INTEGER)");
    db::exec("INSERT INTO tbl_Twpboro VALUES ('21', '0', 'Quarne', 'T', 'Quarne Area', 7)");
    db::exec("CREATE TABLE tbl_States (State TEXT)");
    for (const char* s : {"PA", "NJ", "OH"})
        db::exec("INSERT INTO tbl_States VALUES (?)", {QString(s)});
    db::exec("CREATE TABLE Spectax (District TEXT, Ward TEXT, TaxYear TEXT, TaxKey TEXT, TaxName TEXT, Desc1 TEXT, ShortDesc1 TEXT, Mill REAL)");
    db::exec("INSERT INTO Spectax VALUES ('00', '0', '2024', '1', 'DEBT', 'County Debt Service', 'Cnty Debt', 0.5)");
    db::exec("INSERT INTO Spectax VALUES ('21', '0', '2024', '1', 'FIRE', 'FIRE PROTECTION', 'Fire', 0.5)");
    db::exec("CREATE TABLE Millfile (District TEXT, Ward TEXT, TaxYear TEXT, SMR REAL, S1MR REAL, S1TaxName TEXT, TMR REAL, "
             "BillCounty TEXT, BillTwp TEXT, BillSchool TEXT, DiscDate DATE, PenDate DATE, LateDiscDate DATE, LatePenDate DATE, "
             "LateMailDate DATE, Payment1Date DATE, Payment2Date DATE, Payment3Date DATE, LatePayment1Date DATE, LatePayment2Date DATE, "
             "LatePayment3Date DATE, Payment1Penalty TEXT, LatePayment1Penalty TEXT, Tolerance NUMERIC)");
    db::exec("INSERT INTO Millfile (District, Ward, TaxYear, SMR, S1MR, S1TaxName) VALUES ('00', '0', '2024', 5.5, 0.25, 'Library')");
    // Values go in by position, 24 for 24 columns, so a column added to Millfile needs a value in
    // the same place here.
    db::exec("INSERT INTO Millfile VALUES ('21', '0', '2024', 20, 0, '', 1.5, 'E', 'E', 'L', '2024-04-30', '2024-07-01', '2024-08-31', "
             "'2024-11-01', '2024-07-01', '2024-04-30', '2024-06-30', '2024-08-31', '2024-08-31', '2024-10-31', '2024-12-31', 'Y', 'N', 1.00)");
}

// Values are bound in the order their names were collected. The where text goes in as written, so
// a ? in it would have no value bound; with no values to set, the statement is not valid SQL.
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

void PayDb::insertRow(const QString& table, const Values& defaults, const Values& v)
{
    // Working on a copy of the defaults lets the caller replace a column or add one. Names must
    // match the defaults in spelling and case, or a column would be listed twice.
    Values all = defaults;
    for (const auto& [k, val] : v)
        all[k] = val;
    db::Fields f;
    for (const auto& [k, val] : all)
        f.emplace_back(k, val);
    db::insert(table, f);
}

static PayDb::Values standardBill()
{
    PayDb::Values v{{"District", "21"}, {"Ward", "0"}, {"Control", "00001234"}, {"BillNo", "   101"}, {"SCBillNo", "  5101"},
                    {"Map", "21-001-004"}, {"Name", "DOE JOHN"}, {"CoOwner", "DOE JANE"}, {"Addr1", "12 MAIN ST"}, {"Addr2", ""},
                    {"City", "QUARNE"}, {"State", "PA"}, {"ZipCode", "17000"}, {"ZipCode2", "1234"}, {"Desc1", "LOT 4"},
                    {"AssLand", 10000}, {"AssImpr", 40000},
                    {"County", "100"}, {"DCounty", "98"}, {"PCounty", "110"}, {"C1Face", "10"}, {"DC1Face", "9.80"}, {"PC1Face", "11"},
                    {"C2Face", "5"}, {"DC2Face", "4.90"}, {"PC2Face", "5.50"}, {"Twp", "50"}, {"DTwp", "49"}, {"PTwp", "55"},
                    {"S1Face", "20"}, {"DS1Face", "19.60"}, {"PS1Face", "22"}, {"School", "400"}, {"DSchool", "392"}, {"PSchool", "440"}};
    // These columns have no default, so they are set to one blank instead of being left NULL.
    for (const char* flag : {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "LatePay1Flag", "LatePay2Flag",
                             "LatePay3Flag", "AdjFlag", "CAddrFlag", "HFFlag", "TaxClaimFlag", "StLtFlag", "StLtPaidFlag", "TwpPaidFlag"})
        v[flag] = " ";
    return v;
}

void PayDb::bill(const Values& v) { insertRow("TCMaster", standardBill(), v); }

// Leaves TCMaster as it is, so a test that wants the bill and its adjustment calls bill() as well.
void PayDb::adjustment(int adjNo, const Values& v)
{
    Values d = standardBill();
    d["AdjNo"] = adjNo;
    d["AdjFlag"] = "A";
    insertRow("TCAdjust", d, v);
}

void PayDb::address(int addrId, const Values& v)
{
    insertRow("TCAddress", {{"Control", "00001234"}, {"BillNo", "   101"}, {"SCBillNo", "  5101"}, {"AddrID", addrId}}, v);
}

// "E" gives BillNo "   101" and a blank SCBillNo; "L" gives a blank BillNo and "  5101". The blank
// is six spaces, the width of a bill number.
void PayDb::split(const QString& earlyLate, int n, int adjNo, const Values& v)
{
    Values d{{"District", "21"}, {"Ward", "0"}, {"Control", "00001234"}, {"EarlyLate", earlyLate}, {"InstallmentNumber", n}, {"AdjNo", adjNo},
             {"BillNo", earlyLate == "E" ? "   101" : "      "}, {"SCBillNo", earlyLate == "L" ? "  5101" : "      "}};
    for (const QString& f : kFaces)
        d[f] = d["P" + f] = 0;
    d["Payment"] = d["PenPayment"] = 0;
    insertRow("TCInstallments", d, v);
}

// Amounts left out are zero by column default. The receipt is dated five days before the stopped
// clock, and the flags of the bill in TCMaster are not changed.
void PayDb::receipt(const QString& recnum, const Values& v)
{
    Values d{{"Control", "00001234"}, {"BillNo", "   101"}, {"SCBillNo", "  5101"}, {"Recnum", recnum}, {"RDate", "2024-04-10"},
             {"Payor", "DOE JOHN"}, {"Checknum", "1001"}};
    for (const char* flag : {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "LatePay1Flag", "LatePay2Flag", "LatePay3Flag"})
        d[flag] = " ";
    insertRow("TCReceipt", d, v);
}

void PayDb::voidReceipt(const QString& recnum) { db::exec("INSERT INTO TCVoidReceipt VALUES (?)", {recnum}); }

void PayDb::setCounters(qint64 re, qint64 combined)
{
    db::exec("UPDATE tbl_ReceiptNum SET REReceiptNum = ?, ReceiptNumCombined = ?", {re, combined});
}

// The number needs its leading blanks, as in "   101", because the text is compared whole.
db::Row PayDb::master(const QString& billNo) { return row("SELECT * FROM TCMaster WHERE BillNo = ?", {billNo}); }

db::Row PayDb::row(const QString& sql, const db::Params& p)
{
    auto r = db::selectOne(sql, p);
    // ASSERT cannot be used in a function that returns a value, so a missing row is reported with
    // its SQL and the test goes on with an empty one.
    EXPECT_TRUE(r.has_value()) << sql.toStdString();
    return r ? *r : db::Row();
}

int PayDb::count(const QString& sql, const db::Params& p) { return db::scalar(sql, p).toInt(); }
