/*
 * Carries a real estate payment from the ticked selection to the stored receipt. planPayment turns
 * the entry into amounts and pay flags or reports an installment split it cannot use; judgeTender
 * then compares the money offered with the total due. storePayment wraps writePayment in a
 * transaction, and writePayment numbers the receipt, marks the bill, advances the counters and
 * inserts the receipt, in that order. The helpers for receipt numbers and fields take the tax kind
 * or plain amounts, so they are not tied to the real estate columns.
 */
#include "taxbill/PaymentAcceptance.h"

#include <algorithm>

namespace taxbill {

// Discounts are held as negative differences from face and penalties as positive ones, so a plain
// sum gives the amount due. The payment and penPayment arrays are left out because they hold the
// same money again, arranged by installment.
Money ReceiptAmounts::totalDue() const
{
    Money total;
    for (int c = 0; c < kTaxColumnCount; ++c)
        total += face[c] + discount[c] + penalty[c];
    return total;
}

// Finds the split of installment n (1 to 3) for one time frame. Early splits are matched by BillNo
// and marked E, late ones by SCBillNo and marked L.
std::optional<db::Row> installmentSplit(const db::Row& master, TimeFrame f, int n)
{
    const bool early = f == TimeFrame::Early;
    const auto rows = db::select(
        QStringLiteral("SELECT * FROM TCInstallments WHERE District = ? AND Ward = ? AND %1 = ? "
                       "AND InstallmentNumber = ? AND EarlyLate = ? ORDER BY AdjNo")
            .arg(early ? "BillNo" : "SCBillNo"),
        {master.text("District"), master.text("Ward"), master.text(early ? "BillNo" : "SCBillNo"), n,
         early ? QStringLiteral("E") : QStringLiteral("L")});
    if (rows.empty())
        return std::nullopt;
    // Rows are ordered by AdjNo, so the last one belongs to the latest adjustment.
    return rows.back();
}

// Adds one installment's split to the receipt amounts; false when the row
// lacks an amount.
static bool addInstallmentSplit(ReceiptAmounts& a, const db::Row& split, TimeFrame f, int n, bool penalty)
{
    // A null amount counts as lacking, so it cannot slip into the receipt as zero. All columns are
    // checked before anything is added, which leaves the amounts untouched when the answer is
    // false.
    auto has = [&](const QString& c) { return split.has(c) && !split.isNull(c); };
    for (const auto& col : kTaxColumns)
        if (!has(QLatin1String(col.face)) || (penalty && !has(penaltyColumn(col.face))))
            return false;
    if (!has("Payment") || (penalty && !has("PenPayment")))
        return false;
    for (int c = 0; c < kTaxColumnCount; ++c) {
        const char* faceName = kTaxColumns[c].face;
        const Money faceAmount = split.money(QLatin1String(faceName));
        a.face[c] += faceAmount;
        // The penalty column holds the full amount with penalty, so face is taken off: 55.00
        // against a face of 50.00 adds 5.00. PenPayment is reduced by Payment in the same way
        // below.
        if (penalty)
            a.penalty[c] += split.money(penaltyColumn(faceName)) - faceAmount;
    }
    const int fi = frameIndex(f);
    a.payment[fi][n - 1] = split.money("Payment");
    if (penalty)
        a.penPayment[fi][n - 1] = split.money("PenPayment") - split.money("Payment");
    return true;
}

// Handles the early and late frames separately, since one may be paid by installments while the
// other is paid in full. Amounts of both collect in one plan; the first unusable split ends the
// work and no plan is returned.
std::variant<PaymentPlan, MissingSplit> planPayment(const Installation& in, const PaymentEntry& entry)
{
    PaymentPlan plan;
    const Selection& s = entry.selection;

    for (TimeFrame f : {TimeFrame::Early, TimeFrame::Late}) {
        const PanelTicks& panel = s.panel(f);
        const int fi = frameIndex(f);
        const bool byInstallments = panel.paysByInstallments();
        for (int b = 0; b < kBodyCount; ++b)
            if (s.frame[b] == f && s.bodyTicked[b])
                plan.flags.body[b] = byInstallments ? QStringLiteral("I") : QString(periodLetter(entry.periods[b]));
        // Anything other than P is recorded as F, so an installment has no discount period.
        for (int i = 0; i < 3; ++i)
            if (panel.ticked[i])
                plan.flags.installment[fi][i] = entry.installmentPeriod[fi][i] == 'P' ? QStringLiteral("P") : QStringLiteral("F");

        if (byInstallments) {
            for (int i = 0; i < 3; ++i) {
                if (!panel.ticked[i])
                    continue;
                const auto split = installmentSplit(entry.master, f, i + 1);
                if (!split || !addInstallmentSplit(plan.amounts, *split, f, i + 1, entry.installmentPeriod[fi][i] == 'P'))
                    return MissingSplit{f, i + 1};
                const QString current = (f == TimeFrame::Early ? QStringLiteral("Payment%1") : QStringLiteral("LatePayment%1")).arg(i + 1);
                // The split must add up to the installment the current bill version shows. If the
                // bill says 120.00 and the split 125.00, the split belongs to other amounts and
                // would spread the money wrongly over the tax columns; the extra true tells this
                // case from a split that is absent or incomplete.
                if (split->money("Payment") != entry.version.money(current))
                    return MissingSplit{f, i + 1, true};
            }
            // The splits have already supplied this frame's column amounts; going on to the body
            // loop would count them a second time.
            continue;
        }
        for (int b = 0; b < kBodyCount; ++b) {
            if (s.frame[b] != f || !s.bodyTicked[b])
                continue;
            const Body body = kBodies[b];
            // Only the municipality can be paid in part, and only when the street light choice is
            // shown. The columns then depend on the choice and on the mark an earlier part payment
            // left on the bill.
            const ColumnSet cols = body == Body::Twp && entry.streetLightShown
                                       ? streetLightColumns(entry.streetLight, entry.master.text("StLtFlag"))
                                       : allColumns();
            for (int c = firstColumn(body); c < firstColumn(body) + columnCount(body); ++c) {
                if (!cols[c])
                    continue;
                const char* faceName = kTaxColumns[c].face;
                const Money faceAmount = entry.version.money(QLatin1String(faceName));
                plan.amounts.face[c] += faceAmount;
                // Discount and penalty columns hold full amounts, and the plan keeps the
                // difference from face. With a face of 200.00, a discount amount of 196.00 adds
                // -4.00 and a penalty amount of 220.00 adds 20.00; in the face period neither is
                // touched.
                if (entry.periods[b] == Period::Discount)
                    plan.amounts.discount[c] += entry.version.money(discountColumn(faceName)) - faceAmount;
                else if (entry.periods[b] == Period::Penalty)
                    plan.amounts.penalty[c] += entry.version.money(penaltyColumn(faceName)) - faceAmount;
            }
        }
    }

    // A part payment of district 39 is recorded on the bill, so that the other
    // part stays due; paying the remaining part clears the mark.
    const int twp = bodyIndex(Body::Twp);
    // Only a bill with a blank StLtFlag can be marked. If a part was paid before, this payment
    // settles the rest and the plan's flag keeps its initial value.
    const bool partChoice = in.streetLightDistrict() && s.bodyTicked[twp] && entry.streetLightShown
                            && !s.panel(s.frame[twp]).paysByInstallments()
                            && entry.master.text("StLtFlag").trimmed().isEmpty();
    if (partChoice && entry.streetLight == StreetLight::TwpOnly)
        plan.flags.streetLight = QStringLiteral("T");
    else if (partChoice && entry.streetLight == StreetLight::StLtOnly)
        plan.flags.streetLight = QStringLiteral("S");
    return plan;
}

TenderOutcome judgeTender(Money tender, Money totalDue, Money tolerance)
{
    // A tolerance is never negative; one stored so by an older program allows nothing.
    tolerance = std::max(tolerance, Money());
    // The difference is returned with its sign: positive when too much was tendered, negative when
    // too little.
    const Money d = tender - totalDue;
    if (d > tolerance)
        return {TenderCase::Refund, d, tolerance};
    if (d > Money())
        return {TenderCase::Overage, d, tolerance};
    if (d.isZero())
        return {TenderCase::Exact, d, tolerance};
    if (d >= -tolerance)
        return {TenderCase::Underage, d, tolerance};
    return {TenderCase::Refused, d, tolerance};
}

std::optional<ReceiptNumbers> formReceiptNumbers(qint64 receiptCounter, qint64 combinedCounter, const QDate& entryDate)
{
    // The combined counter does not wrap: once it reaches its limit no number is formed, and the
    // caller has to deal with the empty result.
    if (combinedCounter < 0 || combinedCounter >= kCombinedCounterLimit || receiptCounter < 0)
        return std::nullopt;
    ReceiptNumbers n;
    const QString day = entryDate.toString(QStringLiteral("yyyyMMdd"));
    // The remainder keeps the number at eight date digits plus four, since rightJustified pads but
    // does not cut. A counter of 42 ends the number in 0042 and the next is 43; after 9999 the
    // next is 0.
    const qint64 counter = receiptCounter % 10000;
    n.recnum = day + QString::number(counter).rightJustified(4, '0');
    n.recnumCombined = day + QString::number(combinedCounter).rightJustified(8, '0');
    n.nextReceiptCounter = counter == 9999 ? 0 : counter + 1;
    n.nextCombinedCounter = combinedCounter + 1;
    return n;
}

// The name is put into the SQL text, as a column cannot be a bound parameter, so it must come from
// these fixed literals.
QString receiptCounterColumn(TaxKind kind)
{
    return kind == TaxKind::RealEstate ? QStringLiteral("REReceiptNum") : QStringLiteral("PCReceiptNum");
}

// Only reads the counters. The numbers are not taken until advanceReceiptCounters runs, so both
// calls belong in one transaction.
ReceiptNumbers readReceiptNumbers(TaxKind kind, const QDate& entryDate)
{
    const auto counters = db::selectOne(QStringLiteral("SELECT * FROM tbl_ReceiptNum"));
    if (!counters)
        throw db::Error(QStringLiteral("The receipt counters are missing."));
    const auto numbers = formReceiptNumbers(counters->integer(receiptCounterColumn(kind)), counters->integer("ReceiptNumCombined"), entryDate);
    if (!numbers)
        throw CounterLimitError();
    return *numbers;
}

void advanceReceiptCounters(TaxKind kind, const ReceiptNumbers& numbers)
{
    // Writes the values worked out at the read, not increments, and has no WHERE because the table
    // is used as a single row.
    db::exec(QStringLiteral("UPDATE tbl_ReceiptNum SET %1 = ?, ReceiptNumCombined = ?").arg(receiptCounterColumn(kind)),
             {numbers.nextReceiptCounter, numbers.nextCombinedCounter});
}

db::Fields receiptKeyFields(const db::Row& version, const ReceiptHeader& h, const ReceiptNumbers& numbers, bool withMap)
{
    // The bill numbers come from the version row, while control, adjustment number and name come
    // from the header.
    db::Fields f{
        {"Control", h.control},
        {"BillNo", version.text("BillNo")},
        {"SCBillNo", version.text("SCBillNo")},
        {"AdjNo", h.adjNo},
        {"Recnum", numbers.recnum},
        {"Name", h.name},
    };
    if (withMap)
        f.emplace_back("Map", h.map);
    f.emplace_back("RDate", db::dateParam(h.credited));
    return f;
}

// Expects discount and penalty as differences from face, as ReceiptAmounts holds them, not as the
// full amounts the bill's columns of the same names hold.
void appendTaxColumnFields(db::Fields& f, const char* face, Money amount, Money discount, Money penalty)
{
    f.emplace_back(QLatin1String(face), amount.toVariant());
    f.emplace_back(discountColumn(face), discount.toVariant());
    f.emplace_back(penaltyColumn(face), penalty.toVariant());
}

void appendTenderFields(db::Fields& f, const ReceiptHeader& h, Money overage, Money refund,
                        const std::array<QString, kBodyCount>& payFlags)
{
    f.emplace_back("Overage", overage.toVariant());
    f.emplace_back("Refund", refund.toVariant());
    f.emplace_back("Payor", h.payor);
    f.emplace_back("PAddr1", h.addr1);
    f.emplace_back("PAddr2", h.addr2);
    f.emplace_back("PCity", h.city);
    f.emplace_back("PState", h.state);
    f.emplace_back("PZipCode", h.zip);
    f.emplace_back("PZipCode2", h.zip2);
    f.emplace_back("Checknum", h.checknum);
    // payFlags is in body order: county, municipality, school.
    f.emplace_back("CPayFlag", payFlags[0]);
    f.emplace_back("TPayFlag", payFlags[1]);
    f.emplace_back("SPayFlag", payFlags[2]);
    for (const char* key : {"CDisbNum", "TDisbNum", "SDisbNum"})
        f.emplace_back(QLatin1String(key), QStringLiteral("      "));
}

db::Fields receiptFields(const PaymentEntry& entry, const PaymentPlan& plan, const ReceiptHeader& h,
                         const ReceiptNumbers& numbers, Money overage, Money refund)
{
    const ReceiptAmounts& a = plan.amounts;
    db::Fields f = receiptKeyFields(entry.version, h, numbers, true);
    for (int c = 0; c < kTaxColumnCount; ++c)
        appendTaxColumnFields(f, kTaxColumns[c].face, a.face[c], a.discount[c], a.penalty[c]);
    appendTenderFields(f, h, overage, refund, plan.flags.body);
    for (int fi = 0; fi < 2; ++fi) {
        // Index 0 is the early frame and 1 the late one, matching frameIndex, which planPayment
        // used to fill the arrays. So payment[1][1] becomes LatePayment2 and flag [1][2] becomes
        // LatePay3Flag.
        const QString prefix = fi == 0 ? QString() : QStringLiteral("Late");
        for (int n = 1; n <= 3; ++n)
            f.emplace_back(prefix + QStringLiteral("Payment%1").arg(n), a.payment[fi][n - 1].toVariant());
        for (int n = 1; n <= 3; ++n)
            f.emplace_back(prefix + QStringLiteral("PenPayment%1").arg(n), a.penPayment[fi][n - 1].toVariant());
        for (int n = 1; n <= 3; ++n)
            f.emplace_back(prefix + QStringLiteral("Pay%1Flag").arg(n), plan.flags.installment[fi][n - 1]);
    }
    f.emplace_back("RecnumCombined", numbers.recnumCombined);
    f.emplace_back("MortgageCo", h.mortgageCo);
    return f;
}

ReceiptNumbers storePayment(const PaymentEntry& entry, const PaymentPlan& plan, const ReceiptHeader& header,
                            Money overage, Money refund, const QDate& entryDate)
{
    db::Transaction tx;
    const ReceiptNumbers numbers = writePayment(entry, plan, header, overage, refund, entryDate);
    // An exception from writePayment passes this line by, so nothing is committed unless all its
    // writes succeeded.
    tx.commit();
    return numbers;
}

// Opens no transaction of its own; a caller other than storePayment must hold one, or a failure
// midway would leave the bill flagged without a receipt.
ReceiptNumbers writePayment(const PaymentEntry& entry, const PaymentPlan& plan, const ReceiptHeader& header,
                            Money overage, Money refund, const QDate& entryDate)
{
    // Numbers first: nothing is written unless the receipt can be numbered.
    const ReceiptNumbers numbers = readReceiptNumbers(TaxKind::RealEstate, entryDate);

    // The bill's flags, then the counters, then the receipt.
    const Selection& s = entry.selection;
    QStringList sets;
    db::Params params;
    // Adds column and value together, because the placeholders are matched by position.
    auto set = [&](const QString& column, const QString& value) {
        sets << column + QStringLiteral(" = ?");
        params.push_back(value);
    };
    if (s.bodyTicked[0])
        set("CPayFlag", plan.flags.body[0]);
    // Paying the municipality also blanks the two paid marks beside its pay flag, whichever part
    // is paid.
    if (s.bodyTicked[1]) {
        set("TPayFlag", plan.flags.body[1]);
        set("TwpPaidFlag", QStringLiteral(" "));
        set("StLtPaidFlag", QStringLiteral(" "));
    }
    if (s.bodyTicked[2])
        set("SPayFlag", plan.flags.body[2]);
    for (TimeFrame f : {TimeFrame::Early, TimeFrame::Late})
        for (int i = 0; i < 3; ++i)
            if (s.panel(f).ticked[i])
                set(installmentFlagColumn(f, i + 1), plan.flags.installment[frameIndex(f)][i]);
    set("StLtFlag", plan.flags.streetLight);
    // The key values go in after all the new values because the WHERE placeholders come last.
    // StLtFlag is set on every payment, so the SET list is never empty and an earlier mark is
    // replaced.
    for (const char* key : {"District", "BillNo", "SCBillNo", "Control"})
        params.push_back(entry.master.text(QLatin1String(key)));
    const int updated = db::exec(QStringLiteral("UPDATE TCMaster SET %1 WHERE District = ? AND BillNo = ? AND SCBillNo = ? AND Control = ?")
                                     .arg(sets.join(QStringLiteral(", "))),
                                 params);
    // Without this check a receipt could be stored for a bill that still shows as unpaid; it stops
    // the work before the counters move.
    if (updated < 1)
        throw db::Error(QStringLiteral("The bill was not found again when its pay flags were written."));

    advanceReceiptCounters(TaxKind::RealEstate, numbers);
    db::insert(QStringLiteral("TCReceipt"), receiptFields(entry, plan, header, numbers, overage, refund));
    return numbers;
}

} // namespace taxbill
