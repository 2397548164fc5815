/*
 * Carries millage rates, bill lines and billing dates between rows of the Millfile table and the
 * windows' sheets, which hold one text per box name. A load function finds the row and its key, a
 * sheet function turns the row into texts, a check function zeroes blank numbers and refuses bad
 * input, and a save function writes the sheet back under the same key. Lists of fields tie box,
 * column and kind together and drive reading, checking and writing alike. The check has to come
 * before the save, because the conversion for storing turns unreadable text into zero or Null
 * without complaint.
 */
#include "settings/MillageSheets.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/Procedures.h"
#include "taxbill/AdjustTaxes.h"

#include <QStringList>
#include <vector>

namespace millage {

namespace {

const QString kDatesTitle = QStringLiteral("Enter Millage Dates");
const QString kRatesTitle = QStringLiteral("Enter Millage Rates");
const QString kFrameTitle = QStringLiteral("Enter Billing Time Frame");

// Goes up only after a commit, so two readings of savesSoFar() differ only if a row was saved
// between them.
int g_saves = 0;

// How a box's value is shown and stored.
enum class Kind {
    Rate,      // a millage, percentage or ratio: a number within the rate bound
    Whole,     // an exclusion assessment: whole dollars
    Amount,    // a tax amount in a currency column
    Setting,   // tolerance and fee: shown "###.00", stored as currency
    Text,      // names, bill lines, phone numbers: as typed
    Date,      // shown MM/dd/yyyy; a blank box (of a wholly blank group) is Null
    Escrow,    // a check box stored 1 or 0
    YesNo,     // a check box stored 'Y' or 'N'
};

// One box tied to one column. shown() converts from the column and stored() back to it, so a new
// kind needs a case in both.
struct Field {
    QString box;
    QString column;
    Kind kind;
};

// Check boxes travel as the texts "1" and "0". Only the number 1 in an Escrow column, or a Y of
// either case in a YesNo column, counts as ticked; whatever else the column holds shows as not
// ticked.
QString shown(const db::Row& row, const Field& f)
{
    switch (f.kind) {
    case Kind::Rate:
    case Kind::Whole:
    case Kind::Amount:
        return NumberText(row.value(f.column));
    case Kind::Setting:
        return FormatNumber(row.money(f.column), QString::fromLatin1(mask::SettingAmount));
    case Kind::Text:
        return row.text(f.column).trimmed();
    case Kind::Date:
        return FormatDate(row.date(f.column));
    case Kind::Escrow:
        return row.integer(f.column) == 1 ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::YesNo:
        return row.text(f.column).trimmed().toUpper() == QStringLiteral("Y") ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

// The reverse of shown(). An unreadable number becomes 0 and an unreadable date an empty one,
// which suits blank boxes but would hide a typing error; the check functions catch those
// beforehand. Texts go in just as the sheet holds them.
QVariant stored(const Sheet& sheet, const Field& f)
{
    const QString text = sheet.value(f.box);
    switch (f.kind) {
    case Kind::Rate:
        return ParseNumber(text).value_or(0.0);
    case Kind::Whole:
        return taxbill::wholeValue(text);
    case Kind::Amount:
    case Kind::Setting:
        return ParseAmount(text).value_or(Money()).toVariant();
    case Kind::Text:
        return text;
    case Kind::Date:
        return db::dateParam(ParseDate(text).value_or(QDate()));
    case Kind::Escrow:
        return text == QStringLiteral("1") ? 1 : 0;
    case Kind::YesNo:
        return text == QStringLiteral("1") ? QStringLiteral("Y") : QStringLiteral("N");
    }
    return {};
}

// Adds to the sheet without clearing it, so municipalSheet() can lay three field lists from two
// rows into one sheet.
void fill(Sheet& sheet, const db::Row& row, const std::vector<Field>& fields)
{
    for (const Field& f : fields)
        sheet.insert(f.box, shown(row, f));
}

// The option pair of a time-frame column: "E", "L", or neither.
QString frameCode(const db::Row& row, const QString& column)
{
    // Trimmed and put in capitals first, so "e " counts as "E". The empty text for other codes is
    // what the checks later refuse as a time frame not selected.
    const QString code = row.text(column).trimmed().toUpper();
    return code == QStringLiteral("E") || code == QStringLiteral("L") ? code : QString();
}

// The seven calendar boxes, and their columns with a prefix ("" or "Late").
const QStringList kCalendarBoxes{"MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate"};

// Box and column have separate prefixes because the school window has one set of date boxes for
// two sets of columns: with "" and "Late", txtMailDate is tied to LateMailDate. The municipal
// window gives the same prefix twice and so has boxes for both calendars.
std::vector<Field> calendar(const QString& boxPrefix, const QString& columnPrefix)
{
    std::vector<Field> f;
    for (const QString& d : kCalendarBoxes)
        f.push_back({"txt" + boxPrefix + d, columnPrefix + d, Kind::Date});
    return f;
}

// Only the column takes the prefix: with "Late" and n = 2, the box txtPayment2Date is tied to the
// column LatePayment2Date.
std::vector<Field> installments(const QString& columnPrefix)
{
    std::vector<Field> f;
    for (int n = 1; n <= 3; ++n)
        f.push_back({QStringLiteral("txtPayment%1Date").arg(n), QStringLiteral("%1Payment%2Date").arg(columnPrefix).arg(n), Kind::Date});
    return f;
}

// The rate boxes of a body in the S columns of a row, named with the body's
// letters in the window ("C" for the county row's, "S" for the school's).
std::vector<Field> bodyRates(bool county)
{
    // The same column means a different body's rate depending on the row: SMR fills txtCMR from
    // the county row and txtSMR from the district row. The caller must therefore pair the flag
    // with the right row.
    const QString x = county ? QStringLiteral("txtC") : QStringLiteral("txtS");
    const QString pc = county ? QStringLiteral("txtPCC") : QStringLiteral("txtPCS");
    std::vector<Field> f{{x + "MR", "SMR", Kind::Rate},       {x + "D", "SD", Kind::Rate},
                         {x + "P", "SP", Kind::Rate},         {x + "1MR", "S1MR", Kind::Rate},
                         {x + "1TaxName", "S1TaxName", Kind::Text}, {x + "PC", "SPC", Kind::Amount},
                         {x + "MO", "SMO", Kind::Amount},     {pc + "D", "PCSD", Kind::Rate},
                         {pc + "P", "PCSP", Kind::Rate}};
    // The library rate belongs to the county list alone; in the district row saveMunicipal() sets
    // the same column to 0.
    if (county)
        f.push_back({"txtLMR", "LMR", Kind::Rate});
    return f;
}

// Built at the first call and shared from then on. Early and late columns are both in the list, so
// one municipal save writes both sets: 7 rates and amounts, 18 bill lines, phones and escrow
// marks, 14 dates, and tolerance and fee, 41 columns in all.
const std::vector<Field>& municipalFields()
{
    static const std::vector<Field> fields = [] {
        std::vector<Field> f{{"txtTMR", "TMR", Kind::Rate}, {"txtTD", "TD", Kind::Rate}, {"txtTP", "TP", Kind::Rate},
                             {"txtTMO", "TMO", Kind::Amount}, {"txtTPC", "TPC", Kind::Amount},
                             {"txtPCTD", "PCTD", Kind::Rate}, {"txtPCTP", "PCTP", Kind::Rate}};
        for (const QString& pre : {QString(), QStringLiteral("Late")}) {
            for (int i = 1; i <= 7; ++i)
                f.push_back({QStringLiteral("txt%1Line%2").arg(pre).arg(i), QStringLiteral("%1Line%2").arg(pre).arg(i), Kind::Text});
            f.push_back({"txt" + pre + "TCPhone", pre + "TCPhone", Kind::Text});
            f.push_back({"chk" + pre + "PrintEscrow", pre + "PrintEscrow", Kind::Escrow});
        }
        for (const QString& pre : {QString(), QStringLiteral("Late")})
            for (const Field& d : calendar(pre, pre))
                f.push_back(d);
        f.push_back({"txtTolerance", "Tolerance", Kind::Setting});
        f.push_back({"txtCertFee", "CertFee", Kind::Setting});
        return f;
    }();
    return fields;
}

// The school window's columns of the frame chosen ("E" early, else late).
std::vector<Field> schoolFields(bool early)
{
    // The time frame changes only the columns of the calendar, the installments and the first
    // payment's penalty mark. Rates, ratios and exclusions are one set for both frames, and the
    // box names stay the same in either.
    const QString pre = early ? QString() : QStringLiteral("Late");
    std::vector<Field> f = bodyRates(false);
    for (const std::vector<Field>& dates : {calendar(QString(), pre), installments(pre)})
        f.insert(f.end(), dates.begin(), dates.end());
    f.push_back({"chkFormula", "SchoolFormula", Kind::YesNo});
    f.push_back({"txtStebRatio", "SchoolStebRatio", Kind::Rate});
    f.push_back({"txtMarketRatio", "SchoolMarketRatio", Kind::Rate});
    f.push_back({"txtHSExclusion", "HSExclusion", Kind::Whole});
    f.push_back({"txtFSExclusion", "FSExclusion", Kind::Whole});
    f.push_back({"chkPayment1Penalty", pre + "Payment1Penalty", Kind::YesNo});
    return f;
}

// The checks, in each window's order.
constexpr Check kCountyNumbers[] = {
    {"txtCMR", "County Real Estate Millage Rate must be numeric."},
    {"txtLMR", "County Library Millage Rate must be numeric."},
    {"txtC1MR", "County Special Millage Rate must be numeric."},
    {"txtCD", "County Real Estate Discount Rate must be numeric."},
    {"txtCP", "County Real Estate Penalty Rate must be numeric."},
    {"txtCMO", "County Occupation Rate must be numeric."},
    {"txtCPC", "County Per Capita Rate must be numeric"},
    {"txtPCCD", "County Per Capita Discount Rate must be numeric"},
    {"txtPCCP", "County Per Capita Penalty Rate must be numeric"},
};

// The box names must be those calendar() builds. The order of the entries decides which bad date
// is reported first when several are wrong.
constexpr Check kEarlyDates[] = {
    {"txtMailDate", "Early Billing Mail Date Must Be A Valid Date"},
    {"txtDiscDate", "Early Billing Discount Date Must Be A Valid Date"},
    {"txtFaceDate1", "Early Billing First Face Date Must Be A Valid Date"},
    {"txtFaceDate2", "Early Billing Last Face Date Must Be A Valid Date"},
    {"txtPenDate", "Early Billing Penalty Date Must Be A Valid Date"},
    {"txtLastDate", "Early Billing Last Tax Date Must Be A Valid Date"},
    {"txtTaxDate", "Early Billing Tax Claim Date Must Be A Valid Date"},
};
constexpr Check kLateDates[] = {
    {"txtLateMailDate", "Late Billing Mail Date Must Be A Valid Date"},
    {"txtLateDiscDate", "Late Billing Discount Date Must Be A Valid Date"},
    {"txtLateFaceDate1", "Late Billing First Face Date Must Be A Valid Date"},
    {"txtLateFaceDate2", "Late Billing Last Face Date Must Be A Valid Date"},
    {"txtLatePenDate", "Late Billing Penalty Date Must Be A Valid Date"},
    {"txtLateLastDate", "Late Billing Last Tax Date Must Be A Valid Date"},
    {"txtLateTaxDate", "Late Billing Tax Claim Date Must Be A Valid Date"},
};
// Lists only the boxes that a municipal save writes. The county and school rates on the same sheet
// are not tested here, since they are not stored from this window.
constexpr Check kMunicipalNumbers[] = {
    {"txtTMR", "Twp/Boro/City Real Estate Millage Rate must be numeric."},
    {"txtTD", "Twp/Boro/City Real Estate Discount Rate must be numeric."},
    {"txtTP", "Twp/Boro/City Real Estate Penalty Rate must be numeric."},
    {"txtTMO", "Twp/Boro/City Occupation Rate must be numeric."},
    {"txtTPC", "Twp/Boro/City Per Capita Rate must be numeric"},
    {"txtPCTD", "Twp/Boro/City Per Capita Discount Rate must be numeric"},
    {"txtPCTP", "Twp/Boro/City Per Capita Penalty Rate must be numeric"},
    {"txtTolerance", "Overage/Underage Tolerance must be numeric"},
    {"txtCertFee", "Certification Fee must be numeric"},
};

constexpr Check kSchoolDates[] = {
    {"txtMailDate", "Mail Date Must Be A Valid Date"},
    {"txtDiscDate", "Discount Date Must Be A Valid Date"},
    {"txtFaceDate1", "First Face Date Must Be A Valid Date"},
    {"txtFaceDate2", "Last Face Date Must Be A Valid Date"},
    {"txtPenDate", "Penalty Date Must Be A Valid Date"},
    {"txtLastDate", "Last Tax Date Must Be A Valid Date"},
    {"txtTaxDate", "Tax Claim Date Must Be A Valid Date"},
};
// A group apart from the seven calendar dates, so that the three installments can stay blank
// together while the calendar is filled in.
constexpr Check kInstallmentDates[] = {
    {"txtPayment1Date", "Payment 1 Date Must Be A Valid Date"},
    {"txtPayment2Date", "Payment 2 Date Must Be A Valid Date"},
    {"txtPayment3Date", "Payment # Date Must Be A Valid Date"},
};
// The blanks are zeroed in this order, which is not the order they are tested in.
constexpr Check kSchoolBlanks[] = {{"txtSMR", ""}, {"txtS1MR", ""}, {"txtSD", ""}, {"txtSP", ""}, {"txtStebRatio", ""},
                                   {"txtMarketRatio", ""}, {"txtSMO", ""}, {"txtSPC", ""}, {"txtPCSD", ""}, {"txtPCSP", ""},
                                   {"txtHSExclusion", ""}, {"txtFSExclusion", ""}};
// Holds the same twelve boxes as kSchoolBlanks. A box added here but not there would reach the
// number test still blank.
constexpr Check kSchoolNumbers[] = {
    {"txtSMR", "School Real Estate Millage Rate must be numeric."},
    {"txtS1MR", "School Special Millage Rate must be numeric."},
    {"txtSD", "School Real Estate Discount Rate must be numeric."},
    {"txtSP", "School Real Estate Penalty Rate must be numeric."},
    {"txtSMO", "School Occupation Rate must be numeric."},
    {"txtSPC", "School Per Capita Rate must be numeric"},
    {"txtPCSD", "School Per Capita Discount Rate must be numeric"},
    {"txtPCSP", "School Per Capita Penalty Rate must be numeric"},
    {"txtStebRatio", "Steb Ratio must be numeric"},
    {"txtMarketRatio", "Market Ratio must be numeric"},
    {"txtHSExclusion", "Homestead Exclusion must be numeric"},
    {"txtFSExclusion", "Farmstead Exclusion must be numeric"},
};

// Writes the listed fields and the fixed columns to the row the key names, in one statement, and
// reports how many rows matched. It does not check the values itself.
SaveResult update(const RowKey& key, const std::vector<Field>& fields, const Sheet& sheet, const db::Fields& fixed = {})
{
    // The question marks are bound by position, so each column name and its value must be added in
    // the same step. Column names become part of the statement's text and must come from the lists
    // in the code, never from what was typed.
    QStringList sets;
    db::Params params;
    for (const Field& f : fields) {
        sets << f.column + QStringLiteral(" = ?");
        params.push_back(stored(sheet, f));
    }
    for (const auto& [column, value] : fixed) {
        sets << column + QStringLiteral(" = ?");
        params.push_back(value);
    }
    // The key fills the last three question marks, in the order of the WHERE clause. A Null tax
    // year matches no row, because in SQL an equals test against Null is never true.
    params.insert(params.end(), {key.district, key.ward, key.taxYear});
    // The number of rows is known only once the update has run, so it runs inside a transaction
    // that can still be dropped when the count is wrong.
    db::Transaction tx;
    SaveResult result;
    result.rowsMatched = db::exec(QStringLiteral("UPDATE Millfile SET %1 WHERE District = ? AND Ward = ? AND TaxYear = ?")
                                      .arg(sets.join(QStringLiteral(", "))),
                                  params);
    if (!result.saved())
        return result;   // rolled back: nothing changed
    tx.commit();
    ++g_saves;
    return result;
}

std::optional<db::Row> districtRowOf(const QString& district, const QString& ward)
{
    return db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {district, ward});
}

std::optional<db::Row> countyRow()
{
    return db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'"));
}

// tbl_District, its tbl_Twpboro row and the district row.
Loaded loadDistrict(db::Row& twpboroRow)
{
    // The three rows are looked up in turn, each needing the one before or its district and ward.
    // The first that is absent ends the search with its name in missing; twpboroRow is filled only
    // when all three were found.
    Loaded l;
    const auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district) {
        l.missing = QStringLiteral("tbl_District row");
        return l;
    }
    const QString d = district->text("District"), w = district->text("Ward");
    const QString where = QStringLiteral(" of district %1 ward %2").arg(d, w);
    const auto twpboro = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {d, w});
    if (!twpboro) {
        l.missing = QStringLiteral("tbl_Twpboro row") + where;
        return l;
    }
    const auto row = districtRowOf(d, w);
    if (!row) {
        l.missing = QStringLiteral("Millfile row") + where;
        return l;
    }
    // The lookup goes by district and ward alone, but the tax year read here joins the key. If the
    // row's year is changed before the save, the update matches nothing and does not write over
    // the newer row.
    l.key = {d, w, row->value("TaxYear")};
    l.row = *row;
    twpboroRow = *twpboro;
    return l;
}

} // namespace

