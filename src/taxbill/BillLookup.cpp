/*
 * Finds a bill's master row, then its current version and address, and answers from the pay flags
 * whether a body or the whole bill can still be paid. A control number can narrow the search; it
 * comes from a query window's pick or from a scanned bill's mark, which lives in one static slot
 * for as long as the mark object exists. The payability tests build on bodySettled, which needs
 * the installation for the taxed bodies and their time frames.
 */
#include "taxbill/BillLookup.h"

#include "core/FixedText.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "taxbill/AmountsDue.h"

namespace taxbill {

namespace {
// There is one slot for the whole program, so marks must not overlap: the first to end clears it
// for both.
std::optional<QString>& scannedControl()
{
    static std::optional<QString> control;
    return control;
}
} // namespace

ScannedBillMark::ScannedBillMark(const QString& control) { scannedControl() = control; }
ScannedBillMark::~ScannedBillMark() { scannedControl().reset(); }
std::optional<QString> ScannedBillMark::control() { return scannedControl(); }

std::optional<QString> handOverControl(bool fromQuery)
{
    return fromQuery ? std::optional<QString>(shared().gSelectedControl.text()) : scannedControl();
}

std::optional<db::Row> masterByBillNumber(const QString& billNo, bool schoolBill, const std::optional<QString>& control, TaxKind kind)
{
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db::masterTable(kind), schoolBill ? "SCBillNo" : "BillNo");
    db::Params params{billNo};
    if (control) {
        sql += QStringLiteral(" AND rtrim(Control) = ?");
        QString picked = *control;
        // Strips trailing blanks only, to match what rtrim does to the stored column; a leading
        // blank stays significant on both sides.
        while (!picked.isEmpty() && picked.back() == u' ')
            picked.chop(1);
        params.push_back(picked);
    }
    return db::selectOne(sql, params);
}

FoundBill findBill(const QString& billNo, bool schoolBill, const std::optional<QString>& control, TaxKind kind)
{
    FoundBill found;
    auto master = masterByBillNumber(billNo, schoolBill, control, kind);
    if (!master)
        return found;
    found.master = *master;

    const db::CurrentRow version = db::currentBillVersion(kind, found.master);
    // On an integrity error the master is already filled in, but version and address stay empty,
    // so check the outcome before reading them.
    if (!version.ok()) {
        found.outcome = FoundBill::Outcome::IntegrityError;
        found.integrity = version.error;
        return found;
    }
    const db::CurrentRow address = db::currentAddress(kind, found.master);
    if (!address.ok()) {
        found.outcome = FoundBill::Outcome::IntegrityError;
        found.integrity = address.error;
        return found;
    }
    found.version = *version.row;
    found.address = *address.row;
    found.adjusted = found.master.text("AdjFlag").trimmed().toUpper() == QStringLiteral("A");
    found.outcome = FoundBill::Outcome::Found;
    return found;
}

bool bodySettled(const Installation& in, const db::Row& master, Body b)
{
    // An untaxed body counts as settled so that it cannot hold up paidInFull. That is why
    // bodyPayable has to test taxed as well.
    if (!in.taxed(b))
        return true;
    if (db::isBodyUnpaid(master, b, in.frame(b)))
        return false;
    // Reached when the pay flag no longer reads as unpaid; a part payment still keeps the
    // municipality open.
    if (b == Body::Twp) {
        const QString part = master.text("StLtFlag").trimmed().toUpper();
        if (part == "T" || part == "S")
            return false;
    }
    return true;
}

bool paidInFull(const Installation& in, const db::Row& master)
{
    for (Body b : kBodies)
        if (!bodySettled(in, master, b))
            return false;
    return true;
}

bool exonerated(const Installation& in, const db::Row& master)
{
    for (Body b : kBodies)
        if (in.taxed(b) && master.text(payFlagColumn(b)) != QStringLiteral("X"))
            return false;
    return true;
}

bool bodyPayable(const Installation& in, const db::Row& master, const db::Row& version, Body b)
{
    return in.taxed(b) && !bodySettled(in, master, b) && !faceSum(version, b).isZero();
}

QString typedBillNumber(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return typed;
    return ParseNumber(typed) ? BillNumberText(typed) : typed.toUpper();
}

} // namespace taxbill
