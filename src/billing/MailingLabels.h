#pragma once
// Sheets of 30 mailing labels, three across and ten down, one label per bill
// in bill-number order with the bill's current name and address; in the
// unpaid mode only bills whose current version still owes something. One
// logic serves both tax kinds; what differs between them is the policy.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/CurrentValues.h"

#include <array>
#include <cstdint>
#include <functional>

namespace printing {
class PageSurface;
}

namespace billing {

// What differs between the per capita and the real-estate labels.
struct LabelPolicy {
    TaxKind kind;
    int leadingBlankLines;   // above the name: two per capita, one real estate
    bool coOwnerLine;        // real estate prints the co-owner under the name
    // The bodies' face columns the unpaid test adds up.
    std::array<QStringList, kBodyCount> faces;
    // Real estate: a body paying by installments ('I') owes its time frame's
    // unpaid installments of the current version.
    bool installments;
};
const LabelPolicy& perCapitaLabels();
const LabelPolicy& realEstateLabels();

// Where a label position stands: position k (from 0 within a run) falls on
// sheet k / 30, row (k mod 30) / 3 and column k mod 3.
struct LabelPlace {
    std::int32_t sheet = 0;
    double left = 0, top = 0;
};
LabelPlace labelPlace(std::int32_t position);

// What a bill still owes, by body, for the unpaid mode: a body whose pay flag
// is blank owes its face columns (when they add up to more than 0); a body
// paying by installments owes the unpaid installments of its own time frame.
Money labelUnpaidTotal(const LabelPolicy& policy, const db::Row& master, const db::Row& version,
                       const std::array<TimeFrame, kBodyCount>& frames);

struct LabelRunOptions {
    bool unpaidOnly = false;
    bool exempts = false;
    QString startBill{};             // compared as text: the bills from this number on
    std::int64_t labels = 99999;     // stop once this many are printed (after the first)
    std::int64_t startLabel = 1;     // the position of the first label on the first sheet
};

enum class LabelOutcome { Done, Integrity };
struct LabelRunResult {
    LabelOutcome outcome = LabelOutcome::Done;
    db::IntegrityError error = db::IntegrityError::None;
    db::Row bill;                    // Integrity: the bill the run stopped at
    std::int32_t printed = 0;
};

// The selection statement of a run (the start bill is its one parameter).
QString labelSelection(const LabelPolicy& policy, const LabelRunOptions& options,
                       const std::array<TimeFrame, kBodyCount>& frames);

// Prints the labels; a sheet whose positions were all skipped still comes
// out blank. The document is left open for the caller to end.
LabelRunResult runLabels(printing::PageSurface& surface, const LabelPolicy& policy, const LabelRunOptions& options,
                         const std::function<void(std::int32_t printed)>& progress = {});

} // namespace billing
