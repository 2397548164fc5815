#include "billing/PCBillPage.h"

#include "billing/PagePlacing.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/Procedures.h"
#include "platform/PageSurface.h"

namespace billing {

namespace {

using printing::PageSurface;

const QString kArial = QStringLiteral("Arial");
const QString kNarrow = QStringLiteral("Arial Narrow");
const QString kAmount = QLatin1String(mask::BillAmount);
const QString kTear = QStringLiteral(">>>>>>>>>>>>>>>> TEAR ALONG THIS LINE >>>>>>>>>><<<<<<<<<< TEAR ALONG THIS LINE <<<<<<<<<<<<<<<");

QString millText(const PCBill& b, const char* column)
{
    const QString c = QLatin1String(column);
    return b.in.millage.text(b.frame == TimeFrame::Early ? c : QStringLiteral("Late") + c);
}
QChar kindOf(const PCBillInstallation& in)
{
    const QString flag = in.municipality.text("BTFlag").trimmed().toUpper();
    return flag == QStringLiteral("C") ? QChar('C') : flag == QStringLiteral("B") ? QChar('B') : QChar('T');
}
QString shortDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("MM/dd/yy")) : QString(); }

// One tax row of the table.
struct TaxRow {
    QString caption;
    const char* face;
    double rate;
    Body body;
};

class Copy {
public:
    Copy(PageSurface& s, const PCBill& bill, double top) : s(s), b(bill), T(top) {}
    void draw()
    {
        heading();
        table();
        closing();
    }

private:
    void heading();
    void table();
    void closing();

    PageSurface& s;
    const PCBill& b;
    double T;
    double savedY = 0, savedY2 = 0;
};

void Copy::heading()
{
    // The title bar, white on black.
    s.filledBox(500, T + 600, 11050, T + 950, QColor(Qt::black));
    setFont(s, 11, true);
    const QString title = QStringLiteral("PER CAPITA TAX NOTICE FOR TAX YEAR ") + b.in.millage.text("TaxYear") + QStringLiteral(" - ") +
                          b.in.municipality.text("Twpboro").trimmed();
    s.setForeColor(Qt::white);
    s.setCurrentY(T + 650);
    printCentredIn(s, 500, 10550, title);
    s.setForeColor(Qt::black);

    // Payable to, with the collector's title under the first line.
    const QString payee = collectorTitle(b.in);
    // Office hours stand 400 twips clear of the widest payee line (as the
    // early lines measure, in the regular face), at most at 4000; a payee
    // line wider than that room is cut to end before them, and an hours line
    // ends before the county's block.
    setFont(s, 9);
    double hoursX = 0;
    for (const QString& line : {b.in.millage.text("Line1").trimmed(), payee.trimmed(), b.in.millage.text("Line2").trimmed(),
                                b.in.millage.text("Line3").trimmed()})
        hoursX = std::max(hoursX, wholeTwips(s.textWidth(line)));
    hoursX = std::min(hoursX + 600 + 400, 4000.0);
    setFont(s, 9, true);
    s.setCurrentY(T + 1025);
    printAt(s, 500, QStringLiteral("Payable To:"));
    for (const QString& line : {millText(b, "Line1"), payee, millText(b, "Line2"), millText(b, "Line3")})
        printCutAt(s, 600, hoursX - 100, line);

    // The county's block: its name, and the bill number under it in 12 points,
    // both starting where the wider of them ends at 11050, so that neither a
    // long name nor a short one (whose bill line is the wider) puts a word of
    // the block off the paper. The lines are measured as they print: a name or
    // a number stored with a break as the one line it prints on.
    const QString county = printing::oneLine(b.countyName.trimmed());
    const QString billLine = printing::oneLine(QStringLiteral("BILL # ") + b.billNo());
    const double countyWidth = wholeTwips(s.textWidth(county));
    setFont(s, 12, true);
    const double rightBlockX = std::max(500.0, 11050 - std::max(countyWidth, wholeTwips(s.textWidth(billLine))));
    setFont(s, 9);
    printAt(s, hoursX, T + 1025, QStringLiteral("Office Hours:"));
    for (const char* line : {"Line4", "Line5", "Line6", "Line7"})
        printCutAt(s, hoursX + 100, rightBlockX - 100, millText(b, line));

    // County name, bill number and the bill barcode at the right.
    setFont(s, 9, true);
    printAt(s, rightBlockX, T + 1025, county);
    setFont(s, 12, true);
    s.setCurrentY(s.currentY() + 50);
    printAt(s, rightBlockX, billLine);
    s.setCurrentY(s.currentY() - 50);
    const double lineY = s.currentY();

    s.setFontName(QStringLiteral("IDAutomationHC39M"));
    const bool barcodeFont = s.fontName() == QStringLiteral("IDAutomationHC39M");
    if (barcodeFont) {
        s.setFontSize(14);
        s.setFontBold(false);
        s.printLine();
    } else {
        s.setCurrentY(s.currentY() + 1013);
    }
    savedY = s.currentY();
    s.setCurrentY(lineY + 150);
    s.setFontSize(10);
    const QString code = printing::oneLine(pcBillBarcodeText(b));
    if (barcodeFont)
        printAt(s, 11050 - wholeTwips(s.textWidth(code)), code);
}

