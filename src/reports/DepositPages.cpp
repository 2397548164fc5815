#include "reports/DepositPages.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/Procedures.h"
#include "platform/PageRoom.h"
#include "taxbill/PCTaxColumns.h"
#include "taxbill/TaxColumns.h"

namespace reports::deposit {

using printing::PageSurface;

namespace {

// The least room left between two captions of the first caption row.
constexpr double kCaptionGap = 40;

// An amount column: its right edge at the printable width less k, on the
// upper (0) or lower (1) of a line's two print rows.
struct Slot {
    double k;
    int row;
};

// How a kind lays its rows and totals out. The amounts of a line, a totals
// block and the heading's captions share the right edges.
struct KindLayout {
    double scBillX, controlX;
    std::vector<int> faceOrder;   // the face columns printed, left to right (indexes of taxColumns)
    std::vector<Slot> edges;      // those faces, then discounts, penalties, total due, overage, refund, total received
    QString nameCaption;
    double amountCaptionSize;     // of the first caption row's amount captions
    QStringList lowerCaptions;    // the second caption row over the amounts
    bool mapLine, blankAfterRow;
    int textLines;                // of one row
    // The totals block: empty lines before the rule, after it; where the count
    // stands; empty lines before the cash line; the cash amount's edge.
    int linesBeforeRule, linesAfterRule;
    double countX;
    int linesBeforeCash;
    double cashK;
    int amountRows;
};

const KindLayout& layoutOf(TaxKind kind)
{
    static const KindLayout realEstate = [] {
        KindLayout l;
        l.scBillX = 800;
        l.controlX = 1600;
        // Every tax column has its face column, so the columns of a line add
        // up to its total due: eleven faces 770 twips apart from the county's
        // at 12000, then the six figures, whose captions are shorter, each as
        // far from the next as its widest caption needs; on alternate rows.
        for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
            l.faceOrder.push_back(c);
            l.edges.push_back({12000.0 - 770 * c, c % 2});
        }
        for (double k : {3550, 2800, 2100, 1500, 800, 0})
            l.edges.push_back({k, int(l.edges.size() % 2)});
        l.nameCaption = QStringLiteral("Name / Map# / Rec# / Chk#");
        l.amountCaptionSize = 7;
        for (int c = 0; c < taxbill::kTaxColumnCount; ++c)
            l.lowerCaptions << QStringLiteral("Face");
        l.lowerCaptions << QStringLiteral("Applied") << QStringLiteral("Applied") << QStringLiteral("Due") << QStringLiteral("Un")
                        << QStringLiteral("Amount") << QStringLiteral("Received");
        l.mapLine = true;
        l.blankAfterRow = true;
        l.textLines = 5;
        l.linesBeforeRule = 1;
        l.linesAfterRule = 2;
        l.countX = 0;
        l.linesBeforeCash = 3;
        l.cashK = 12000;
        l.amountRows = 2;
        return l;
    }();
    static const KindLayout perCapita = [] {
        KindLayout l;
        l.scBillX = 1000;
        l.controlX = 2000;
        // The municipal columns print per capita, occupation, per capita 2.
        l.faceOrder = {0, 1, 2, 4, 3, 5, 6};
        for (int c = 0; c < taxbill::percapita::kTaxColumnCount; ++c)
            l.edges.push_back({11300.0 - 1000 * c, 0});
        for (double k : {4300, 3300, 2300, 1800, 1000, 0})
            l.edges.push_back({k, 0});
        l.nameCaption = QStringLiteral("Name / Rec# / Chk#");
        l.amountCaptionSize = 8;
        l.lowerCaptions = {"Per Capita", "Occupation", "Per Capita", "Occupation", "Per Capita 2", "Per Capita", "Occupation",
                           "Applied",    "Applied",    "Due",        "Un",         "Amount",       "Received"};
        l.mapLine = false;
        l.blankAfterRow = false;
        l.textLines = 3;
        l.linesBeforeRule = 2;
        l.linesAfterRule = 2;
        l.countX = 500;
        l.linesBeforeCash = 1;
        l.cashK = 11300;
        l.amountRows = 1;
        return l;
    }();
    return kind == TaxKind::RealEstate ? realEstate : perCapita;
}

// The first caption row over the amounts.
QStringList upperCaptions(const Heading& h)
{
    const QString kind = h.municipalityKind.trimmed();
    QStringList c;
    if (h.kind == TaxKind::RealEstate) {
        c << QStringLiteral("County") << h.captions.c1Face.trimmed() << h.captions.special[0].trimmed() << kind;
        for (int i = 1; i <= 5; ++i)
            c << h.captions.special[i].trimmed();
        c << QStringLiteral("School") << h.captions.sch1Face.trimmed();
    } else {
        c << QStringLiteral("County") << QStringLiteral("County") << kind << kind << kind << QStringLiteral("School")
          << QStringLiteral("School");
    }
    c << QStringLiteral("Discounts") << QStringLiteral("Penalties") << QStringLiteral("Total") << QStringLiteral("Ov/")
      << QStringLiteral("Refund") << QStringLiteral("Total");
    return c;
}

// The values of a line or a totals block in the order of the edges.
std::vector<Money> slotValues(const KindLayout& l, const Amounts& a)
{
    std::vector<Money> v;
    for (int c : l.faceOrder)
        v.push_back(a.face[c]);
    for (Money m : {a.discounts(), a.penalties(), a.totalDue(), a.overage, a.refund, a.totalReceived()})
        v.push_back(m);
    return v;
}

void rightAt(PageSurface& s, double edge, const QString& text, bool endLine)
{
    s.setCurrentX(edge - s.textWidth(text));
    endLine ? s.printLine(text) : s.print(text);
}

void centred(PageSurface& s, const QString& text)
{
    s.setCurrentX((s.scaleWidth() - s.textWidth(text)) / 2);
    s.printLine(text);
}

void rule(PageSurface& s)
{
    const double y = s.currentY();
    s.line(0, y, s.scaleWidth(), y);
    s.moveTo(0, y);
}

QString amount(Money m) { return FormatNumber(m, QLatin1String(mask::Amount12)); }

bool levied(const QString& caption) { return !caption.trimmed().startsWith(QLatin1String("Spec.")); }

// One line of a summary table: an 18-character label and the discount, face,
// penalty and total of its figures, right-aligned under the mask.
QString tableLine(const QString& label, Money discount, Money face, Money penalty, const char* mask)
{
    const QString m = QLatin1String(mask);
    return label + FormatRight(discount, m) + u' ' + FormatRight(face, m) + u' ' + FormatRight(penalty, m) + u' ' +
           FormatRight(discount + face + penalty, m);
}

} // namespace

