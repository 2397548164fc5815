/*
 * Turns a tax kind, a receiving body and a distribution number into file names and keys, gathers
 * the database rows a distribution rests on, and keeps the register of distributions in
 * tbl_DisbDates. A typed number goes through readNumber() first; one that passes can be used in
 * distributionKey() and the register functions. loadInstallation() supplies the Millfile rows from
 * which bodiesOffered() tells the bodies with something to collect, and the school id by which
 * recipientFor() picks an address. The register identifies a distribution by body, kind and number
 * together, so the same number can stand once for each pairing of body and kind.
 */
#include "distribution/Distribution.h"

#include "core/Parse.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "taxbill/FileNameParts.h"

namespace distribution {

// The code is stored in DisbType as well as starting each file name, so changing it would cut the
// register functions off from rows already written.
QString kindCode(TaxKind kind) { return kind == TaxKind::RealEstate ? QStringLiteral("RE") : QStringLiteral("PC"); }

QString fileWord(Body body)
{
    return body == Body::County ? QStringLiteral("County") : body == Body::Twp ? QStringLiteral("TwpBoroCity") : QStringLiteral("School");
}

QString bodyName(Body body)
{
    return body == Body::County ? QStringLiteral("County") : body == Body::Twp ? QStringLiteral("Twp/Boro/City") : QStringLiteral("School");
}

QString bodyCapitals(Body body)
{
    return body == Body::County ? QStringLiteral("COUNTY")
         : body == Body::Twp    ? QStringLiteral("TOWNSHIP/BOROUGH/CITY")
                                : QStringLiteral("SCHOOL");
}

QString kindWord(TaxKind kind) { return kind == TaxKind::RealEstate ? QStringLiteral("R/E") : QStringLiteral("P/C"); }

NumberEntry readNumber(const QString& typed)
{
    NumberEntry e;
    if (typed.trimmed().isEmpty())
        return e;
    const auto n = ParseNumericText(typed);
    if (!n) {
        e.status = NumberEntry::Status::NotNumeric;
        return e;
    }
    // Set ahead of the checks, so that each early return below reports a number that was readable
    // but not usable.
    e.status = NumberEntry::Status::OutOfRange;
    // A fraction of nothing but zeros, or none at all, counts as whole: 12.00 is taken as 12,
    // while 12.5 is out of range.
    const bool whole = n->fraction.count(QLatin1Char('0')) == n->fraction.size();
    // Limiting the whole part to two digits before toInt() keeps a long string of digits from
    // overflowing.
    if (n->negative || !whole || n->whole.size() > 2)
        return e;
    const int number = n->whole.isEmpty() ? 0 : n->whole.toInt();
    if (number < kFirstNumber || number > kLastNumber)
        return e;
    e.status = NumberEntry::Status::Valid;
    e.number = number;
    return e;
}

QString twoDigits(int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); }

// The year is cut or padded with blanks to exactly four characters, so the number is found at the
// same place in every key: 2024 and 7 give "202407". The number must already be in range, since
// the assertion is checked in debug builds only.
QString distributionKey(const QString& taxYear, int number)
{
    Q_ASSERT(number >= kFirstNumber && number <= kLastNumber);
    return taxYear.left(4).leftJustified(4, QLatin1Char(' ')) + twoDigits(number);
}

// 5 March 2024 gives "202403059999", which as text is not below any string made of that date and
// four digits. The date must be valid.
QString receiptNumberBound(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("9999"); }

// The year comes from the shared state of the run, not from the Installation, so it must be set
// before any path is built. The folder is only named here, not created.
QString distributionFolder()
{
    return settings::programFolder() + QStringLiteral("/Distributions") + shared().gTaxYear.text();
}

// Real estate, district 05, the county and key 202407 give "RE05County202407.txt".
QString fileName(TaxKind kind, const QString& district, Body body, const QString& key)
{
    return kindCode(kind) + district + fileWord(body) + key + QStringLiteral(".txt");
}

QString Installation::filePath(TaxKind kind, Body body, int number) const
{
    return distributionFolder() + QLatin1Char('/') + fileName(kind, district, body, key(number));
}