void Copy::table()
{
    // The frame: a caption row and a body under each of the five columns.
    setFont(s, 8, true, kNarrow);
    const double top = savedY + 50;
    savedY = top;
    s.setDrawWidth(3);
    const double columns[5][2] = {{500, 1500}, {2000, 1100}, {3100, 1400}, {4500, 1400}, {5900, 1400}};
    for (const auto& c : columns)
        s.box(c[0], top, c[0] + c[1], top + 575);
    for (const auto& c : columns)
        s.box(c[0], top + 575, c[0] + c[1], top + 2575);

    const auto centred = [&](double columnX, const QString& text) {
        s.setCurrentX(columnX + (1400 - s.textWidth(text)) / 2);
        s.printLine(text);
    };
    double lineY = top + 25;
    for (const auto& [x, text] : {std::pair{3100.0, "DISCOUNT AMOUNT"}, std::pair{4500.0, "FACE AMOUNT"}, std::pair{5900.0, "PENALTY AMOUNT"}}) {
        s.setCurrentY(lineY);
        centred(x, QLatin1String(text));
    }
    lineY = s.currentY();
    s.setFontSize(9);
    printAt(s, 975, lineY, QStringLiteral("TAXES"));
    printAt(s, 2150, lineY, QStringLiteral("TAX RATE"));
    s.setFontSize(8);
    for (const auto& [x, text] : {std::pair{3100.0, QStringLiteral("Until ") + shortDate(b.dates.discountEnd)},
                                  std::pair{4500.0, QStringLiteral("Between ") + shortDate(b.dates.faceStart)},
                                  std::pair{5900.0, QStringLiteral("Starting ") + shortDate(b.dates.penaltyStart)}}) {
        s.setCurrentY(lineY);
        centred(x, text);
    }
    lineY = s.currentY();
    s.setCurrentY(lineY);
    centred(4500, QStringLiteral("And ") + shortDate(b.dates.faceEnd));

    // The tax rows that apply close up from the first row position; empty
    // lines make up for the others, so the totals keep their place.
    setFont(s, 9, false, kArial);
    const QChar kind = kindOf(b.in);
    const QString twp = kind == 'C' ? QStringLiteral("CITY") : kind == 'B' ? QStringLiteral("BOROUGH") : QStringLiteral("TOWNSHIP");
    const QString twpOcc = kind == 'C' ? QStringLiteral("CITY OCC") : kind == 'B' ? QStringLiteral("BORO OCC") : QStringLiteral("TWP OCC");
    const db::Row& mill = b.in.millage;
    const TaxRow rows[7] = {
        {QStringLiteral("COUNTY OCC"), "COccupation", b.in.countyOccupationRate, Body::County},
        {QStringLiteral("COUNTY PC"), "CPerCapita", b.in.countyPerCapitaRate, Body::County},
        {twpOcc, "TOccupation", mill.number("TMO"), Body::Twp},
        {twp + QStringLiteral(" PC"), "TPerCapita", mill.number("TPC"), Body::Twp},
        {twp + QStringLiteral(" PC2"), "TPerCapita2", mill.number("TPC2"), Body::Twp},
        {QStringLiteral("SCHOOL OCC"), "SOccupation", mill.number("SMO"), Body::School},
        {QStringLiteral("SCHOOL PC"), "SPerCapita", mill.number("SPC"), Body::School},
    };
    Money totals[3];
    int skipped = 0;
    lineY = top + 650;
    for (const TaxRow& r : rows) {
        const QString face = QLatin1String(r.face);
        const Money amounts[3] = {b.version.money("D" + face), b.version.money(face), b.version.money("P" + face)};
        if ((amounts[1].isZero() && r.rate == 0) || !b.bodies.of(r.body) || b.paid(r.body)) {
            ++skipped;
            continue;
        }
        printAt(s, 600, lineY, r.caption);
        const double edges[3] = {4450, 5850, 7250};
        for (int k = 0; k < 3; ++k) {
            s.setCurrentY(lineY);
            printRightTo(s, edges[k], FormatNumber(amounts[k], kAmount));
            totals[k] += amounts[k];
        }
        lineY = s.currentY();
    }
    for (int pad = 1; pad <= skipped + 1; ++pad)
        s.printLine();
    lineY = s.currentY();
    printAt(s, 550, lineY, QStringLiteral("TOTAL TAX DUE"));
    const double edges[3] = {4450, 5850, 7250};
    for (int k = 0; k < 3; ++k) {
        s.setCurrentY(lineY);
        printRightTo(s, edges[k], FormatNumber(totals[k], kAmount));
    }
    savedY2 = s.currentY();
}