// ---------------------------------------------------------------- texts

TaxCaptions taxCaptions(const taxbill::SpecialTaxes& t)
{
    TaxCaptions c;
    c.c1Face = t.countyS1TaxName.trimmed().isEmpty() ? QStringLiteral("Spec. 1") : ProperCase(t.countyS1TaxName).left(10);
    c.special[0] = t.countySpecial ? t.names[0].left(10) : QStringLiteral("Spec. 2");
    for (int i = 1; i <= 5; ++i)
        c.special[i] = i <= t.count ? t.names[i].left(10) : QStringLiteral("Spec. %1").arg(i);
    c.sch1Named = !t.schoolS1TaxName.isEmpty();
    c.sch1Face = c.sch1Named ? ProperCase(t.schoolS1TaxName).left(10) : QStringLiteral("Sch. Spec.");
    return c;
}

QString orderCaption(TaxKind kind, const QString& code)
{
    const QString c = code.trimmed();
    const QString caption = c == QLatin1String("BILL")   ? QStringLiteral("Bill Number Order")
                            : c == QLatin1String("RECN") ? QStringLiteral("Receipt Number Order")
                            : c == QLatin1String("DATE") ? QStringLiteral("Date Credited Order")
                                                         : QString();
    return kind == TaxKind::RealEstate ? caption.leftJustified(20) : caption.rightJustified(20);
}

QString reportTitle(TaxKind kind, bool county, bool school, QChar section, const QString& municipalityKind)
{
    QString title = kind == TaxKind::RealEstate ? QStringLiteral("Tax Collector Real Estate ")
                                                : QStringLiteral("Tax Collector Occupation/Per Capita ");
    if (section != u'R')
        title += QStringLiteral("Voided ");
    title += QStringLiteral("Receipt Report - ");
    if (!county)
        return title + QStringLiteral("School");
    title += QStringLiteral("County/") + municipalityKind.trimmed();
    return school ? title + QStringLiteral("/School") : title;
}

QString rangeLine(const QString& start, const QString& end, const QString& checknum)
{
    QString check = u' ' + checknum;
    while (!check.isEmpty() && check.back() == u' ')
        check.chop(1);
    return QStringLiteral("Transactions From ") + start.trimmed() + QStringLiteral(" To ") + end.trimmed() + check;
}

