#include "realestate/ReceiptPage.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/Procedures.h"
#include "core/Rounding.h"
#include "platform/PageSurface.h"
#include "realestate/TaxNames.h"

#include <cmath>
#include <limits>

namespace re {

namespace {

// The receipt is drawn on a band from x 500 to x 11050.
constexpr double kLeft = 500;
constexpr double kRight = 11050;
constexpr double kWidth = kRight - kLeft;
constexpr int kBoxLine = 10;      // line width of every box, in device dots
constexpr double kSmallestStamp = 18;   // points
const QColor kGrey(128, 128, 128);

const char* const kFaces[11] = {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face",
                                "S3Face", "S4Face", "S5Face", "School", "Sch1Face"};

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

Money columnTotal(const db::Row& r, const char* face)
{
    const QString f = QLatin1String(face);
    return r.money(f) + r.money("D" + f) + r.money("P" + f);
}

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

// The installment flags of one billing time frame, 1 to 3.
std::array<QString, 3> installmentFlags(const db::Row& r, TimeFrame frame)
{
    return {r.text(installmentFlagColumn(frame, 1)), r.text(installmentFlagColumn(frame, 2)),
            r.text(installmentFlagColumn(frame, 3))};
}

int wholeNumber(const QString& text)
{
    const std::optional<double> v = ParseNumber(text);
    if (!v)
        return 0;
    const std::int64_t n = ToWholeNumber(*v);
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        return 0;
    return int(n);
}

QString cityLine(const QString& city, const QString& state, const QString& zip, const QString& zip2)
{
    if (isBlank(city) && isBlank(state) && isBlank(zip) && isBlank(zip2))
        return {};
    QString trimmedCity = city;
    while (trimmedCity.endsWith(QLatin1Char(' ')))
        trimmedCity.chop(1);
    QString line = trimmedCity + QStringLiteral(", ") + state + QStringLiteral(".  ") + zip;
    if (!isBlank(zip2))
        line = line.trimmed() + QLatin1Char('-') + zip2;
    return line;
}

// One copy being drawn: the surface and the box edges the blocks hand on.
class Layout {
public:
    Layout(printing::PageSurface& s, const db::Row& receipt, const REReceiptSettings& settings, const REReceiptForm& form,
           const QDate& printedOn)
        : s(s), receipt(receipt), st(settings), form(form), printedOn(printedOn)
    {
    }

    void heading();
    void identification();
    void amounts();
    void notes();

private:
    void centred(const QString& text)
    {
        s.setCurrentX(kLeft + (kWidth - std::round(s.textWidth(text))) / 2);
        s.printLine(text);
    }
    void centredIn(double left, double width, const QString& text, bool endLine)
    {
        s.setCurrentX(left + (width - s.textWidth(text)) / 2);
        endLine ? s.printLine(text) : s.print(text);
    }
    void rightTo(double right, const QString& text, bool endLine)
    {
        s.setCurrentX(right - s.textWidth(text));
        endLine ? s.printLine(text) : s.print(text);
    }
    void at(double x, const QString& text)
    {
        s.setCurrentX(x);
        s.printLine(text);
    }
    void outline(double x1, double y1, double x2, double y2)
    {
        s.setDrawWidth(kBoxLine);
        s.box(x1, y1, x2, y2, QColor(Qt::black));
        s.setDrawWidth(1);
    }
    void greyBar(double x1, double y1, double x2, double y2)
    {
        s.setDrawWidth(kBoxLine);
        s.filledBox(x1, y1, x2, y2, kGrey);
        s.box(x1, y1, x2, y2, QColor(Qt::black));
        s.setDrawWidth(1);
    }
    void amountLine(const ReceiptAmountLine& line);
    double lineHeight(double points, bool bold, bool italicUnderlined = false) const;

    printing::PageSurface& s;
    const db::Row& receipt;
    const REReceiptSettings& st;
    const REReceiptForm& form;
    QDate printedOn;

