/*
 * Builds the rows of a test's database: each builder gathers a field list, adds the derived
 * amounts and inserts it. The millfile builders also keep their percentages and billing frames in
 * m_rates, which the later bill, adjustment and installment builders read, so millfile rows come
 * before bills. Adjustments, addresses and installments look up the stored master row first and
 * throw when the bill is not there yet. The constructor opens the program's one connection,
 * through which the builders write, and the destructor closes it.
 */
#include "support/TestDatabase.h"

#include "core/Clock.h"
#include "db/Schema.h"
#include "support/TestEngine.h"

#include <QFile>
#include <stdexcept>

namespace test {

using db::amounts::discounted;
using db::amounts::withPenalty;

namespace {

using db::put;

// Runs after a builder's own fields, so the columns a test states have the last word over defaults
// and derived amounts.
void putAll(db::Fields& fields, const db::Fields& more)
{
    for (const auto& [n, v] : more)
        put(fields, n, v);
}

QVariant money(Money m) { return m.toVariant(); }
QVariant date(const QDate& d) { return db::dateParam(d); }

// The early and the late calendar fill the same set of columns, told apart by the prefix alone: ""
// gives MailDate, "Late" gives LateMailDate.
void putCalendar(db::Fields& f, const QString& prefix, const Calendar& c)
{
    put(f, prefix + "MailDate", date(c.mail));
    put(f, prefix + "DiscDate", date(c.disc));
    put(f, prefix + "FaceDate1", date(c.face1));
    put(f, prefix + "FaceDate2", date(c.face2));
    put(f, prefix + "PenDate", date(c.pen));
    put(f, prefix + "LastDate", date(c.last));
    put(f, prefix + "TaxDate", date(c.tax));
    put(f, prefix + "Payment1Date", date(c.payment1));
    put(f, prefix + "Payment2Date", date(c.payment2));
    put(f, prefix + "Payment3Date", date(c.payment3));
    put(f, prefix + "Payment1Penalty", c.payment1Penalty);
}

// The bill's master row, by its school bill number when one is given, else by its county bill number.
db::Row findMaster(const QString& table, const QString& billNo, const QString& scBillNo)
{
    // The school number must win when both are given: Adjustment, Address and Installments default
    // their county number to "     1", so a test that states only a school number still passes
    // both.
    const bool bySchool = !scBillNo.isEmpty();
    auto row = db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, bySchool ? "SCBillNo" : "BillNo"),
                             {bySchool ? scBillNo : billNo});
    // The number alone is the key, without district or control, so bills that a test wants to
    // adjust need distinct numbers within their table.
    if (!row)
        throw std::runtime_error(QStringLiteral("no %1 row for bill '%2'").arg(table, bySchool ? scBillNo : billNo).toStdString());
    return *row;
}

// The taxing body of a tax column: 'C', 'T' or 'S'.
QChar bodyOf(const QString& column)
{
    if (column == "School" || column.startsWith("Sch"))
        return 'S';
    // The first letter is not enough here: S1Face begins with S but is municipal. The length of
    // six keeps Sch1Face (eight characters) out, and the ending keeps School out.
    if (column == "Twp" || (column.size() == 6 && column.startsWith('S') && column.endsWith("Face")))
        return 'T'; // the municipal special taxes S1Face to S5Face
    // Needs a non-empty name. SPerCapita ends up here as 'S' and TPerCapita as 'T'.
    return column.at(0); // County, C1Face, C2Face; per capita columns begin with their body
}

// Goes with detailKey: its three placeholders take that function's three values in the same order.
// Further parameters of a statement go before or after them, as the text places them.
QString detailCondition() { return QStringLiteral("Control = ? AND BillNo = ? AND SCBillNo = ?"); }
db::Params detailKey(const db::Row& master)
{
    return {master.text("Control"), master.text("BillNo"), master.text("SCBillNo")};
}

} // namespace

// 12 becomes four spaces and "12". A number of more than six digits is not cut but stays longer
// than the column's usual form.
QString billNo(int n) { return QString::number(n).rightJustified(6, ' '); }

