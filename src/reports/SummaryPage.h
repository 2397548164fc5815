#pragma once
// The page of the balance summaries, for one tax column of either tax kind:
// the duplicate (billed, non-taxable, added, adjusted, exonerated), the
// receipts taken less voids, the balance yet to be collected, what was
// reported as distributed less distributed voids, and what is still to be
// disbursed. The model holds every line's label and figures and the page's
// running totals; one layout draws it on any surface, 132 fixed columns
// under a title line that ends with the surface's page number.

#include "core/Money.h"
#include "reports/SummaryPass.h"
#include "reports/SummaryTotals.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace printing {
class PageSurface;
}

namespace summary {

// What the two tax kinds' pages do differently, and keep doing differently.
struct PageStyle {
    QString titleText;             // the report's name in the title line, with its blanks
    QString pageText;              // the blanks and "Page: " before the page number
    QString headingWord;           // opens the second heading line ("" on real estate)
    bool voidCountsNegated = true; // real estate prints a void set's count negated; per capita as stored
    bool balanceAddsZeroNet = false; // per capita: the balance count adds the zero-value receipts less voids
};
PageStyle realEstateStyle();
PageStyle perCapitaStyle(const QString& headingWord);
// The second municipal per capita page: its own title texts, one blank
// shorter each, so the title line keeps its width.
PageStyle perCapita2Style();

struct Line {
    enum class Kind { Blank, Rule, ShortRule, Values };
    Kind kind = Kind::Values;
    QString label;
    int labelWidth = 65;
    std::optional<qint64> count;
    bool countInParens = false;
    std::optional<Money> face, discount, penalty;

    // The line as printed: label, then count, face, discount and penalty in
    // their columns (counts end at 72, amounts at 92, 112 and 132).
    QString text() const;
};

// The page's running totals, zero at its start.
struct RunningTotals {
    int dupBills = 0;
    Money dupAmount;
    int rcptBills = 0;
    Money rcptFace, rcptDiscount, rcptPenalty;
    int disbBills = 0;
    Money disbFace, disbDiscount, disbPenalty;
};

// The installment sets of the real-estate School page, for installments 1
// to 3, each with "TSchool" (the installment's face) and on the penalty sets
// "TPSchool"; the bills with every installment paid, and the unpaid school
// bills with nothing to pay.
struct SchoolInstallments {
    std::array<Totals, 3> receiptF, receiptP, voidF, voidP, distF, distP, voidDistF, voidDistP;
    int allPaid = 0;
    int zeroUnpaid = 0;
};

// What one page is drawn from.
struct PageInputs {
    QString column;   // the tax column ("County", "TPerCapita")
    int index = 0;    // its place in the pass's columns
    const BillSets* bills = nullptr;
    const BodySets* body = nullptr;
    const PassResults* pass = nullptr;
    // The real-estate School page: installments folded into the receipt and
    // distribution lines, and its lines of bills paid in full.
    const SchoolInstallments* school = nullptr;
};

struct PageModel {
    QString title;     // ten characters
    PageStyle style;
    std::vector<Line> lines;   // the body, below the six heading lines
    RunningTotals totals;
    int paidInFull = 0;        // School page only
};

PageModel buildPage(const QString& title, const PageStyle& style, const PageInputs& in);

// The heading every page of a run shares.
struct SummaryHeading {
    QString district;       // as stored
    QString municipality;   // thirty characters
    QDate today;
};

// The six heading lines, the title line ending with this page number.
QStringList headingLines(const SummaryHeading& heading, const PageModel& page, int pageNumber);

// The run's page set-up: landscape letter, "Courier New" 9 bold, plain.
void setUpSummaryPage(printing::PageSurface& s);

// Draws the pages one after the other, each opening a new sheet (the first
// opens the document at the top as page 1). A line that would run past the
// printable height goes to a new sheet under the same heading; when the
// printable width cannot hold the widest line the font is made smaller.
void drawSummaryPages(printing::PageSurface& s, const SummaryHeading& heading, const std::vector<PageModel>& pages);

} // namespace summary
