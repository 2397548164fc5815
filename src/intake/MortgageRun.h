#pragma once
// A servicer's payment file posted as real-estate receipts: for each record
// its bill (current version and address), the amount due for its pay code
// with the discount and penalty differences per tax column, the checks, and
// the posting through the counter payment's own writes. The whole run is
// one transaction: a failure leaves nothing posted and no counter moved, and
// the report is drawn from what was committed.

#include "intake/ServicerFile.h"
#include "taxbill/BillLookup.h"
#include "taxbill/TaxColumns.h"

#include <QDate>
#include <array>
#include <functional>

namespace intake {

// The reasons a record is listed rather than posted.
inline const QString kInvalidMapReason = QStringLiteral("Invalid Map #");
inline const QString kInvalidControlReason = QStringLiteral("Invalid Control #");
inline const QString kNoSuchBillReason = QStringLiteral("No such bill #");
inline const QString kAlreadyPaidReason = QStringLiteral("Account already paid");
inline const QString kInstallmentsReason = QStringLiteral("Installment payment made");
inline const QString kExoneratedReason = QStringLiteral("Account exonerated");
inline const QString kAmountsDifferReason = QStringLiteral("Amounts do not match");
inline const QString kIntegrityReason = QStringLiteral("Database Integrity Error");
// Every reason, for the report's reason column.
QStringList allReasons();

inline const QString kMortgageCheckNumber = QStringLiteral("Mort Co");

// The file pays the county and municipal bills (by BillNo) or the school
// bills (by SCBillNo).
enum class MortgageBody { Township, School };

// What is due for a record's pay code, per tax column in TaxColumns order:
// the amount shown ('D' the discount twin, 'P' the penalty twin, else the
// face), and the differences the receipt carries. A Township file takes the
// county's three columns and all six municipal ones (specials 4 and 5
// included); a School file the school's two.
struct MortgageAmounts {
    std::array<Money, taxbill::kTaxColumnCount> due{}, discount{}, penalty{};
    Money countyTotal, twpTotal, schoolTotal;
    Money total;   // what the record's amount must equal, to the cent
};
MortgageAmounts mortgageAmountsDue(const db::Row& version, MortgageBody body, QChar payCode);

// The reason the record is refused, or "" when it can be posted. The checks
// run in this order: the bill is on file (and whole), the record is its bill
// (control number, or map number in a FARETS file), the body is unpaid
// (a Township file also needs the county unpaid, since it pays the county),
// and the amount is the amount due.
QString refusalOf(const ServicerRecord& record, const taxbill::FoundBill& bill, MortgageBody body, bool farets,
                  const MortgageAmounts& amounts);

struct MortgageRunInput {
    std::vector<ServicerRecord> records;
    MortgageBody body = MortgageBody::Township;
    bool farets = false;
    QString checknum;        // blanks only: "Mort Co"
    QDate received;          // the date received of every receipt: the day the window opened
    QDate postingDate;       // the date part of the receipt numbers
};

// A line of the error report.
struct RejectedRecord {
    QString mapOrControl;    // the bill's Map; without a bill the record's map (FARETS) or control number
    QString billNo;          // the record's bill number without its blanks
    Money amount;
    QString nameOrPayor;     // the bill's Name; without a bill the record's payor
    QString reason;
};

struct MortgageOutcome {
    std::vector<RejectedRecord> rejected;
    Money errorTotal;
    QString firstRecnum, lastRecnum;   // empty when nothing was posted
    int posted = 0;
    QString checknum;                  // as written on the receipts
};

// What one record came to, for the window to show while the run goes on.
struct RecordShown {
    const ServicerRecord& record;
    const taxbill::FoundBill& bill;
    const MortgageAmounts& amounts;
    const QString& reason;   // "" when posted
};

// Posts the records in one transaction. Throws db::Error or
// taxbill::CounterLimitError with nothing written.
MortgageOutcome runMortgagePayments(const MortgageRunInput& input,
                                    const std::function<void(const RecordShown&)>& shown = {});

} // namespace intake