QStringList reSummaryTable(const Totals& t, const TaxCaptions& captions, const QString& municipalityKind)
{
    const char* m = mask::Amount14;
    const QString dashes = QString(18, u' ') + QStringList(4, QString(14, u'-')).join(u' ');
    const QString doubled = QString(18, u' ') + QStringList(4, QString(14, u'=')).join(u' ');
    auto column = [&](int c, const QString& label) { return tableLine(label, t.discount[c], t.face[c], t.penalty[c], m); };
    auto group = [&](int first, int count, const QString& label) {
        Money d, f, p;
        for (int c = first; c < first + count; ++c) {
            d += t.discount[c];
            f += t.face[c];
            p += t.penalty[c];
        }
        return tableLine(label, d, f, p, m);
    };
    auto label = [](const QString& name) { return QString(6, u' ') + name.left(10).rightJustified(10) + QStringLiteral(": "); };
    // A tax the settings do not levy has no line, unless money came in for
    // it: the lines of a group add up to the group's total.
    auto shown = [&](int c, bool named) { return named || !t.discount[c].isZero() || !t.face[c].isZero() || !t.penalty[c].isZero(); };

    QStringList lines;
    lines << QStringLiteral("                        Discount           Face        Penalty          Total")
          << QStringLiteral("                        ========           ====        =======          =====");
    lines << column(0, QStringLiteral("          County: "));
    if (shown(1, levied(captions.c1Face)))
        lines << column(1, levied(captions.c1Face) ? QStringLiteral("         Library: ") : label(captions.c1Face.trimmed()));
    if (shown(2, levied(captions.special[0])))
        lines << column(2, label(captions.special[0]));
    lines << dashes << group(0, 3, QStringLiteral("    Total County: ")) << QString() << QString();
    lines << column(3, QString(8, u' ') + municipalityKind.trimmed().rightJustified(8) + QStringLiteral(": "));
    for (int i = 1; i <= 5; ++i)
        if (shown(3 + i, levied(captions.special[i])))
            lines << column(3 + i, label(captions.special[i]));
    lines << dashes
          << group(3, 6, QStringLiteral("  ") + (QStringLiteral("Total ") + municipalityKind.trimmed()).rightJustified(14) +
                             QStringLiteral(": "))
          << QString() << QString();
    lines << column(9, QStringLiteral("          School: "));
    if (shown(10, captions.sch1Named))
        lines << column(10, label(captions.sch1Face)) << dashes << group(9, 2, QStringLiteral("    Total School: "));
    lines << QString() << QString();
    lines << doubled << group(0, taxbill::kTaxColumnCount, QStringLiteral("           TOTAL: "));
    return lines;
}

QStringList pcSummaryTable(const Totals& t, const QString& municipalityKind)
{
    const char* m = mask::Amount10;
    const QString kind = municipalityKind.trimmed().rightJustified(8);
    const QString dashes = QString(18, u' ') + QStringList(4, QString(10, u'-')).join(u' ');
    auto column = [&](int c, const QString& label) { return tableLine(label, t.discount[c], t.face[c], t.penalty[c], m); };
    auto group = [&](std::initializer_list<int> columns, const QString& label) {
        Money d, f, p;
        for (int c : columns) {
            d += t.discount[c];
            f += t.face[c];
            p += t.penalty[c];
        }
        return tableLine(label, d, f, p, m);
    };
    // Columns: 0 CPerCapita, 1 COccupation, 2 TPerCapita, 3 TPerCapita2, 4 TOccupation, 5 SPerCapita, 6 SOccupation.
    return {QStringLiteral("                    Discount       Face    Penalty      Total"),
            QStringLiteral("                    ========       ====    =======      ====="),
            column(0, QStringLiteral("       County PC: ")),
            column(1, QStringLiteral("     County Occu: ")),
            dashes,
            group({0, 1}, QStringLiteral("    County Total: ")),
            QString(),
            column(2, QStringLiteral("     ") + kind + QStringLiteral(" PC: ")),
            column(4, QStringLiteral("   ") + kind + QStringLiteral(" Occu: ")),
            column(3, QStringLiteral("   ") + kind + QStringLiteral(" PC 2: ")),
            dashes,
            group({2, 4, 3}, QStringLiteral("  ") + kind + QStringLiteral(" Total: ")),
            QString(),
            column(5, QStringLiteral("       School PC: ")),
            column(6, QStringLiteral("     School Occu: ")),
            dashes,
            group({5, 6}, QStringLiteral("    School Total: ")),
            QString(),
            QString(),
            QString(18, u' ') + QStringList(4, QString(10, u'=')).join(u' '),
            group({0, 1, 2, 3, 4, 5, 6}, QStringLiteral("           TOTAL: "))};
}

