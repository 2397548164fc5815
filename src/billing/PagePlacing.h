#pragma once
// Placing a text on a bill or label page: at an x (whole, or cut to its
// room), centred in a span or on a point, or ending at a right edge. The
// width that centres or right-aligns a text is its printed width in the
// current font taken to whole twips, a half going to the even neighbour, as
// the bills were laid out.

#include "core/Rounding.h"
#include "platform/PageRoom.h"

namespace billing {

inline bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }
inline QString rightTrimmed(const QString& text) { return printing::withoutTrailingBlanks(text); }

inline double wholeTwips(double twips) { return double(ToWholeNumber(twips)); }

// Every placed text on one line (printing::oneLine): a letterhead line, a
// municipality or a county name stored with a break stays where it is placed.
inline void printAt(printing::PageSurface& s, double x, const QString& text, bool endLine = true)
{
    s.setCurrentX(x);
    printing::printOneLine(s, text, endLine);
}
inline void printAt(printing::PageSurface& s, double x, double y, const QString& text, bool endLine = true)
{
    s.setCurrentY(y);
    printAt(s, x, text, endLine);
}
// A text at an x, cut from its end where it would run past the right edge
// of its room: a name or an address line as long as its box takes.
inline void printCutAt(printing::PageSurface& s, double x, double rightEdge, const QString& text, bool endLine = true)
{
    printing::printInRoom(s, x, rightEdge, text, endLine);
}
// A mailing address's city line at an x: only its city is cut.
inline void printCutAt(printing::PageSurface& s, double x, double rightEdge, const printing::CityLine& line, bool endLine = true)
{
    printing::printCityLineInRoom(s, x, rightEdge, line, endLine);
}
inline void printCentredIn(printing::PageSurface& s, double left, double width, const QString& text, bool endLine = true)
{
    const QString line = printing::oneLine(text);
    printAt(s, left + (width - wholeTwips(s.textWidth(line))) / 2, line, endLine);
}
inline void printCentredOn(printing::PageSurface& s, double centre, const QString& text, bool endLine = true)
{
    const QString line = printing::oneLine(text);
    printAt(s, centre - wholeTwips(s.textWidth(line)) / 2, line, endLine);
}
inline void printRightTo(printing::PageSurface& s, double right, const QString& text, bool endLine = true)
{
    const QString line = printing::oneLine(text);
    printAt(s, right - wholeTwips(s.textWidth(line)), line, endLine);
}
inline void setFont(printing::PageSurface& s, double points, bool bold = false, const QString& name = QStringLiteral("Arial"))
{
    s.setFontName(name);
    s.setFontSize(points);
    s.setFontBold(bold);
}

} // namespace billing
