#pragma once
// The printed per capita receipt: the shared receipt layout
// (taxbill/ReceiptLayout.h) with a per capita's parts: a line for each
// per capita and occupation tax paid with its rate, the control number, bill
// number and municipality beside the owner, plain outlines for the bands,
// and the barcode "*(41" + receipt number + "*". PrintPCReceipt puts the
// copies on the receipt printer through the shared print run.

#include "core/Money.h"
#include "db/Db.h"
#include "percapita/PCAmountsDue.h"
#include "taxbill/ReceiptLayout.h"
#include "taxbill/ReceiptPrint.h"

#include <QDate>
#include <vector>

namespace printing {
class PageSurface;
}

namespace pc {

// The rates and names a receipt prints, read once per print run.
struct PCReceiptSettings {
    db::Row municipality;           // tbl_Twpboro: District, Twpboro, BTFlag
    db::Row districtMill;           // Millfile of that district: heading lines, tax year, TPC, TPC2, TMO, SPC, SMO
    double countyPerCapita = 0;     // the county row's SPC
    double countyOccupation = 0;    // the county row's SMO

    // A missing Millfile row reads as an empty row (rates 0, empty texts).
    static PCReceiptSettings load(const db::Row& municipality);
    double rate(int column) const;
};

// The text printed in the Code 39 font: "*(41" + receipt number + "*".
QString receiptBarcodeText(const QString& recnum);
// What a receipt took for each tax column (face, discount and penalty together).
Columns receiptColumnAmounts(const db::Row& receipt);
// The sum of the 21 amount columns: the total payment printed.
Money receiptGrandTotal(const db::Row& receipt);
// The bill number a receipt is shown under: the county bill number when it
// paid a county or municipal face amount, else the school bill number.
QString receiptBillNumber(const db::Row& receipt);
// The lines printed: for each body paid on the receipt (its pay flag not
// blank), one line a tax column whose face amount is not 0.
std::vector<taxbill::ReceiptAmountLine> receiptAmountLines(const db::Row& receipt, const PCReceiptSettings& settings);

// Draws one copy on the current page; the caller starts the next page.
void drawPCReceipt(printing::PageSurface& surface, const db::Row& receipt, const PCReceiptSettings& settings,
                   const taxbill::ReceiptForm& form, const QDate& printedOn);
// The document on any surface, ended.
void printPCReceiptCopies(printing::PageSurface& surface, int copies, const db::Row& receipt, const PCReceiptSettings& settings,
                          const taxbill::ReceiptForm& form, const QDate& printedOn);
// Prints gCopies copies of a stored PCReceipt row on the receipt printer;
// the municipality row is the caller's tbl_Twpboro row.
taxbill::ReceiptPrintResult PrintPCReceipt(const taxbill::ReceiptForm& form, const db::Row& receipt, const db::Row& municipality);

} // namespace pc