// A group is either wholly blank, which passes, or must be wholly valid. With only the mail date
// filled in on the early calendar, the check refuses at txtDiscDate, the first box that holds no
// date.
std::optional<Refusal> checkDateGroup(const Sheet& sheet, std::span<const Check> group, const QString& title)
{
    bool anyFilled = false;
    for (const Check& c : group)
        anyFilled = anyFilled || !sheet.value(QLatin1String(c.box)).trimmed().isEmpty();
    if (!anyFilled)
        return std::nullopt;
    for (const Check& c : group)
        if (!ParseDate(sheet.value(QLatin1String(c.box))))
            return Refusal{QLatin1String(c.box), QLatin1String(c.text), title};
    return std::nullopt;
}

// Changes the sheet itself, so the zeros are what gets saved. They also stay in the sheet when a
// later check refuses it.
void blanksToZero(Sheet& sheet, std::span<const Check> boxes)
{
    for (const Check& c : boxes)
        if (sheet.value(QLatin1String(c.box)).trimmed().isEmpty())
            sheet.insert(QLatin1String(c.box), QStringLiteral("0"));
}

// Stops at the first box that fails, so the user gets one message at a time, in the order of the
// list. The further tests depend on the kind of box, found through the field lists.
std::optional<Refusal> checkNumbers(const Sheet& sheet, std::span<const Check> boxes, const QString& title)
{
    // The plain number test must stay first, because the sign test at the end uses the parsed
    // number without asking whether there is one. That last test builds its message from the box's
    // own: "Twp/Boro/City Occupation Rate must be numeric." becomes "Twp/Boro/City Occupation Rate
    // cannot be less than zero".
    for (const Check& c : boxes) {
        const QString box = QLatin1String(c.box);
        if (!ParseNumber(sheet.value(box)))
            return Refusal{box, QLatin1String(c.text), title};
        // An amount is kept in whole cents; one that cannot be held is never saved as 0.
        if (holdsMoney(box) && !ParseAmount(sheet.value(box)))
            return Refusal{box, AmountTooLargeText(), title};
        // A rate the program could not work with, typed or as stored, is never saved.
        if (holdsRate(box) && !ParseRate(sheet.value(box)))
            return Refusal{box, RateOutOfRangeText(), title};
        // Exclusions are stored as whole dollars, so cents are refused rather than lost in the
        // conversion. The size is tested only after that.
        if (holdsWholeDollars(box) && taxbill::holdsCents(sheet.value(box)))
            return Refusal{box, taxbill::kWholeDollarsText, title};
        if (holdsWholeDollars(box) && !taxbill::assessmentStorable(sheet.value(box)))
            return Refusal{box, taxbill::kAssessmentTooLargeText, title};
        // No tax amount, exclusion, tolerance or fee is negative: one stored so is refused, not saved again.
        if ((holdsMoney(box) || holdsWholeDollars(box)) && *ParseNumber(sheet.value(box)) < 0)
            return Refusal{box, QString::fromLatin1(c.text).section(QStringLiteral(" must be numeric"), 0, 0) + QStringLiteral(" cannot be less than zero"),
                           title};
    }
    return std::nullopt;
}

