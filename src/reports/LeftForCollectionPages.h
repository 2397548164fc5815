#pragma once
// The pages of the real-estate left-for-collection report: the heading, one
// entry per listed bill, the district totals; and the page totals and the two
// returns summary pages, which no run prints.

#include "platform/PageSurface.h"
#include "reports/LeftForCollection.h"

namespace reports {

struct LfcHeading {
    QString district, twpboro, line1, county, taxYear;
    QDate today;
    AccountSelection kind = AccountSelection::All;
    QString selectionLine;   // "Municipal Taxes Only", "Street Light Taxes Only" or empty
    QString order;           // the report order code
};
LfcHeading lfcHeading(const LfcChoice& choice, const LfcSettings& settings, const QDate& today);

// What the totals lines read of the window.
struct LfcTotalsLayout {
    bool schoolReport = false;
    StreetLights streetLights = StreetLights::All;   // the effective choice
    QString btFlag;
    std::array<QString, 5> specialNames;
};
LfcTotalsLayout lfcTotalsLayout(const LfcChoice& choice, const LfcSettings& settings);

// The whole report: set-up, first heading, the entries (a new page before an
// entry that would start past the sheet height less 2600 or end below the
// printable height), then, when a bill was listed, a page of its own for the
// district totals. The caller ends the document.
void drawLeftForCollection(printing::PageSurface& s, const LfcHeading& heading, const LfcTotalsLayout& layout,
                           const LfcReport& report);

void printLfcHeading(printing::PageSurface& s, const LfcHeading& heading);
void printLfcEntry(printing::PageSurface& s, const LfcEntry& entry);
void printLfcDistrictTotals(printing::PageSurface& s, const LfcTotalsLayout& layout, const LfcTotals& totals);
// At the foot of the page: one line per body.
void printLfcPageTotals(printing::PageSurface& s, const LfcTotalsLayout& layout, const LfcTotals& totals);
// The returns summary: the report's bodies, or all three.
void printLfcSummaryTotals(printing::PageSurface& s, const LfcTotalsLayout& layout, const LfcTotals& totals, bool allBodies);

} // namespace reports