void openNewDatabaseFile(const QString& file)
{
    {
        // WriteOnly empties a file that already exists, and SQLite takes a file of zero length as
        // a new database. The inner block closes the handle before SQLite opens the same path.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot create the test database");
    }
    QString error;
    if (!db::openSqliteFile(file, &error))
        throw std::runtime_error(error.toStdString());
}

Calendar earlyCalendar()
{
    // The values are positional, in the order of Calendar's members, so reordering those would
    // silently shift the dates. The discount ends the day before the face period starts, and the
    // penalty starts the day after that period ends. The last three dates are the installments:
    // 06/30, 08/31 and 10/31.
    return {QDate(2024, 3, 1), QDate(2024, 4, 30), QDate(2024, 5, 1), QDate(2024, 6, 30), QDate(2024, 7, 1),
            QDate(2024, 12, 31), QDate(2025, 1, 15), QDate(2024, 6, 30), QDate(2024, 8, 31), QDate(2024, 10, 31), "Y"};
}

Calendar lateCalendar()
{
    // Here the installments fall on 10/31, 11/30 and 12/31, so the third one is due on the last
    // date itself. The last date and the tax date equal those of the early calendar.
    return {QDate(2024, 7, 1), QDate(2024, 8, 31), QDate(2024, 9, 1), QDate(2024, 10, 31), QDate(2024, 11, 1),
            QDate(2024, 12, 31), QDate(2025, 1, 15), QDate(2024, 10, 31), QDate(2024, 11, 30), QDate(2024, 12, 31), "Y"};
}

TestDatabase::TestDatabase()
{
    // QTemporaryDir does not throw when it cannot create its folder; it only reports itself
    // invalid.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    // On the server m_file stays empty and this constructor does not call createSchema. The
    // destructor tells the two cases apart by m_serverDatabase.
    if (onServer()) {
        m_serverDatabase = openNewServerDatabase();
        return;
    }
    m_file = m_dir.filePath("tax.db");
    openNewDatabaseFile(m_file);
    db::createSchema();
}

TestDatabase::~TestDatabase()
{
    // The connection has to go first: PostgreSQL refuses to drop a database that is in use, and
    // Windows does not delete an open file.
    db::close();
    if (!m_serverDatabase.isEmpty()) {
        // An exception that left a destructor would end the whole test run, so a failed drop stops
        // here.
        try {
            dropServerDatabase(m_serverDatabase);
        } catch (const std::exception&) {
            // The cluster is thrown away after the run anyway.
        }
        return;
    }
    QFile::remove(m_file);
}

void TestDatabase::addCountyMillfile(const CountyMillfile& m)
{
    // The percentages are taken from the struct's own members, so a rate given through columns
    // changes the row but not the twins of later bills. Bills already written are not
    // recalculated, and a second call replaces the rates.
    m_rates.countyDisc = m.sd;
    m_rates.countyPen = m.sp;
    m_rates.pcCountyDisc = m.pcsd;
    m_rates.pcCountyPen = m.pcsp;
    db::Fields f{{"District", "00"}, {"Ward", "0"}, {"TaxYear", m.taxYear}, {"SMR", m.smr}, {"S1MR", m.s1mr},
                 {"S1TaxName", m.s1TaxName}, {"SD", m.sd}, {"SP", m.sp}, {"SPC", money(m.spc)}, {"SMO", money(m.smo)},
                 {"PCSD", m.pcsd}, {"PCSP", m.pcsp}};
    putAll(f, m.columns);
    db::insert("Millfile", f);
}