namespace {

// Searches the municipal, county and school lists for the box. The early school list is enough,
// because the late one has the same boxes and kinds and differs only in columns.
std::optional<Kind> kindOf(const QString& box)
{
    for (const std::vector<Field>& fields : {municipalFields(), bodyRates(true), schoolFields(true)})
        for (const Field& f : fields)
            if (f.box == box)
                return f.kind;
    return std::nullopt;
}

} // namespace

bool holdsMoney(const QString& box)
{
    // An optional without a value equals no kind, so a box found in none of the lists gives false
    // here and in the two functions below.
    const std::optional<Kind> k = kindOf(box);
    return k == Kind::Amount || k == Kind::Setting;
}

// Goes by the kind and not by the wording of the messages: txtCMO is called a rate there but is an
// Amount, so it counts as money and not as a rate.
bool holdsRate(const QString& box) { return kindOf(box) == Kind::Rate; }
bool holdsWholeDollars(const QString& box) { return kindOf(box) == Kind::Whole; }


// The county's rates have a row of their own in Millfile, under district 00 and ward 0. Its tax
// year is taken as read and completes the key for saveCounty().
Loaded loadCounty()
{
    Loaded l;
    const auto row = countyRow();
    if (!row) {
        l.missing = QStringLiteral("county row of Millfile (district 00 ward 0)");
        return l;
    }
    l.key = {QStringLiteral("00"), QStringLiteral("0"), row->value("TaxYear")};
    l.row = *row;
    return l;
}