// ---------------------------------------------------------------- pages

namespace {

// Landscape letter, Arial 8 bold; the per capita report draws its rules five
// dots wide, the real-estate report in the printer's own width. Returns the
// room the page rule keeps below a row's start: the sheet height less 1000
// twips, the position being counted from the printable top.
double setUp(PageSurface& s, TaxKind kind)
{
    s.setOrientation(printing::Orientation::Landscape);
    s.setPaperSize(printing::PaperSize::Letter);
    s.setDrawWidth(kind == TaxKind::PerCapita ? 5 : 1);
    s.setCurrentX(0);
    s.setPlainFont();
    s.setFontName(kind == TaxKind::PerCapita ? QStringLiteral("ARIAL") : QStringLiteral("Arial"));
    s.setFontSize(8);
    s.setFontBold(true);
    return roomForSheetLess(s, 1000);
}

} // namespace

Pages::Pages(PageSurface& surface, const Heading& heading)
    : m_s(surface), m_heading(heading), m_pages(surface, setUp(surface, heading.kind), [this](PageSurface& p) { drawHeading(p); })
{
}

double Pages::lineHeight()
{
    const printing::PrintFont was = m_s.font();
    m_s.setFontSize(8);
    m_s.setFontBold(false);
    const double h = m_s.textHeight();
    m_s.setFont(was);
    return h;
}

void Pages::draw(const Item& item)
{
    const KindLayout& l = layoutOf(m_heading.kind);
    switch (item.kind) {
    case Item::Kind::Heading:
        m_section = item.section;
        if (!m_started) {
            m_started = true;
            m_pages.start();
        } else {
            m_s.newPage();
            drawHeading(m_s);
        }
        break;
    case Item::Kind::Row:
        m_section = item.section;
        m_pages.beforeBlock(lineHeight() * l.textLines * double(item.lines.size()));
        for (const Line& line : item.lines)
            drawLine(line);
        break;
    case Item::Kind::NotFound:
        m_section = item.section;
        m_pages.beforeClosingLines(m_s.textHeight());
        centred(m_s, item.text);
        break;
    case Item::Kind::SectionTotals: {
        m_section = item.section;
        const int lines = l.linesBeforeRule + l.linesAfterRule + l.amountRows + l.linesBeforeCash + 2;
        m_pages.beforeClosingLines(lineHeight() * lines);
        drawTotals(item.totals, false);
        break;
    }
    case Item::Kind::Summary:
        drawTotals(item.totals, true);
        m_s.setFontName(QStringLiteral("Courier New"));
        m_s.setFontBold(true);
        for (int i = 0; i < 5; ++i)
            m_s.printLine();
        for (const QString& line : m_heading.kind == TaxKind::RealEstate
                                       ? reSummaryTable(item.totals, m_heading.captions, m_heading.municipalityKind)
                                       : pcSummaryTable(item.totals, m_heading.municipalityKind)) {
            m_s.setCurrentX(0);
            m_s.printLine(line);
        }
        break;
    }
}

void Pages::drawHeading(PageSurface& s)
{
    const Heading& h = m_heading;
    const KindLayout& l = layoutOf(h.kind);
    const double W = s.scaleWidth();
    s.setFontSize(9);
    s.setFontBold(false);
    const double top = std::round(s.currentY());
    s.setCurrentX(0);
    const QStringList titles{reportTitle(h.kind, h.county, h.school, m_section, h.municipalityKind),
                             rangeLine(h.rangeStart, h.rangeEnd, h.kind == TaxKind::RealEstate ? h.checknum : QString())};
    s.printLine(QStringLiteral("Date: ") + FormatDate(Clock::today()));
    // The municipality under the date ends before the centred title lines beside it.
    printing::printInRoom(s, 0, printing::centredLinesStart(s, 12, true, 0, W, titles) - printing::kRoomGap,
                          h.municipalityName.leftJustified(30, u' ', true));
    s.setCurrentY(top);
    rightAt(s, W, QStringLiteral("Page: ") + FormatRight(s.page(), QLatin1String(mask::PageNumber)), true);
    rightAt(s, W, h.orderCaption, true);

    s.setCurrentY(top);
    s.setFontSize(12);
    s.setFontBold(true);
    for (const QString& t : titles)
        centred(s, t);
    s.printLine();

    s.setFontSize(8);
    rule(s);
    s.setCurrentY(s.currentY() + 25);
    s.setCurrentX(0);
    s.print(QStringLiteral("CT Bill #"));
    s.setCurrentX(l.scBillX);
    s.print(QStringLiteral("SC Bill #"));
    s.setCurrentX(l.controlX);
    s.print(QStringLiteral("Control #"));
    s.setFontSize(l.amountCaptionSize);
    const QStringList upper = upperCaptions(h);
    for (int i = 0; i < upper.size(); ++i) {
        // A name wider than its column is cut, so captions never run together.
        const QString caption =
            i == 0 ? upper[i] : printing::textInRoom(s, upper[i].trimmed(), l.edges[i - 1].k - l.edges[i].k - kCaptionGap);
        rightAt(s, W - l.edges[i].k, caption, false);
    }
    s.setFontSize(8);
    s.printLine();
    s.setCurrentX(0);
    s.print(l.nameCaption);
    for (int i = 0; i < l.lowerCaptions.size(); ++i)
        rightAt(s, W - l.edges[i].k, l.lowerCaptions[i], i == l.lowerCaptions.size() - 1);
    rule(s);
    s.setCurrentY(s.currentY() + 25);
    s.printLine();
}

