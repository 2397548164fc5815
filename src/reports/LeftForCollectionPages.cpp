/*
 * Draws a finished LfcReport on a PageSurface: a heading, the entries in the order given, then the
 * district totals. lfcHeading and lfcTotalsLayout first gather what the pages need from the choice
 * and the settings; drawLeftForCollection then lets ReportPages break pages between entries and
 * reprint the heading from texts made once. A row is built from left to right: a print call ending
 * in false leaves it open and a later call closes it. Page breaks are worked out from
 * LfcEntry::rows(), so the rows printed here must agree with that count.
 */
#include "reports/LeftForCollectionPages.h"

#include "reports/CollectionPages.h"
#include "reports/ReportPages.h"
#include "taxbill/TaxColumns.h"

namespace reports {

using namespace collection;
using printing::PageSurface;

LfcHeading lfcHeading(const LfcChoice& choice, const LfcSettings& settings, const QDate& today)
{
    LfcHeading h;
    h.district = settings.twpboro.text("District");
    h.twpboro = settings.twpboro.text("Twpboro");
    h.line1 = settings.millfile.text("Line1");
    h.county = settings.county.text("County");
    h.taxYear = settings.millfile.text("TaxYear");
    h.today = today;
    h.kind = choice.kind;
    // A street-light choice held in the frame counts for nothing on another report, so the report
    // type is tested with it: "School RE" with TwpOnly leaves the line empty, as does "Township
    // RE" with All.
    if (choice.reportType == kTownshipReportType && choice.streetLights == StreetLights::TwpOnly)
        h.selectionLine = QStringLiteral("Municipal Taxes Only");
    else if (choice.reportType == kTownshipReportType && choice.streetLights == StreetLights::StreetLightsOnly)
        h.selectionLine = QStringLiteral("Street Light Taxes Only");
    h.order = choice.order;
    return h;
}

LfcTotalsLayout lfcTotalsLayout(const LfcChoice& choice, const LfcSettings& settings)
{
    // Carries the effective choice, not the raw one, so columnShown need not know the report type:
    // StreetLightsOnly chosen on "School RE" arrives as All.
    return {choice.schoolReport(), choice.effectiveStreetLights(), settings.twpboro.text("BTFlag"), settings.specialNames};
}

namespace {
// The texts of the heading that are the same on every page, made once a report.
struct HeadingTexts {
    QString districtLine;
    QStringList centred;
    explicit HeadingTexts(const LfcHeading& h)
    {
        const QString title = h.kind == AccountSelection::Regular ? QStringLiteral("LEFT FOR COLLECTION REPORT FOR REGULAR TAXES - TAX YEAR ")
                              : h.kind == AccountSelection::Interim
                                  ? QStringLiteral("LEFT FOR COLLECTION REPORT FOR INTERIM TAXES - TAX YEAR ")
                                  : QStringLiteral("LEFT FOR COLLECTION REPORT FOR ALL TAXES - TAX YEAR ");
        districtLine = h.district + QLatin1Char(' ') + h.twpboro;
        centred = {h.county.toUpper(), QStringLiteral("REAL ESTATE"), title + h.taxYear, h.selectionLine};
    }
};

void printHeading(PageSurface& s, const LfcHeading& h, const HeadingTexts& texts)
{
    printHeadingTop(s, texts.districtLine, h.line1, h.today, texts.centred);
    printOrderLine(s, h.order);
    s.setFontSize(8);
    printRule(s);
    printAt(s, 500, QStringLiteral("Bill Number / Control Number"), false);
    printAt(s, 3500, QStringLiteral("Map Number"), false);
    printAt(s, 6500, QStringLiteral("R/E"), false);
    printRightTo(s, 8000, QStringLiteral("Assessed"), false);
    printRightTo(s, 9000, QStringLiteral("Unpaid"), false);
    // Closes the upper title row here: Total has a title in the lower row alone, which therefore
    // closes at 11000.
    printRightTo(s, 10000, QStringLiteral("Unpaid"));
    printAt(s, 500, QStringLiteral("Name and Address"), false);
    printAt(s, 3500, QStringLiteral("Property Description"), false);
    printAt(s, 6500, QStringLiteral("Tax"), false);
    printRightTo(s, 8000, QStringLiteral("Value"), false);
    printRightTo(s, 9000, QStringLiteral("Face"), false);
    printRightTo(s, 10000, QStringLiteral("Penalty"), false);
    printRightTo(s, 11000, QStringLiteral("Total"));
    printRule(s);
}
} // namespace

void printLfcHeading(PageSurface& s, const LfcHeading& h)
{
    printHeading(s, h, HeadingTexts(h));
}

static void printTaxLine(PageSurface& s, const LfcLine& line, const QString& assessed)
{
    printAt(s, 6250, line.label, false);
    printRightTo(s, 8000, assessed, false);
    printAmounts(s, line.face, line.addOn);
}

// Where the columns of an entry start: each text is cut to the room before the next.
static constexpr double kBillX = 500, kControlX = 2500, kMapX = 3500, kLabelX = 6250;

void printLfcEntry(PageSurface& s, const LfcEntry& e)
{
    // rows() counts the closing empty row, which is printed after the loop: for rows() of 5 the
    // loop prints rows 1 to 4. Each pass must close its row exactly once, or the entry no longer
    // has the height drawLeftForCollection reserved for it.
    const int rows = e.rows() - 1;
    for (int row = 1; row <= rows; ++row) {
        switch (row) {
        case 1:
            printNumbersBefore(s, kBillX, kControlX, e.billText);
            printBefore(s, kControlX, kMapX, e.districtControl);
            printBefore(s, kMapX, kLabelX, e.map);
            break;
        case 2:
            printBefore(s, kBillX, kMapX, e.name);
            printBefore(s, kMapX, kLabelX, e.description[0]);
            break;
        case 3:
        case 4:
            // Row 3 takes address slot 0 and description 1, row 4 slot 1 and description 2;
            // description 0 already stands beside the name.
            printAddressLine(s, e, row - 3, kMapX);
            printBefore(s, kMapX, kLabelX, e.description[row - 2]);
            break;
        case 5:
        case 6:
            printAddressLine(s, e, row - 3, kMapX);
            break;
        default:
            break;
        }
        // A bill without a tax line still shows its assessed value, with an empty label and zero
        // amounts. Otherwise tax line n shares row n with the texts on the left.
        if (row == 1 && e.lines.empty())
            printTaxLine(s, LfcLine{}, e.assessed);
        else if (row <= int(e.lines.size()))
            printTaxLine(s, e.lines[row - 1], e.assessed);
        else
            s.printLine();
    }
    s.printLine();
}

static QString columnLabel(const LfcTotalsLayout& l, int column)
{
    static const char* county[] = {"County R/E", "Library", "County Debt"};
    // The columns run county 0 to 2, municipality 3, special taxes 4 to 8, then school; column 6
    // is thus specialNames[2].
    if (column < 3)
        return QLatin1String(county[column]);
    if (column == 3)
        return municipalTaxLabel(l.btFlag);
    if (column < 9)
        return l.specialNames[column - 4];
    return column == 9 ? QStringLiteral("School R/E") : QStringLiteral("School Debt");
}

static bool columnShown(const LfcTotalsLayout& l, int column)
{
    const bool schoolColumn = column >= 9;
    if (schoolColumn != l.schoolReport)
        return false;
    if (column < 3 || schoolColumn)
        return true;
    const bool streetLight = column == 4;
    // Left are columns 3 to 8, of which 4 is the street-light tax. With TwpOnly the comparison is
    // true for each column but 4 (true != false); with StreetLightsOnly it is true for 4 alone
    // (false != true). The county columns were let through above whatever the choice.
    return l.streetLights == StreetLights::All || (l.streetLights == StreetLights::TwpOnly) != streetLight;
}

void printLfcDistrictTotals(PageSurface& s, const LfcTotalsLayout& l, const LfcTotals& t)
{
    s.printLine();
    // The count leaves its row open, so the first column shown stands beside it and the next ones
    // below.
    printAt(s, 500, QStringLiteral("District Totals: ") + QString::number(t.bills), false);
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
        if (!(t.face[c] > Money()) || !columnShown(l, c))
            continue;
        printAt(s, 6250, columnLabel(l, c), false);
        printAmounts(s, t.face[c], t.addOn[c]);
    }
}