// Needs the district row and the county row. When only the county row is absent, the key and the
// district row are already set, so a caller has to go by missing and not by whether the row is
// filled.
Loaded loadMunicipal()
{
    db::Row twpboro;
    Loaded l = loadDistrict(twpboro);
    if (!l.missing.isEmpty())
        return l;
    l.caption = twpboro.text("Twpboro");
    const auto county = countyRow();
    if (!county) {
        l.missing = QStringLiteral("county row of Millfile (district 00 ward 0)");
        return l;
    }
    l.county = *county;
    return l;
}

Loaded loadSchool()
{
    db::Row twpboro;
    Loaded l = loadDistrict(twpboro);
    l.caption = twpboro.text("SchoolName");
    return l;
}

// Gives an empty text when tbl_County has no row.
QString countyName()
{
    const auto row = db::selectOne(QStringLiteral("SELECT County FROM tbl_County"));
    return row ? row->text("County") : QString();
}

Sheet countySheet(const db::Row& county)
{
    Sheet s;
    fill(s, county, bodyRates(true));
    return s;
}

// Joins the municipality's own fields, the school rates from the same row and the county rates
// from the county row. The school and county rates are there to be seen: saveMunicipal() writes
// none of them back.
Sheet municipalSheet(const db::Row& district, const db::Row& county)
{
    Sheet s;
    fill(s, district, municipalFields());
    fill(s, district, bodyRates(false));
    fill(s, county, bodyRates(true));
    // The time frames are kept under their column names, since each stands for a pair of options
    // and not for one box. The checks and saves read them by the same names.
    for (const char* column : {"BillTwp", "BillCounty", "BillSchool"})
        s.insert(QLatin1String(column), frameCode(district, QLatin1String(column)));
    return s;
}

