#pragma once
// The pages of the receipts-for-deposit report, landscape letter, drawn from
// the items of a run (reports/DepositReport) on any page surface: one heading
// frame for both kinds fed each kind's captions, the receipt and void lines
// (five text lines a real-estate row, three a per capita one), the totals
// block that closes a section and the summary page.
//
// Pages break through the shared report page rule: before a row when the
// position has passed the sheet height less 1000 twips, and before a row, a
// "NOT FOUND" line or a totals block that would end below the printable
// height. A receipt and the void printed under it are one block.

#include "core/Bodies.h"
#include "platform/PageSurface.h"
#include "reports/DepositReport.h"
#include "reports/ReportPages.h"
#include "taxbill/TaxNames.h"

#include <QStringList>
#include <array>

namespace reports::deposit {

// The real-estate captions of the special-tax columns: the county's first
// special tax (C1Face) by the county's name for it, else "Spec. 1"; entry 0
// the county special tax (C2Face), else "Spec. 2"; entries 1 to 5 the
// district's first five, else "Spec. " and the number; the school special
// tax (Sch1Face) by the district's name for it, else "Sch. Spec.". At most
// ten characters.
struct TaxCaptions {
    QString c1Face;
    std::array<QString, 6> special;
    QString sch1Face;
    bool sch1Named = false;   // the district names a school special tax
};
TaxCaptions taxCaptions(const taxbill::SpecialTaxes& taxes);

// The order caption of the menu item's code, 20 characters: real estate
// left-aligned, per capita right-aligned; blank for another code.
QString orderCaption(TaxKind kind, const QString& code);
QString reportTitle(TaxKind kind, bool county, bool school, QChar section, const QString& municipalityKind);
// "Transactions From <start> To <end>" and, with a check number, a blank and the number.
QString rangeLine(const QString& start, const QString& end, const QString& checknum = {});

// What every heading of a run prints besides its date, page and title.
struct Heading {
    TaxKind kind = TaxKind::RealEstate;
    QString municipalityName;       // Twpboro, printed in 30 characters
    QString municipalityKind;       // "Township", "Borough" or "City"
    QString orderCaption;           // as orderCaption() gives it
    bool county = true, school = true;
    QString rangeStart, rangeEnd;   // the range boxes' texts
    QString checknum;               // real estate: the check number box
    TaxCaptions captions;           // real estate
};

// The fixed-pitch tables of the summary pages, line by line.
QStringList reSummaryTable(const Totals& totals, const TaxCaptions& captions, const QString& municipalityKind);
QStringList pcSummaryTable(const Totals& totals, const QString& municipalityKind);

// Draws the items of one run on a surface as they come; the caller ends the
// document.
class Pages {
public:
    Pages(printing::PageSurface& surface, const Heading& heading);
    void draw(const Item& item);

private:
    void drawHeading(printing::PageSurface& s);
    void drawLine(const Line& line);
    void drawTotals(const Totals& totals, bool summary);
    double lineHeight();

    printing::PageSurface& m_s;
    Heading m_heading;
    QChar m_section = u'R';
    bool m_started = false;
    ReportPages m_pages;
};

} // namespace reports::deposit