    double boxTop = 0, boxBottom = 0, sectionTop = 0;
};

void Layout::heading()
{
    s.setFont({QStringLiteral("Arial"), 14});
    s.setCurrentY(250);
    boxTop = 250;
    s.printLine();
    centred(st.districtMill.text("Line1").trimmed());
    s.setFontBold(true);
    centred(st.municipality.text("Twpboro").trimmed() + QStringLiteral(" Tax Collector"));
    s.setFontBold(false);
    centred(st.districtMill.text("Line2").trimmed());
    centred(st.districtMill.text("Line3").trimmed());
    s.setCurrentY(s.currentY() + 100);
    boxBottom = s.currentY();
    outline(kLeft, boxTop, kRight, boxBottom);
    s.setFontBold(false);
}

void Layout::identification()
{
    const double top = s.currentY();
    boxTop = top;
    greyBar(kLeft, top, kRight, top + 250);
    const double upperTop = top + 250;
    boxTop = upperTop;
    sectionTop = upperTop;

    // Payor column: always four 12-point lines under "Payor:".
    s.setFont({QStringLiteral("Arial"), 10});
    s.setCurrentY(upperTop + 100);
    s.printLine();
    at(600, QStringLiteral("Payor:"));
    s.setFontSize(12);
    if (isBlank(form.pAddr1) || isBlank(form.pAddr2))
        s.printLine();
    at(1200, form.payor);
    if (!isBlank(form.pAddr1))
        at(1200, form.pAddr1);
    if (!isBlank(form.pAddr2))
        at(1200, form.pAddr2);
    at(1200, cityLine(form.pCity, form.pState, form.pZipCode, form.pZipCode2));
    if (isBlank(form.pAddr1) && isBlank(form.pAddr2))
        s.printLine();
    const double payorEnd = s.currentY();

    // Receipt number, tax year, date and barcode beside the payor.
    s.setCurrentY(sectionTop + 125);
    at(6150, QStringLiteral("Receipt #: ") + receiptNumberText(receipt.text("Recnum")));
    at(6150, QStringLiteral("Payment For Tax Year ") + st.districtMill.text("TaxYear"));
    const double ruleY = s.currentY() + 125;
    s.setDrawWidth(kBoxLine);
    s.line(5805, ruleY, kRight, ruleY, QColor(Qt::black));
    s.setDrawWidth(1);
    s.moveTo(6150, ruleY + 125);
    s.print(QStringLiteral("DATE: "));
    s.printLine(printedOn.toString(QStringLiteral("MM/dd/yyyy")));
    s.moveTo(6150, s.currentY() + 50);
    s.setFont({QStringLiteral("IDAutomationHC39M"), 14});
    s.printLine(receiptBarcodeText(receipt.text("Recnum")));
    s.setFont({QStringLiteral("Arial"), 12});

    s.setCurrentY(payorEnd + 650);
    const double lowerTop = s.currentY();
    boxBottom = lowerTop;
    outline(kLeft, upperTop, kRight, lowerTop);
    outline(5745, upperTop, 5745 + 60, lowerTop);
    boxTop = lowerTop;

    // Owner column: always five 12-point lines under "Owner:".
    s.setFont({QStringLiteral("Arial"), 10});
    s.setCurrentY(lowerTop + 100);
    s.printLine();
    at(600, QStringLiteral("Owner:"));
    s.setFontSize(12);
    if (isBlank(form.addr1) || isBlank(form.addr2))
        s.printLine();
    at(1200, form.name);
    if (!isBlank(form.coOwner))
        at(1200, form.coOwner);
    if (!isBlank(form.addr1))
        at(1200, form.addr1);
    if (!isBlank(form.addr2))
        at(1200, form.addr2);
    at(1200, cityLine(form.city, form.state, form.zipCode, form.zipCode2));
    if (isBlank(form.coOwner))
        s.printLine();
    if (isBlank(form.addr1) && isBlank(form.addr2))
        s.printLine();
    s.printLine();
    s.printLine();
    at(1200, QStringLiteral("Check #/Cash: ") + form.checknum);
    s.printLine();
    const double ownerEnd = s.currentY();

    // Bill, map, municipality, property and assessment beside the owner.
    s.moveTo(6250, lowerTop + 200);
    s.print(QStringLiteral("Control #: ") + st.municipality.text("District") + QLatin1Char('-') + form.control);
    rightTo(10550, QStringLiteral("Bill #: ") + form.billNo, true);
    at(6250, QStringLiteral("Map #: ") + form.map);
    at(6250, st.municipality.text("Twpboro"));
    at(6250, form.desc1);
    at(6250, form.desc2);
    at(6250, form.desc3);
    s.printLine();
    const int land = wholeNumber(form.assLand);
    const int impr = wholeNumber(form.assImpr);
    const QString count = QLatin1String(mask::Count15);
    const std::pair<QString, std::int64_t> figures[] = {
        {QStringLiteral("Land:"), land}, {QStringLiteral("Impr:"), impr}, {QStringLiteral("Total:"), std::int64_t(land) + impr}};
    for (const auto& [caption, value] : figures) {
        s.setCurrentX(6250);
        s.print(caption);
        rightTo(9250, FormatRight(value, count), true);
    }

    s.setCurrentY(ownerEnd + 100);
    const double lowerBottom = s.currentY();
    boxBottom = lowerBottom;
    outline(kLeft, lowerTop, kRight, lowerBottom);
    outline(5745, lowerTop, 5745 + 60, lowerBottom);
    boxTop = lowerBottom;
}

// The amount table's columns: left edge and width; a line's text ends 150
// inside the right edge of the right-aligned columns.
struct Column {
    double left, width;
    const char* heading;
};
constexpr Column kColumns[7] = {
    {500, 800, "YEAR"},      {1300, 2550, "DESCRIPTION"}, {3850, 1440, "MILLS"}, {5290, 1440, "FACE"},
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
    s.print(line.description);
    cellRight(2, line.mills);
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
    greyBar(kLeft, b0, kRight, b0 + 125);
    outline(kLeft, b0 + 125, kRight, b0 + 525);
    s.setFont({QStringLiteral("Arial"), 12, true});
    s.setCurrentY(b0 + 225);
    centred(QStringLiteral("REAL ESTATE TAX PAYMENT - TAX YEAR ") + st.districtMill.text("TaxYear"));
    for (const Column& c : kColumns)
        outline(c.left, b0 + 525, c.left + c.width, b0 + 925);
    s.setFont({QStringLiteral("Arial"), 10, true});
    for (const Column& c : kColumns) {
        s.setCurrentY(b0 + 625);
        centredIn(c.left, c.width, QLatin1String(c.heading), true);
    }
    s.setFontBold(false);
    boxTop = b0 + 525;
    boxBottom = b0 + 925;

    // One line a tax column paid.
    boxTop = boxBottom;
    s.setCurrentY(boxTop + 100);
    for (const ReceiptAmountLine& line : receiptAmountLines(receipt, st))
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
    rightTo(10900, dollars(receiptGrandTotal(receipt)), true);
    s.setFontBold(false);
    const double bottom = s.currentY() + 200;
    greyBar(kLeft, t, pen.left, bottom);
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
    centred(receiptCreditedLine(receipt, st.municipality.text("BTFlag")));
    const QString installments = receiptInstallmentLine(receipt, st.frame(Body::School));
    if (!installments.isEmpty())
        centred(installments);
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

REReceiptSettings REReceiptSettings::load(const db::Row& municipality)
{
    REReceiptSettings st;
    st.municipality = municipality;
    const QString district = municipality.text("District");
    const QString ward = municipality.text("Ward");

    const SpecialTaxes taxes = readSpecialTaxes(district, ward);
    st.countySMR = taxes.countySMR;
    st.countyS1MR = taxes.countyS1MR;
    st.countyS1TaxName = taxes.countyS1TaxName;
    st.specialNames = taxes.names;
    st.specialMills = taxes.mills;
    st.specialCount = taxes.count;

    if (auto mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {district, ward}))
        st.districtMill = *mill;

    for (Body b : kBodies)
        st.frames[b == Body::County ? 0 : b == Body::Twp ? 1 : 2] =
            timeFrameFromCode(st.districtMill.text(billingFrameColumn(b)));
    return st;
}

QString receiptNumberText(const QString& recnum)
{
    return recnum.mid(0, 4) + QLatin1Char('-') + recnum.mid(4, 2) + QLatin1Char('-') + recnum.mid(6, 2) + QLatin1Char('-') +
           recnum.mid(8, 4);
}

QString receiptBarcodeText(const QString& recnum) { return QStringLiteral("*(40") + recnum + QLatin1Char('*'); }

std::array<Money, 11> receiptColumnAmounts(const db::Row& receipt)
{
    std::array<Money, 11> paid{};
    for (int c = 0; c < 11; ++c)
        paid[c] = columnTotal(receipt, kFaces[c]);
    return paid;
}

Money receiptGrandTotal(const db::Row& receipt)
{
    Money total;
    for (const char* face : kFaces)
        total += columnTotal(receipt, face);
    return total;
}

Money receiptAmountWithOverage(const db::Row& receipt) { return receiptGrandTotal(receipt) + receipt.money("Overage"); }

QString receiptBillNumber(const db::Row& receipt)
{
    Money countyAndMunicipalFaces;
    for (int c = 0; c < 9; ++c)
        countyAndMunicipalFaces += receipt.money(QLatin1String(kFaces[c]));
    return countyAndMunicipalFaces > Money() ? receipt.text("BillNo") : receipt.text("SCBillNo");
}

std::vector<ReceiptAmountLine> receiptAmountLines(const db::Row& receipt, const REReceiptSettings& st)
{
    const QString year = st.districtMill.text("TaxYear");
    const QString millage = QLatin1String(mask::Millage);
    std::vector<ReceiptAmountLine> lines;
    auto add = [&](const char* face, const QString& description, double mills, const QString& flag, bool penaltyShown) {
        const QString f = QLatin1String(face);
        ReceiptAmountLine l;
        l.year = year;
        l.description = description;
        l.mills = FormatRight(mills, millage);
        l.face = dollars(receipt.money(f));
        if (flag == QLatin1String("D"))
            l.discount = dollars(receipt.money("D" + f));
        if (flag == QLatin1String("P") || penaltyShown)
            l.penalty = dollars(receipt.money("P" + f));
        l.total = dollars(columnTotal(receipt, face));
        lines.push_back(std::move(l));
    };

    const QString c = receipt.text("CPayFlag"), t = receipt.text("TPayFlag"), sf = receipt.text("SPayFlag");
    if (!isBlank(c)) {
        add("County", QStringLiteral("COUNTY"), st.countySMR, c, false);
        if (st.countyS1MR != 0)
            add("C1Face", st.countyS1TaxName, st.countyS1MR, c, false);
        if (st.specialMills[0] != 0)
            add("C2Face", st.specialNames[0], st.specialMills[0], c, false);
    }
    if (!isBlank(t)) {
        if (!receipt.money("Twp").isZero()) {
            const QString word = municipalityWord(st.municipality.text("BTFlag")).toUpper();
            add("Twp", word.isEmpty() ? QStringLiteral("TWP/BORO/CITY") : word, st.districtMill.number("TMR"), t, false);
        }
        for (int n = 1; n <= 5; ++n) {
            const char* face = kFaces[3 + n];
            if (!receipt.money(QLatin1String(face)).isZero())
                add(face, st.specialNames[n], st.specialMills[n], t, false);
        }
    }
    if (!isBlank(sf)) {
        // A school paid by installments shows its penalty when one of the
        // installments of the school's own billing time frame took one.
        bool installmentPenalty = false;
        if (sf == QLatin1String("I"))
            for (const QString& f : installmentFlags(receipt, st.frame(Body::School)))
                installmentPenalty = installmentPenalty || f == QLatin1String("P");
        add("School", QStringLiteral("SCHOOL"), st.districtMill.number("SMR"), sf, installmentPenalty);
        if (!receipt.money("Sch1Face").isZero())
            add("Sch1Face", st.districtMill.text("S1TaxName"), st.districtMill.number("S1MR"), sf, false);
    }
    return lines;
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

QString receiptInstallmentLine(const db::Row& receipt, TimeFrame schoolFrame)
{
    if (receipt.text("SPayFlag") != QLatin1String("I"))
        return {};
    QString text = QStringLiteral("Installment payments received. (");
    const auto flags = installmentFlags(receipt, schoolFrame);
    for (int n = 1; n <= 3; ++n) {
        const QString& f = flags[n - 1];
        if (f == QLatin1String("F"))
            text += QStringLiteral("Payment #%1 paid at Face. ").arg(n);
        else if (f == QLatin1String("P"))
            text += QStringLiteral("Payment #%1 paid at Penalty. ").arg(n);
    }
    return text.trimmed() + QLatin1Char(')');
}

void drawREReceipt(printing::PageSurface& surface, const db::Row& receipt, const REReceiptSettings& settings,
                   const REReceiptForm& form, const QDate& printedOn)
{
    Layout layout(surface, receipt, settings, form, printedOn);
    layout.heading();
    layout.identification();
    layout.amounts();
    layout.notes();
}

} // namespace re