// Stops at the first required row that is missing or name part that is unfit, and puts the reason
// in *missing when the caller passed a pointer.
std::optional<Installation> loadInstallation(QString* missing)
{
    const auto fail = [missing](const QString& why) -> std::optional<Installation> {
        if (missing)
            *missing = why;
        return std::nullopt;
    };
    const auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district)
        return fail(QStringLiteral("The installation's row of tbl_District is missing."));
    Installation in;
    in.district = district->text("District");
    in.ward = district->text("Ward");
    const auto county = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'"));
    if (!county)
        return fail(QStringLiteral("The county row of Millfile (district 00, ward 0) is missing."));
    in.countyMill = *county;
    const auto own = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {in.district, in.ward});
    if (!own)
        return fail(QStringLiteral("The Millfile row of district %1, ward %2 is missing.").arg(in.district, in.ward));
    in.districtMill = *own;
    in.taxYear = own->text("TaxYear");
    // The district and the tax years name the distribution files and their
    // folder (the county row's year, which the run keeps as its own).
    for (const auto& [part, stored] : {std::pair{taxbill::NamePart::District, in.district},
                                       std::pair{taxbill::NamePart::TaxYear, in.taxYear},
                                       std::pair{taxbill::NamePart::TaxYear, in.countyMill.text("TaxYear")}})
        if (const QString why = taxbill::unfitForFileNames(part, stored); !why.isEmpty())
            return fail(why);
    // This row is optional: without it, or with a null SchoolID, schoolId stays empty and
    // recipientFor() uses the county tax office for the school too.
    const auto twpboro =
        db::selectOne(QStringLiteral("SELECT SchoolID FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {in.district, in.ward});
    if (twpboro && !twpboro->isNull("SchoolID"))
        in.schoolId = twpboro->text("SchoolID").trimmed();
    return in;
}

// The results stand in the order county, township, school. One nonzero rate is enough to offer a
// body.
std::array<bool, kBodyCount> bodiesOffered(TaxKind kind, const Installation& in)
{
    const db::Row& c = in.countyMill;
    const db::Row& d = in.districtMill;
    if (kind == TaxKind::PerCapita)
        return {c.number("SPC") != 0 || c.number("SMO") != 0,
                d.number("TPC") != 0 || d.number("TPC2") != 0 || d.number("TMO") != 0,
                d.number("SPC") != 0 || d.number("SMO") != 0};

    // Looks only at the first count rows in TaxKey order, so with a count of 5 a rate in the sixth
    // row does not offer the body. Fewer rows than count are fine.
    const auto firstMills = [](const QString& district, const QString& ward, int count) {
        bool any = false;
        const auto rows =
            db::select(QStringLiteral("SELECT Mill FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"), {district, ward});
        for (int i = 0; i < count && i < int(rows.size()); ++i)
            any = any || rows[i].number("Mill") != 0;
        return any;
    };
    // Spectax is queried only when the Millfile rates before it are all zero. The school is also
    // offered on a tax name in S1TaxName alone, even when SMR is zero.
    return {c.number("SMR") != 0 || c.number("LMR") != 0 || c.number("S1MR") != 0 || firstMills("00", "0", 1),
            d.number("TMR") != 0 || firstMills(in.district, in.ward, 5),
            d.number("SMR") != 0 || !d.text("S1TaxName").trimmed().isEmpty()};
}

// A school without an address of its own falls back to the county tax office. The setting returned
// is the one the address was read from; the address may still be empty when that setting is blank.
Recipient recipientFor(Body body, const QString& schoolId)
{
    if (body == Body::School && !schoolId.isEmpty()) {
        const QString setting = QStringLiteral("Mail/SchoolDistrict/") + schoolId;
        const QString address = settings::value(setting).trimmed();
        if (!address.isEmpty())
            return {setting, address};
    }
    const QString setting = QStringLiteral("Mail/CountyTaxOffice");
    return {setting, settings::value(setting).trimmed()};
}

// --- The register ---------------------------------------------------------------

namespace {
// The order must match the placeholders, CTS before DisbType; callers whose query also has a
// DisbNum add it where their own SQL expects it.
db::Params bodyParams(TaxKind kind, Body body) { return {QString(bodyLetter(body)), kindCode(kind)}; }
} // namespace

// Picks the highest number, not the latest date: if 3 is run again after 4, the answer is still 4.
std::optional<RegisterEntry> lastDistribution(TaxKind kind, Body body)
{
    const auto row = db::selectOne(QStringLiteral("SELECT DisbNum, DisbDate FROM tbl_DisbDates WHERE CTS = ? AND DisbType = ? "
                                                  "ORDER BY DisbNum DESC"),
                                   bodyParams(kind, body));
    if (!row)
        return std::nullopt;
    return RegisterEntry{int(row->integer("DisbNum")), row->date("DisbDate")};
}

bool registerHolds(TaxKind kind, Body body, int number)
{
    db::Params p = bodyParams(kind, body);
    p.push_back(number);
    return db::scalar(QStringLiteral("SELECT count(*) FROM tbl_DisbDates WHERE CTS = ? AND DisbType = ? AND DisbNum = ?"), p).toInt() > 0;
}

std::optional<QDate> distributionDate(TaxKind kind, Body body, int number)
{
    db::Params p = bodyParams(kind, body);
    p.push_back(number);
    const auto row = db::selectOne(QStringLiteral("SELECT DisbDate FROM tbl_DisbDates WHERE CTS = ? AND DisbType = ? AND DisbNum = ?"), p);
    if (!row)
        return std::nullopt;
    return row->date("DisbDate");
}

// A rerun only moves the date of the row already there; for a number not in the register the
// UPDATE matches nothing and no row is added. The insert does not look for an existing row, which
// registerHolds() can tell beforehand.
void recordDistribution(TaxKind kind, Body body, int number, const QDate& date, bool rerun)
{
    if (rerun) {
        // Date and number come first here because the SET clause and DisbNum precede CTS and
        // DisbType in the statement.
        db::Params p{db::dateParam(date), number};
        const db::Params b = bodyParams(kind, body);
        p.insert(p.end(), b.begin(), b.end());
        db::exec(QStringLiteral("UPDATE tbl_DisbDates SET DisbDate = ? WHERE DisbNum = ? AND CTS = ? AND DisbType = ?"), p);
    } else {
        db::insert(QStringLiteral("tbl_DisbDates"), {{QStringLiteral("DisbNum"), number},
                                                     {QStringLiteral("DisbDate"), db::dateParam(date)},
                                                     {QStringLiteral("CTS"), QString(bodyLetter(body))},
                                                     {QStringLiteral("DisbType"), kindCode(kind)}});
    }
}

} // namespace distribution
