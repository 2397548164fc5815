/*
 * Checks the flags on tax bills against the adjustment, address, receipt and distribution rows
 * behind them, one tax kind per call, and lays out the log of repairs. Each check reads its main
 * rows into memory, then walks them, looking up related rows by bill or receipt, raising a counter
 * and letting the progress object breathe after each one. tablesOf and facesOf turn the tax kind
 * into table and column names, so the same code serves both kinds. The two checks that write
 * collect log entries inside a transaction and return them after the commit; the other two only
 * read.
 */
#include "care/IntegrityChecks.h"

#include "core/Windows1252.h"
#include "db/Db.h"
#include "platform/Messages.h"
#include "platform/PageRoom.h"
#include "platform/PageSurface.h"

#include <algorithm>

namespace care {

namespace {

// The tables of one tax kind. Their names are the program's own; every
// value in the statements is bound.
struct Tables {
    // The two instances below are filled by position, and since each member is a QString a swapped
    // pair would still compile. Keep this order and the initialisers in step.
    QString master, adjust, address, receipt, voids, distribution;
    QString billLabel;      // of the address and receipt entries
    QString messagePrefix;  // of the receipt cross-reference's messages: "" or "PC "
};

// The two sets are static, built on first use, so the returned reference stays valid for the whole
// run and callers may hold on to it.
const Tables& tablesOf(TaxKind kind)
{
    static const Tables re{"TCMaster", "TCAdjust", "TCAddress", "TCReceipt", "TCVoidReceipt", "TCDistribution",
                           "Real Estate Bill # ", ""};
    static const Tables pc{"PCMaster", "PCAdjust", "PCAddress", "PCReceipt", "PCVoidReceipt", "PCDistribution",
                           "Per Capita Bill # ", "PC "};
    return kind == TaxKind::RealEstate ? re : pc;
}

// The face columns compared for a body. The municipal group stops at the
// fourth special tax, and per capita compares the per capita columns only.
QStringList facesOf(TaxKind kind, Body body)
{
    // The column is the body's letter and a fixed ending, so the county's is CPerCapita.
    if (kind == TaxKind::PerCapita)
        return {QString(bodyLetter(body)) + QStringLiteral("PerCapita")};
    switch (body) {
    case Body::County: return {"County", "C1Face", "C2Face"};
    case Body::Twp: return {"Twp", "S1Face", "S2Face", "S3Face", "S4Face"};
    case Body::School: return {"School", "Sch1Face"};
    }
    // Reached only by a value outside the three cases. An empty list means that no amount is
    // compared for it.
    return {};
}

// Builds the column list the SELECTs use. The comparisons later ask for facesOf() one body at a
// time, so a column added there is fetched as well; for real estate this gives 3 + 5 + 2 = 10
// columns.
QStringList allFaces(TaxKind kind)
{
    QStringList all;
    for (Body b : kBodies)
        all << facesOf(kind, b);
    return all;
}

// A flag is set when it holds more than blanks; Null is not set.
bool isSet(const db::Row& row, const QString& column) { return !row.text(column).trimmed().isEmpty(); }

// A number a message names, as stored but on the message's one line: one
// stored by hand with a line break must not split the sentence.
QString stored(const db::Row& row, const char* column) { return withoutLineBreaks(row.text(column)); }

// Amounts compared as stored; a Null on either side is no difference.
bool moneyDiffers(const db::Row& a, const db::Row& b, const QString& column)
{
    return !a.isNull(column) && !b.isNull(column) && a.money(column) != b.money(column);
}

// The order matters: the statements using this key read "BillNo = ? AND Control = ?". A bill
// number alone does not pick out the bill here.
db::Params bill(const db::Row& row) { return {row.value("BillNo"), row.value("Control")}; }

}  // namespace

// For bill 123 and the finding "adjustment" this gives "Bill # 123 has an incomplete ADJUSTMENT.",
// the status, "Action required by user: Re-enter the adjustment." and an empty line. That last
// line parts the entries, and printLogEntries treats it specially at a page end.
QStringList LogEntry::lines() const
{
    return {label + billNo + QStringLiteral(" has an incomplete ") + finding.toUpper() + QLatin1Char('.'),
            QStringLiteral("Status: REPAIRED"),
            QStringLiteral("Action required by user: Re-enter the ") + finding.toLower() + QLatin1Char('.'),
            QString()};
}

// The flag is compared exactly, without trimming. An empty one, which municipalityWord passes when
// a row is lacking, falls through to the last return.
QString municipalityWordFor(const QString& btFlag)
{
    if (btFlag == QLatin1String("T"))
        return QStringLiteral("Township");
    if (btFlag == QLatin1String("B"))
        return QStringLiteral("Borough");
    return QStringLiteral("City");
}

// Two lookups, the second keyed by the first's district and ward. The word ends up in the log,
// where repairBillFlags puts it in lower case before " receipt".
QString municipalityWord()
{
    const auto district = db::selectOne(QStringLiteral("SELECT District, Ward FROM tbl_District"));
    if (!district)
        return municipalityWordFor({});
    const auto town = db::selectOne(QStringLiteral("SELECT BTFlag FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                                    {district->value("District"), district->value("Ward")});
    return municipalityWordFor(town ? town->text("BTFlag") : QString());
}

// Must run before printLogEntries, because the font chosen here decides the text height by which
// that function breaks its pages.
void setUpLogPage(printing::PageSurface& surface)
{
    surface.setOrientation(printing::Orientation::Landscape);
    surface.setPaperSize(printing::PaperSize::Letter);
    surface.moveTo(0, 0);
    surface.setPlainFont();
    surface.setFontName(QStringLiteral("Courier New"));
    surface.setFontSize(8);
    surface.setFontBold(true);
}

// Starts wherever the surface stands, so the results of several checks can follow each other on
// one page.
void printLogEntries(printing::PageSurface& surface, const std::vector<LogEntry>& entries)
{
    for (const LogEntry& e : entries) {
        for (const QString& line : e.lines()) {
            // With a page height of 100 and a line height of 12, a line at 88 still fits (88 + 12
            // = 100) and one at 90 goes over. The test for a position above 0 keeps a line taller
            // than the page from starting a new page while nothing is on the current one.
            if (surface.currentY() > 0 && surface.currentY() + surface.textHeight() > surface.scaleHeight()) {
                surface.newPage();
                // The empty line closing an entry is not carried to the top of a page.
                if (line.isEmpty())
                    continue;
            }
            // A bill number stored with a break stays on its entry's line.
            printing::printOneLine(surface, line);
        }
    }
}

// Walks the bills once and tests each flag against the rows it stands for. The flags are taken
// from the list read at the start, and a clearing changes one column of one bill, so no repair
// affects the test of another flag.
std::vector<LogEntry> repairBillFlags(TaxKind kind, const QString& municipalityWord, CheckProgress& progress)
{
    const Tables& t = tablesOf(kind);
    const QString where = QStringLiteral(" WHERE BillNo = ? AND Control = ?");
    // Writes a single blank, not Null. Readers that trim the flag see it as not set. The flag name
    // goes into the statement as text, so it must be a column name from the code and not a stored
    // value.
    const auto clear = [&](const QString& flag, const db::Params& key) {
        db::exec(QStringLiteral("UPDATE ") + t.master + QStringLiteral(" SET ") + flag + QStringLiteral(" = ' '") + where, key);
    };
    // Asks only whether a row exists; what it holds plays no part.
    const auto hasRows = [&](const QString& table, const db::Params& key) {
        return db::selectOne(QStringLiteral("SELECT 1 FROM ") + table + where, key).has_value();
    };
    // Indexed together with kBodies and the paid array below, so the order must be that of
    // kBodies. With "Borough" as the word, the middle finding is "borough receipt".
    const QString findings[kBodyCount] = {QStringLiteral("county receipt"),
                                          municipalityWord.toLower() + QStringLiteral(" receipt"),
                                          QStringLiteral("school receipt")};

    std::vector<LogEntry> entries;
    // Opened before the bills are read. An exception from a statement or from breathe() leaves the
    // function without the commit, and the entries collected so far are lost together with the
    // repairs they describe.
    db::Transaction tx;
    const std::vector<db::Row> bills = db::select(
        QStringLiteral("SELECT BillNo, Control, AdjFlag, CAddrFlag, CPayFlag, TPayFlag, SPayFlag FROM ") + t.master +
        QStringLiteral(" ORDER BY BillNo"));
    for (const db::Row& b : bills) {
        const db::Params key = bill(b);
        const QString billNo = b.text("BillNo");
        progress.raise(kind, Counter::Bills);
        if (b.text("AdjFlag") == QLatin1String("A")) {
            const bool rows = hasRows(t.adjust, key);
            // The counter goes up once for each flagged bill, whether or not rows are found, and
            // not once for each adjustment row.
            progress.raise(kind, Counter::Adjustments);
            if (!rows) {
                clear(QStringLiteral("AdjFlag"), key);
                progress.raise(kind, Counter::AdjCorrected);
                entries.push_back({QStringLiteral("Bill # "), billNo, QStringLiteral("adjustment")});
            }
        }
        if (b.text("CAddrFlag") == QLatin1String("A")) {
            const bool rows = hasRows(t.address, key);
            progress.raise(kind, Counter::Addresses);
            if (!rows) {
                clear(QStringLiteral("CAddrFlag"), key);
                progress.raise(kind, Counter::AddrCorrected);
                entries.push_back({t.billLabel, billNo, QStringLiteral("address change")});
            }
        }
        // An exonerated body has no receipt by nature; it stays exonerated.
        std::array<bool, kBodyCount> paid{};
        // Notes which bodies claim a payment, so that a single receipt query can answer for them
        // together.
        for (size_t i = 0; i < kBodyCount; ++i) {
            const QString flag = b.text(payFlagColumn(kBodies[i])).trimmed();
            paid[i] = !flag.isEmpty() && flag != QLatin1String("X");
        }
        // The right side is an array of false values: a bill with no body paid needs no receipt
        // query and is not counted under Receipts.
        if (paid != std::array<bool, kBodyCount>{}) {
            const std::vector<db::Row> receipts =
                db::select(QStringLiteral("SELECT CPayFlag, TPayFlag, SPayFlag FROM ") + t.receipt + where, key);
            progress.raise(kind, Counter::Receipts);
            // Each paid body needs at least one receipt with its own flag set, and different
            // receipts may cover different bodies. If the county and school flags are set but the
            // only receipt carries CPayFlag alone, the county stays and SPayFlag is cleared and
            // logged as "school receipt". Voided receipts count too, since the void table is not
            // consulted.
            for (size_t i = 0; i < kBodyCount; ++i) {
                const QString column = payFlagColumn(kBodies[i]);
                if (!paid[i] || std::any_of(receipts.begin(), receipts.end(), [&](const db::Row& r) { return isSet(r, column); }))
                    continue;
                clear(column, key);
                progress.raise(kind, Counter::RecCorrected);
                entries.push_back({t.billLabel, billNo, findings[i]});
            }
        }
        progress.breathe();
    }
    // The entries are handed back after this line, so the caller can print them as repairs that
    // are done.
    tx.commit();
    return entries;
}

// With the last receipt live, the bill must show a flag, and if an earlier one is live too that
// flag must be "I": two live receipts and "I" agree, two live receipts and "P" do not. With the
// last voided but an earlier one live, any flag that is not blank will do.
bool countyReceiptsDisagree(bool lastLive, bool earlierLive, const QString& masterFlag)
{
    const QString flag = masterFlag.trimmed();
    if (lastLive)
        return flag.isEmpty() || (earlierLive && flag != QLatin1String("I"));
    if (earlierLive)
        return flag.isEmpty();
    // Every county receipt voided, and the bill still shows the county paid.
    return !flag.isEmpty();
}

// Visits receipts, not bills, and judges the whole bill at each visit.
void checkReceiptCrossReference(TaxKind kind, CheckProgress& progress)
{
    const Tables& t = tablesOf(kind);
    // Null, empty and blank flags are treated alike: none of them makes a county receipt.
    const QString countyPaid = QStringLiteral("trim(coalesce(CPayFlag, '')) <> ''");
    const std::vector<db::Row> visited = db::select(QStringLiteral("SELECT BillNo, Control, Recnum FROM ") + t.receipt +
                                                    QStringLiteral(" WHERE ") + countyPaid + QStringLiteral(" ORDER BY BillNo, Recnum"));
    for (const db::Row& v : visited) {
        progress.raise(kind, Counter::Receipts2);
        const db::Params key = bill(v);
        const auto master = db::selectOne(QStringLiteral("SELECT BillNo, CPayFlag FROM ") + t.master +
                                              QStringLiteral(" WHERE BillNo = ? AND Control = ?"),
                                          key);
        if (!master) {
            // The three values are put in by one arg() call, so a "%1" inside a stored value is
            // not taken for a place to fill.
            ui::msg(t.messagePrefix + QStringLiteral("Receipt # %1 is for Bill # %2, Control # %3, which is not on the duplicate. Call Support.")
                                          .arg(stored(v, "Recnum"), stored(v, "BillNo"), stored(v, "Control")));
            progress.breathe();
            continue;
        }
        // Uses the same blank test as the visiting query and the same bill key, so the visited
        // receipt is among these rows. The list is therefore not empty, which back() and end() - 1
        // below depend on.
        const std::vector<db::Row> county = db::select(
            QStringLiteral("SELECT r.Recnum, CASE WHEN EXISTS (SELECT 1 FROM %1 v WHERE v.Recnum = r.Recnum) THEN 1 ELSE 0 END AS Voided "
                           "FROM %2 r WHERE r.BillNo = ? AND r.Control = ? AND trim(coalesce(r.CPayFlag, '')) <> '' ORDER BY r.Recnum")
                .arg(t.voids, t.receipt),
            key);
        // Rows come in Recnum order, so the back is the latest. With receipt 10 live and receipt
        // 12 voided, lastLive is false and earlierLive is true.
        const bool lastLive = county.back().integer("Voided") == 0;
        const bool earlierLive = std::any_of(county.begin(), county.end() - 1, [](const db::Row& r) { return r.integer("Voided") == 0; });
        if (countyReceiptsDisagree(lastLive, earlierLive, master->text("CPayFlag")))
            ui::msg(t.messagePrefix + QStringLiteral("Receipts for Bill # ") + stored(*master, "BillNo") +
                    QStringLiteral(" do not match. Call Support."));
        progress.breathe();
    }
}

// Three outcomes for each row: a message when the bill is lacking, removal when its flag is blank,
// otherwise a comparison of amounts that changes nothing.
std::vector<LogEntry> checkAdjustmentCrossReference(TaxKind kind, CheckProgress& progress)
{
    const Tables& t = tablesOf(kind);
    const QString where = QStringLiteral(" WHERE BillNo = ? AND Control = ?");
    const QString faces = allFaces(kind).join(QStringLiteral(", "));
    std::vector<LogEntry> entries;
    db::Transaction tx;
    // Read once: a row whose bill's rows were removed earlier in the pass is still visited.
    const std::vector<db::Row> rows =
        db::select(QStringLiteral("SELECT BillNo, Control, AdjNo FROM ") + t.adjust + QStringLiteral(" ORDER BY BillNo, AdjNo"));
    for (const db::Row& row : rows) {
        progress.raise(kind, Counter::Adjustments2);
        const db::Params key = bill(row);
        const auto master = db::selectOne(QStringLiteral("SELECT BillNo, AdjFlag FROM ") + t.master + where, key);
        if (!master) {
            ui::msg(t.messagePrefix + QStringLiteral("Adjustment # %1 is for Bill # %2, Control # %3, which is not on the duplicate. Call Support.")
                                          .arg(stored(row, "AdjNo"), stored(row, "BillNo"), stored(row, "Control")));
        } else if (master->text("AdjFlag").trimmed().isEmpty()) {
            // The key names the bill, not the single adjustment, so all of its adjustment rows go
            // at once.
            db::exec(QStringLiteral("DELETE FROM ") + t.adjust + where, key);
            progress.raise(kind, Counter::RecCorrected);
            entries.push_back({t.billLabel, master->text("BillNo"), QStringLiteral("adjustment")});
        } else {
            // The bill's current version against its last live receipt.
            const auto version = db::selectOne(QStringLiteral("SELECT ") + faces + QStringLiteral(" FROM ") + t.adjust + where +
                                                   QStringLiteral(" ORDER BY AdjNo DESC"),
                                               key);
            // The newest receipt without a row in the void table. The join puts "r." before each
            // column, giving "r.CPerCapita, r." and so on for per capita.
            const auto receipt = db::selectOne(
                QStringLiteral("SELECT r.CPayFlag, r.TPayFlag, r.SPayFlag, %1 FROM %2 r WHERE r.BillNo = ? AND r.Control = ? "
                               "AND NOT EXISTS (SELECT 1 FROM %3 v WHERE v.Recnum = r.Recnum) ORDER BY r.Recnum DESC")
                    .arg(QStringLiteral("r.") + allFaces(kind).join(QStringLiteral(", r.")), t.receipt, t.voids),
                key);
            // Only bodies paid on that receipt are compared: one with just CPayFlag set looks at
            // County, C1Face and C2Face for real estate. Without a live receipt nothing is
            // compared and no message appears.
            bool differs = false;
            for (Body body : kBodies)
                if (version && receipt && isSet(*receipt, payFlagColumn(body)))
                    for (const QString& column : facesOf(kind, body))
                        differs = differs || moneyDiffers(*receipt, *version, column);
            if (differs)
                ui::msg((kind == TaxKind::RealEstate ? QStringLiteral("RE") : QStringLiteral("PC")) + QStringLiteral(" Receipts for Bill # ") + stored(row, "BillNo") +
                        QStringLiteral(" do not match adjusted amounts. Call Support."));
        }
        progress.breathe();
    }
    tx.commit();
    return entries;
}

// Goes receipt by receipt: finds the bodies with a disbursement number, makes sure each has its
// distribution row, then compares amounts and flags.
void checkDistributions(TaxKind kind, CheckProgress& progress)
{
    const Tables& t = tablesOf(kind);
    const bool realEstate = kind == TaxKind::RealEstate;
    // Shared by both SELECTs, so the same column name can be read from a receipt and from its
    // distribution row.
    const QString columns = QStringLiteral("Recnum, BillNo, CPayFlag, TPayFlag, SPayFlag, ") + allFaces(kind).join(QStringLiteral(", "));
    const std::vector<db::Row> receipts = db::select(QStringLiteral("SELECT CDisbNum, TDisbNum, SDisbNum, ") + columns +
                                                     QStringLiteral(" FROM ") + t.receipt + QStringLiteral(" ORDER BY Recnum"));
    for (const db::Row& r : receipts) {
        progress.raise(kind, Counter::Distributions);
        std::vector<Body> keyed;
        for (Body b : kBodies)
            if (isSet(r, QString(bodyLetter(b)) + QStringLiteral("DisbNum")))
                keyed.push_back(b);
        // No body of this receipt has been distributed, so no rows are expected.
        if (keyed.empty()) {
            progress.breathe();
            continue;
        }
        const std::vector<db::Row> rows = db::select(QStringLiteral("SELECT CTS, ") + columns + QStringLiteral(" FROM ") +
                                                         t.distribution + QStringLiteral(" WHERE Recnum = ? ORDER BY Recnum"),
                                                     {r.value("Recnum")});
        // CTS holds the body's letter; end() means that the body has no row.
        const auto rowOf = [&rows](Body b) {
            return std::find_if(rows.begin(), rows.end(), [b](const db::Row& d) { return d.text("CTS") == QString(bodyLetter(b)); });
        };
        // One keyed body without its row is enough, even when the others have theirs. The
        // comparison is then skipped for the whole receipt.
        const bool missing = rows.empty() || std::any_of(keyed.begin(), keyed.end(), [&](Body b) { return rowOf(b) == rows.end(); });
        if (missing) {
            ui::msg((realEstate ? QStringLiteral("Real Estate") : QStringLiteral("Per Capita")) +
                        QStringLiteral(" Distribution Record for Receipt # ") + stored(r, "Recnum") +
                        QStringLiteral(" can not be found in the Distribution File. Call Support."),
                    ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("Verify Data"));
            progress.breathe();
            continue;
        }
        // Every row by its own body, as long as the receipt paid that body.
        bool differs = false;
        for (const db::Row& d : rows) {
            for (Body b : kBodies) {
                const QString flag = payFlagColumn(b);
                if (d.text("CTS") != QString(bodyLetter(b)) || !isSet(r, flag))
                    continue;
                for (const QString& column : facesOf(kind, b))
                    differs = differs || moneyDiffers(r, d, column);
                // Flags are compared as stored, without trimming, and a Null is no difference, as
                // with the amounts.
                differs = differs || (!r.isNull(flag) && !d.isNull(flag) && r.text(flag) != d.text(flag));
            }
        }
        // One message for the receipt, however many rows or columns differ.
        if (differs) {
            const QString text = (realEstate ? QStringLiteral("RE") : QStringLiteral("PC")) + QStringLiteral(" Receipts for Bill # ") +
                                 stored(r, "BillNo") + QStringLiteral(" do not match distribution amounts. Call Support.");
            if (realEstate)
                ui::msg(text, ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("Verify Data"));
            else
                ui::msg(text);
        }
        progress.breathe();
    }
}

}  // namespace care
