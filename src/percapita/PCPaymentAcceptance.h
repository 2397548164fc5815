#pragma once
// Turning a per capita payment into a stored receipt: the pay flags of the
// bodies ticked, the receipt's 21 amounts (face, discount difference and
// penalty difference of each tax column), the 45-column PCReceipt row, and
// the store, which sets the bill's flags, advances the receipt counters and
// inserts the receipt in one transaction once every number is worked out.
// The tolerance of the tender and the receipt numbering are the real-estate
// ones (taxbill::judgeTender, taxbill::readReceiptNumbers).

#include "core/Money.h"
#include "db/Db.h"
#include "percapita/PCAmountsDue.h"
#include "taxbill/PaymentAcceptance.h"

#include <array>

namespace pc {

// What the window holds when Accept is pressed.
struct PCPaymentEntry {
    db::Row master;                          // the bill shown: its keys
    db::Row version;                         // the current bill version: every amount, BillNo, SCBillNo
    std::array<bool, kBodyCount> ticked{};   // county, municipality, school
    std::array<taxbill::Period, kBodyCount> periods{taxbill::Period::Face, taxbill::Period::Face, taxbill::Period::Face};
};

// Each body's flag on the bill and the receipt: its period letter when ticked, else a blank.
std::array<QString, kBodyCount> payFlags(const PCPaymentEntry& entry);

struct PCReceiptAmounts {
    Columns face{}, discount{}, penalty{};   // per tax column; 0 for a body not ticked
    Money totalDue() const;
};
PCReceiptAmounts receiptAmounts(const PCPaymentEntry& entry);

// The 45 columns of the PCReceipt row, in the order the payment writes them.
// The header's map is not part of a per capita receipt.
db::Fields pcReceiptFields(const PCPaymentEntry& entry, const taxbill::ReceiptHeader& header, const taxbill::ReceiptNumbers& numbers,
                           Money overage, Money refund);

// Sets the pay flags of the ticked bodies on the bill shown (found by its
// District, Control and both bill numbers, exactly once), advances the per
// capita and combined counters and inserts the receipt, all or nothing.
// Throws db::Error (also when the bill is not found again exactly once) or
// taxbill::CounterLimitError; then nothing is written.
taxbill::ReceiptNumbers storePCPayment(const PCPaymentEntry& entry, const taxbill::ReceiptHeader& header, Money overage,
                                  Money refund, const QDate& entryDate);
// The same writes inside a transaction the caller holds (the payment window's
// Accept, which records the bill number of the refund with them). Throws as
// storePCPayment does; the caller's transaction then undoes what was written.
taxbill::ReceiptNumbers writePCPayment(const PCPaymentEntry& entry, const taxbill::ReceiptHeader& header, Money overage,
                                       Money refund, const QDate& entryDate);

} // namespace pc
