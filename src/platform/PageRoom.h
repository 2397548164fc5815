#pragma once
// Room on a page: every text a page prints from data (a name, an address
// line, a map, a description, a reason, a payee, a check number) is cut to the
// room before the next item on its line, or the paper's edge, so it never runs
// over a figure beside it. Amounts, dates and captions are printed whole and
// are what the room is measured up to.
//
// A mailing address's city line is cut in the city only: the state, the ZIP
// and the ZIP+4 are what the post office reads, so they always print, the
// ZIP+4 whole or (where even no city leaves room for it) not at all.
//
// A text from data stands on one line: a tab, a line break or any other
// control character or line separator it was stored with prints as a blank
// (withoutLineBreaks), so a name never puts the rest of its row on a line of
// its own. And a cut never ends inside a number: a check number or a map cut
// in part would read as another, so the cut ends before the number.

#include "core/Windows1252.h"
#include "platform/PageSurface.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace printing {

// The least blank a cut text keeps before the item that follows it on its line.
inline constexpr double kRoomGap = 100;

inline QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// A text from data on one line, for a page that prints it whole: a line of a
// fixed-pitch report built of fields padded to their columns, a heading or a
// letter line naming the municipality. Each break is one blank, so the
// columns keep their places.
inline QString oneLine(const QString& text) { return withoutLineBreaks(text); }
inline void printOneLine(PageSurface& s, const QString& text, bool endLine = true)
{
    endLine ? s.printLine(oneLine(text)) : s.print(oneLine(text));
}

// Where a cut of a line at end ends, by the one rule for numbers: a cut that
// would end inside a run of digits ends before the run, unless the run
// starts the line (a text that is one number too wide is cut as any text).
inline qsizetype cutEndBeforeNumber(const QString& line, qsizetype end)
{
    if (end <= 0 || end >= line.size() || !line.at(end).isDigit())
        return end;
    qsizetype start = end;
    while (start > 0 && line.at(start - 1).isDigit())
        --start;
    return start > 0 ? start : end;
}

// The text on one line, cut from its end until it is no wider than the room,
// in the surface's current font, by the rule for numbers; blanks left at the
// cut's end are dropped.
inline QString textInRoom(const PageSurface& s, const QString& text, double room)
{
    const QString line = oneLine(text);
    if (s.textWidth(line) <= room)
        return line;
    return withoutTrailingBlanks(line.left(cutEndBeforeNumber(line, s.fittedText(line, room).size())));
}

// The same cut for a column of so many characters of a fixed-pitch line: a
// control or receipt number stored with a break keeps its first part whole
// and loses the rest, as in a column measured on the paper.
inline QString textInChars(const QString& text, qsizetype chars)
{
    const QString line = oneLine(text);
    if (line.size() <= chars)
        return line;
    return withoutTrailingBlanks(line.left(cutEndBeforeNumber(line, std::max<qsizetype>(0, chars))));
}
// That text padded with blanks to the column's width.
inline QString fieldOfChars(const QString& text, qsizetype chars) { return textInChars(text, chars).leftJustified(chars); }

// A text of numbers parted by runs of blanks ("CT - 1234  SC - 200001"), cut
// to the room at the last run that leaves it fitting: a number cut in part
// would read as another. A first number too wide is cut as any text.
inline QString numbersInRoom(const PageSurface& s, const QString& textAsStored, double room)
{
    const QString text = oneLine(textAsStored);
    if (s.textWidth(text) <= room)
        return text;
    static const QRegularExpression parting(QStringLiteral(" {2,}"));
    QString fitting;
    for (auto it = parting.globalMatch(text); it.hasNext();) {
        const QString before = text.left(it.next().capturedStart());
        if (s.textWidth(before) > room)
            break;
        fitting = before;
    }
    return fitting.isEmpty() ? textInRoom(s, text, room) : fitting;
}

// Prints a text at x, cut to the room that ends at rightEdge.
inline void printInRoom(PageSurface& s, double x, double rightEdge, const QString& text, bool endLine = true)
{
    s.setCurrentX(x);
    const QString fitted = textInRoom(s, text, rightEdge - x);
    endLine ? s.printLine(fitted) : s.print(fitted);
}

// Prints before + text + after at x, only the text cut, so the line ends by
// rightEdge: a name inside a sentence, a check number before its amount.
inline void printWithinInRoom(PageSurface& s, double x, double rightEdge, const QString& before, const QString& text,
                              const QString& after, bool endLine = true)
{
    s.setCurrentX(x);
    const QString head = oneLine(before), tail = oneLine(after);
    const QString line = head + textInRoom(s, text, rightEdge - x - s.textWidth(head) - s.textWidth(tail)) + tail;
    endLine ? s.printLine(line) : s.print(line);
}

// Where the widest of these lines begins when each is centred in the room
// from left, width wide, in the surface's current font: a text printed
// beside them (a name under the date left of a centred title) ends there.
inline double centredLinesStart(const PageSurface& s, double left, double width, const QStringList& lines)
{
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, s.textWidth(oneLine(line)));
    return left + (width - widest) / 2;
}
// The same for centred lines printed in points, bold or not, beside a text
// of another size; the surface's font is set back as it was.
inline double centredLinesStart(PageSurface& s, double points, bool bold, double left, double width, const QStringList& lines)
{
    const double size = s.fontSize();
    const bool wasBold = s.fontBold();
    s.setFontSize(points);
    s.setFontBold(bold);
    const double start = centredLinesStart(s, left, width, lines);
    s.setFontSize(size);
    s.setFontBold(wasBold);
    return start;
}

// " 1234" for a ZIP+4 that is there, nothing for a blank one.
inline QString zip4Part(const QString& separator, const QString& zip4)
{
    return zip4.trimmed().isEmpty() ? QString() : separator + zip4.trimmed();
}

// A city line in its three parts, as a page builds it with its own
// separators: the city, what follows it up to the ZIP (", PA.  19006"), and
// the ZIP+4 with its separator (" 1234", or nothing).
struct CityLine {
    QString city, stateAndZip, zip4;
    QString whole() const { return city + stateAndZip + zip4; }
    // Each part on one line.
    CityLine oneLine() const { return {withoutLineBreaks(city), withoutLineBreaks(stateAndZip), withoutLineBreaks(zip4)}; }
};

// A city line in its room: only the city is cut; the ZIP+4 goes whole when
// nothing else makes room.
inline QString cityLineInRoom(const PageSurface& s, const CityLine& asStored, double room)
{
    const CityLine line = asStored.oneLine();
    const QString city = withoutTrailingBlanks(line.city);
    QString tail = line.stateAndZip + line.zip4;
    if (s.textWidth(tail) > room)
        tail = line.stateAndZip;
    return textInRoom(s, city, room - s.textWidth(tail)) + tail;
}

// Prints a city line at x, its city cut to the room that ends at rightEdge.
inline void printCityLineInRoom(PageSurface& s, double x, double rightEdge, const CityLine& line, bool endLine = true)
{
    s.setCurrentX(x);
    const QString text = cityLineInRoom(s, line, rightEdge - x);
    endLine ? s.printLine(text) : s.print(text);
}

// The same cut for a fixed-pitch column of so many characters.
inline QString cityLineInChars(const CityLine& asStored, qsizetype chars)
{
    const CityLine line = asStored.oneLine();
    QString tail = line.stateAndZip + line.zip4;
    if (tail.size() > chars)
        tail = line.stateAndZip;
    return textInChars(withoutTrailingBlanks(line.city), chars - tail.size()) + tail;
}

} // namespace printing
