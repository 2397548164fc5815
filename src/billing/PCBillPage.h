#pragma once
// The printed per capita tax bill, drawn on any page surface: one page a
// bill with the taxpayer's copy above and the tax collector's copy below a
// tear line, and the mailing-address page that may go before it.

#include "billing/PCBills.h"

namespace printing {
class PageSurface;
}

namespace billing {

// "*(" + District + the bill number of the frame as six digits (an added
// bill number as stored) + "*", printed in the Code 39 font.
QString pcBillBarcodeText(const PCBill& bill);
// The payee title: "Abc Twp Tax Coll." for ABC TOWNSHIP, else the name in
// proper case followed by " Tax Coll.", blank-padded or cut to 40.
QString collectorTitle(const PCBillInstallation& in);
// The two rate lines: "Discount: County @ 2%, Twp @ 2%, School @ 2%" and
// its "Penalty: " twin, over the bodies billed.
QString rateLine(const PCBill& bill, bool penalty);
// Where the lower copy starts: half the paper height less 500 twips.
double lowerCopyTop(const printing::PageSurface& surface);

// One copy from its top offset down.
void drawPCBillCopy(printing::PageSurface& surface, const PCBill& bill, double copyTop);
// Both copies with the tear line between them, on the current page.
void drawPCBillPage(printing::PageSurface& surface, const PCBill& bill);
// The mailing-address page, on the current page.
void drawMailingAddressPage(printing::PageSurface& surface, const PCBill& bill);

} // namespace billing
