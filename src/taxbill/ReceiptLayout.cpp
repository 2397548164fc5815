#include "taxbill/ReceiptLayout.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "platform/PageSurface.h"

#include <cmath>

namespace taxbill {

namespace {

// The receipt is drawn on a band from x 500 to x 11050.
constexpr double kLeft = 500;
constexpr double kRight = 11050;
constexpr double kWidth = kRight - kLeft;
constexpr int kBoxLine = 10;      // line width of every box, in device dots
constexpr double kSmallestStamp = 18;   // points
// The divider between the two halves of the identification blocks, and the
// blank a text keeps from it and from the band's right edge.
constexpr double kDivider = 5745;
constexpr double kTextGap = 100;
// Where the left half's lines start.
constexpr double kPartyX = 1200;
const QColor kGrey(128, 128, 128);

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

QString dollars(Money m) { return FormatRight(m, QLatin1String(mask::ReceiptDollars)); }

QString bodyNote(const QString& flag, const QString& body)
{
    if (flag == QLatin1String("D"))
        return body + QStringLiteral(" paid at Discount. ");
    if (flag == QLatin1String("F"))
        return body + QStringLiteral(" paid at Face. ");
    if (flag == QLatin1String("P"))
        return body + QStringLiteral(" paid at Penalty. ");
    return {};
}

// One copy being drawn: the surface and the box edges the blocks hand on.
class Layout {
public:
    Layout(printing::PageSurface& s, const db::Row& receipt, const ReceiptForm& form, const ReceiptParts& parts,
           const QDate& printedOn)
        : s(s), receipt(receipt), form(form), parts(parts), printedOn(printedOn)
    {
    }

    void heading();
    void identification();
    void amounts();
    void notes();

private:
    // A heading line centred in the box, a letterhead line too long for it cut to it.
    void centred(const QString& text)
    {
        const QString fitted = printing::textInRoom(s, text, kWidth - 2 * kTextGap);
        s.setCurrentX(kLeft + (kWidth - std::round(s.textWidth(fitted))) / 2);
        s.printLine(fitted);
    }
    // Each placed text on one line (printing::oneLine): a receipt, bill or
    // control number, a tax year or a description stored with a break stays
    // where it is placed.
    void centredIn(double left, double width, const QString& text, bool endLine)
    {
        const QString line = printing::oneLine(text);
        s.setCurrentX(left + (width - s.textWidth(line)) / 2);
        printing::printOneLine(s, line, endLine);
    }
    void rightTo(double right, const QString& text, bool endLine)
    {
        const QString line = printing::oneLine(text);
        s.setCurrentX(right - s.textWidth(line));
        printing::printOneLine(s, line, endLine);
    }
    void at(double x, const QString& text)
    {
        s.setCurrentX(x);
        printing::printOneLine(s, text);
    }
    // A line of the left half, cut where it would cross the divider: a payor,
    // an address or a check number may be as long as its box allows.
    void leftHalf(const QString& text) { printing::printInRoom(s, kPartyX, kDivider - kTextGap, text); }
    void leftHalf(const printing::CityLine& line) { printing::printCityLineInRoom(s, kPartyX, kDivider - kTextGap, line); }
    void outline(double x1, double y1, double x2, double y2)
    {
        s.setDrawWidth(kBoxLine);
        s.box(x1, y1, x2, y2, QColor(Qt::black));
        s.setDrawWidth(1);
    }
    // A band: filled grey on a real-estate receipt, a plain outline on a per capita one.
    void band(double x1, double y1, double x2, double y2)
    {
        s.setDrawWidth(kBoxLine);
        if (parts.greyBars)
            s.filledBox(x1, y1, x2, y2, kGrey);
        s.box(x1, y1, x2, y2, QColor(Qt::black));
        s.setDrawWidth(1);
    }
    // A payor's or owner's lines under its caption, keeping their count
    // whatever is blank: an empty line above the name when an address line
    // is blank, below the city when both are; the owner keeps a line for a
    // co-owner.
    void party(double top, const QString& caption, const QString& name, const QString& coOwner, const QString& addr1,
               const QString& addr2, const printing::CityLine& cityLine, bool coOwnerLine);
    // Frames a block of two halves (the payor or owner on the left, the
    // receipt's or bill's lines on the right) and its divider; the next
    // block starts at its bottom, which it returns.
    double halves(double top, double bottom)
    {
        s.setCurrentY(bottom);
        boxBottom = bottom;
        outline(kLeft, top, kRight, bottom);
        outline(kDivider, top, kDivider + 60, bottom);
        boxTop = bottom;
        return bottom;
    }
    void amountLine(const ReceiptAmountLine& line);
    double lineHeight(double points, bool bold, bool italicUnderlined = false) const;

