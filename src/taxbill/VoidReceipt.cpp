/*
 * Looks up a receipt for a void and carries the void out. Both steps find the receipt by its
 * number and take a row in the void table as the sign that it is already voided. The look-up only
 * reads; the void reads again inside its transaction, then changes the bill's flags, writes the
 * negated copy, stamps the receipt and deals with the refunds before it commits. The bill is
 * reached through a key built from the receipt, and the installation's billing frames decide which
 * installment flags belong to each body.
 */
#include "taxbill/VoidReceipt.h"

#include "core/Clock.h"
#include "db/CurrentValues.h"
#include "db/Schema.h"
#include "taxbill/RefundRows.h"
#include "taxbill/TaxColumns.h"

namespace taxbill {

namespace {

// Six blanks, written to the void row wherever a disbursement number is empty.
const QString kBlankKey = QStringLiteral("      ");

// Every money column a void negates, in the order the void row lists them.
const QStringList& moneyColumns(TaxKind kind)
{
    // Built once, at the first call. Each face column is followed at once by its D and P columns,
    // as in County, DCounty, PCounty.
    static const QStringList realEstate = [] {
        QStringList c;
        for (const QString& face : db::realEstateTaxColumns())
            c << face << "D" + face << "P" + face;
        // The empty prefix gives Payment1 to Payment3 and then PenPayment1 to PenPayment3; the
        // second pass gives LatePayment1 to LatePenPayment3, twelve columns in all.
        for (const char* prefix : {"", "Late"}) {
            for (int n = 1; n <= 3; ++n)
                c << QStringLiteral("%1Payment%2").arg(QLatin1String(prefix)).arg(n);
            for (int n = 1; n <= 3; ++n)
                c << QStringLiteral("%1PenPayment%2").arg(QLatin1String(prefix)).arg(n);
        }
        return c << "Overage" << "Refund";
    }();
    static const QStringList perCapita = [] {
        QStringList c;
        for (const QString& face : db::perCapitaTaxColumns())
            c << face << "D" + face << "P" + face;
        return c << "Overage" << "Refund";
    }();
    return kind == TaxKind::RealEstate ? realEstate : perCapita;
}

const char* const kPayorColumns[] = {"Payor", "PAddr1", "PAddr2", "PCity", "PState", "PZipCode", "PZipCode2", "Checknum"};

// The receipt's pay flags the void row copies: the bodies', and a real-estate
// receipt's installments.
QStringList flagColumns(TaxKind kind)
{
    QStringList c{"CPayFlag", "TPayFlag", "SPayFlag"};
    if (kind == TaxKind::RealEstate)
        c << "Pay1Flag" << "Pay2Flag" << "Pay3Flag" << "LatePay1Flag" << "LatePay2Flag" << "LatePay3Flag";
    return c;
}

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

QString orBlank(const db::Row& r, const QString& column, const QString& blank)
{
    // Only an empty text is replaced; a value made of blanks is passed on as stored.
    const QString v = r.text(column);
    return v.isEmpty() ? blank : v;
}

// The bill of a receipt: by Control and BillNo, or by Control and SCBillNo
// when the receipt has no county bill number. The receipt's values are used
// as stored, so a bill number keeps its leading blanks.
struct BillKey {
    // The two placeholders and the two params stand in the same order. The condition is appended
    // to a SELECT and to an UPDATE, so its params must come after those of the text before it.
    QString condition;
    db::Params params;
};
BillKey billKeyOf(const db::Row& receipt)
{
    const QString control = receipt.text("Control");
    // The trimmed text only decides which number to use. A BillNo of "   123" is bound with its
    // three blanks, since a trimmed one would not equal the stored value.
    if (!isBlank(receipt.text("BillNo")))
        return {QStringLiteral("Control = ? AND BillNo = ?"), {control, receipt.text("BillNo")}};
    return {QStringLiteral("Control = ? AND SCBillNo = ?"), {control, receipt.text("SCBillNo")}};
}

std::optional<db::Row> receiptByNumber(TaxKind kind, const QString& recnum)
{
    return db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE Recnum = ?").arg(receiptTable(kind)), {recnum});
}

std::optional<QDate> voidDateOf(TaxKind kind, const QString& recnum)
{
    const auto row = db::selectOne(QStringLiteral("SELECT VDate FROM %1 WHERE Recnum = ?").arg(voidReceiptTable(kind)), {recnum});
    // No value means that no void row exists, which both callers read as not voided yet.
    if (!row)
        return std::nullopt;
    return row->date("VDate");
}

std::optional<db::Row> billOf(TaxKind kind, const BillKey& key)
{
    return db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE ").arg(db::masterTable(kind)) + key.condition, key.params);
}

} // namespace

QString receiptTable(TaxKind kind) { return kind == TaxKind::RealEstate ? QStringLiteral("TCReceipt") : QStringLiteral("PCReceipt"); }

QString voidReceiptTable(TaxKind kind)
{
    return kind == TaxKind::RealEstate ? QStringLiteral("TCVoidReceipt") : QStringLiteral("PCVoidReceipt");
}

BillingFrames installationFrames()
{
    // Early for the county and the municipality, Late for the school: these stand when the
    // district row or its Millfile row is missing.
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

VoidLookup lookUpReceiptForVoid(const QString& recnum, const QString& taxYear, TaxKind kind)
{
    VoidLookup found;
    const auto receipt = receiptByNumber(kind, recnum);
    if (!receipt) {
        found.outcome = VoidLookup::Outcome::NotOnFile;
        return found;
    }
    found.receipt = *receipt;
    // Tested before the bill is read, so an already voided receipt comes back without its bill or
    // refunds.
    if (const auto voided = voidDateOf(kind, recnum)) {
        found.outcome = VoidLookup::Outcome::AlreadyVoided;
        found.voidedOn = *voided;
        return found;
    }
    const BillKey key = billKeyOf(*receipt);
    found.master = billOf(kind, key);
    // A missing bill does not stop the look-up. With an incomplete adjustment the bill is
    // returned, but the refunds are not read.
    if (found.master && db::currentBillVersion(kind, *found.master).error == db::IntegrityError::IncompleteAdjustment) {
        found.outcome = VoidLookup::Outcome::IncompleteAdjustment;
        return found;
    }
    found.refunds = refundsOfReceipt(kind, receipt->text("Recnum"));
    found.refundsDistributed = anyDistributed(found.refunds, taxYear);
    found.outcome = VoidLookup::Outcome::Found;
    return found;
}

std::vector<FlagAssignment> billFlagsAfterVoid(const db::Row& receipt, const db::Row& bill, const BillingFrames& frames)
{
    std::vector<FlagAssignment> out;
    // The first value put for a column stands. Two bodies billed in the same frame share
    // installment columns, and without this test the UPDATE would set one column twice.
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

VoidResult voidReceipt(const QString& recnum, const QString& reason, const QDate& voidDate, const QString& taxYear, TaxKind kind)
{
    VoidResult result;
    // Opened before the first read, so that the checks and the writes belong together. The early
    // returns below leave it uncommitted, with nothing written.
    db::Transaction transaction;
    const auto receipt = receiptByNumber(kind, recnum);
    if (!receipt) {
        result.outcome = VoidResult::Outcome::NotOnFile;
        return result;
    }
    if (const auto voided = voidDateOf(kind, recnum)) {
        result.outcome = VoidResult::Outcome::AlreadyVoided;
        result.voidedOn = *voided;
        return result;
    }
    // Taken once, so the void row's SysDate and the receipt's stamp agree even if midnight passes
    // during the void.
    const QDate today = Clock::today();

    // The bill's flags first, then the void row, the stamp and the refunds.
    const BillKey key = billKeyOf(*receipt);
    // A receipt whose bill is missing is still voided; billUpdated then stays false.
    if (const auto bill = billOf(kind, key)) {
        const std::vector<FlagAssignment> flags = billFlagsAfterVoid(*receipt, *bill, installationFrames());
        // With no flags the SET list would be empty and the statement invalid, so the update is
        // left out.
        if (!flags.empty()) {
            QStringList sets;
            db::Params params;
            for (const FlagAssignment& a : flags) {
                sets << a.column + QStringLiteral(" = ?");
                params.push_back(a.value);
            }
            // The key's values follow the flag values because the placeholders of WHERE come after
            // those of SET.
            params.insert(params.end(), key.params.begin(), key.params.end());
            db::exec(QStringLiteral("UPDATE %1 SET ").arg(db::masterTable(kind)) + sets.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE ") + key.condition,
                     params);
            result.billUpdated = true;
        }
    }

    db::Fields row;
    for (const char* c : {"Control", "BillNo", "SCBillNo"})
        row.emplace_back(QLatin1String(c), receipt->text(QLatin1String(c)));
    row.emplace_back(QStringLiteral("AdjNo"), receipt->integer("AdjNo"));
    for (const char* c : {"Recnum", "Name"})
        row.emplace_back(QLatin1String(c), receipt->text(QLatin1String(c)));
    // Map is copied for real estate only.
    if (kind == TaxKind::RealEstate)
        row.emplace_back(QStringLiteral("Map"), receipt->text("Map"));
    row.emplace_back(QStringLiteral("RDate"), db::dateParam(receipt->date("RDate")));
    // The sign of each amount is turned, so 125.40 on the receipt becomes -125.40 here, and the
    // receipt and its void add up to zero.
    for (const QString& c : moneyColumns(kind))
        row.emplace_back(c, (-receipt->money(c)).toVariant());
    for (const char* c : kPayorColumns)
        row.emplace_back(QLatin1String(c), receipt->text(QLatin1String(c)));
    for (const QString& c : flagColumns(kind))
        row.emplace_back(c, orBlank(*receipt, c, QStringLiteral(" ")));
    // The receipt's own disbursement numbers are kept under the R names, because the void row's
    // CDisbNum, TDisbNum and SDisbNum start out blank further down.
    row.emplace_back(QStringLiteral("RCDisbNum"), orBlank(*receipt, "CDisbNum", kBlankKey));
    row.emplace_back(QStringLiteral("RTDisbNum"), orBlank(*receipt, "TDisbNum", kBlankKey));
    row.emplace_back(QStringLiteral("RSDisbNum"), orBlank(*receipt, "SDisbNum", kBlankKey));
    // A void made on Friday with Wednesday as its void date stores Wednesday here, and Friday in
    // SysDate and on the receipt.
    row.emplace_back(QStringLiteral("VDate"), db::dateParam(voidDate));
    row.emplace_back(QStringLiteral("Reason"), reason);
    for (const char* c : {"CDisbNum", "TDisbNum", "SDisbNum"})
        row.emplace_back(QLatin1String(c), kBlankKey);
    row.emplace_back(QStringLiteral("SysDate"), db::dateParam(today));
    // This row, not the date stamped on the receipt, is what later look-ups and voids test to find
    // the receipt already voided.
    db::insert(voidReceiptTable(kind), row);

    db::exec(QStringLiteral("UPDATE %1 SET VDate = ? WHERE Recnum = ?").arg(receiptTable(kind)), {db::dateParam(today), recnum});

    // Refunds go only all together, and only while none has been distributed;
    // they are read again here, so one distributed since the look-up is kept.
    result.refundsRemoved = removeUndistributedRefunds(kind, recnum, taxYear);

    // The outcome becomes Voided only after the commit, so a failure in any statement above leaves
    // by exception and never reports a void.
    transaction.commit();
    result.outcome = VoidResult::Outcome::Voided;
    return result;
}

} // namespace taxbill
