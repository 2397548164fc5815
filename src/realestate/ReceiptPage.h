#pragma once
// The printed real-estate receipt: the shared receipt layout (ReceiptLayout.h)
// with a real estate's parts: its amount lines of millages and special taxes,
// the map, property and assessment beside the owner, the installments paid
// by a school, grey bands, and the barcode "*(40" + receipt number + "*".
//
// The amounts come from the stored receipt row; the payor, owner and property
// come from what the calling window shows, handed over as a REReceiptForm.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "taxbill/ReceiptLayout.h"
#include "taxbill/ReceiptPrint.h"
#include "taxbill/TaxColumns.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace printing {
class PageSurface;
}

namespace re {

// What a real-estate receipt prints of the window it is printed from. Both
// windows that print receipts (payment and reprint) show these fields; the
// widths are those of their boxes. Texts go onto the page as the boxes hold them.
struct REReceiptForm : taxbill::ReceiptForm {
    QString map;
    QString desc1, desc2, desc3;
    QString assLand, assImpr;     // whole numbers as text
};

// The rates and names a receipt prints, read once per print run.
struct REReceiptSettings {
    db::Row municipality;         // tbl_Twpboro: District, Ward, Twpboro, BTFlag
    db::Row districtMill;         // Millfile of that district-ward key
    double countySMR = 0;         // county real-estate rate
    double countyS1MR = 0;        // county special tax (C1Face)
    QString countyS1TaxName;      // its name, from the county row
    // Slot 0 the county special tax (C2Face); slots 1..specialCount the
    // district's special taxes S1Face.. in TaxKey order.
    std::array<QString, 7> specialNames{};
    std::array<double, 7> specialMills{};
    int specialCount = 0;
    // Billing time frame of each body (county, municipal, school), from the
    // district row: an installment receipt names the installments of its
    // body's own frame.
    std::array<TimeFrame, kBodyCount> frames{TimeFrame::Early, TimeFrame::Early, TimeFrame::Late};

    TimeFrame frame(Body b) const { return frames[b == Body::County ? 0 : b == Body::Twp ? 1 : 2]; }

    // Reads the county and district Millfile rows and the special taxes of
    // the county and of the municipality's district-ward key. A missing
    // Millfile row reads as an empty row (rates 0, empty texts).
    static REReceiptSettings load(const db::Row& municipality);
};

// The text printed in the Code 39 font: "*(40" + receipt number + "*".
QString receiptBarcodeText(const QString& recnum);

// The lines printed for a receipt, in tax-column order.
std::vector<taxbill::ReceiptAmountLine> receiptAmountLines(const db::Row& receipt, const REReceiptSettings& settings);
// What a receipt took for each tax column (face, discount and penalty
// amounts together), in kTaxColumns order.
std::array<Money, taxbill::kTaxColumnCount> receiptColumnAmounts(const db::Row& receipt);
// The sum of the 33 amount columns (the total payment printed).
Money receiptGrandTotal(const db::Row& receipt);
// The amount the void window shows: the grand total with the accepted over-
// or underpayment (Overage); a refund taken is not in it.
Money receiptAmountWithOverage(const db::Row& receipt);
// The bill number a receipt is shown under: the county bill number when it
// paid a county or municipal face amount, else the school bill number.
QString receiptBillNumber(const db::Row& receipt);

// The installment line printed under the credited line for a school paid by
// installments ("" when the school was not paid by installments).
QString receiptInstallmentLine(const db::Row& receipt, TimeFrame schoolFrame);

// Draws one copy on the current page of a surface, from the top of its
// printable area; printedOn is the date after "DATE: ". The caller starts the
// next page.
void drawREReceipt(printing::PageSurface& surface, const db::Row& receipt, const REReceiptSettings& settings,
                   const REReceiptForm& form, const QDate& printedOn);

// Prints gCopies copies of a stored real-estate receipt on the receipt printer. The receipt row is the stored
// TCReceipt row, the municipality row the caller's tbl_Twpboro row; the form
// carries what the calling window shows.
taxbill::ReceiptPrintResult PrintREReceipt(const REReceiptForm& form, const db::Row& receipt, const db::Row& municipality);

// The document itself on any surface: page set-up, then each copy on a page
// of its own with no blank page after the last; ends the document.
void printREReceiptCopies(printing::PageSurface& surface, int copies, const db::Row& receipt,
                          const REReceiptSettings& settings, const REReceiptForm& form, const QDate& printedOn);

} // namespace re