Sheet schoolSheet(const db::Row& district)
{
    Sheet s;
    const QString frame = frameCode(district, QStringLiteral("BillSchool"));
    // Any code but 'E' shows the late calendar.
    fill(s, district, schoolFields(frame == QStringLiteral("E")));
    // A district without a valid code sees the late calendar but keeps an empty time frame here,
    // so checkSchool() still asks for a choice before anything is saved.
    s.insert(QStringLiteral("BillSchool"), frame);
    return s;
}

// Zeroing comes before the test, so a box left blank passes as 0 and is not refused as not
// numeric.
std::optional<Refusal> checkCounty(Sheet& sheet)
{
    blanksToZero(sheet, kCountyNumbers);
    return checkNumbers(sheet, kCountyNumbers, kRatesTitle);
}

std::optional<Refusal> checkMunicipal(Sheet& sheet)
{
    // The refusal names no box, because the time frame is a pair of options. Frames are tested
    // first, then dates, then numbers, and the blanks are zeroed only once frames and dates have
    // passed.
    if (sheet.value(QStringLiteral("BillTwp")).isEmpty())
        return Refusal{{}, QStringLiteral("Twp/Boro/City Billing Time Frame must be selected."), kFrameTitle};
    if (sheet.value(QStringLiteral("BillCounty")).isEmpty())
        return Refusal{{}, QStringLiteral("County Billing Time Frame must be selected."), kFrameTitle};
    if (auto r = checkDateGroup(sheet, kEarlyDates, kDatesTitle))
        return r;
    if (auto r = checkDateGroup(sheet, kLateDates, kDatesTitle))
        return r;
    blanksToZero(sheet, kMunicipalNumbers);
    return checkNumbers(sheet, kMunicipalNumbers, kRatesTitle);
}

