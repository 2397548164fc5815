#include "intake/MortgageReportPage.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "platform/PageSurface.h"
#include "reports/ReportPages.h"

#include <algorithm>
#include <cmath>

namespace intake {

namespace {

using printing::PageSurface;

constexpr double kMapX = 100, kBillX = 2500, kAmountX = 4000, kNameX = 5500, kPayorCentre = 7000, kReasonX = 10000;
// The totals: an empty line, the total, two empty lines, the first and the last receipt number.
constexpr int kTotalsLines = 6;

QString dollars(Money amount) { return FormatNumber(amount, QString::fromLatin1(mask::ReceiptDollars)); }

// Where the column headings put their right edges and the reason column.
struct Columns {
    double billEnd = 0, amountEnd = 0, reasonX = kReasonX;
};

double boldWidth(PageSurface& s, const QString& text)
{
    const bool bold = s.fontBold();
    s.setFontBold(true);
    const double w = std::floor(s.textWidth(text));
    s.setFontBold(bold);
    return w;
}

Columns columnsOf(PageSurface& s)
{
    Columns c;
    c.billEnd = kBillX + boldWidth(s, QStringLiteral("Bill #"));
    c.amountEnd = kAmountX + boldWidth(s, QStringLiteral("Amount"));
    // The reason column moves left until the longest reason ends inside the page.
    double widest = boldWidth(s, QStringLiteral("Reason"));
    const bool bold = s.fontBold();
    s.setFontBold(false);
    for (const QString& reason : allReasons())
        widest = std::max(widest, s.textWidth(reason));
    s.setFontBold(bold);
    c.reasonX = std::min(kReasonX, std::floor(s.scaleWidth() - widest));
    return c;
}

// A bill or receipt number of a record or a posting on one line, as every
// printed text.
void printAt(PageSurface& s, double x, const QString& text)
{
    s.setCurrentX(x);
    printing::printOneLine(s, text, false);
}

void printEndingAt(PageSurface& s, double right, const QString& text)
{
    const QString line = printing::oneLine(text);
    printAt(s, right - s.textWidth(line), line);
}

void printCentred(PageSurface& s, const QString& text)
{
    s.setCurrentX((s.scaleWidth() - s.textWidth(text)) / 2);
    s.printLine(text);
}

void heading(PageSurface& s, const MortgageReportHeading& h, const Columns& c, const QDate& today)
{
    const QString title = QStringLiteral("Tax Collector Mortgage Company Error Report");
    QString second = QStringLiteral("County/") + h.kind.trimmed();
    if (h.intNo != 0)
        second += QStringLiteral(" Interim #") + QString::number(h.intNo);
    s.setFontSize(9);
    s.setFontBold(false);
    // The municipality under the date stands beside both title lines.
    const double titleStart = printing::centredLinesStart(s, 12, true, 0, s.scaleWidth(), {title, second});
    const double top = s.currentY();
    s.setCurrentX(0);
    s.printLine(QStringLiteral("Date: ") + FormatDate(today));
    printing::printInRoom(s, 0, titleStart - printing::kRoomGap, h.municipality);

    s.setCurrentY(top);
    const QString page = QStringLiteral("Page: ") + FormatRight(s.page(), QString::fromLatin1(mask::PageNumber));
    printEndingAt(s, s.scaleWidth(), page);
    s.printLine();

    s.setCurrentY(top);
    s.setFontSize(12);
    s.setFontBold(true);
    printCentred(s, title);
    printCentred(s, second);
    s.printLine();
    s.printLine();

    s.setFontSize(9);
    s.line(0, s.currentY(), s.scaleWidth(), s.currentY());
    s.setCurrentY(s.currentY() + 25);
    printAt(s, kMapX, QStringLiteral("Map #"));
    printAt(s, kBillX, QStringLiteral("Bill #"));
    printAt(s, kAmountX, QStringLiteral("Amount"));
    printAt(s, kPayorCentre - s.textWidth(QStringLiteral("Payor")) / 2, QStringLiteral("Payor"));
    s.setCurrentX(c.reasonX);
    s.printLine(QStringLiteral("Reason"));
    s.setCurrentY(s.currentY() + 25);
    s.line(0, s.currentY(), s.scaleWidth(), s.currentY());
    s.setCurrentX(0);
    s.printLine();
}

} // namespace

void drawMortgageErrorReport(PageSurface& s, const MortgageReportHeading& h, const MortgageOutcome& outcome, const QDate& today)
{
    reports::setUpArialLetterReport(s);
    s.setDuplex(printing::Duplex::ShortEdge);
    const Columns c = columnsOf(s);

    s.setFontBold(false);
    const double lineHeight = s.textHeight();
    reports::ReportPages pages(s, lineHeight, [&](PageSurface& p) { heading(p, h, c, today); });
    pages.start();

    for (const RejectedRecord& r : outcome.rejected) {
        pages.beforeBlock();
        s.setFontBold(false);
        reports::printBefore(s, kMapX, c.billEnd - s.textWidth(printing::oneLine(r.billNo)), r.mapOrControl);
        printEndingAt(s, c.billEnd, r.billNo);
        printEndingAt(s, c.amountEnd, dollars(r.amount));
        printing::printInRoom(s, kNameX, c.reasonX - printing::kRoomGap, r.nameOrPayor.trimmed(), false);
        s.setCurrentX(c.reasonX);
        s.printLine(r.reason);
    }

    s.setFontBold(false);
    pages.beforeClosingLines(kTotalsLines * lineHeight);
    s.setFontBold(false);
    s.setCurrentX(0);
    s.printLine();
    printAt(s, kMapX, QStringLiteral("Total"));
    printEndingAt(s, c.amountEnd, dollars(outcome.errorTotal));
    s.printLine();
    s.printLine();
    s.printLine();
    printAt(s, kMapX, QStringLiteral("First Receipt # ") + outcome.firstRecnum);
    s.printLine();
    printAt(s, kMapX, QStringLiteral("Last Receipt # ") + outcome.lastRecnum);
    s.printLine();
    s.endDoc();
}

} // namespace intake