    printing::PageSurface& s;
    const db::Row& receipt;
    const ReceiptForm& form;
    const ReceiptParts& parts;
    QDate printedOn;

    double boxTop = 0, boxBottom = 0, sectionTop = 0;
};

void Layout::heading()
{
    s.setFont({QStringLiteral("Arial"), 14});
    s.setCurrentY(250);
    boxTop = 250;
    s.printLine();
    centred(parts.districtMill.text("Line1").trimmed());
    s.setFontBold(true);
    centred(parts.municipality.text("Twpboro").trimmed() + QStringLiteral(" Tax Collector"));
    s.setFontBold(false);
    centred(parts.districtMill.text("Line2").trimmed());
    centred(parts.districtMill.text("Line3").trimmed());
    s.setCurrentY(s.currentY() + 100);
    boxBottom = s.currentY();
    outline(kLeft, boxTop, kRight, boxBottom);
    s.setFontBold(false);
}

void Layout::party(double top, const QString& caption, const QString& name, const QString& coOwner, const QString& addr1,
                   const QString& addr2, const printing::CityLine& cityLine, bool coOwnerLine)
{
    s.setFont({QStringLiteral("Arial"), 10});
    s.setCurrentY(top + 100);
    s.printLine();
    at(600, caption);
    s.setFontSize(12);
    if (isBlank(addr1) || isBlank(addr2))
        s.printLine();
    leftHalf(name);
    if (!isBlank(coOwner))
        leftHalf(coOwner);
    if (!isBlank(addr1))
        leftHalf(addr1);
    if (!isBlank(addr2))
        leftHalf(addr2);
    leftHalf(cityLine);
    if (coOwnerLine && isBlank(coOwner))
        s.printLine();
    if (isBlank(addr1) && isBlank(addr2))
        s.printLine();
}

void Layout::identification()
{
    const double top = s.currentY();
    boxTop = top;
    band(kLeft, top, kRight, top + 250);
    const double upperTop = top + 250;
    boxTop = upperTop;
    sectionTop = upperTop;

    // Payor column: always four 12-point lines under "Payor:".
    party(upperTop, QStringLiteral("Payor:"), form.payor, {}, form.pAddr1, form.pAddr2,
          receiptCityLine(form.pCity, form.pState, form.pZipCode, form.pZipCode2), false);
    const double payorEnd = s.currentY();

    // Receipt number, tax year, date and barcode beside the payor.
    s.setCurrentY(sectionTop + 125);
    at(6150, QStringLiteral("Receipt #: ") + receiptNumberText(receipt.text("Recnum")));
    at(6150, QStringLiteral("Payment For Tax Year ") + parts.districtMill.text("TaxYear"));
    const double ruleY = s.currentY() + 125;
    s.setDrawWidth(kBoxLine);
    s.line(5805, ruleY, kRight, ruleY, QColor(Qt::black));
    s.setDrawWidth(1);
    s.moveTo(6150, ruleY + 125);
    s.print(QStringLiteral("DATE: "));
    s.printLine(printedOn.toString(QStringLiteral("MM/dd/yyyy")));
    s.moveTo(6150, s.currentY() + 50);
    s.setFont({QStringLiteral("IDAutomationHC39M"), 14});
    printing::printOneLine(s, parts.barcodeText);
    s.setFont({QStringLiteral("Arial"), 12});

    const double lowerTop = halves(upperTop, payorEnd + 650);

    // Owner column: always five 12-point lines under "Owner:".
    party(lowerTop, QStringLiteral("Owner:"), form.name, form.coOwner, form.addr1, form.addr2,
          receiptCityLine(form.city, form.state, form.zipCode, form.zipCode2), true);
    s.printLine();
    s.printLine();
    leftHalf(QStringLiteral("Check #/Cash: ") + form.checknum);
    s.printLine();
    const double ownerEnd = s.currentY();

    // The bill's own lines beside the owner.
    s.setCurrentY(lowerTop + 200);
    for (const ReceiptSideLine& line : parts.ownerSide) {
        if (line.right.isEmpty()) {
            printing::printInRoom(s, 6250, kRight - kTextGap, line.text);
            continue;
        }
        const double y = s.currentY();
        s.setCurrentX(6250);
        printing::printInRoom(s, 6250, line.rightEdge - s.textWidth(line.right) - kTextGap, line.text, false);
        s.setCurrentY(y);
        rightTo(line.rightEdge, line.right, true);
    }

    halves(lowerTop, ownerEnd + 100);
}

// The amount table's columns: left edge and width; a line's text ends 150
// inside the right edge of the right-aligned columns.
struct Column {
    double left, width;
    const char* heading;
};
constexpr Column kColumns[7] = {
    {500, 800, "YEAR"},      {1300, 2550, "DESCRIPTION"}, {3850, 1440, ""}, {5290, 1440, "FACE"},
    {6730, 1440, "DISCOUNT"}, {8170, 1440, "PENALTY"},    {9610, 1440, "TOTAL"},
};

void Layout::amountLine(const ReceiptAmountLine& line)
{
    const double y = s.currentY();
    s.setFont({QStringLiteral("Arial"), 10});
    auto cellRight = [&](int col, const QString& text) {
        if (text.isEmpty())
            return;
        s.setCurrentY(y);
        rightTo(kColumns[col].left + kColumns[col].width - 150, text, false);
    };
    s.setCurrentY(y);
    centredIn(kColumns[0].left, kColumns[0].width, line.year, false);
    s.setCurrentX(1550);
    printing::printOneLine(s, line.description, false);
    cellRight(2, line.rate);
    cellRight(3, line.face);
    cellRight(4, line.discount);
    cellRight(5, line.penalty);
    cellRight(6, line.total);
    s.setCurrentY(y);
    s.setCurrentX(0);
    s.printLine();
}

void Layout::amounts()
{
    const double b0 = boxBottom;
    // Bar, title and column headings.
    band(kLeft, b0, kRight, b0 + 125);
    outline(kLeft, b0 + 125, kRight, b0 + 525);
    s.setFont({QStringLiteral("Arial"), 12, true});
    s.setCurrentY(b0 + 225);
    centred(parts.tableTitle);
    for (const Column& c : kColumns)
        outline(c.left, b0 + 525, c.left + c.width, b0 + 925);
    s.setFont({QStringLiteral("Arial"), 10, true});
    for (const Column& c : kColumns) {
        s.setCurrentY(b0 + 625);
        centredIn(c.left, c.width, &c == &kColumns[2] ? parts.rateHeading : QLatin1String(c.heading), true);
    }
    s.setFontBold(false);
    boxTop = b0 + 525;
    boxBottom = b0 + 925;

    // One line a tax column paid.
    boxTop = boxBottom;
    s.setCurrentY(boxTop + 100);
    for (const ReceiptAmountLine& line : parts.lines)
        amountLine(line);
    s.setCurrentY(s.currentY() + 100);
    boxBottom = s.currentY();
    outline(kLeft, boxTop, kRight, boxBottom);
    boxTop = boxBottom;

    // The total row.
    const double t = boxTop;
    const Column& pen = kColumns[5];
    s.setFont({QStringLiteral("Arial"), 10, true});
    s.setCurrentY(t + 100);
    centredIn(pen.left, pen.width, QStringLiteral("TOTAL"), true);
    const double y = s.currentY();
    centredIn(pen.left, pen.width, QStringLiteral("PAYMENT:"), false);
    s.setCurrentY(y);
    rightTo(10900, dollars(parts.totalPayment), true);
    s.setFontBold(false);
    const double bottom = s.currentY() + 200;
    band(kLeft, t, pen.left, bottom);
    outline(pen.left, t, pen.left + pen.width, bottom);
    outline(kColumns[6].left, t, kRight, bottom);
    boxTop = boxBottom = bottom;
}

double Layout::lineHeight(double points, bool bold, bool italicUnderlined) const
{
    const printing::PrintFont kept = s.font();
    s.setFont({QStringLiteral("Arial"), points, bold, italicUnderlined, italicUnderlined});
    const double height = s.textHeight();
    s.setFont(kept);
    return height;
}

void Layout::notes()
{
    const double top = s.currentY();
    sectionTop = top;

    // A table of many lines leaves the notes less room than the page has:
    // the line kept for the void stamp gives up height first (down to a
    // stamp still plainly read), then the blank lines above the thanks, so
    // that the whole receipt stays on its page. Live and voided receipts
    // give up the same, and keep one height.
    double stampPoints = 48;
    int blankLines = 2;
    const double fixedPart = lineHeight(10, false) + 100 + lineHeight(16, true) + 3 * lineHeight(9, true) +
                             lineHeight(10, true) + 200 + 2 * lineHeight(9, true) + lineHeight(12, true, true) + 150 +
                             lineHeight(12, false);
    const double stampLine = lineHeight(48, true);
    double over = top + fixedPart + stampLine + 2 * lineHeight(12, true) - s.scaleHeight();
    if (over > 0) {
        const double give = std::min(over, stampLine - lineHeight(kSmallestStamp, true));
        stampPoints = std::floor(48 * (stampLine - give) / stampLine);
        over -= give;
        while (over > 0 && blankLines > 0) {
            over -= lineHeight(12, true);
            --blankLines;
        }
    }
    s.setFont({QStringLiteral("Arial"), 10});
    s.printLine();
    s.setCurrentY(s.currentY() + 100);

    s.setFont({QStringLiteral("Arial"), 16, true});
    if (form.duplicate)
        centred(QStringLiteral("DUPLICATE RECEIPT"));
    else
        s.printLine();

    s.setFontSize(9);
    s.printLine();
    centred(receiptCreditedLine(receipt, parts.municipality.text("BTFlag")));
    if (!parts.installmentLine.isEmpty())
        centred(parts.installmentLine);
    else
        s.printLine();

    s.setFontSize(stampPoints);
    const QDate voided = receipt.date("VDate");
    if (voided.isValid())
        centred(QStringLiteral("VOIDED ") + voided.toString(QStringLiteral("MM/dd/yyyy")));
    else
        s.printLine();

    s.setFontSize(10);
    s.printLine();
    boxTop = s.currentY();

    s.setCurrentY(boxTop + 200);
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(9);
    const QString received = QStringLiteral("Received Payment: ");
    centred(received + QString(46, QLatin1Char('_')));
    s.setCurrentX(kLeft + (kWidth - s.textWidth(QStringLiteral("Tax Collector"))) / 2 + std::round(s.textWidth(received)) / 2);
    s.printLine(QStringLiteral("Tax Collector"));

    s.setFontSize(12);
    for (int n = 0; n < blankLines; ++n)
        s.printLine();
    s.setFontItalic(true);
    s.setFontUnderline(true);
    centred(QStringLiteral("Thank you for your payment!"));

    s.setCurrentY(s.currentY() + 150);
    s.setPlainFont();
    s.printLine();
    s.setFont({QStringLiteral("ARIAL"), 12});
    boxBottom = s.currentY();
    outline(kLeft, sectionTop, kRight, boxBottom);
}

} // namespace

QString receiptNumberText(const QString& recnum)
{
    return recnum.mid(0, 4) + QLatin1Char('-') + recnum.mid(4, 2) + QLatin1Char('-') + recnum.mid(6, 2) + QLatin1Char('-') +
           recnum.mid(8, 4);
}

QString municipalityWord(const QString& btFlag)
{
    if (btFlag == QLatin1String("T"))
        return QStringLiteral("Township");
    if (btFlag == QLatin1String("B"))
        return QStringLiteral("Borough");
    if (btFlag == QLatin1String("C"))
        return QStringLiteral("City");
    return {};
}

Money receiptColumnPaid(const db::Row& receipt, const char* face)
{
    const QString f = QLatin1String(face);
    return receipt.money(f) + receipt.money("D" + f) + receipt.money("P" + f);
}

printing::CityLine receiptCityLine(const QString& city, const QString& state, const QString& zip, const QString& zip2)
{
    if (isBlank(city) && isBlank(state) && isBlank(zip) && isBlank(zip2))
        return {};
    QString trimmedCity = city;
    while (trimmedCity.endsWith(QLatin1Char(' ')))
        trimmedCity.chop(1);
    QString stateAndZip = QStringLiteral(", ") + state + QStringLiteral(".  ") + zip;
    if (isBlank(zip2))
        return {trimmedCity, stateAndZip, {}};
    while (stateAndZip.endsWith(QLatin1Char(' ')))
        stateAndZip.chop(1);
    return {trimmedCity, stateAndZip, QLatin1Char('-') + zip2};
}

QString receiptCreditedLine(const db::Row& receipt, const QString& btFlag)
{
    const QDate credited = receipt.date("RDate");
    QString text = QStringLiteral("Your payment was credited on ") +
                   (credited.isValid() ? credited.toString(QStringLiteral("MM/dd/yy")) : QString()) + QStringLiteral(". (");
    text += bodyNote(receipt.text("CPayFlag"), QStringLiteral("County"));
    const QString word = municipalityWord(btFlag);
    if (!word.isEmpty())
        text += bodyNote(receipt.text("TPayFlag"), word);
    text += bodyNote(receipt.text("SPayFlag"), QStringLiteral("School"));
    if (text.trimmed().endsWith(QLatin1Char('(')))
        text.chop(1);
    else
        text = text.trimmed() + QLatin1Char(')');
    return text;
}

void drawReceipt(printing::PageSurface& surface, const db::Row& receipt, const ReceiptForm& form, const ReceiptParts& parts,
                 const QDate& printedOn)
{
    Layout layout(surface, receipt, form, parts, printedOn);
    layout.heading();
    layout.identification();
    layout.amounts();
    layout.notes();
}

} // namespace taxbill