static const char* municipalWord(const QString& btFlag)
{
    return btFlag == QStringLiteral("C") ? "City" : btFlag == QStringLiteral("B") ? "Borough" : "Township";
}

static QString bodyLabel(const LfcTotalsLayout& l, Body b)
{
    return b == Body::County ? QStringLiteral("County R/E") : b == Body::Twp ? municipalTaxLabel(l.btFlag) : QStringLiteral("School R/E");
}

// The body lines of the page totals and the summary: a body whose face is above zero.
static void printBodyLine(PageSurface& s, const LfcTotalsLayout& l, const LfcTotals& t, Body b)
{
    if (!(t.bodyFace(b) > Money()))
        return;
    printAt(s, 6250, bodyLabel(l, b), false);
    printAmounts(s, t.bodyFace(b), t.bodyAddOn(b));
}

void printLfcPageTotals(PageSurface& s, const LfcTotalsLayout& l, const LfcTotals& t)
{
    s.moveTo(500, 14000);
    printRule(s);
    s.printLine();
    printAt(s, 500, QStringLiteral("Page Totals: ") + QString::number(t.bills), false);
    // The equality lets School through on a school report, and County and Twp on any other.
    for (Body b : kBodies)
        if ((b == Body::School) == l.schoolReport)
            printBodyLine(s, l, t, b);
}

