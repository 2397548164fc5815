#pragma once
// The pages of the distribution reports: the Arial pages of the county,
// Twp/Boro/City and per capita reports, drawn from one table of columns, and
// the fixed-pitch pages of the real-estate school report. A page breaks
// before a row, a totals block or a summary block that would pass the old
// report's limit or end below the printable height; no block is split.

#include "platform/PageSurface.h"
#include "reports/DistributionReport.h"

#include <functional>

namespace reports::distrep {

struct CopyInput {
    const ReportSpec& spec;
    const Installation& in;
    QString twoDigits;   // the number as the heading prints it
    Period period;
    QDate today;
};

// Called before each printed row, so a window can show which one prints.
using RowShown = std::function<void(const db::Row& row, bool isVoid)>;

// One copy: the receipts section, the voids section and the summary (the
// school's grand totals), from the first page of a document the caller ends.
// Returns the copy's totals.
Totals printCopy(printing::PageSurface& surface, const CopyInput& input, const Section& receipts, const Section& voids,
                 const RowShown& shown = {});

} // namespace reports::distrep
