#pragma once
// Turning what the collector ticked into a stored payment: the pay flags,
// the amounts per tax column (installments through their stored split), the
// tolerance judgement of the tender, the receipt numbers and the receipt row.
// Storing writes flags, counters and receipt in one transaction; every number
// is worked out before the first write.

#include "core/Money.h"
#include "db/Db.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/Installation.h"
#include "taxbill/PaymentSelection.h"

#include <array>
#include <optional>
#include <variant>

namespace taxbill {

struct ReceiptAmounts {
    std::array<Money, kTaxColumnCount> face, discount, penalty; // per tax column
    std::array<std::array<Money, 3>, 2> payment, penPayment;    // [frame][installment]
    // Faces, discount and penalty differences of the 33 columns.
    Money totalDue() const;
};

struct PaymentFlags {
    std::array<QString, kBodyCount> body{" ", " ", " "};                        // C, T, S: blank or D/F/P/I
    std::array<std::array<QString, 3>, 2> installment{{{" ", " ", " "}, {" ", " ", " "}}};
    QString streetLight = QStringLiteral(" ");                                  // StLtFlag: T, S or blank
};

// What the window holds when Accept is pressed.
struct PaymentEntry {
    db::Row master;                      // the bill as found (keys, StLtFlag)
    db::Row version;                     // the current bill version: every amount
    Selection selection;                 // bodies and installments ticked, paid installments
    std::array<Period, kBodyCount> periods{};   // each body's period for the date credited
    std::array<std::array<QChar, 3>, 2> installmentPeriod{{{'F', 'F', 'F'}, {'F', 'F', 'F'}}}; // "F/P" boxes
    bool streetLightShown = false;       // district 39 and its choice frame visible
    StreetLight streetLight = StreetLight::All;
};

struct PaymentPlan {
    PaymentFlags flags;
    ReceiptAmounts amounts;
};

// A ticked installment whose stored split is missing or incomplete.
struct MissingSplit {
    TimeFrame frame;
    int installment;   // 1..3
    // The split on file is of another amount than the bill's current
    // installment (the bill was adjusted after it was split): paying it would
    // put the wrong money in the columns.
    bool stale = false;
};

// The split of one installment: the last TCInstallments row (highest AdjNo).
std::optional<db::Row> installmentSplit(const db::Row& master, TimeFrame f, int n);

// Flags and amounts of the payment; reads the splits of the ticked installments.
std::variant<PaymentPlan, MissingSplit> planPayment(const Installation& in, const PaymentEntry& entry);

// The tender against the total due, under the district's tolerance.
enum class TenderCase { Exact, Overage, Underage, Refund, Refused };
struct TenderOutcome {
    TenderCase kind = TenderCase::Exact;
    Money difference;     // tender minus total due
    Money tolerance;      // the tolerance judged by: a stored negative one is none
};
TenderOutcome judgeTender(Money tender, Money totalDue, Money tolerance);

// Receipt numbers: the entry date (yyyymmdd) and the real-estate counter
// (four digits, wrapping from 9999 to 0); the same date and the combined
// counter in eight digits.
struct ReceiptNumbers {
    QString recnum;          // 12 characters
    QString recnumCombined;  // 16 characters
    qint64 nextReceiptCounter = 0;
    qint64 nextCombinedCounter = 0;
};
inline constexpr qint64 kCombinedCounterLimit = 2147483647;  // held in 32 bits
// nullopt when the combined counter cannot be advanced.
std::optional<ReceiptNumbers> formReceiptNumbers(qint64 receiptCounter, qint64 combinedCounter, const QDate& entryDate);

// The typed part of the receipt.
struct ReceiptHeader {
    QString control, map, name;
    int adjNo = 0;
    QDate credited;
    QString payor, addr1, addr2, city, state, zip, zip2, checknum;
    QString mortgageCo = QStringLiteral(" ");   // "M" on a servicer's posting
};

// The parts of a receipt row that both kinds write alike, in the order they
// stand: the keys from Control to RDate (a real-estate receipt names its Map
// before RDate), one tax column's face, discount and penalty amounts, and the
// run from Overage over the payor block, the check number and the pay flags
// to the blank distribution keys.
db::Fields receiptKeyFields(const db::Row& version, const ReceiptHeader& header, const ReceiptNumbers& numbers, bool withMap);
void appendTaxColumnFields(db::Fields& fields, const char* face, Money amount, Money discount, Money penalty);
void appendTenderFields(db::Fields& fields, const ReceiptHeader& header, Money overage, Money refund,
                        const std::array<QString, kBodyCount>& payFlags);

// The 77 columns of the TCReceipt row, in the order the payment writes them.
db::Fields receiptFields(const PaymentEntry& entry, const PaymentPlan& plan, const ReceiptHeader& header,
                         const ReceiptNumbers& numbers, Money overage, Money refund);

class CounterLimitError : public std::runtime_error {
public:
    CounterLimitError() : std::runtime_error("combined receipt counter at its limit") {}
};

// The receipt counters of tbl_ReceiptNum: the counter of the receipt's own
// kind (REReceiptNum or PCReceiptNum) and the combined counter every kind
// shares. A payment reads them and numbers its receipt before its first
// write, and writes them advanced after the bill's flags, inside its own
// transaction. Throws db::Error when the row is missing, CounterLimitError
// when the combined counter cannot be advanced.
QString receiptCounterColumn(TaxKind kind);
ReceiptNumbers readReceiptNumbers(TaxKind kind, const QDate& entryDate);
void advanceReceiptCounters(TaxKind kind, const ReceiptNumbers& numbers);

// Writes the bill's pay flags, advances the receipt counters and inserts the
// receipt, all or nothing. Throws db::Error or CounterLimitError (nothing written).
ReceiptNumbers storePayment(const PaymentEntry& entry, const PaymentPlan& plan, const ReceiptHeader& header,
                            Money overage, Money refund, const QDate& entryDate);
// The same writes inside a transaction the caller holds (a servicer's file
// posts its records in one; the payment window's Accept records the bill
// number of the refund with them): numbers first, then the one bill row by its
// four keys, the counters and the receipt. Throws as storePayment does; the
// caller's transaction then undoes what was written.
ReceiptNumbers writePayment(const PaymentEntry& entry, const PaymentPlan& plan, const ReceiptHeader& header,
                            Money overage, Money refund, const QDate& entryDate);

} // namespace taxbill
