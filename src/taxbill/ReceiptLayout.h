#pragma once
// The printed receipt of either tax kind: one page a copy, drawn on any page
// surface. A copy is four blocks one under the other: the heading with the
// collector's name and address; the identification block with the payor, the
// receipt number, tax year, date of printing and barcode beside it, and the
// owner with the check number and the bill's own lines beside it; the amount
// table (title, column heads, a line a tax paid, the total payment); and the
// notes with the duplicate mark, the periods paid, the void stamp, the
// signature line and the thanks. Each kind passes the parts that differ.

#include "db/Db.h"
#include "platform/PageRoom.h"

#include <QDate>
#include <QString>
#include <vector>

namespace printing {
class PageSurface;
}

namespace taxbill {

// What a receipt prints of the window it is printed from: the payor and the
// owner as the boxes hold them (widths those of the boxes), the check number,
// the control and bill numbers.
struct ReceiptForm {
    QString payor;                // 50
    QString pAddr1, pAddr2;       // 50 each
    QString pCity;                // 35
    QString pState;               // 2
    QString pZipCode;             // 5
    QString pZipCode2;            // 4
    QString name;                 // 50, the owner
    QString coOwner;              // real estate only
    QString addr1, addr2;
    QString city, state, zipCode, zipCode2;
    QString checknum;             // check number or "CASH"
    QString control;              // 8
    QString billNo;               // 6, right-aligned
    bool duplicate = false;       // printed again from a reprint window
};

// One line of the amount table, its seven cells as printed.
struct ReceiptAmountLine {
    QString year, description, rate, face, discount, penalty, total;
};

// A line beside the owner: its text at the left of the right half, and
// optionally a second text right-aligned to rightEdge on the same line.
struct ReceiptSideLine {
    QString text;
    QString right{};
    double rightEdge = 0;
};

// The parts of a receipt that differ by tax kind.
struct ReceiptParts {
    db::Row municipality;            // tbl_Twpboro: District, Twpboro, BTFlag
    db::Row districtMill;            // Millfile of that district: Line1 to Line3, TaxYear
    QString barcodeText;             // as the barcode font wrote it: "*(40" or "*(41" + receipt number + "*"
    QString tableTitle;              // "... TAX PAYMENT - TAX YEAR " + the tax year
    QString rateHeading;             // the third column's head: "MILLS" or "RATE"
    bool greyBars = false;           // the bands and the total row's empty box filled grey
    std::vector<ReceiptAmountLine> lines;
    Money totalPayment;              // the taxes paid on the receipt: its amount columns, without overage or refund
    std::vector<ReceiptSideLine> ownerSide;
    QString installmentLine;         // under the credited line; "" for none
};

// "Receipt #: " form of a receipt number: yyyy-mm-dd-nnnn.
QString receiptNumberText(const QString& recnum);
// "Township", "Borough" or "City" by BTFlag; "" for any other flag.
QString municipalityWord(const QString& btFlag);
// What a receipt took for one tax column: its face, discount and penalty amounts together.
Money receiptColumnPaid(const db::Row& receipt, const char* face);
// The notes' line "Your payment was credited on mm/dd/yy. (...)" naming the
// period each body was paid in.
QString receiptCreditedLine(const db::Row& receipt, const QString& btFlag);
// The city line of a payor or owner: "CITY, ST.  ZIP" and "-ZIP4" when there is one.
printing::CityLine receiptCityLine(const QString& city, const QString& state, const QString& zip, const QString& zip2);

// Draws one copy on the current page of a surface, from the top of its
// printable area; printedOn is the date after "DATE: ". The caller starts the
// next page.
void drawReceipt(printing::PageSurface& surface, const db::Row& receipt, const ReceiptForm& form, const ReceiptParts& parts,
                 const QDate& printedOn);

} // namespace taxbill
