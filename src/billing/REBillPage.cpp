/*
 * Draws a real-estate bill in twips on a page surface: the same section once at each of
 * kSectionTops, then on request a page of three installment coupons. Section draws the rules,
 * captions, addresses and stub, and leaves the tax table and its totals to Amounts. Positions are
 * offsets from the top of the copy, while text inside a block flows down from the surface's
 * current y, so the order of prints within a block sets its layout. Texts are measured in the
 * current font, so the font has to be set before anything is centred, right-aligned or cut.
 */
#include "billing/REBillPage.h"

#include "billing/PagePlacing.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "platform/PageSurface.h"

#include <QLocale>
#include <algorithm>
#include <optional>

namespace billing {

namespace {

using printing::PageSurface;

const QString kAmount = QLatin1String(mask::BillAmount);
const QString kTotal = QLatin1String(mask::BillTotal);
const QString kAssessed = QLatin1String(mask::Assessed);
const QString kRate = QLatin1String(mask::BillRate);
const QString kExclusion = QLatin1String(mask::Dollars);
const QString kCouponDollars = QLatin1String(mask::RefundDollars);

// The right edges of the section's rooms: a text ends 50 twips short of a
// rule it must not cross and 100 short of the text beside it, so a name or
// address line as long as its box takes is cut there, never printed over
// its neighbour.
constexpr double kLeftColumnEnd = 3450;     // the tax table's frame at 3500
constexpr double kForTextEnd = 7400;        // "MAIL DATE " at 7500
constexpr double kMailingBlockEnd = 4900;   // the property box at 4950
constexpr double kPropertyEnd = 9300;       // the box's right side at 9350
constexpr double kOnlineAccessEnd = 8050;   // the date marks from 8150
constexpr double kTextGap = 100;

// Percentages in the general number form: 2, 2.5, 10.
QString percent(double value) { return FormatNumber(value, QString()); }
// Mills are tax per thousand dollars of value, so 25 mills print as a rate of 0.025.
QString rate(double mills) { return FormatNumber(mills / 1000.0, kRate); }
QString amount(Money m) { return FormatNumber(m, kAmount); }
QString dateText(const QDate& d) { return FormatDate(d); }

// The city line of an address: City, State, ZipCode and ZipCode2 with the
// separators the bill uses.
printing::CityLine cityLine(const db::Row& a)
{
    // The parts are handed over apart, not as one text, so that a line too long for its room loses
    // letters of the city and keeps state and ZIP code.
    return {a.text("City").trimmed(), QStringLiteral("  ") + a.text("State").trimmed() + QStringLiteral("  ") + a.text("ZipCode"),
            QLatin1Char(' ') + a.text("ZipCode2")};
}

enum class Mix { CountyTwp, School, Combined };
// School means that neither the county nor the municipality bills. A bill of the county alone
// counts as CountyTwp.
Mix mixOf(const BodiesBilled& b)
{
    if (!b.countyOrTwp())
        return Mix::School;
    return b.school ? Mix::Combined : Mix::CountyTwp;
}

// Picks the early or the late column by whether the county bills, not by the bill's frame: without
// the county, "Line1" is read from "LateLine1". The dates of a bill that is not interim follow the
// same rule.
QString lateOr(const REBill& bill, const char* column)
{
    const QString c = QLatin1String(column);
    return bill.in.millage.text(bill.bodies.county ? c : QStringLiteral("Late") + c);
}

// --- amounts ---------------------------------------------------------------------------

class Amounts {
public:
    Amounts(PageSurface& s, const REBill& bill, double top) : s(s), b(bill), v(bill.version), T(top) {}
    void draw();

private:
    // One row of the tax table. An empty optional leaves its place blank, where a 0 in it would be
    // printed as a rate or as "@ 0%".
    struct Line {
        QString caption;
        std::optional<double> mills;
        std::optional<double> discountNote, penaltyNote;
        Money discount, face, penalty;
    };
    void assessment();
    void compact();
    void taxLine(const Line& l);
    void emptyLine() { s.printLine(); }
    void totals();
    Money col(const QString& name) const { return v.money(name); }
    // The face column has the plain name, and the discount and penalty columns put their letter
    // before it: "C1Face", "DC1Face", "PC1Face".
    Money triple(const char* face, QChar period) const
    {
        return col(period == 'F' ? QLatin1String(face) : QString(period) + QLatin1String(face));
    }

