/*
 * Turns the payment entry into pay flags and receipt amounts and writes them to the database.
 * storePCPayment wraps writePCPayment in its own transaction, while a caller that already holds
 * one uses writePCPayment directly. Both the bill's update and the receipt row take their flags
 * from payFlags, so the two agree for each ticked body.
 */
#include "percapita/PCPaymentAcceptance.h"

namespace pc {

std::array<QString, kBodyCount> payFlags(const PCPaymentEntry& entry)
{
    // Unticked bodies keep one blank, which goes into the receipt; the bill's update skips them,
    // so a flag set by an earlier payment stays.
    std::array<QString, kBodyCount> flags{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    for (int b = 0; b < kBodyCount; ++b)
        if (entry.ticked[b])
            flags[b] = QString(taxbill::periodLetter(entry.periods[b]));
    return flags;
}

Money PCReceiptAmounts::totalDue() const
{
    Money total;
    // The differences carry their sign, so a plain sum is right: face 20.00 with discount -0.40
    // and penalty 0 gives 19.60.
    for (int c = 0; c < kTaxColumnCount; ++c)
        total += face[c] + discount[c] + penalty[c];
    return total;
}

PCReceiptAmounts receiptAmounts(const PCPaymentEntry& entry)
{
    PCReceiptAmounts a;
    const PeriodDifferences d = periodDifferences(entry.version, entry.periods);
    for (int c = 0; c < kTaxColumnCount; ++c) {
        // An unticked body's columns stay zero, yet they are still written to the receipt as
        // zeros.
        if (!entry.ticked[taxbill::bodyIndex(kTaxColumns[c].body)])
            continue;
        a.face[c] = pc::fieldAmount(entry.version, c, taxbill::Period::Face);
        a.discount[c] = d.discount[c];
        a.penalty[c] = d.penalty[c];
    }
    return a;
}

db::Fields pcReceiptFields(const PCPaymentEntry& entry, const taxbill::ReceiptHeader& h, const taxbill::ReceiptNumbers& numbers,
                           Money overage, Money refund)
{
    const PCReceiptAmounts a = receiptAmounts(entry);
    db::Fields f = taxbill::receiptKeyFields(entry.version, h, numbers, false);
    for (int c = 0; c < kTaxColumnCount; ++c)
        taxbill::appendTaxColumnFields(f, kTaxColumns[c].face, a.face[c], a.discount[c], a.penalty[c]);
    taxbill::appendTenderFields(f, h, overage, refund, payFlags(entry));
    f.emplace_back("RecnumCombined", numbers.recnumCombined);
    return f;
}

taxbill::ReceiptNumbers storePCPayment(const PCPaymentEntry& entry, const taxbill::ReceiptHeader& header, Money overage,
                                  Money refund, const QDate& entryDate)
{
    // An exception from the writes leaves before commit, so nothing is kept.
    db::Transaction tx;
    const taxbill::ReceiptNumbers numbers = writePCPayment(entry, header, overage, refund, entryDate);
    tx.commit();
    return numbers;
}

taxbill::ReceiptNumbers writePCPayment(const PCPaymentEntry& entry, const taxbill::ReceiptHeader& header, Money overage,
                                       Money refund, const QDate& entryDate)
{
    // Numbers first: nothing is written unless the receipt can be numbered.
    const taxbill::ReceiptNumbers numbers = taxbill::readReceiptNumbers(TaxKind::PerCapita, entryDate);

    // The bill's flags, then the counters, then the receipt.
    const std::array<QString, kBodyCount> flags = payFlags(entry);
    // Clauses and parameters grow in the same loop because the placeholders are matched by
    // position. Two ticked bodies give two flag values, followed by the four key values, six in
    // all.
    QStringList sets;
    db::Params params;
    for (int b = 0; b < kBodyCount; ++b) {
        if (!entry.ticked[b])
            continue;
        sets << payFlagColumn(kBodies[b]) + QStringLiteral(" = ?");
        params.push_back(flags[b]);
    }
    // Without a ticked body the SET list would be empty and the statement invalid; this stops
    // before the first write.
    if (sets.isEmpty())
        throw db::Error(QStringLiteral("No taxing body was ticked for the payment."));
    // The bill shown and no other: another bill may carry the same number.
    for (const char* key : {"District", "Control", "BillNo", "SCBillNo"})
        params.push_back(entry.master.text(QLatin1String(key)));
    const int updated = db::exec(QStringLiteral("UPDATE PCMaster SET %1 WHERE District = ? AND Control = ? AND BillNo = ? AND SCBillNo = ?")
                                     .arg(sets.join(QStringLiteral(", "))),
                                 params);
    // The count is known only after the update has run, so when several rows matched they are
    // already changed, and the throw depends on the surrounding transaction to undo them.
    if (updated != 1)
        throw db::Error(updated == 0 ? QStringLiteral("The bill was not found again when its pay flags were written.")
                                     : QStringLiteral("More than one bill carries this bill's control and bill numbers."));

    // Advances from the same numbers the receipt carries, within the same transaction, so a failed
    // insert takes the counters back too.
    taxbill::advanceReceiptCounters(TaxKind::PerCapita, numbers);
    db::insert(QStringLiteral("PCReceipt"), pcReceiptFields(entry, header, numbers, overage, refund));
    return numbers;
}

} // namespace pc
