#pragma once
// The per capita tax bills as a batch: the selection in bill-number or
// zip-code order, the start bill, the bills that print (a face sum of the
// billed bodies above 0, in second-notice mode only bills with an unpaid
// billed body, in the late-billing run only added and re-addressed bills),
// and each printed bill as the pages draw it. Nothing is written.

#include "billing/BillCommon.h"
#include "db/CurrentValues.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace printing {
class PageSurface;
}

namespace billing {

struct PCBillInstallation {
    db::Row district, municipality, millage;
    // The county's per capita rates and percentages, from the county row.
    double countyOccupationRate = 0, countyPerCapitaRate = 0, countyDiscount = 0, countyPenalty = 0;

    static std::optional<PCBillInstallation> load(QString* missing = nullptr);
    QString municipalityName() const;   // Twpboro cut to 30 characters
};

enum class PCOrder { BillNo, ZipCode };

struct PCRunOptions {
    PCOrder order = PCOrder::BillNo;
    bool ascending = true;
    bool secondNotice = false;
    bool mailingPages = false;
    TimeFrame frame = TimeFrame::Early;
    QString startBill{};        // blank: from the first bill of the order
    std::int64_t mailers = 0;   // bills to print; 0 or less prints none
    bool lateBillingRun = false;
};

// One bill as its pages print it.
struct PCBill {
    PCBillInstallation in;
    TimeFrame frame = TimeFrame::Early;
    PCOrder order = PCOrder::BillNo;
    BodiesBilled bodies;
    bool countyPaid = false, twpPaid = false, schoolPaid = false;   // second notices only
    bool secondNotice = false;
    db::Row master, version, address;
    QString countyName;
    PrintedDates dates;            // mail, discount end, face start and end, penalty start
    std::int32_t sequenceNo = 0;  // the bill's place in the run, printed in zip-code order

    QString billNo() const { return master.text(frame == TimeFrame::Early ? "BillNo" : "SCBillNo"); }
    bool paid(Body b) const { return b == Body::County ? countyPaid : b == Body::Twp ? twpPaid : schoolPaid; }
};

// The selection statement of a run.
QString pcSelection(PCOrder order, TimeFrame frame, bool ascending, bool secondNotice);

// The mailing date and the period dates of a bill: its interim date of the
// frame (CTIntDate early, SCIntDate late) with the interim periods, else the
// frame's calendar.
PrintedDates pcBillDates(const db::Row& millage, const db::Row& version, TimeFrame frame);

// The face sum that decides whether a bill prints: the bodies billed in the
// frame and not paid (paid counts only for second notices).
Money pcUnpaidTotal(const PCBill& bill);

// The taxpayer's printed name: Prefix, FName, MName, LName and Suffix
// trimmed, the empty ones left out, one blank between them, in capitals,
// cut at 50 characters.
QString buildTaxpayerName(const db::Row& address);

// The POSTNET correction digit: the one that brings the sum of the ZIP
// text's digits to a multiple of 10.
int postnetCorrectionDigit(const QString& zipText);
// The text printed in the POSTNET font, "/" ZIP digits, correction digit "/",
// or "" when the ZIP code (with its extension when there is one) is not 5 or
// 9 digits: no bars rather than a symbol that sorts the mail wrong.
QString postnetBarText(const QString& zipCode, const QString& zipCode2);

enum class PCRunOutcome { Done, NoBills, StartNotFound, NoBodies, Integrity };
struct PCRunResult {
    PCRunOutcome outcome = PCRunOutcome::Done;
    db::IntegrityError error = db::IntegrityError::None;
    db::Row bill;                    // Integrity: the bill the run stopped at
    std::int32_t printed = 0;
    std::int32_t sequenceNo = 0;
};

// The batch: each bill that prints gets its mailing-address page when asked
// and its page of two copies; progress hears of it first. The document is
// left open: the caller ends it, also after an integrity error, which stops
// the run with the pages drawn so far.
PCRunResult runPCBills(printing::PageSurface& surface, const PCBillInstallation& in, const PCRunOptions& options,
                       const std::function<void(const PCBill&)>& progress = {});

} // namespace billing