    PageSurface& s;
    const REBill& b;
    const db::Row& v;
    double T;
    // The y of the table row being drawn; compact sets it and taxLine goes back to it for each
    // column.
    double lineY = 0;
    double taxFontSize = 8;
};

// Prints the assessment column from the top down, each row starting where the one before it ended.
// With land at 20,000 and buildings at 80,000 the first total is 100,000; an approved reduction of
// 15,000 adds a second total of 85,000.
void Amounts::assessment()
{
    const auto row = [&](const QString& label, long long value) {
        s.setFontSize(8);
        // The label leaves the line open so that the value, right-aligned at 4850, lands on the
        // same line and then ends it.
        printAt(s, 3550, label, false);
        printRightTo(s, 4850, FormatNumber(value, kAssessed));
    };
    const long long assessed = v.integer("AssLand") + v.integer("AssImpr");
    s.setCurrentY(T + 725);
    row(QStringLiteral("Land"), v.integer("AssLand"));
    row(QStringLiteral("Bldg"), v.integer("AssImpr"));
    double rule = s.currentY();
    s.line(4100, rule, 4850, rule);
    s.setCurrentY(rule + 10);
    row(QStringLiteral("Total"), assessed);

    // The homestead and farmstead reduction of the chosen frame.
    const bool early = b.frame == TimeFrame::Early;
    // Only the flag "A", in either case and with blanks around it ignored, prints the reduction;
    // with any other flag the column ends at the first total.
    if (v.text(early ? "HFFlag" : "LateHFFlag").trimmed().toUpper() != QStringLiteral("A"))
        return;
    const long long excluded = v.integer(early ? "HomesteadValue" : "LateHomesteadValue");
    row(QStringLiteral("Reduction"), excluded);
    rule = s.currentY();
    s.line(4100, rule, 4850, rule);
    s.setCurrentY(rule);
    row(QStringLiteral("Total"), assessed - excluded);
    s.printLine();
    s.setCurrentY(s.currentY() - 50);
    s.setFontSize(8);
    printAt(s, 3550, QStringLiteral("Amount"), false);
    printRightTo(s, 4850, FormatNumber(v.money(early ? "ExcFace" : "LateExcFace"), kExclusion));
}

// Before every slot of the table: the lines close up when the municipality's
// special taxes need the room.
void Amounts::compact()
{
    // Starts from where the last row left the y, so it must run once before each slot, also before
    // one that prints nothing. The shift adds up: over the nine slots of the table a named fifth
    // tax wins about 180 twips and a named fourth about 90.
    lineY = wholeTwips(s.currentY());
    if (b.bodies.twp && b.in.specials[5].named())
        lineY -= 20;
    else if (b.bodies.twp && b.in.specials[4].named())
        lineY -= 10;
    s.setCurrentY(lineY);
}

// Draws one row across all its columns. Each print ends its line and so moves the y down, which is
// why the y is set back to lineY before each column. The last one, the penalty, leaves the y one
// line below the row, and the next compact starts there.
void Amounts::taxLine(const Line& l)
{
    // The percentage stands in 7 points, 10 twips lower than the row. The table's font size must
    // be put back afterwards, or the next amount would be measured and printed too small.
    const auto note = [&](double x, double pct) {
        s.setCurrentY(lineY + 10);
        s.setFontSize(7);
        printAt(s, x, QStringLiteral("@ ") + percent(pct) + QLatin1Char('%'));
        s.setFontSize(taxFontSize);
    };
    s.setFontSize(taxFontSize);
    s.setCurrentY(lineY);
    printAt(s, 5050, l.caption);
    if (l.mills) {
        s.setCurrentY(lineY);
        printRightTo(s, 7775, rate(*l.mills));
    }
    if (l.discountNote)
        note(7850, *l.discountNote);
    s.setCurrentY(lineY);
    printRightTo(s, 8975, amount(l.discount));
    s.setCurrentY(lineY);
    printRightTo(s, 10175, amount(l.face));
    if (l.penaltyNote)
        note(10250, *l.penaltyNote);
    s.setCurrentY(lineY);
    printRightTo(s, 11475, amount(l.penalty));
}

void Amounts::draw()
{
    assessment();

    const auto& sp = b.in.specials;
    const bool twp = b.bodies.twp, county = b.bodies.county;
    // The fourth or fifth municipal tax brings the whole table down to 7 points, which also lowers
    // the height of its empty lines.
    taxFontSize = twp && (sp[4].named() || sp[5].named()) ? 7 : 8;
    s.setFontSize(taxFontSize);
    lineY = T + 725;
    if (twp && (sp[3].named() || sp[4].named() || sp[5].named()))
        lineY -= 10;
    s.setCurrentY(lineY);

    // Slot 1: the county's or the school's real-estate tax.
    compact();
    // The row shows the county tax with ExcFace added, while totals() sums the plain columns: with
    // County at 450 and ExcFace at 50 the row prints 500 and the total counts 450. The assessment
    // column shows the amount of the reduction.
    if (!col("County").isZero() && county)
        taxLine({QStringLiteral("County R/E"), b.in.countyMill, {}, {}, col("DCounty") + col("DExcFace"),
                 col("County") + col("ExcFace"), col("PCounty") + col("PExcFace")});
    else if (b.bodies.school)
        taxLine({QStringLiteral("School R/E"), b.in.millage.number("SMR"), {}, {}, col("DSchool"), col("School"), col("PSchool")});
    else
        emptyLine();
    // Slot 2: the county's special tax 1, tested on its penalty amount; no line when it is not printed.
    compact();
    if (!col("PC1Face").isZero() && county)
        taxLine({b.in.countyS1TaxName, b.in.countyS1Mill, {}, {}, col("DC1Face"), col("C1Face"), col("PC1Face")});
    // Slot 3: the county's special tax from Spectax.
    compact();
    if (!col("C2Face").isZero() && county)
        taxLine({sp[0].name, sp[0].mill, {}, {}, col("DC2Face"), col("C2Face"), col("PC2Face")});
    else
        emptyLine();
    // Makes up for the line that slot 2 left out, so the municipal rows stand equally high with or
    // without the county's first special tax. On a bill without the county neither line is drawn
    // and the rows below stand one line higher.
    if (county && col("PC1Face").isZero())
        emptyLine();
    // Slot 4: the municipal real-estate tax, with its percentages where they differ from the county's.
    compact();
    const double tmr = b.in.millage.number("TMR"), td = b.in.millage.number("TD"), tp = b.in.millage.number("TP");
    // A municipality with a millage rate gets its row even when the tax itself is 0.
    if (twp && (!col("Twp").isZero() || tmr != 0)) {
        Line l{b.in.municipality.text("BTFlag").trimmed().toUpper() == QStringLiteral("B") ? QStringLiteral("Borough R/E")
                                                                                          : QStringLiteral("Township R/E"),
               tmr, {}, {}, col("DTwp"), col("Twp"), col("PTwp")};
        // Where the county bills, the column headings carry the county's percentages, so the
        // municipality needs a note only where its own differ. With 2 in both places nothing is
        // added; with 1 against 2 the row gets "@ 1%".
        if (td != b.in.countyDiscount)
            l.discountNote = td;
        if (tp != b.in.countyPenalty)
            l.penaltyNote = tp;
        taxLine(l);
    } else {
        emptyLine();
    }
    // The municipal special taxes, each printed on its penalty amount.
    for (int k = 1; k <= 5; ++k) {
        compact();
        const QString face = QStringLiteral("S%1Face").arg(k);
        if (twp && !col("P" + face).isZero()) {
            Line l{sp[k].name, {}, {}, {}, col("D" + face), col(face), col("P" + face)};
            // A mill of 0 leaves the rate column blank instead of printing a zero rate.
            if (sp[k].mill != 0)
                l.mills = sp[k].mill;
            if (sp[k].discount != b.in.countyDiscount)
                l.discountNote = sp[k].discount;
            if (sp[k].penalty != b.in.countyPenalty)
                l.penaltyNote = sp[k].penalty;
            taxLine(l);
        } else {
            emptyLine();
        }
    }
    totals();
}

// Adds up the columns of the bodies billed straight from the version, not from the rows printed
// above, so a test that drops a row does not change the totals. A new tax column has to be added
// to these lists as well as to the table.
void Amounts::totals()
{
    static const char* const countyCols[] = {"County", "C1Face", "C2Face"};
    static const char* const twpCols[] = {"Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face"};
    static const char* const schoolCols[] = {"School", "Sch1Face"};
    Money total[3];
    const QChar periods[3] = {'D', 'F', 'P'};
    // The reference to an array keeps its length, so one lambda can walk lists of three, six and
    // two columns.
    const auto add = [&](bool billed, auto& columns) {
        if (!billed)
            return;
        for (const char* c : columns)
            for (int p = 0; p < 3; ++p)
                total[p] += triple(c, periods[p]);
    };
    add(b.bodies.county, countyCols);
    add(b.bodies.twp, twpCols);
    add(b.bodies.school, schoolCols);

    s.setFontSize(9);
    const auto column = [&](double centre, Money sum, const QStringList& captions, bool faceColumn) {
        // The totals start at a fixed height, wherever the table ended, and their captions flow
        // down from there.
        lineY = T + 2050;
        s.setCurrentY(lineY);
        s.setFontBold(true);
        printCentredOn(s, centre, FormatNumber(sum, kTotal));
        s.setFontBold(false);
        for (int row = 0; row < captions.size(); ++row) {
            // The face column has four caption lines where the others have two. Pulling up the
            // last three by 10 twips each saves 30 in the box that ends at T + 3050.
            if (faceColumn && row >= 1)
                s.setCurrentY(s.currentY() - 10);
            printCentredOn(s, centre, captions[row]);
        }
    };
    const PrintedDates& d = b.dates;
    column(8400, total[0], {QStringLiteral("On Or Before"), dateText(d.discountEnd)}, false);
    column(9600, total[1], {QStringLiteral("Between"), dateText(d.faceStart), QStringLiteral("And"), dateText(d.faceEnd)}, true);
    column(10800, total[2], {QStringLiteral("On Or After"), dateText(d.penaltyStart)}, false);
}

// --- section -----------------------------------------------------------------------------

class Section {
public:
    Section(PageSurface& s, const REBill& bill, double top) : s(s), b(bill), T(top) {}
    void draw();

private:
    void frame();
    void headings();
    void dates();
    void topRow();
    void leftColumn();
    void mailingBlock();
    void property();
    void notices();
    void stub();