void Copy::closing()
{
    const double T = savedY, B = savedY2;
    // Beside the table: the mailing date, the rates and the control number.
    setFont(s, 9, true);
    printAt(s, 7500, T, QStringLiteral("MAILING DATE: ") + FormatDate(b.dates.mail));
    setFont(s, 8, true, kNarrow);
    printAt(s, 7500, rateLine(b, false));
    printAt(s, 7500, rateLine(b, true));
    s.printLine();
    setFont(s, 8, false, kArial);
    printAt(s, 7750, QStringLiteral("Control #: ") + b.master.text("District") + QLatin1Char('-') + b.master.text("Control"));
    printCutAt(s, 7750, 11050, b.in.municipality.text("Twpboro"));
    if (b.bodies.school)
        printCutAt(s, 7750, 11050, b.in.municipality.text("SchoolName"));

    // The taxpayer block under the table; it always takes eight lines.
    setFont(s, 9);
    s.setCurrentY(B - 100);
    s.printLine();
    s.printLine();
    const double L = s.currentY();
    printAt(s, 500, QStringLiteral("Taxes are due and payable and payment is"));
    printAt(s, 500, QStringLiteral("requested from:"));
    s.printLine();
    // A name or address line as long as its box takes ends before the
    // second notice's banner beside it.
    s.setFontBold(true);
    const db::Row& a = b.address;
    constexpr double taxpayerEnd = 7900;
    printCutAt(s, 1000, taxpayerEnd, buildTaxpayerName(a));
    int missing = 0;
    for (const char* column : {"Addr1", "Addr2"}) {
        if (isBlank(a.text(column)))
            ++missing;
        else
            printCutAt(s, 1000, taxpayerEnd, a.text(column));
    }
    printCutAt(s, 1000, taxpayerEnd, addressCityLine(a));
    for (int i = 0; i < missing + 1; ++i)
        s.printLine();
    s.setFontBold(false);
    const double Y0 = s.currentY();

    const QDate deadline = b.in.millage.date(b.frame == TimeFrame::Early ? "LastDate" : "LateLastDate");
    const QDate lastDate = b.in.millage.date("LastDate");
    printAt(s, 4700, L, QStringLiteral("Pay Tax Collector before ") + FormatDate(deadline) + QLatin1Char('.'));
    printAt(s, 4700, QStringLiteral("Delinquent Per Capita Taxes will be turned over"));
    printAt(s, 4700, QStringLiteral("to a collection agency no later than 1/1/") +
                         (lastDate.isValid() ? QString::number(lastDate.year() + 1) : QString()) + QLatin1Char('.'));

    // The copy label: the taxpayer's above the middle of the page.
    const bool upper = s.currentY() < wholeTwips(s.pageHeight()) / 2;
    const QString label = upper ? QStringLiteral("TAXPAYER COPY") : QStringLiteral("TAX COLLECTOR COPY");
    setFont(s, 10, true);
    s.box(500, Y0, 500 + wholeTwips(s.textWidth(label)) + 100, Y0 + 275);
    printAt(s, 550, Y0 + 25, label);
    setFont(s, 9);
    const double Y1 = s.currentY() + 100;
    const QString request = QStringLiteral("Return both copies with a self addressed stamped envelope for receipt");
    s.setFontBold(true);
    s.box(500, Y1, 500 + wholeTwips(s.textWidth(request)) + 100, Y1 + 250);
    printAt(s, 550, Y1 + 25, request);
    s.setFontBold(false);
    s.line(7000, Y1, 11000, Y1);
    printAt(s, 7000, Y1, QStringLiteral("Amount Paid"));
    printAt(s, 8500, Y1, QStringLiteral("Date"));
    printAt(s, 9950, Y1, QStringLiteral("Tax Collector"));

    if (b.secondNotice) {
        setFont(s, 10, true);
        printAt(s, 8000, L + 750, QStringLiteral("   ***  SECOND NOTICE  ***"));
        printAt(s, 8000, QStringLiteral("***  DISREGARD IF PAID  ***"));
        s.setFontBold(false);
    }
}

} // namespace

