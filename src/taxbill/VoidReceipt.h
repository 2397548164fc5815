#pragma once
// Voiding a receipt of either tax kind: the look-up that shows a receipt for
// a void, and the void itself, which gives the bill its pay flags back,
// stores the receipt negated in the void table (TCVoidReceipt, PCVoidReceipt),
// stamps the receipt with the day of the void and removes its refunds while
// none of them has been distributed. The writes of one void run in one
// transaction.

#include "core/Bodies.h"
#include "db/Db.h"

#include <QDate>
#include <array>
#include <optional>
#include <vector>

namespace taxbill {

// The billing time frame of the county, the municipality and the school, from
// the installation's Millfile row (BillCounty, BillTwp, BillSchool).
using BillingFrames = std::array<TimeFrame, kBodyCount>;
BillingFrames installationFrames();

// What a look-up found for a receipt number.
struct VoidLookup {
    enum class Outcome {
        Found,                  // shown; the void may act on it
        NotOnFile,
        AlreadyVoided,          // a void row exists; voidedOn is its VDate
        IncompleteAdjustment,   // the bill is flagged adjusted and has no version row
    };
    Outcome outcome = Outcome::NotOnFile;
    db::Row receipt;                  // the receipt row
    std::optional<db::Row> master;    // its bill as billed; none when the row is missing
    std::vector<db::Row> refunds;     // its refund rows in RecNum, RecNumID order
    bool refundsDistributed = false;  // one of them carries a key other than the undistributed one
    QDate voidedOn;
};

// The receipt table of a kind and its table of void copies.
QString receiptTable(TaxKind kind);
QString voidReceiptTable(TaxKind kind);

// Looks a receipt up by its number exactly as typed. taxYear makes the
// undistributed refund key (the tax year followed by "00").
VoidLookup lookUpReceiptForVoid(const QString& recnum, const QString& taxYear, TaxKind kind = TaxKind::RealEstate);

// One assignment of the bill update.
struct FlagAssignment {
    QString column;
    QString value;
    bool operator==(const FlagAssignment&) const = default;
};

// The pay flags a void gives the bill back, in the order county, municipal,
// school, each body followed by the installment flags of its own billing
// time frame. A body paid on the receipt becomes unpaid (' '); one paid by
// installments (real estate only) keeps 'I' while another installment of its
// frame stays paid on the bill, and the installments the receipt paid become
// unpaid. A receipt that paid nothing gives no assignment.
std::vector<FlagAssignment> billFlagsAfterVoid(const db::Row& receipt, const db::Row& bill, const BillingFrames& frames);

struct VoidResult {
    enum class Outcome { Voided, NotOnFile, AlreadyVoided };
    Outcome outcome = Outcome::NotOnFile;
    QDate voidedOn;          // AlreadyVoided: the void date stored then
    bool billUpdated = false;
    bool refundsRemoved = false;
};

// Voids the receipt in one transaction. The receipt, its void state and its
// refunds are read again inside it, so a receipt voided since it was looked
// up is refused and a refund distributed since then is kept. reason is stored
// as typed; voidDate is the void date the distribution goes by; the receipt's
// VDate and the void row's SysDate take today's date. Throws db::Error when a
// statement fails, and then nothing is written.
VoidResult voidReceipt(const QString& recnum, const QString& reason, const QDate& voidDate, const QString& taxYear,
                       TaxKind kind = TaxKind::RealEstate);

} // namespace taxbill