void TestDatabase::addDistrictMillfile(const DistrictMillfile& m)
{
    // In this row SD and SP are the school's percentages, while the county row uses the same
    // column names for the county's. That is why m_rates keeps them under separate names.
    m_rates.twpDisc = m.td;
    m_rates.twpPen = m.tp;
    m_rates.schoolDisc = m.sd;
    m_rates.schoolPen = m.sp;
    m_rates.pcTwpDisc = m.pctd;
    m_rates.pcTwpPen = m.pctp;
    m_rates.pcSchoolDisc = m.pcsd;
    m_rates.pcSchoolPen = m.pcsp;
    // These frames are not used by addBill; addInstallments reads them to decide which bodies'
    // columns belong to early and which to late billing.
    m_rates.billCounty = m.billCounty;
    m_rates.billTwp = m.billTwp;
    m_rates.billSchool = m.billSchool;
    db::Fields f{{"District", m.district}, {"Ward", m.ward}, {"TaxYear", m.taxYear},
                 {"TMR", m.tmr}, {"TD", m.td}, {"TP", m.tp},
                 {"SMR", m.smr}, {"S1MR", m.s1mr}, {"S1TaxName", m.s1TaxName}, {"SD", m.sd}, {"SP", m.sp},
                 {"TPC", money(m.tpc)}, {"TPC2", money(m.tpc2)}, {"TMO", money(m.tmo)},
                 {"SPC", money(m.spc)}, {"SMO", money(m.smo)},
                 {"PCTD", m.pctd}, {"PCTP", m.pctp}, {"PCSD", m.pcsd}, {"PCSP", m.pcsp},
                 {"BillCounty", m.billCounty}, {"BillTwp", m.billTwp}, {"BillSchool", m.billSchool},
                 {"Tolerance", money(m.tolerance)}, {"CertFee", money(m.certFee)}};
    putCalendar(f, "", m.early);
    putCalendar(f, "Late", m.late);
    putAll(f, m.columns);
    db::insert("Millfile", f);
}

void TestDatabase::addDistrict(const District& d)
{
    db::insert("tbl_District", {{"District", d.district}, {"Ward", d.ward}, {"IntNo", d.intNo}});
    db::insert("tbl_Twpboro", {{"District", d.district}, {"Ward", d.ward}, {"Twpboro", d.twpboro}, {"BTFlag", d.btFlag},
                               {"SchoolName", d.schoolName}, {"SchoolID", d.schoolID}});
}

void TestDatabase::addCounty(const QString& county, const QString& collector)
{
    db::insert("tbl_County", {{"County", county}, {"TCName", collector}});
}

void TestDatabase::addSpecialTax(const SpecialTax& s)
{
    db::insert("Spectax", {{"District", s.district}, {"Ward", s.ward}, {"TaxYear", s.taxYear}, {"TaxKey", s.taxKey},
                           {"TaxName", s.taxName}, {"Desc1", s.desc1}, {"ShortDesc1", s.shortDesc1}, {"Mill", s.mill},
                           {"Discount", s.discount}, {"Penalty", s.penalty}, {"SpecFlag", s.specFlag}});
}

void TestDatabase::addReceiptCounters(int re, int pc, int combined)
{
    db::insert("tbl_ReceiptNum", {{"REReceiptNum", re}, {"PCReceiptNum", pc}, {"ReceiptNumCombined", combined}});
}

void TestDatabase::addInstallation()
{
    // Both millfile calls use default arguments, so m_rates goes back to the defaults here. A test
    // that needs other rates adds the rows one by one instead.
    addCountyMillfile();
    addDistrictMillfile();
    addDistrict();
    addCounty();
    addReceiptCounters();
}

double TestDatabase::discountOf(const QString& column) const
{
    const QChar body = bodyOf(column);
    // Per capita and occupation taxes have percentages of their own for each body. SPerCapita
    // takes pcSchoolDisc, whereas Sch1Face takes schoolDisc and S1Face, being municipal, twpDisc.
    if (column.contains("PerCapita") || column.contains("Occupation"))
        return body == 'C' ? m_rates.pcCountyDisc : body == 'T' ? m_rates.pcTwpDisc : m_rates.pcSchoolDisc;
    return body == 'C' ? m_rates.countyDisc : body == 'T' ? m_rates.twpDisc : m_rates.schoolDisc;
}

double TestDatabase::penaltyOf(const QString& column) const
{
    // Has to choose by the same rules as discountOf, so that both twins of a face follow one body.
    // The choice shows with the defaults: a school real-estate face gets 5 percent, a school per
    // capita face 10.
    const QChar body = bodyOf(column);
    if (column.contains("PerCapita") || column.contains("Occupation"))
        return body == 'C' ? m_rates.pcCountyPen : body == 'T' ? m_rates.pcTwpPen : m_rates.pcSchoolPen;
    return body == 'C' ? m_rates.countyPen : body == 'T' ? m_rates.twpPen : m_rates.schoolPen;
}

