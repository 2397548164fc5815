/*
 * Looks up a receipt for voiding and carries the void out. lookUpReceiptForVoid only reads and
 * reports what stands in the way; voidReceipt repeats the checks for a missing or already voided
 * receipt itself, then changes the bill, the void table, the receipt and the refunds in one
 * transaction. Both find the bill through billKeyOf and judge refunds through refundDistributed,
 * so what is announced and what is done follow the same rules. billFlagsAfterVoid works out the
 * new bill flags without touching the database.
 */
#include "realestate/VoidReceipt.h"

#include "core/Clock.h"
#include "db/CurrentValues.h"

namespace re {

namespace {

const QString kBlankKey = QStringLiteral("      ");

// These columns go into the void row with their sign turned. An amount column missing from this
// list would not be written to the void row at all.
const char* const kMoneyColumns[] = {
    "County", "DCounty", "PCounty", "C1Face", "DC1Face", "PC1Face", "C2Face", "DC2Face", "PC2Face",
    "Twp", "DTwp", "PTwp", "S1Face", "DS1Face", "PS1Face", "S2Face", "DS2Face", "PS2Face",
    "S3Face", "DS3Face", "PS3Face", "S4Face", "DS4Face", "PS4Face", "S5Face", "DS5Face", "PS5Face",
    "School", "DSchool", "PSchool", "Sch1Face", "DSch1Face", "PSch1Face",
    "Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3",
    "LatePayment1", "LatePayment2", "LatePayment3", "LatePenPayment1", "LatePenPayment2", "LatePenPayment3",
    "Overage", "Refund"};

const char* const kPayorColumns[] = {"Payor", "PAddr1", "PAddr2", "PCity", "PState", "PZipCode", "PZipCode2", "Checknum"};

const char* const kFlagColumns[] = {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                                    "LatePay1Flag", "LatePay2Flag", "LatePay3Flag"};

// The slot of a body in BillingFrames; writing and reading the frames both go through it.
int bodyIndex(Body b) { return b == Body::County ? 0 : b == Body::Twp ? 1 : 2; }

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

// Replaces only an empty text. A value that already consists of blanks is passed on as it is.
QString orBlank(const db::Row& r, const char* column, const QString& blank)
{
    const QString v = r.text(QLatin1String(column));
    return v.isEmpty() ? blank : v;
}

// The bill of a receipt: by Control and BillNo, or by Control and SCBillNo
// when the receipt has no county bill number. The receipt's values are used
// as stored, so a bill number keeps its leading blanks.
struct BillKey {
    // The condition's question marks and params must keep the same order, Control first, since
    // callers append both to their own SQL.
    QString condition;
    db::Params params;
};
BillKey billKeyOf(const db::Row& receipt)
{
    const QString control = receipt.text("Control");
    if (!isBlank(receipt.text("BillNo")))
        return {QStringLiteral("Control = ? AND BillNo = ?"), {control, receipt.text("BillNo")}};
    return {QStringLiteral("Control = ? AND SCBillNo = ?"), {control, receipt.text("SCBillNo")}};
}

std::optional<db::Row> receiptByNumber(const QString& recnum)
{
    return db::selectOne(QStringLiteral("SELECT * FROM TCReceipt WHERE Recnum = ?"), {recnum});
}

// Looks in TCVoidReceipt and not at the VDate stamp on the receipt. The callers take any value as
// "already voided" and show it as the void date.
std::optional<QDate> voidDateOf(const QString& recnum)
{
    const auto row = db::selectOne(QStringLiteral("SELECT VDate FROM TCVoidReceipt WHERE Recnum = ?"), {recnum});
    if (!row)
        return std::nullopt;
    return row->date("VDate");
}

std::vector<db::Row> refundsOf(const QString& recnum)
{
    return db::select(QStringLiteral("SELECT * FROM TCRefund WHERE RecNum = ? ORDER BY RecNum, RecNumID"), {recnum});
}

} // namespace

// Falls back to early, early and late for county, municipal and school when either the district or
// its Millfile row is missing, so callers always get a usable set.
BillingFrames installationFrames()
{
    BillingFrames frames{TimeFrame::Early, TimeFrame::Early, TimeFrame::Late};
    const auto district = db::selectOne(QStringLiteral("SELECT District, Ward FROM tbl_District"));
    if (!district)
        return frames;
    const auto mill = db::selectOne(QStringLiteral("SELECT BillCounty, BillTwp, BillSchool FROM Millfile WHERE District = ? AND Ward = ?"),
                                    {district->text("District"), district->text("Ward")});
    if (!mill)
        return frames;
    for (Body b : kBodies)
        frames[bodyIndex(b)] = timeFrameFromCode(mill->text(billingFrameColumn(b)));
    return frames;
}

// An undistributed refund carries the tax year followed by "00": for taxYear "2020" that is
// "202000". Any other DisbNum, an empty one included, counts as distributed.
bool refundDistributed(const db::Row& refund, const QString& taxYear)
{
    return refund.text("DisbNum") != taxYear + QStringLiteral("00");
}

// The first obstacle found decides the outcome. The receipt is filled in before the later checks,
// so a caller can still show it when it is already voided or its bill has an incomplete
// adjustment.
VoidLookup lookUpReceiptForVoid(const QString& recnum, const QString& taxYear)
{
    VoidLookup found;
    const auto receipt = receiptByNumber(recnum);
    if (!receipt) {
        found.outcome = VoidLookup::Outcome::NotOnFile;
        return found;
    }
    found.receipt = *receipt;
    if (const auto voided = voidDateOf(recnum)) {
        found.outcome = VoidLookup::Outcome::AlreadyVoided;
        found.voidedOn = *voided;
        return found;
    }
    const BillKey key = billKeyOf(*receipt);
    // The bill may be missing; master then stays empty, the adjustment check is skipped and the
    // receipt can still be Found.
    found.master = db::selectOne(QStringLiteral("SELECT * FROM TCMaster WHERE ") + key.condition, key.params);
    if (found.master && db::currentBillVersion(TaxKind::RealEstate, *found.master).error == db::IntegrityError::IncompleteAdjustment) {
        found.outcome = VoidLookup::Outcome::IncompleteAdjustment;
        return found;
    }
    found.refunds = refundsOf(receipt->text("Recnum"));
    // One distributed refund is enough to set the mark for the whole receipt.
    for (const db::Row& r : found.refunds)
        found.refundsDistributed = found.refundsDistributed || refundDistributed(r, taxYear);
    found.outcome = VoidLookup::Outcome::Found;
    return found;
}

// Gives the flag columns to write back on the bill. A body paid in one sum simply loses its flag.
// For installments, say the bill shows 1 and 2 paid and this receipt paid 2: flag 2 is blanked and
// the body stays "I" because of 1. Had the receipt paid both, the body's flag would go blank too.
std::vector<FlagAssignment> billFlagsAfterVoid(const db::Row& receipt, const db::Row& bill, const BillingFrames& frames)
{
    std::vector<FlagAssignment> out;
    // Two bodies can share a time frame and so the same installment columns. The first value put
    // wins, which keeps a column from appearing twice in the UPDATE.
    auto put = [&out](const QString& column, const QString& value) {
        for (const FlagAssignment& a : out)
            if (a.column == column)
                return;
        out.push_back({column, value});
    };
    for (Body b : kBodies) {
        const QString flag = receipt.text(payFlagColumn(b));
        if (isBlank(flag))
            continue;
        if (flag != QLatin1String("I")) {
            put(payFlagColumn(b), QStringLiteral(" "));
            continue;
        }
        const TimeFrame frame = frames[bodyIndex(b)];
        bool othersPaid = false;
        std::array<bool, 3> paidHere{};
        for (int n = 1; n <= 3; ++n) {
            const QString column = installmentFlagColumn(frame, n);
            paidHere[n - 1] = !isBlank(receipt.text(column));
            // Only installments this receipt did not pay can keep the body at "I"; its own are
            // about to be cleared.
            if (!paidHere[n - 1] && !isBlank(bill.text(column)))
                othersPaid = true;
        }
        put(payFlagColumn(b), othersPaid ? QStringLiteral("I") : QStringLiteral(" "));
        for (int n = 1; n <= 3; ++n)
            if (paidHere[n - 1])
                put(installmentFlagColumn(frame, n), QStringLiteral(" "));
    }
    return out;
}

VoidResult voidReceipt(const QString& recnum, const QString& reason, const QDate& voidDate, const QString& taxYear)
{
    VoidResult result;
    // Opened before the checks, so that the checks and the writes belong to one transaction. The
    // early returns below leave before anything has been written.
    db::Transaction transaction;
    const auto receipt = receiptByNumber(recnum);
    if (!receipt) {
        result.outcome = VoidResult::Outcome::NotOnFile;
        return result;
    }
    if (const auto voided = voidDateOf(recnum)) {
        result.outcome = VoidResult::Outcome::AlreadyVoided;
        result.voidedOn = *voided;
        return result;
    }
    const QDate today = Clock::today();

    // The bill's flags first, then the void row, the stamp and the refunds.
    const BillKey key = billKeyOf(*receipt);
    // A receipt without a bill is still voided; only the flag update is left out, and billUpdated
    // is set only after an UPDATE was issued.
    if (const auto bill = db::selectOne(QStringLiteral("SELECT * FROM TCMaster WHERE ") + key.condition, key.params)) {
        const std::vector<FlagAssignment> flags = billFlagsAfterVoid(*receipt, *bill, installationFrames());
        // With no pay flag on the receipt there is nothing to set, and an UPDATE with an empty SET
        // list would not be valid SQL.
        if (!flags.empty()) {
            QStringList sets;
            db::Params params;
            for (const FlagAssignment& a : flags) {
                sets << a.column + QStringLiteral(" = ?");
                params.push_back(a.value);
            }
            // The key values go behind the flag values because the WHERE clause follows the SET
            // list and parameters are matched by position.
            params.insert(params.end(), key.params.begin(), key.params.end());
            db::exec(QStringLiteral("UPDATE TCMaster SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                         key.condition,
                     params);
            result.billUpdated = true;
        }
    }

    db::Fields row;
    for (const char* c : {"Control", "BillNo", "SCBillNo"})
        row.emplace_back(QLatin1String(c), receipt->text(QLatin1String(c)));
    row.emplace_back(QStringLiteral("AdjNo"), receipt->integer("AdjNo"));
    for (const char* c : {"Recnum", "Name", "Map"})
        row.emplace_back(QLatin1String(c), receipt->text(QLatin1String(c)));
    row.emplace_back(QStringLiteral("RDate"), db::dateParam(receipt->date("RDate")));
    // A County amount of 100.00 is stored as -100.00, so the receipt and its void row add up to
    // zero.
    for (const char* c : kMoneyColumns)
        row.emplace_back(QLatin1String(c), (-receipt->money(QLatin1String(c))).toVariant());
    for (const char* c : kPayorColumns)
        row.emplace_back(QLatin1String(c), receipt->text(QLatin1String(c)));
    for (const char* c : kFlagColumns)
        row.emplace_back(QLatin1String(c), orBlank(*receipt, c, QStringLiteral(" ")));
    // The receipt's own disbursement numbers are kept under the names with R in front, because
    // CDisbNum, TDisbNum and SDisbNum of the void row start out blank.
    row.emplace_back(QStringLiteral("RCDisbNum"), orBlank(*receipt, "CDisbNum", kBlankKey));
    row.emplace_back(QStringLiteral("RTDisbNum"), orBlank(*receipt, "TDisbNum", kBlankKey));
    row.emplace_back(QStringLiteral("RSDisbNum"), orBlank(*receipt, "SDisbNum", kBlankKey));
    // The void row holds the date given by the caller, and SysDate the day the work was done. The
    // two can differ.
    row.emplace_back(QStringLiteral("VDate"), db::dateParam(voidDate));
    row.emplace_back(QStringLiteral("Reason"), reason);
    for (const char* c : {"CDisbNum", "TDisbNum", "SDisbNum"})
        row.emplace_back(QLatin1String(c), kBlankKey);
    row.emplace_back(QStringLiteral("SysDate"), db::dateParam(today));
    db::insert(QStringLiteral("TCVoidReceipt"), row);

    // The receipt is stamped with today's date, not with voidDate.
    db::exec(QStringLiteral("UPDATE TCReceipt SET VDate = ? WHERE Recnum = ?"), {db::dateParam(today), recnum});

    // Refunds go only all together, and only while none has been distributed.
    const std::vector<db::Row> refunds = refundsOf(recnum);
    bool distributed = false;
    for (const db::Row& r : refunds)
        distributed = distributed || refundDistributed(r, taxYear);
    // With two refunds of which one is distributed, both stay, as the DELETE goes by receipt
    // number and cannot spare one.
    if (!refunds.empty() && !distributed) {
        db::exec(QStringLiteral("DELETE FROM TCRefund WHERE RecNum = ?"), {recnum});
        result.refundsRemoved = true;
    }

    // Makes the bill, void row, stamp and refund changes final together; the outcome is set to
    // Voided only after that.
    transaction.commit();
    result.outcome = VoidResult::Outcome::Voided;
    return result;
}

} // namespace re
