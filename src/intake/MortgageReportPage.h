#pragma once
// The "Tax Collector Mortgage Company Error Report": a page heading, one line
// for each record of the run that was not posted, and the totals with the
// first and last receipt numbers posted. Drawn from what the run committed.

#include "intake/MortgageRun.h"

#include <QDate>

namespace printing {
class PageSurface;
}

namespace intake {

struct MortgageReportHeading {
    QString municipality;   // 30 characters, as the heading prints it
    QString kind;           // "Township" or "Borough"
    int intNo = 0;          // the interim collector's number, 0 for the regular collector
};

// Sets the page up (portrait, letter, double-sided where the printer takes
// it, Arial 9) and draws the whole report, ending the document.
void drawMortgageErrorReport(printing::PageSurface& s, const MortgageReportHeading& heading,
                             const MortgageOutcome& outcome, const QDate& today);

} // namespace intake