// Writes each stated face with its D and P twins. At the default county rates a County face of
// 100.00 gives DCounty 98.00 and PCounty 110.00. Faces that are not stated get no fields at all,
// so in an adjustment the copied amounts remain.
void TestDatabase::putFaces(db::Fields& fields, const Faces& faces, bool perCapita) const
{
    const QStringList& known = perCapita ? db::perCapitaTaxColumns() : db::realEstateTaxColumns();
    for (const auto& [column, face] : faces) {
        // A misspelled column, or one of the other kind of bill, stops the test here with its name
        // instead of failing later inside an SQL statement.
        if (!known.contains(column))
            throw std::runtime_error(("not a tax column: " + column).toStdString());
        put(fields, column, money(face));
        put(fields, "D" + column, money(discounted(face, discountOf(column))));
        put(fields, "P" + column, money(withPenalty(face, penaltyOf(column))));
    }
}

void TestDatabase::addBill(const Bill& b)
{
    db::Fields f{{"District", b.district}, {"Ward", b.ward}, {"Control", b.control}, {"BillNo", b.billNo},
                 {"SCBillNo", b.scBillNo}, {"Map", b.map}, {"Name", b.name}, {"CoOwner", ""}, {"Addr1", b.addr1},
                 {"Addr2", ""}, {"Addr3", ""}, {"City", b.city}, {"State", b.state}, {"ZipCode", b.zipCode},
                 {"ZipCode2", ""}, {"AssLand", b.assLand}, {"AssImpr", b.assImpr},
                 {"CPayFlag", b.cPayFlag}, {"TPayFlag", b.tPayFlag}, {"SPayFlag", b.sPayFlag},
                 {"AdjFlag", b.adjFlag}, {"CAddrFlag", b.cAddrFlag},
                 {"CTIntDate", date(b.ctIntDate)}, {"SCIntDate", date(b.scIntDate)},
                 {"CTTaxYear", b.ctIntDate.isValid() ? kTaxYear : "    "},
                 {"SCTaxYear", b.scIntDate.isValid() ? kTaxYear : "    "}};
    putFaces(f, b.faces, false);
    putAll(f, b.columns);
    db::insert("TCMaster", f);
}

void TestDatabase::addPCBill(const PCBill& b)
{
    db::Fields f{{"District", b.district}, {"Ward", b.ward}, {"Control", b.control}, {"BillNo", b.billNo},
                 {"SCBillNo", b.scBillNo}, {"Name", b.name}, {"FName", b.fName}, {"LName", b.lName},
                 {"Addr1", ""}, {"Addr2", b.addr2}, {"City", b.city}, {"State", b.state}, {"ZipCode", b.zipCode},
                 {"CPayFlag", b.cPayFlag}, {"TPayFlag", b.tPayFlag}, {"SPayFlag", b.sPayFlag},
                 {"AdjFlag", b.adjFlag}, {"CAddrFlag", b.cAddrFlag},
                 {"CTTaxYear", kTaxYear}, {"CTIntDate", date(b.ctIntDate)},
                 {"SCTaxYear", kTaxYear}, {"SCIntDate", date(b.scIntDate)}};
    putFaces(f, b.faces, true);
    putAll(f, b.columns);
    db::insert("PCMaster", f);
}

