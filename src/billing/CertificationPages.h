#pragma once
// The lien certification letter, one page a copy, drawn on any page surface:
// the heading (the collector, the property and its owner, the assessment),
// the tax and payment table, and the closing block with the search fee, the
// collector's address and the signature line.

#include "billing/Certification.h"

namespace printing {
class PageSurface;
}

namespace billing {

// Everything one letter prints: the installation, the bill found, its two
// calendars and the certification fields as the checks left them.
struct CertificationLetter {
    const CertificationSetup& setup;
    const CertifiedBill& bill;
    CertificationCalendars calendars;
    QString company, certNo, checkNo;
    Money amountDue, amountPaid;
    QDate certDate;
};

// "Hillside Township Tax Collector"
QString collectorTitle(const CertificationSetup& setup);

void PrintCertificationHeading(printing::PageSurface& s, const CertificationLetter& letter);
void PrintCertificationTaxes(printing::PageSurface& s, const CertificationLetter& letter);
void PrintCertificationFooter(printing::PageSurface& s, const CertificationLetter& letter);

// Portrait, plain font, then each copy on a page of its own; the caller ends
// the document (no blank sheet follows the last copy).
void drawCertificationCopies(printing::PageSurface& s, int copies, const CertificationLetter& letter);

} // namespace billing
