#pragma once
// Placing texts on the left-for-collection reports and the Act 1 lists:
// positions in twips from the printable area's top-left corner, texts at an
// x, ending at a right edge or centred between 500 and 11000 by their printed
// width taken to whole twips, and the rule of hyphens from 500 across.

#include "billing/PagePlacing.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "platform/PageSurface.h"
#include "reports/ReportPages.h"

#include <QDate>
#include <QStringList>

namespace reports::collection {

using billing::printAt;
using billing::printRightTo;

// Amounts on the left-for-collection reports: zero prints ".00".
inline QString amount(Money m)
{
    static const QString amount14 = QString::fromLatin1(mask::Amount14);
    return FormatNumber(m, amount14);
}

inline void printCentred(printing::PageSurface& s, const QString& text, bool endLine = true)
{
    billing::printCentredIn(s, 500, 10500, text, endLine);
}

// Hyphens from 500 while the position is left of 11000 (the last may pass it); ends the line.
// They print as one text: the same hyphens in the same places, but one text
// to lay out and draw instead of two hundred on every page.
inline void printRule(printing::PageSurface& s)
{
    const double hyphen = s.textWidth(QStringLiteral("-"));
    qsizetype count = 0;
    for (double x = 500; x < 11000 && hyphen > 0; x += hyphen)
        ++count;
    s.setCurrentX(500);
    // Every page has the same rules: the text is made again only when its length changes.
    thread_local QString rule;
    if (rule.size() != count)
        rule = QString(count, u'-');
    s.printLine(rule);
}

// Label-less amounts of a line: face, penalty add-on and their total ending
// at 9000, 10000 and 11000; ends the line.
inline void printAmounts(printing::PageSurface& s, Money face, Money addOn)
{
    printRightTo(s, 9000, amount(face), false);
    printRightTo(s, 10000, amount(addOn), false);
    printRightTo(s, 11000, amount(face + addOn));
}

// The top of a left-for-collection page: after a blank 10-point line, the
// district line with the page number and the first bill line with the date
// in 8 points, and the centred title lines in 10 points from the same top.
inline void printHeadingTop(printing::PageSurface& s, const QString& districtLine, const QString& line1, const QDate& today,
                            const QStringList& centred)
{
    s.setFontSize(10);
    s.printLine();
    const double top = billing::wholeTwips(s.currentY());
    // The district line and the first bill line end before the centred lines
    // that start beside them.
    const double centredHeight = s.textHeight();
    s.setFontSize(8);
    const double leftBottom = top + 2 * s.textHeight();
    QStringList beside;
    for (qsizetype i = 0; i < centred.size() && top + double(i) * centredHeight < leftBottom; ++i)
        beside << centred[i];
    const double room = printing::centredLinesStart(s, 10, s.fontBold(), 500, 10500, beside) - printing::kRoomGap;
    printing::printInRoom(s, 500, room, districtLine, false);
    printRightTo(s, 11000, QStringLiteral("Page: ") + QString::number(s.page()));
    printing::printInRoom(s, 500, room, line1, false);
    // The date of every page of a report, written out once.
    thread_local QDate shownDate;
    thread_local QString shownText;
    if (shownDate != today || shownText.isEmpty()) {
        shownDate = today;
        shownText = today.toString(QStringLiteral("MM/dd/yyyy"));
    }
    printRightTo(s, 11000, shownText);
    s.setFontSize(10);
    s.setCurrentY(top);
    for (const QString& line : centred)
        printCentred(s, line);
}

// The order line in 7 points, ending at 11000.
inline void printOrderLine(printing::PageSurface& s, const QString& order)
{
    s.setFontSize(7);
    printRightTo(s, 11000, order == QStringLiteral("BILL") ? QStringLiteral("Bill Number Order") : QStringLiteral("Alphabetical Order"));
}

// An address line of an entry's name and address column at 500, cut to the
// room before next; the city line (the entry's citySlot) in its city only.
template <class Entry>
void printAddressLine(printing::PageSurface& s, const Entry& e, int slot, double next)
{
    if (slot == e.citySlot)
        printCityLineBefore(s, 500, next, e.city);
    else
        printBefore(s, 500, next, e.address[slot]);
}

// The set-up of these reports: portrait letter, Arial bold at the left edge, on white.
inline void setUpLetter(printing::PageSurface& s, double points)
{
    s.setOrientation(printing::Orientation::Portrait);
    s.setPaperSize(printing::PaperSize::Letter);
    s.setCurrentX(0);
    s.setPlainFont();
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(points);
    s.setFontBold(true);
    s.setFontTransparent(false);
}

// "2018-2019 Fiscal Year"; a tax year that is not a number prints alone.
inline QString fiscalYear(const QString& taxYear)
{
    bool ok = false;
    const int year = taxYear.trimmed().toInt(&ok);
    return ok ? taxYear + QLatin1Char('-') + QString::number(year + 1) + QStringLiteral(" Fiscal Year")
              : taxYear + QStringLiteral(" Fiscal Year");
}

} // namespace reports::collection