// Writes the next version of a bill: copies the current version, replaces its key, number, date
// and reason, works out the change flags, then sets the stated faces and columns. Later puts
// replace earlier ones, so the copy has to come first.
int TestDatabase::addVersion(bool perCapita, const Adjustment& a)
{
    const QString masterTable = perCapita ? "PCMaster" : "TCMaster";
    const QString adjustTable = perCapita ? "PCAdjust" : "TCAdjust";
    const db::Row master = findMaster(masterTable, a.billNo, a.scBillNo);
    const auto rows = db::select(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY AdjNo").arg(adjustTable, detailCondition()),
                                 detailKey(master));
    // The newest adjustment counts as current only while the master is flagged. Behind a clear
    // flag the copy starts from the master again, and a flag without rows also falls back to the
    // master.
    const db::Row& current = master.text("AdjFlag") == "A" && !rows.empty() ? rows.back() : master;
    // Numbering looks at the stored rows whatever the flag says, so numbers do not collide. After
    // a stated number 5 the next one is 6.
    const int adjNo = a.adjNo > 0 ? a.adjNo : rows.empty() ? 1 : int(rows.back().integer("AdjNo")) + 1;

    // Everything of the current version the adjustment table holds, then the changes.
    const db::TableDef* def = db::findTable(adjustTable);
    db::Fields f;
    // Walking the adjustment table's definition drops master columns that this table lacks, and
    // has() leaves out those the source row lacks.
    for (const db::ColumnDef& c : def->columns)
        if (current.has(c.name))
            put(f, c.name, current.value(c.name));
    put(f, "Control", master.text("Control"));
    put(f, "BillNo", master.text("BillNo"));
    put(f, "SCBillNo", master.text("SCBillNo"));
    put(f, "AdjNo", adjNo);
    put(f, "AdjDate", date(a.adjDate.isValid() ? a.adjDate : Clock::today()));
    put(f, "Reason", a.reason);
    put(f, "AdjFlag", a.adjFlag);
    // A body's change flag tells whether any of its face amounts changed.
    for (const QChar body : {QChar('C'), QChar('T'), QChar('S')}) {
        bool changed = false;
        for (const auto& [column, face] : a.faces)
            if (bodyOf(column) == body && current.money(column) != face)
                changed = true;
        put(f, QString(body) + "Flag", changed ? "A" : " ");
    }
    putFaces(f, a.faces, perCapita);
    putAll(f, a.columns);

    // Runs before the insert, so a failure in between leaves a flagged master without its row, the
    // state that the choice of the current version above allows for.
    if (a.flagMaster)
        db::exec(QStringLiteral("UPDATE %1 SET AdjFlag = 'A' WHERE %2").arg(masterTable, detailCondition()), detailKey(master));
    db::insert(adjustTable, f);
    return adjNo;
}

int TestDatabase::addAdjustment(const Adjustment& a) { return addVersion(false, a); }
int TestDatabase::addPCAdjustment(const Adjustment& a) { return addVersion(true, a); }

// Unlike addVersion, this copies nothing from an earlier address row: what the test does not state
// comes from the defaults of Address.
int TestDatabase::addAddressRow(bool perCapita, const Address& a)
{
    const QString masterTable = perCapita ? "PCMaster" : "TCMaster";
    const QString addressTable = perCapita ? "PCAddress" : "TCAddress";
    const db::Row master = findMaster(masterTable, a.billNo, a.scBillNo);
    // max() over no rows is NULL, which toInt() turns into 0, so the first address gets number 1.
    const int last = db::scalar(QStringLiteral("SELECT max(AddrID) FROM %1 WHERE %2").arg(addressTable, detailCondition()),
                                detailKey(master)).toInt();
    const int addrId = a.addrId > 0 ? a.addrId : last + 1;
    db::Fields f{{"Control", master.text("Control")}, {"BillNo", master.text("BillNo")},
                 {"SCBillNo", master.text("SCBillNo")}, {"AddrID", addrId}, {"Name", a.name}, {"Addr1", a.addr1},
                 {"Addr2", a.addr2}, {"City", a.city}, {"State", a.state}, {"ZipCode", a.zipCode},
                 {"ZipCode2", a.zipCode2}, {"ADate", date(a.aDate.isValid() ? a.aDate : Clock::today())},
                 {"Reason", a.reason}, {"Reportable", a.reportable}, {"USPS", a.usps}};
    // These three columns are written for real-estate bills only. The map number goes in without
    // the padding the master row may carry.
    if (!perCapita) {
        put(f, "Map", master.text("Map").trimmed());
        put(f, "CoOwner", master.text("CoOwner"));
        put(f, "Addr3", "");
    }
    putAll(f, a.columns);
    if (a.flagMaster)
        db::exec(QStringLiteral("UPDATE %1 SET CAddrFlag = 'A' WHERE %2").arg(masterTable, detailCondition()), detailKey(master));
    db::insert(addressTable, f);
    return addrId;
}

int TestDatabase::addAddress(const Address& a) { return addAddressRow(false, a); }
int TestDatabase::addPCAddress(const Address& a) { return addAddressRow(true, a); }