std::optional<Refusal> checkSchool(Sheet& sheet)
{
    // The frame must be known before a save, since it decides which calendar columns the dates go
    // into. The calendar and the installments are then tested as two separate groups, each free to
    // be wholly blank.
    if (sheet.value(QStringLiteral("BillSchool")).isEmpty())
        return Refusal{{}, QStringLiteral("School Billing Time Frame must be selected."), kFrameTitle};
    if (auto r = checkDateGroup(sheet, kSchoolDates, kDatesTitle))
        return r;
    if (auto r = checkDateGroup(sheet, kInstallmentDates, kDatesTitle))
        return r;
    blanksToZero(sheet, kSchoolBlanks);
    return checkNumbers(sheet, kSchoolNumbers, kRatesTitle);
}

SaveResult saveCounty(const RowKey& key, const Sheet& sheet) { return update(key, bodyRates(true), sheet); }

// Writes 48 columns: the 41 of municipalFields() and the seven fixed ones below. The two time
// frames are among the fixed ones because they have no entry in the field list. BillSchool is left
// to saveSchool().
SaveResult saveMunicipal(const RowKey& key, const Sheet& sheet)
{
    // The district row has no library tax, and the four print lines mean nothing; every save clears them.
    const db::Fields fixed{{QStringLiteral("LMR"), 0},
                           {QStringLiteral("PLine1"), QString()},
                           {QStringLiteral("PLine2"), QString()},
                           {QStringLiteral("LatePLine1"), QString()},
                           {QStringLiteral("LatePLine2"), QString()},
                           {QStringLiteral("BillCounty"), sheet.value(QStringLiteral("BillCounty"))},
                           {QStringLiteral("BillTwp"), sheet.value(QStringLiteral("BillTwp"))}};
    return update(key, municipalFields(), sheet, fixed);
}