QString pcBillBarcodeText(const PCBill& bill)
{
    const QString number = bill.billNo();
    const QString digits = number.trimmed();
    bool numeric = !digits.isEmpty();
    for (QChar c : digits)
        numeric = numeric && c.isDigit();
    return QStringLiteral("*(") + bill.master.text("District") +
           (numeric ? FormatNumber(digits.toLongLong(), QLatin1String(mask::SixDigits)) : number) + QLatin1Char('*');
}

QString collectorTitle(const PCBillInstallation& in)
{
    const QString name = in.municipalityName().trimmed();
    const QString twpboro = in.municipality.text("Twpboro").trimmed();
    QString title;
    if (name.size() >= 8 && ProperCase(name.right(8)) == QStringLiteral("Township"))
        title = ProperCase(twpboro.left(twpboro.size() - 8)) + QStringLiteral(" Twp Tax Coll.");
    else
        title = ProperCase(twpboro).trimmed() + QStringLiteral(" Tax Coll.");
    return title.left(40).leftJustified(40, QLatin1Char(' '));
}

QString rateLine(const PCBill& b, bool penalty)
{
    const QString head = penalty ? QStringLiteral("Penalty: ") : QStringLiteral("Discount: ");
    const auto rate = [](double pct) { return FormatRate(pct / 100.0, QLatin1String(mask::Rate)); };
    QString line;
    const auto add = [&](const QString& body, double pct) {
        line += (line.isEmpty() ? head : QStringLiteral(", ")) + body + QStringLiteral(" @ ") + rate(pct);
    };
    if (b.bodies.county)
        add(QStringLiteral("County"), penalty ? b.in.countyPenalty : b.in.countyDiscount);
    if (b.bodies.twp) {
        const QChar kind = kindOf(b.in);
        add(kind == 'C' ? QStringLiteral("City") : kind == 'B' ? QStringLiteral("Boro") : QStringLiteral("Twp"),
            b.in.millage.number(penalty ? "PCTP" : "PCTD"));
    }
    if (b.bodies.school)
        add(QStringLiteral("School"), b.in.millage.number(penalty ? "PCSP" : "PCSD"));
    return line;
}