// Splits one time frame of a bill version into three installments, writes the totals into that
// version and one split row per installment. Call it after the adjustments: a later addVersion
// copies the payment columns but adds no rows to TCInstallments.
db::amounts::InstallmentPlan TestDatabase::addInstallments(const Installments& in)
{
    const bool early = in.earlyLate != "L";
    const db::Row master = findMaster("TCMaster", in.billNo, in.scBillNo);
    const auto versions = db::select(QStringLiteral("SELECT * FROM TCAdjust WHERE %1 ORDER BY AdjNo").arg(detailCondition()),
                                     detailKey(master));
    int adjNo = in.adjNo;
    // A negative number means the current version, found by the same rule as in addVersion; 0
    // stands for the master row.
    if (adjNo < 0)
        adjNo = master.text("AdjFlag") == "A" && !versions.empty() ? int(versions.back().integer("AdjNo")) : 0;
    const db::Row* version = &master;
    for (const db::Row& v : versions)
        if (v.integer("AdjNo") == adjNo)
            version = &v;
    // The loop leaves version on the master when no row has the wanted number, which is right only
    // for 0.
    if (adjNo > 0 && version == &master)
        throw std::runtime_error("no such bill version");

    // The tax columns of the bodies that bill in this time frame.
    const QString frame = early ? "E" : "L";
    std::vector<QString> columns;
    for (const QString& c : db::realEstateTaxColumns()) {
        const QChar body = bodyOf(c);
        const QString& bodyFrame = body == 'S' ? m_rates.billSchool : body == 'C' ? m_rates.billCounty : m_rates.billTwp;
        // Any frame other than "L" counts as early. With the default millfile, "E" takes the
        // county and municipal columns and "L" takes School and Sch1Face.
        if ((bodyFrame == "L") == !early)
            columns.push_back(c);
    }
    std::vector<Money> faces, penalties;
    for (const QString& c : columns) {
        faces.push_back(version->money(c));
        penalties.push_back(version->money("P" + c));
    }
    // One percentage serves the whole frame: the municipal one for early billing (10 by default),
    // the school's for late billing (5 by default).
    const double penaltyPct = early ? m_rates.twpPen : m_rates.schoolPen;
    const db::amounts::InstallmentPlan plan = db::amounts::planInstallments(faces, penalties, penaltyPct);

    const QString prefix = early ? "" : "Late";
    QStringList sets;
    db::Params params;
    for (int i = 0; i < 3; ++i) {
        // The parameters must follow the text: Payment1, PenPayment1 and so on for six values,
        // then the three of the key, then AdjNo for TCAdjust only.
        sets << QStringLiteral("%1Payment%2 = ?").arg(prefix).arg(i + 1) << QStringLiteral("%1PenPayment%2 = ?").arg(prefix).arg(i + 1);
        params.push_back(money(plan.payment[i]));
        params.push_back(money(plan.penPayment[i]));
    }
    for (const QVariant& k : detailKey(master))
        params.push_back(k);
    if (adjNo == 0) {
        db::exec(QStringLiteral("UPDATE TCMaster SET %1 WHERE %2").arg(sets.join(", "), detailCondition()), params);
    } else {
        params.push_back(adjNo);
        db::exec(QStringLiteral("UPDATE TCAdjust SET %1 WHERE %2 AND AdjNo = ?").arg(sets.join(", "), detailCondition()), params);
    }

    for (int i = 0; i < 3; ++i) {
        db::Fields f{{"District", master.text("District")}, {"Ward", master.text("Ward")},
                     {"Control", master.text("Control")}, {"Map", master.text("Map")},
                     {"BillNo", early ? master.text("BillNo") : kNoBill},
                     {"SCBillNo", early ? kNoBill : master.text("SCBillNo")},
                     {"AdjNo", adjNo}, {"InstallmentNumber", i + 1}, {"EarlyLate", frame},
                     {"Payment", money(plan.payment[i])}, {"PenPayment", money(plan.penPayment[i])}};
        // The plan is indexed by column first and installment second, with columns in the order
        // collected above. The other frame's columns are not written.
        for (size_t c = 0; c < columns.size(); ++c) {
            f.emplace_back(columns[c], money(plan.face[c][i]));
            f.emplace_back("P" + columns[c], money(plan.penalty[c][i]));
        }
        db::insert("TCInstallments", f);
    }
    return plan;
}

} // namespace test