// The frame in the sheet at the time of saving picks the columns. With "E" the box txtMailDate
// goes into MailDate and LateMailDate keeps its value; with "L" it is the other way round. The
// frame itself is stored in the same update, so code and dates cannot part.
SaveResult saveSchool(const RowKey& key, const Sheet& sheet)
{
    const QString frame = sheet.value(QStringLiteral("BillSchool"));
    return update(key, schoolFields(frame == QStringLiteral("E")), sheet, {{QStringLiteral("BillSchool"), frame}});
}

// Meant for a result that was not saved. No match means that the row was removed, or that its
// district, ward or tax year changed after it was read. A higher count, such as 2, means that the
// key fits several rows, and the update was then dropped for all of them.
QString notSavedText(const RowKey& key, const SaveResult& result)
{
    const QString row = QStringLiteral("the Millfile row of district %1 ward %2 for tax year %3")
                            .arg(key.district, key.ward, key.taxYear.isNull() ? QStringLiteral("(none)") : key.taxYear.toString());
    if (result.rowsMatched == 0)
        return QStringLiteral("Nothing was saved: %1 is no longer in the tax database as it was read. "
                              "Press Reset to read the rates again.")
            .arg(row);
    return QStringLiteral("Nothing was saved: the tax database holds %1 copies of %2.").arg(result.rowsMatched).arg(row);
}

int savesSoFar() { return g_saves; }

} // namespace millage