void Pages::drawLine(const Line& line)
{
    PageSurface& s = m_s;
    const KindLayout& l = layoutOf(m_heading.kind);
    const double W = s.scaleWidth();
    s.setFontSize(8);
    s.setFontBold(false);
    const double rows[2] = {std::round(s.currentY()), std::round(s.currentY() + s.textHeight())};
    const std::vector<Money> values = slotValues(l, line.figures);
    // The numbers share the first print row with amounts, the name the
    // second with those a real-estate line puts there: each row's texts end
    // before the first amount of the row.
    double rowEnd[2] = {W, W};
    for (size_t i = 0; i < values.size(); ++i) {
        double& end = rowEnd[l.edges[i].row];
        end = std::min(end, W - l.edges[i].k - s.textWidth(amount(values[i])) - printing::kRoomGap);
    }
    s.moveTo(0, rows[0]);
    printing::printInRoom(s, 0, l.scBillX - printing::kRoomGap, line.billNo, false);
    printing::printInRoom(s, l.scBillX, l.controlX - printing::kRoomGap, line.scBillNo, false);
    printing::printInRoom(s, l.controlX, rowEnd[0], line.control, false);
    for (size_t i = 0; i < values.size(); ++i) {
        s.setCurrentY(rows[l.edges[i].row]);
        rightAt(s, W - l.edges[i].k, amount(values[i]), false);
    }
    const double nameEnd = rowEnd[1];
    s.moveTo(0, rows[1]);
    printing::printInRoom(s, 0, nameEnd, line.name);
    if (l.mapLine)
        printing::printInRoom(s, 0, W, line.map);
    printing::printInRoom(s, 0, W, line.recnum + QStringLiteral(" / ") + line.checknum);
    if (l.blankAfterRow)
        s.printLine();
}

void Pages::drawTotals(const Totals& t, bool summary)
{
    PageSurface& s = m_s;
    const KindLayout& l = layoutOf(m_heading.kind);
    const double W = s.scaleWidth();
    // The real-estate summary has no rule and prints its amounts in fourteen places.
    const bool realEstateSummary = summary && m_heading.kind == TaxKind::RealEstate;
    auto money = [realEstateSummary](Money m) {
        return realEstateSummary ? FormatNumber(m, QLatin1String(mask::Amount14)) : amount(m);
    };
    s.setFontBold(false);
    for (int i = 0; i < l.linesBeforeRule; ++i)
        s.printLine();
    if (!realEstateSummary) {
        rule(s);
        for (int i = 0; i < l.linesAfterRule; ++i)
            s.printLine();
    }
    const double rows[2] = {std::round(s.currentY()), std::round(s.currentY() + s.textHeight())};
    s.moveTo(l.countX, rows[0]);
    s.print(QStringLiteral("Number Of Transactions:  ") + FormatNumber(t.count, QLatin1String(mask::Count)));
    const std::vector<Money> values = slotValues(l, t);
    for (size_t i = 0; i < values.size(); ++i) {
        s.setCurrentY(rows[l.edges[i].row]);
        rightAt(s, W - l.edges[i].k, money(values[i]), false);
    }
    s.moveTo(0, rows[l.amountRows - 1]);
    s.printLine();
    for (int i = 0; i < l.linesBeforeCash; ++i)
        s.printLine();
    for (const auto& [label, value] : {std::pair{QStringLiteral("Cash Received:"), t.cash},
                                       std::pair{QStringLiteral("Checks Received:"), t.checks}}) {
        s.setCurrentX(500);
        s.print(label);
        rightAt(s, W - l.cashK, money(value), true);
    }
}

} // namespace reports::deposit