double lowerCopyTop(const PageSurface& surface) { return wholeTwips(surface.pageHeight() / 2 - 500); }

void drawPCBillCopy(PageSurface& surface, const PCBill& bill, double copyTop)
{
    Copy(surface, bill, copyTop).draw();
}

void drawPCBillPage(PageSurface& s, const PCBill& bill)
{
    drawPCBillCopy(s, bill, 50);
    s.setFontName(kArial);
    s.setFontSize(10);
    s.setFontBold(true);
    const double middle = wholeTwips(s.pageHeight() / 2 - s.textHeight(kTear) / 2);
    printAt(s, (10550 - wholeTwips(s.textWidth(kTear))) / 2 + 500, middle - 150, kTear);
    s.setFontSize(9);
    s.setFontBold(false);
    drawPCBillCopy(s, bill, lowerCopyTop(s));
}

void drawMailingAddressPage(PageSurface& s, const PCBill& b)
{
    constexpr double kStampBoxLeft = 9250;
    const bool early = b.frame == TimeFrame::Early;
    setFont(s, 9);
    QString sort = b.master.text("District") + QLatin1Char('-') + b.master.text("Control") +
                   (early ? QStringLiteral(" E PC ") + b.master.text("BillNo") : QStringLiteral(" L PC ") + b.master.text("SCBillNo"));
    if (b.order == PCOrder::ZipCode)
        sort += QStringLiteral("  ") + QString::number(b.sequenceNo);
    printAt(s, 1250, 1000, sort);
    // The return address ends before the stamp box.
    for (const QString& line : {millText(b, "Line1"), ProperCase(b.in.municipality.text("Twpboro")).trimmed() + QStringLiteral(" Tax Coll."),
                                millText(b, "Line2"), millText(b, "Line3")})
        printCutAt(s, 1250, kStampBoxLeft - 100, line);
    s.printLine();
    const double ruleY = s.currentY();
    s.setDrawWidth(3);
    s.line(1250, ruleY, 3500, ruleY);
    printAt(s, 1250, ruleY, QStringLiteral("Forwarding Service"));

    setFont(s, 14, true);
    printAt(s, 3500, 3500, QStringLiteral("*** OFFICIAL PER CAPITA TAX BILL  ***"));
    setFont(s, 12);
    // The address ends at the band's right edge, however long its lines.
    const db::Row& a = b.address;
    constexpr double addressEnd = 11050;
    s.setCurrentY(4600);
    printCutAt(s, 2000, addressEnd, buildTaxpayerName(a));
    for (const char* column : {"Addr1", "Addr2"})
        if (!isBlank(a.text(column)))
            printCutAt(s, 2000, addressEnd, a.text(column));
    printCutAt(s, 2000, addressEnd, addressCityLine(a));
    const QString bars = postnetBarText(a.text("ZipCode"), a.text("ZipCode2"));
    const double barsY = s.currentY() + 150;
    if (!bars.isEmpty()) {
        setFont(s, 12, false, QStringLiteral("BARS12"));
        printAt(s, 2500, barsY, bars);
    }

    // The stamp box.
    s.setDrawWidth(5);
    s.moveTo(kStampBoxLeft, 1000);
    s.lineStep(1000, 0);
    s.lineStep(0, 1150);
    s.lineStep(-1000, 0);
    s.lineStep(0, -1150);
    setFont(s, 9);
    s.printLine();
    for (const char* line : {"     Place", "      U.S.", "   Postage", "      Here"})
        printAt(s, kStampBoxLeft, QLatin1String(line));
}

} // namespace billing
