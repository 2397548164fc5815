/*
 * Turns the distribution rows that carry one key into the bytes of a distribution file.
 * distributionFileBytes reads the live table and then the void table of a pass, sorts each group,
 * fetches payor rows where the line needs them, and encodes the joined lines at the end. What
 * differs between the passes sits in the PassSpec table, so a change to a pass's columns belongs
 * there and not in the line writer. The database is only read here; placing the bytes on disk is
 * left to the caller.
 */
#include "distribution/DistributionFile.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Windows1252.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace distribution {

namespace {

// Fills the spec by position, so the order here must follow the field order of PassSpec. The three
// empty lists are alsoCopied, voidOnlyCopied and lineFlags, and the closing value is
// voidsByVoidDate.
PassSpec make(TaxKind kind, Body body, QStringList taxColumns)
{
    const bool re = kind == TaxKind::RealEstate;
    PassSpec s{kind,
               body,
               re ? QStringLiteral("TCReceipt") : QStringLiteral("PCReceipt"),
               re ? QStringLiteral("TCVoidReceipt") : QStringLiteral("PCVoidReceipt"),
               re ? QStringLiteral("TCDistribution") : QStringLiteral("PCDistribution"),
               re ? QStringLiteral("TCVoidDistribution") : QStringLiteral("PCVoidDistribution"),
               std::move(taxColumns),
               {},
               {},
               {},
               re};
    // For the other passes these lists stay empty, and the loops over them simply add nothing.
    if (re && body == Body::School) {
        s.alsoCopied = {"Pay1Flag", "Pay2Flag", "Pay3Flag", "LatePay1Flag", "LatePay2Flag", "LatePay3Flag",
                        "LatePayment1", "LatePayment2", "LatePayment3", "LatePenPayment1", "LatePenPayment2", "LatePenPayment3"};
        s.voidOnlyCopied = {"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3"};
        s.lineFlags = {"LatePay1Flag", "LatePay2Flag", "LatePay3Flag"};
    }
    return s;
}

// The order of the entries is a rule: passSpec finds them by position, real estate first, and
// within a kind by the numeric value of Body.
const std::array<PassSpec, 2 * kBodyCount>& specs()
{
    static const std::array<PassSpec, 2 * kBodyCount> all = {
        make(TaxKind::RealEstate, Body::County, {"County", "C1Face", "C2Face"}),
        make(TaxKind::RealEstate, Body::Twp, {"Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face"}),
        make(TaxKind::RealEstate, Body::School, {"School", "Sch1Face"}),
        make(TaxKind::PerCapita, Body::County, {"CPerCapita", "COccupation"}),
        make(TaxKind::PerCapita, Body::Twp, {"TPerCapita", "TPerCapita2", "TOccupation"}),
        make(TaxKind::PerCapita, Body::School, {"SPerCapita", "SOccupation"}),
    };
    return all;
}

// A null column gives an empty field, which differs from a stored zero, written as .00.
QString amount(const db::Row& row, const QString& column)
{
    if (row.isNull(column))
        return {};
    return FormatNumber(row.money(column), QLatin1String(mask::PlainAmount9));
}

// Joins the D and P twins of a face column into one field: DCounty 1.25 and PCounty 2.00 give
// 3.25. The field is empty only when both twins are null.
QString difference(const db::Row& row, const QString& face)
{
    const QString d = QLatin1Char('D') + face, p = QLatin1Char('P') + face;
    if (row.isNull(d) && row.isNull(p))
        return {};
    return FormatNumber(row.money(d) + row.money(p), QLatin1String(mask::PlainAmount9));
}

const QStringList kPayorColumns = {"Payor", "PAddr1", "PAddr2", "PCity", "PState", "PZipCode", "Checknum"};

// The receipt rows of the given numbers, first row of each number.
QHash<QString, db::Row> payorRows(const QString& table, const std::vector<db::Row>& rows)
{
    QHash<QString, db::Row> byRecnum;
    if (rows.empty())
        return byRecnum;
    const QString sql = QStringLiteral("SELECT Recnum, ") + kPayorColumns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table +
                        QStringLiteral(" WHERE Recnum = ?");
    // Queries once per distinct receipt number. A number without a receipt row is stored as an
    // empty Row, so it is not looked up again and its line is still written.
    for (const db::Row& r : rows) {
        const QString recnum = r.text("Recnum");
        if (byRecnum.contains(recnum))
            continue;
        byRecnum.insert(recnum, db::selectOne(sql, {recnum}).value_or(db::Row()));
    }
    return byRecnum;
}

} // namespace