    PageSurface& s;
    const REBill& b;
    // The top of this copy on the page; adding it to each y is what lets the same code draw every
    // copy.
    double T;
};

void Section::frame()
{
    s.box(3500, T + 100, 11500, T + 1950);
    s.line(3500, T + 500, 11500, T + 500);
    s.line(3500, T + 700, 11500, T + 700);
    for (double x : {4900.0, 5000.0, 6700.0})
        s.line(x, T + 500, x, T + 1950);
    // These three rules run on through the totals box and part its columns, while the three above
    // stop at the end of the tax table.
    for (double x : {7800.0, 9000.0, 10200.0})
        s.line(x, T + 500, x, T + 3050);
}

void Section::headings()
{
    setFont(s, 7);
    const struct { QString text; double left, width; } heads[] = {
        {QStringLiteral("Assessment"), 3500, 1400},
        {QStringLiteral("Tax Description"), 4900, 1900},
        {QStringLiteral("Tax Rate"), 6700, 1100},
        {QStringLiteral("Tax @ ") + percent(headingDiscountPercent(b)) + QStringLiteral("% Disc."), 7800, 1200},
        {QStringLiteral("Tax @ Face"), 9000, 1200},
        {QStringLiteral("Tax @ ") + percent(headingPenaltyPercent(b)) + QStringLiteral("% Penalty"), 10200, 1300},
    };
    for (const auto& h : heads) {
        // Printing a heading ends its line, so the y is set again for each or they would run down
        // like stairs.
        s.setCurrentY(T + 525);
        printCentredIn(s, h.left, h.width, h.text);
    }
    s.box(3500, T + 1950, 11500, T + 3050);
    s.line(6700, T + 1950, 6700, T + 3050);
}

void Section::dates()
{
    // The font is set before centring because the width is measured in it. The span from 3500 is
    // 3200 wide and so ends at the rule at 6700.
    const auto inSpan = [&](double size, bool bold, const QString& text) {
        setFont(s, size, bold);
        printCentredIn(s, 3500, 3200, text);
    };
    s.setCurrentY(T + 2100);
    inSpan(9, false, QStringLiteral("Last day to pay local Tax Collector"));
    inSpan(10, true, dateText(b.dates.lastPay));
    inSpan(9, false, QStringLiteral("Unpaid taxes sent to Tax Claim on"));
    inSpan(10, true, dateText(b.dates.taxClaim));
    setFont(s, 11, true);
    s.setCurrentY(T + 2100);
    for (const char* word : {"PAY", "THIS", "AMOUNT"})
        printCentredIn(s, 6700, 1100, QLatin1String(word));
    s.setFontBold(false);
    s.line(0, T + 1950, 3500, T + 1950);
    s.line(0, T + 3050, 3500, T + 3050);
}

void Section::topRow()
{
    const double y = T + 175;
    const auto pair = [&](double x, const QString& caption, double size, const QString& value, double end = 0) {
        setFont(s, 8, true);
        // Measured while the bold caption font is still set; after the change to the value's font
        // the width would be wrong and the value would overlap its caption or stand off from it.
        // An end of 0 prints the value uncut.
        const double width = s.textWidth(caption);
        printAt(s, x, y, caption, false);
        setFont(s, size);
        s.setCurrentY(y);
        end > 0 ? printCutAt(s, x + width, end, value, false) : printAt(s, x + width, value, false);
    };
    pair(3575, QStringLiteral("FOR "), 9, forText(b), kForTextEnd);
    pair(7500, QStringLiteral("MAIL DATE "), 9, dateText(b.dates.mail).leftJustified(10, QLatin1Char(' ')));
    pair(9800, QStringLiteral("BILL # "), 12, b.billNo());
}

void Section::leftColumn()
{
    const Mix mix = mixOf(b.bodies);
    // The whole column flows from here without fixed heights, so one line more or a larger font
    // moves everything below it. The empty lines in 4 and 2 points further down are narrow
    // spacers.
    s.moveTo(0, T + 100);
    setFont(s, 8, true);
    // Leaves the line open, so "TAX NOTICE" follows on the same line.
    if (b.interim())
        s.print(QStringLiteral("INTERIM "));
    printing::printOneLine(s, QStringLiteral("TAX NOTICE  ") + b.in.millage.text("TaxYear"));
    setFont(s, 8);
    if (mix == Mix::CountyTwp)
        s.printLine(b.in.municipality.text("BTFlag").trimmed().toUpper() == QStringLiteral("B") ? QStringLiteral("Borough Real Estate")
                                                                                                : QStringLiteral("Township Real Estate"));
    else if (mix == Mix::School)
        s.printLine(QStringLiteral("School Real Estate"));
    else
        s.printLine();
    setFont(s, 9);
    printCutAt(s, 0, kLeftColumnEnd, mix == Mix::Combined ? b.in.schoolName() : b.countyName);
    printCutAt(s, 0, kLeftColumnEnd, b.in.twpboroName());
    s.setFontSize(4);
    s.printLine();
    setFont(s, 8, true);
    s.printLine(QStringLiteral("MAKE CHECKS PAYABLE TO:"));
    setFont(s, 9);
    for (const char* line : {"Line1", "Line2", "Line3"})
        printCutAt(s, 250, kLeftColumnEnd, lateOr(b, line));
    printAt(s, 250, returnServiceText(b.in.millage));
    s.setCurrentY(s.currentY() + 28);
    setFont(s, 8, true);
    printAt(s, 0, QStringLiteral("HOURS:"), false);
    setFont(s, 8);
    printRightTo(s, 3450, lateOr(b, "TCPhone").trimmed());
    s.setFontSize(2);
    s.printLine();
    setFont(s, 9);
    for (const char* line : {"Line4", "Line5", "Line6", "Line7"})
        printCutAt(s, 0, kLeftColumnEnd, lateOr(b, line));
}

void Section::mailingBlock()
{
    // The upright letters beside the owner's address, each centred on the width of an "M".
    setFont(s, 9, true);
    s.setCurrentY(T + 3100);
    // Taken in the bold 9-point font of the letters. A narrow "I" gets half the difference to the
    // "M" on its left, so all letters share one middle axis.
    const double m = s.textWidth(QStringLiteral("M"));
    for (const char* letter : {"M", "A", "I", "L", "", "T", "O"}) {
        const QString l = QLatin1String(letter);
        if (l.isEmpty()) {
            s.printLine();
            continue;
        }
        printAt(s, 50 + (m - s.textWidth(l)) / 2, QStringLiteral("  ") + l);
    }

    setFont(s, 9);
    s.setCurrentY(T + 3150);
    const db::Row& a = b.address;
    printCutAt(s, 750, kMailingBlockEnd, a.text("Name"));
    // Blank lines are left out and the address closes up; the name and the city line print in any
    // case.
    for (const char* column : {"CoOwner", "Addr1", "Addr2"})
        if (!isBlank(a.text(column)))
            printCutAt(s, 750, kMailingBlockEnd, a.text(column));
    printCutAt(s, 750, kMailingBlockEnd, cityLine(a));
}

void Section::property()
{
    s.box(4950, T + 3100, 9350, T + 4300);
    s.line(4950, T + 3400, 9350, T + 3400);
    setFont(s, 9, true);
    s.setCurrentY(T + 3150);
    printCentredOn(s, 7150, QStringLiteral("Property Description"));
    // The y is kept because the control number and the map number share this line.
    const double lineY = wholeTwips(s.currentY() + 75);
    setFont(s, 9);
    printAt(s, 5000, lineY, QStringLiteral("Control #: ") + b.master.text("District") + QLatin1Char('-') + b.control(), false);
    // The map number gets what the control number left, so it must be printed second: if that text
    // ends at 6800, the room is 9300 - 6800 - 100 = 2400 twips. What doesn't fit is cut, and the
    // rest ends at the right edge.
    printRightTo(s, kPropertyEnd,
                 printing::textInRoom(s, QStringLiteral("Map #: ") + b.master.text("Map").trimmed(), kPropertyEnd - s.currentX() - kTextGap));
    const auto propertyLine = [&](const QString& text) { printCutAt(s, 5000, kPropertyEnd, text); };
    s.setCurrentY(s.currentY() + 25);
    propertyLine(b.version.text("SitusDesc1"));
    s.setCurrentY(s.currentY() + 25);
    // The months printed are those the taxes of this bill were billed for:
    // the county/municipal frame's on a bill of the county or the
    // municipality, the school frame's on a school bill (a bill carrying the
    // municipality and the school takes the municipal frame's first). Another
    // frame's months beside this bill's taxes would misstate them, so a bill
    // whose own frames bill the whole year prints its description instead.
    struct Frame {
        bool billed;
        const char *date, *months;
    };
    const Frame frames[] = {{b.bodies.countyOrTwp(), "CTIntDate", "CTMonths"}, {b.bodies.school, "SCIntDate", "SCMonths"}};
    // The first match wins, so the county/municipal frame goes before the school's when both are
    // billed and interim.
    const auto own = std::find_if(std::begin(frames), std::end(frames),
                                  [&](const Frame& f) { return f.billed && hasInterimDate(b.version, f.date); });
    if (own != std::end(frames)) {
        propertyLine(QStringLiteral("Effective Date: ") + dateText(b.version.date(own->date)) + QStringLiteral("     Months: ") +
                     b.version.text(own->months));
        // Without an added-bill row an empty text is passed and no reason is shown.
        propertyLine(b.adds ? b.adds->text("Reason") : QString());
    } else {
        propertyLine(b.version.text("Desc1"));
    }

    // The owner's online access stands under the box, smaller than asked so
    // it ends before the date marks: above the box there is no room, and the
    // line would run through the box's top edge and heading.
    setFont(s, 7);
    s.setCurrentY(T + 4310);
    printCutAt(s, 4950, kOnlineAccessEnd,
               b.master.text("WebSite").trimmed() + QStringLiteral("   ") + b.master.text("WebControl").trimmed() +
                   QStringLiteral("   ") + b.master.text("WebPassword").trimmed());
}

void Section::notices()
{
    setFont(s, 7, true);
    // This block stands right of the property box, which ends at 9350, and flows down from here.
    s.setCurrentY(T + 3300);
    printAt(s, 9450, QStringLiteral("If taxes are in escrow,"));
    printAt(s, 9450, QStringLiteral("forward to mortgage holder."));
    s.setCurrentY(s.currentY() + 50);
    s.setFontBold(false);
    for (const char* line : {"If the tax office is not accessible", "to the disabled, arrangements",
                             "will be made to accommodate", "the disabled."})
        printAt(s, 9450, QLatin1String(line));
}

void Section::stub()
{
    setFont(s, 7);
    s.setCurrentY(T + 4100);
    s.printLine();
    for (const char* line : {"Return Bill With Payment.", "Enclose Self-Addressed Stamped Envelope If Receipt Is Desired.",
                             "This Receipt Is Not Valid Until Check Clears."})
        printAt(s, 500, QLatin1String(line));
    setFont(s, 8);
    // Puts the bottom of the slashes 25 twips above the rule at T + 4600, whatever height the font
    // has.
    const double slashY = wholeTwips(T + 4600 - s.textHeight(QStringLiteral("/")) - 25);
    printAt(s, 8150, slashY, QStringLiteral("/"));
    printAt(s, 8650, slashY, QStringLiteral("/"));
    s.line(4950, T + 4600, 7550, T + 4600);
    s.line(7650, T + 4600, 9150, T + 4600);
    s.line(9250, T + 4600, 10850, T + 4600);
    setFont(s, 7);
    // The left edges and widths repeat the three rules above, 4950 + 2600 = 7550 for the first, so
    // that each caption is centred under its rule. Move a rule and its caption entry has to
    // follow.
    for (const auto& [text, left, width] : {std::tuple{"Tax Collector", 4950.0, 2600.0}, std::tuple{"Date Paid", 7650.0, 1500.0},
                                            std::tuple{"Amount Paid", 9250.0, 1600.0}}) {
        s.setCurrentY(T + 4625);
        printCentredIn(s, left, width, QLatin1String(text));
    }
}

// Each part sets its own y, but not each sets the whole font: Amounts changes only the size at
// first, so it takes over the plain Arial that leftColumn leaves behind. A part put between the
// two must not leave bold on.
void Section::draw()
{
    s.setFontName(QStringLiteral("Arial"));
    s.setDrawWidth(4);
    frame();
    headings();
    dates();
    topRow();
    leftColumn();
    Amounts(s, b, T).draw();
    mailingBlock();
    property();
    notices();
    stub();
}

// --- coupon ------------------------------------------------------------------------------

QString couponDate(const QDate& d) { return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMMM dd, yyyy")) : QString(); }

} // namespace

QString forText(const REBill& bill)
{
    switch (mixOf(bill.bodies)) {
    case Mix::CountyTwp:
        return bill.in.twpboroName();
    case Mix::School:
        return bill.in.schoolName();
    case Mix::Combined:
        break;
    }
    const QString school = bill.in.schoolName();
    // Found in any case, and everything from the match on gives way to "SD": "Abc Area School
    // District" is cut at 9 and prints as "Abc Area SD". That shortens the combined name before
    // topRow cuts it to its room.
    const qsizetype cut = school.indexOf(QStringLiteral("SCHOOL DISTRICT"), 0, Qt::CaseInsensitive);
    if (cut < 0)
        return bill.in.twpboroName().trimmed() + QStringLiteral(" / ") + school;
    return bill.in.twpboroName().trimmed() + QStringLiteral(" / ") + school.left(cut) + QStringLiteral("SD");
}

QString returnServiceText(const db::Row& millage)
{
    // The two columns are compared as one joined text, so a blank stored in either would make the
    // match fail.
    return millage.text("District") + millage.text("Ward") == QStringLiteral("380") ? QStringLiteral("Return Service Requested")
                                                                                    : QStringLiteral("Temporary Return Service Requested");
}

double headingDiscountPercent(const REBill& bill)
{
    return bill.bodies.county ? bill.in.countyDiscount : bill.in.millage.number("SD");
}

// Heads the penalty column of the section and also prints on the second and third coupons, so both
// show the same percentage.
double headingPenaltyPercent(const REBill& bill)
{
    return bill.bodies.county ? bill.in.countyPenalty : bill.in.millage.number("SP");
}

void drawREBillSection(PageSurface& surface, const REBill& bill, double top)
{
    Section(surface, bill, top).draw();
}

// Draws coupon n, 1 to 3, from the top offset down. Early or late columns are chosen by the bill's
// frame here, not by the county billing as in the section. The left blocks have to come before the
// receipt stub, because they settle where its first rule starts.
void drawInstallmentCoupon(PageSurface& s, const REBill& b, double top, int n)
{
    const bool early = b.frame == TimeFrame::Early;
    const db::Row& mill = b.in.millage;
    const auto millText = [&](const QString& column) { return mill.text(early ? column : QStringLiteral("Late") + column); };
    const double T = top, Y0 = T + 750;
    s.setFontName(QStringLiteral("Arial"));
    s.setDrawWidth(4);

    // Header line.
    s.moveTo(500, Y0);
    // Caption and value leave the line open, so the three pairs run on from x 500 and their places
    // depend on the lengths before them. The y is set twice because the smaller value stands 25
    // twips lower.
    const auto header = [&](const QString& caption, const QString& value) {
        setFont(s, 10, true);
        s.setCurrentY(Y0);
        s.print(caption);
        setFont(s, 9);
        s.setCurrentY(Y0 + 25);
        printing::printOneLine(s, value, false);
    };
    header(QStringLiteral("TAX YEAR: "), mill.text("TaxYear"));
    header(QStringLiteral("     BILL DATE: "), dateText(mill.date(early ? "MailDate" : "LateMailDate")));
    header(QStringLiteral("    BILL #: "), b.master.text(early ? "BillNo" : "SCBillNo"));
    setFont(s, 7);
    s.printLine();
    setFont(s, 9);
    for (int i = 0; i < 3; ++i)
        s.printLine();

    // Identification block: captions at 500, their values in a column beside
    // them that ends before the right half. A full taxpayer block reaches down
    // beside the receipt stub's first caption; a line there ends before it.
    const double R = wholeTwips(s.scaleWidth() / 2 + 1000);
    const double S = T + 4595;
    const std::pair<QString, double> stubCaptions[] = {
        {QStringLiteral("Tax Collector"), 5700}, {QStringLiteral("Amount Paid"), 8425}, {QStringLiteral("Date"), 10225}};
    // The stub captions are printed in 8 points at the end, so the width for the limit below must
    // be taken in that size.
    setFont(s, 8);
    // The caption is centred on 5700, so half its width lies to the left: a caption 700 twips wide
    // gives 5700 - 350 - 100 = 5250 as the end of the lines beside it.
    const double besideStubEnd = stubCaptions[0].second - wholeTwips(s.textWidth(stubCaptions[0].first)) / 2 - kTextGap;
    double valueX = 0;
    // The signature rule starts here unless a value line pushes it to the right.
    double stubRuleLeft = 4000;
    // Each value line in its room; the taxpayer's city line is cut in its city only.
    const auto valueLine = [&](const auto& inRoom) {
        const double y = s.currentY();
        // A line whose bottom passes the stub's rule gets the narrower room beside the caption,
        // the others the room up to the right half. Both limits are page positions, so valueX is
        // taken off to get a width.
        const QString fitted = inRoom((y + s.textHeight() > S ? besideStubEnd : R - kTextGap) - valueX);
        // A line that reaches the stub's signature rule moves the rule's
        // start past its text, so no rule is drawn through a word.
        if (y <= S && S <= y + s.textHeight())
            stubRuleLeft = std::max(stubRuleLeft, valueX + wholeTwips(s.textWidth(fitted)) + kTextGap / 2);
        printAt(s, valueX, fitted);
    };
    // Prints a caption and beside it the values, one under the other. The next block starts where
    // this one ends, so extraLines is the gap between them, counted in lines of 9 points.
    const auto block = [&](const QString& caption, const QStringList& values, int extraLines,
                           const std::optional<printing::CityLine>& city = std::nullopt) {
        const double yc = s.currentY();
        setFont(s, 10, true);
        printAt(s, 500, caption, false);
        // Set once, by the first block, and shared by the rest so that the values line up. The
        // sample text is the widest place a value may start, measured in plain 10 points.
        if (valueX == 0) {
            setFont(s, 10);
            valueX = 500 + wholeTwips(s.textWidth(QStringLiteral("PAYABLE TO:123")));
        }
        setFont(s, 9);
        s.setCurrentY(yc + 25);
        for (const QString& v : values)
            valueLine([&](double room) { return printing::textInRoom(s, v, room); });
        if (city)
            valueLine([&](double room) { return printing::cityLineInRoom(s, *city, room); });
        for (int i = 0; i < extraLines; ++i)
            s.printLine();
    };
    const db::Row& a = b.address;
    QStringList taxpayer{a.text("Name")};
    for (const char* column : {"CoOwner", "Addr1", "Addr2"})
        if (!isBlank(a.text(column)))
            taxpayer << a.text(column);
    block(QStringLiteral("PAYABLE TO:"), {millText("Line1"), millText("Line2"), millText("Line3")}, 2);
    block(QStringLiteral("CONTROL #:"), {early ? b.master.text("Control") : b.schoolControl()}, 0);
    block(QStringLiteral("MAP #:"), {b.master.text("Map")}, 0);
    // A full taxpayer block (name, co-owner, both address lines, the city
    // line) closes up the blank before it by one line, so that its city line
    // too ends above the stub's signature rule, with the room of the others.
    const int blankBeforeTaxpayer = taxpayer.size() == 4 ? 1 : 2;
    block(QStringLiteral("SCHOOL:"), {b.in.municipality.text(early ? "Twpboro" : "SchoolName")}, blankBeforeTaxpayer);
    block(QStringLiteral("TAXPAYER:"), taxpayer, 0, cityLine(a));

    // The installment heading in the right half.
    const QString ordinal = n == 1 ? QStringLiteral("1st") : n == 2 ? QStringLiteral("2nd") : QStringLiteral("3rd");
    setFont(s, 16, true);
    printAt(s, R, Y0, ordinal, false);
    setFont(s, 10, true);
    // The ordinal left its line open, so currentX is its right end; the smaller text goes 100
    // twips beside and below that point.
    printAt(s, s.currentX() + 100, Y0 + 100, QStringLiteral("Please return coupon with %1 payment.").arg(ordinal));
    s.printLine();
    s.printLine();

    // The amount due by the installment's due date, from the current version
    // of the bill: the installments payment entry charges.
    const QString due = QStringLiteral("Payment%1Date").arg(n);
    const QDate dueDate = mill.date(early ? due : QStringLiteral("Late") + due);
    // Builds the column from the number and the frame: "Payment%1" for the second coupon is
    // "Payment2" early and "LatePayment2" late.
    const auto installment = [&](const char* column) {
        const QString c = QString::fromLatin1(column).arg(n);
        return FormatNumber(b.version.money(early ? c : QStringLiteral("Late") + c), kCouponDollars);
    };
    const double centre = R + 2250;
    // The box starts where the heading's empty lines ended, and all its heights hang on this y.
    // The centre, R + 2250, is the middle of the 4500 twips of its width.
    const double B1 = s.currentY();
    s.box(R, B1, R + 4500, B1 + 700);
    s.line(R, B1 + 300, R + 4500, B1 + 300);
    setFont(s, 9);
    s.setCurrentY(B1 + 50);
    printCentredOn(s, centre, QStringLiteral("ON OR BEFORE ") + couponDate(dueDate).toUpper());
    setFont(s, 12, true);
    s.setCurrentY(B1 + 350);
    printCentredOn(s, centre, QStringLiteral("PAY ") + installment("Payment%1"));
    s.setFontBold(false);
    s.printLine();
    s.printLine();

    // What applies after the due date.
    const double B2 = s.currentY();
    s.box(R, B2, R + 4500, B2 + 900);
    s.line(R, B2 + 300, R + 4500, B2 + 300);
    setFont(s, 9);
    // The first coupon has no penalty amount: after its date the installments can no longer be
    // started. The second and third print the PenPayment column with the penalty percentage.
    if (n == 1) {
        s.setCurrentY(B2 + 75);
        printCentredOn(s, centre, QStringLiteral("AFTER ") + couponDate(dueDate).toUpper());
        setFont(s, 12, true);
        s.setCurrentY(B2 + 475);
        printCentredOn(s, centre, QStringLiteral("INSTALLMENTS CANNOT START"));
    } else {
        s.setCurrentY(B2 + 50);
        const QString after = couponDate(dueDate);
        printCentredOn(s, centre, QStringLiteral("AFTER ") + (n == 2 ? after.toUpper() : after));
        setFont(s, 12, true);
        s.setCurrentY(B2 + 350);
        printCentredOn(s, centre, QStringLiteral("PAY ") + installment("PenPayment%1"));
        setFont(s, 9);
        s.setCurrentY(s.currentY() + 25);
        printCentredOn(s, centre, QStringLiteral("AT ") + FormatNumber(headingPenaltyPercent(b), QLatin1String(mask::Number2)) +
                                      QStringLiteral("% PENALTY"));
    }

    // Receipt stub.
    setFont(s, 9);
    // The marks end 10 twips above the rule, reckoned from the height of the 9-point font set just
    // before.
    const double markY = S - s.textHeight(QStringLiteral("$")) - 10;
    printAt(s, 7500, markY, QStringLiteral("$"), false);
    printAt(s, 9900, markY, QStringLiteral("/"), false);
    printAt(s, 10350, markY, QStringLiteral("/"));
    // Drawn only now, when all value lines have been printed and stubRuleLeft is final.
    s.line(stubRuleLeft, S, 7400, S);
    s.line(7500, S, 9350, S);
    s.line(9450, S, 11000, S);
    setFont(s, 8);
    for (const auto& [text, c] : stubCaptions) {
        s.setCurrentY(S + 6);
        printCentredOn(s, c, text);
    }
}

// Prints the copies on one page and the coupons on a second. Each page is closed with newPage, so
// the surface is left on a fresh page with or without coupons. The coupons use the same tops as
// the sections, with n - 1 as the index, so kSectionTops needs at least three entries.
void drawREBill(PageSurface& s, const REBill& bill, bool coupons)
{
    for (double top : kSectionTops)
        drawREBillSection(s, bill, top);
    s.newPage();
    if (!coupons)
        return;
    for (int n = 1; n <= 3; ++n)
        drawInstallmentCoupon(s, bill, kSectionTops[n - 1], n);
    s.newPage();
}

} // namespace billing
