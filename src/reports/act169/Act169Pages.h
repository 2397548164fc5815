#pragma once
// The pages of the Act 169 report in the state's approved format, each one
// layout drawn on any surface: page 1 ("A. Collections", "B. Reconciliation of
// Cash Collected") for every report kind, page 2 ("C. Payment of Taxes") and
// the distribution addendum. The report kinds are parameter sets of these
// layouts. Paper and preview differ only in line widths (a small policy) and
// in where the surface puts each page; every page ends with a page break, so
// on the preview each page stands on its own band.

#include "platform/PageSurface.h"
#include "reports/act169/Act169Totals.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace act169 {

// Line widths in device dots: page 1's rules and boxes are thin, its closing
// frame and page 2's and the addendum's lines heavy on paper; the preview
// draws every line one pixel wide.
struct LineWidths {
    int thin = 1;
    int heavy = 10;
};
inline constexpr LineWidths kPaperWidths{1, 10};
inline constexpr LineWidths kPreviewWidths{1, 1};

// The title block every page 1 shares.
struct TitleBlock {
    QString title;        // "County RE Report", "Township PC Report", "School Report"
    QString accounts;     // "All Receipts", "Regular Receipts", "Interim Receipts"
    QString month;        // "For The Month Of February, 2024"
    QString district;     // the municipality's name + " Taxing District"
    std::optional<QString> school;  // the school page's own line, under the district
};

struct Page1Column {
    QString heading;
    Measures measures;
};

// A page 1: its title block and up to four amount columns A to D; a column
// left empty is drawn as an empty cell of the table.
struct Page1 {
    TitleBlock titles;
    std::array<std::optional<Page1Column>, 4> columns;
    // Line 13: the sum of the columns' line 12.
    Money total() const;
};

void drawPage1(printing::PageSurface& s, const Page1& page, const LineWidths& widths);

// One row of line 14: "RE - 07" or "PC - 07", its date and its amount.
struct RemittanceRow {
    QString label;
    QDate date;
    Money amount;
};

// Page 2 and the addendum of one report: the month's distributions to the
// district (every entry, amount 0 included, in the order listed) and the total
// remitted, page 1's line 13.
struct Remittance {
    std::vector<RemittanceRow> rows;
    Money total;
};

// The rows go to the addendum from this many on; page 2 then shows a notice.
inline constexpr int kAddendumFrom = 9;
inline bool hasAddendum(const Remittance& r) { return int(r.rows.size()) >= kAddendumFrom; }

void drawPage2(printing::PageSurface& s, const Remittance& r, const LineWidths& widths);
// Draws nothing unless page 2 points to it. Rows that would run below the
// printable height go on a further page under the same heads.
void drawAddendum(printing::PageSurface& s, const Remittance& r, const LineWidths& widths, double printableHeight);

} // namespace act169
