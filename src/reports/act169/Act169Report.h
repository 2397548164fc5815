#pragma once
// One Act 169 report of a kind, as parameter sets of the page layouts: the
// titles and columns of page 1 (with the municipal continuation page for
// special taxes 4 and 5), and the distributions and total of page 2 and the
// addendum, all from the month's computed figures.

#include "reports/act169/Act169Pages.h"
#include "reports/act169/Act169Totals.h"

#include <QString>
#include <array>
#include <vector>

namespace act169 {

// The installation's names as the window reads them when it opens.
struct Names {
    QString municipality;       // tbl_Twpboro.Twpboro
    QString municipalityKind;   // "Township", "Borough" or "City"
    QString school;             // tbl_Twpboro.SchoolName
    QString countyTax1;         // caption of C1Face: the county millfile's S1TaxName, proper-cased
    // 0: caption of the county special tax C2Face; 1 to 5: the municipal
    // special taxes S1Face to S5Face.
    std::array<QString, 6> specialTaxes;
};

struct ReportChoice {
    ReportKind kind = ReportKind::CountyRE;
    Month month;
    QString monthName;          // "January" ... "December"
    reports::AccountSelection accounts = reports::AccountSelection::All;
};

// The municipal real-estate report carries special taxes 4 and 5 on a page of
// their own when either has a name, or when either has a figure.
bool hasContinuationPage(const Names& names, const Totals& totals);

// Page 1 of the kind, followed for the municipal real-estate kind by the continuation page when it has one.
std::vector<Page1> firstPages(const ReportChoice& choice, const Names& names, const Totals& totals);
Remittance remittance(ReportKind kind, const Totals& totals);

// Every page of the report in order: page 1, the continuation page, page 2,
// the addendum. Ends with a page break; the paper's document is ended by the caller.
void drawReport(printing::PageSurface& s, const ReportChoice& choice, const Names& names, const Totals& totals,
                const LineWidths& widths, double printableHeight);

} // namespace act169