const PassSpec& passSpec(TaxKind kind, Body body)
{
    // Per capita entries start at kBodyCount, so the per capita Twp pass is entry 3 + 1 = 4.
    return specs()[(kind == TaxKind::RealEstate ? 0 : kBodyCount) + static_cast<int>(body)];
}

void sortForFile(const PassSpec& spec, std::vector<db::Row>& rows)
{
    const QString bill = spec.billColumn();
    // Bill and receipt numbers compare as text by character code, so "10" comes before "9"; AdjNo
    // compares as a number. Rows equal in all three keep the order they arrived in.
    std::stable_sort(rows.begin(), rows.end(), [&bill](const db::Row& a, const db::Row& b) {
        if (const int c = QString::compare(a.text(bill), b.text(bill), Qt::CaseSensitive); c != 0)
            return c < 0;
        if (a.integer("AdjNo") != b.integer("AdjNo"))
            return a.integer("AdjNo") < b.integer("AdjNo");
        return QString::compare(a.text("Recnum"), b.text("Recnum"), Qt::CaseSensitive) < 0;
    });
}

QString fileLine(const PassSpec& spec, const QString& district, const QString& ward, const db::Row& row, const db::Row& payor)
{
    QStringList f;
    f << quotedField(district) << quotedField(ward) << quotedField(row.text("Control")) << quotedField(row.text(spec.billColumn()))
      << QString::number(row.integer("AdjNo")) << quotedField(row.text("Recnum")) << quotedField(row.text("Name"));
    if (spec.hasMap())
        f << quotedField(row.text("Map"));
    // Each face column puts two fields on the line, the face amount and the D plus P sum, so the
    // real-estate county line has six amount fields.
    for (const QString& face : spec.taxColumns)
        f << amount(row, face) << difference(row, face);
    f << quotedField(row.text(spec.payFlag()));
    for (const QString& flag : spec.lineFlags)
        f << quotedField(row.text(flag));
    f << quotedField(row.text(spec.keyColumn()));
    if (spec.carriesPayor())
        for (const QString& c : kPayorColumns)
            f << quotedField(payor.text(c));
    return f.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QByteArray distributionFileBytes(const PassSpec& spec, const QString& district, const QString& ward, const QString& key)
{
    QString text;
    const std::array<std::pair<QString, QString>, 2> groups = {std::pair{spec.rows, spec.receipts}, std::pair{spec.voidRows, spec.voids}};
    // The payor block of a void row comes from the void table, that of a live row from the receipt
    // table.
    for (const auto& [table, receipts] : groups) {
        std::vector<db::Row> rows =
            db::select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + spec.keyColumn() + QStringLiteral(" = ?"), {key});
        sortForFile(spec, rows);
        const QHash<QString, db::Row> payors = spec.carriesPayor() ? payorRows(receipts, rows) : QHash<QString, db::Row>();
        // Where no payors were read, value() yields a default Row, which fileLine does not look
        // at.
        for (const db::Row& r : rows)
            text += fileLine(spec, district, ward, r, payors.value(r.text("Recnum")));
    }
    return toWindows1252(text);
}

// Looks in the live table first and asks the void table only when the first holds no such row.
bool anyRowCarries(const PassSpec& spec, const QString& key)
{
    for (const QString& table : {spec.rows, spec.voidRows})
        if (db::scalar(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ") + spec.keyColumn() + QStringLiteral(" = ?"),
                       {key})
                .toInt() > 0)
            return true;
    return false;
}

} // namespace distribution
