#pragma once
// The printed real-estate tax bill, drawn on any page surface: a letter page
// carrying the bill section three times (top offsets 0, 5250 and 10500
// twips) and, on request, a page of three installment coupons.

#include "billing/REBill.h"

namespace printing {
class PageSurface;
}

namespace billing {

inline constexpr double kSectionTops[3] = {0, 5250, 10500};

// The text after "FOR ": the municipality, the school, or both with the
// school's name cut before "SCHOOL DISTRICT" (any case) and "SD" added; a
// school name without those words is printed whole.
QString forText(const REBill& bill);
// "Return Service Requested" for the district-ward key 380, else "Temporary Return Service Requested".
QString returnServiceText(const db::Row& millage);
// The percentages the section's headings show: the county's when the county
// bills in the frame, else the district's SD and SP. The coupons print the
// same penalty percentage.
double headingDiscountPercent(const REBill& bill);
double headingPenaltyPercent(const REBill& bill);

// One bill section from the top offset down: frame, headings, title, payee
// and office hours, dates, the amounts table with its totals and periods,
// the mailing block, the property box, the notices and the receipt stub.
void drawREBillSection(printing::PageSurface& surface, const REBill& bill, double top);
// The installment coupon n (1 to 3) from the top offset down.
void drawInstallmentCoupon(printing::PageSurface& surface, const REBill& bill, double top, int n);
// The bill's pages: three sections, then the coupon page when asked; each
// page is ended, the document is left open for the caller to end.
void drawREBill(printing::PageSurface& surface, const REBill& bill, bool coupons);

} // namespace billing