void printLfcSummaryTotals(PageSurface& s, const LfcTotalsLayout& l, const LfcTotals& t, bool allBodies)
{
    const bool county = allBodies || !l.schoolReport, school = allBodies || l.schoolReport;
    s.printLine();
    printAt(s, 500, QStringLiteral("District Totals: ") + QString::number(t.bills), false);
    for (Body b : kBodies)
        if ((b == Body::School ? school : county))
            printBodyLine(s, l, t, b);
    for (int i = 0; i < 15; ++i)
        s.printLine();

    const QString dashes(20, u'-');
    const auto count = [](int n) { return FormatNumber(n, QString::fromLatin1(mask::Count)); };
    // One row of the returns table: a label, the bodies' cells and the total.
    auto row = [&](const QString& label, const std::array<QString, kBodyCount>& cells, const QString& total) {
        // The cells leave the row open, so the total has to come last to close it. A hidden body
        // leaves a gap; the rest do not move.
        if (!label.isEmpty())
            printRightTo(s, 2000, label, false);
        if (county) {
            printRightTo(s, 4000, cells[0], false);
            printRightTo(s, 6000, cells[1], false);
        }
        if (school)
            printRightTo(s, 8000, cells[2], false);
        printRightTo(s, 10000, total);
    };
    row({}, {QStringLiteral("County"), QLatin1String(municipalWord(l.btFlag)), QStringLiteral("School")}, QStringLiteral("Totals"));
    s.printLine();
    printRightTo(s, 2000, QStringLiteral("Number Of Returns:"), false);
    if (county) {
        printRightTo(s, 4000, count(t.returns(Body::County)), false);
        printRightTo(s, 6000, count(t.returns(Body::Twp)), false);
    }
    if (school)
        printRightTo(s, 8000, count(t.returns(Body::School)));
    // Without the school column the returns row is still open: the first empty print ends it.
    s.printLine();
    // With all three bodies the school cell closed the row and the line above is the gap. For
    // county and municipality that line closed the row, so this one makes the gap; a school report
    // gets two empty rows.
    if (!allBodies)
        s.printLine();
    // Adds up the bodies shown, not all of t, so that the Totals column agrees with the cells
    // beside it.
    Money face, addOn;
    for (Body b : kBodies)
        if ((b == Body::School ? school : county)) {
            face += t.bodyFace(b);
            addOn += t.bodyAddOn(b);
        }
    auto bodies = [&](auto value) {
        return std::array<QString, kBodyCount>{amount(value(Body::County)), amount(value(Body::Twp)),
                                               amount(value(Body::School))};
    };
    row(QStringLiteral("Face:"), bodies([&](Body b) { return t.bodyFace(b); }), amount(face));
    row(QStringLiteral("Penalty:"), bodies([&](Body b) { return t.bodyAddOn(b); }), amount(addOn));
    row({}, {dashes, dashes, dashes}, dashes);
    row(QStringLiteral("Totals:"), bodies([&](Body b) { return t.bodyFace(b) + t.bodyAddOn(b); }), amount(face + addOn));
    if (!county)
        return;

    for (int i = 0; i < 3; ++i)
        s.printLine();
    // The county body split into its library tax (C1Face) and the other county taxes.
    auto table = [&](const QString& label, const QString& a, const QString& b, const QString& c) {
        if (!label.isEmpty())
            printRightTo(s, 2000, label, false);
        printRightTo(s, 4000, a, false);
        printRightTo(s, 6000, b, false);
        printRightTo(s, 8000, c);
    };
    table({}, QStringLiteral("County"), QStringLiteral("Library"), QStringLiteral("Totals"));
    s.printLine();
    // The columns are 0 county, 1 library and 2 county debt. With faces of 100, 10 and 20 the
    // County cell gets 120, Library 10 and Totals 130.
    const Money cf = t.face[0] + t.face[2], lf = t.face[1], cp = t.addOn[0] + t.addOn[2], lp = t.addOn[1];
    table(QStringLiteral("Face:"), amount(cf), amount(lf), amount(cf + lf));
    table(QStringLiteral("Penalty:"), amount(cp), amount(lp), amount(cp + lp));
    table({}, dashes, dashes, dashes);
    table(QStringLiteral("Totals:"), amount(cf + cp), amount(lf + lp), amount(cf + cp + lf + lp));
}

void drawLeftForCollection(PageSurface& s, const LfcHeading& heading, const LfcTotalsLayout& layout, const LfcReport& report)
{
    setUpLetter(s, 8);
    const HeadingTexts texts(heading);
    // The heading callback holds heading and texts by reference, so both must outlive pages.
    ReportPages pages(s, roomForSheetLess(s, 2600), [&](PageSurface& p) { printHeading(p, heading, texts); });
    pages.start();
    for (const LfcEntry& e : report.entries) {
        // Reserves the whole entry, its closing empty row included, before a row of it is printed,
        // so that an entry is not split over two pages.
        pages.beforeBlock(e.rows() * s.textHeight());
        printLfcEntry(s, e);
    }
    // The district totals stand on a page of their own under a full heading.
    if (!report.entries.empty()) {
        s.newPage();
        printHeading(s, heading, texts);
    }
    // With no bill listed the first page holds its heading alone, and the totals go straight under
    // it.
    printLfcDistrictTotals(s, layout, report.totals);
}

} // namespace reports
