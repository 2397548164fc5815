#pragma once
// The page rule of the printed reports: the heading opens the first page,
// and a block that would start below the printable height less the room the
// report keeps for one block goes to a new page under the heading again. The
// test is made only before a block, so a block is never split over two pages.
// A report that knows how tall its block (or its closing lines) will be also
// starts a new page when it would end below the printable height, so no line
// is printed past the bottom of the page.

#include "platform/PageRoom.h"
#include "platform/PageSurface.h"

#include <functional>
#include <optional>

namespace reports {

// The set-up of the letter-size reports drawn in Arial: portrait letter
// paper, rules five dots wide, Arial 9 bold at the left edge.
inline void setUpArialLetterReport(printing::PageSurface& s)
{
    s.setOrientation(printing::Orientation::Portrait);
    s.setPaperSize(printing::PaperSize::Letter);
    s.setDrawWidth(5);
    s.setCurrentX(0);
    s.setPlainFont();
    s.setFontName(QStringLiteral("ARIAL"));
    s.setFontSize(9);
    s.setFontBold(true);
}

// A text from the data (a name, an address line, a map, a description, a
// control number) at x, cut to the room before the next item on its
// line, which starts at next, so one blank still parts them. The line goes on.
inline void printBefore(printing::PageSurface& s, double x, double next, const QString& text)
{
    printing::printInRoom(s, x, next - s.textWidth(QStringLiteral(" ")), text, false);
}
// Bill numbers the same way, cut only between two numbers.
inline void printNumbersBefore(printing::PageSurface& s, double x, double next, const QString& numbers)
{
    s.setCurrentX(x);
    s.print(printing::numbersInRoom(s, numbers, next - s.textWidth(QStringLiteral(" ")) - x));
}
// A city line the same way, cut in its city only.
inline void printCityLineBefore(printing::PageSurface& s, double x, double next, const printing::CityLine& line)
{
    printing::printCityLineInRoom(s, x, next - s.textWidth(QStringLiteral(" ")), line, false);
}

// The block room of a report whose old rule reads "the sheet height less N"
// while positions count from the printable top: the printable height less
// what lies below that line on the sheet. A surface that is not the paper (the
// preview) passes the paper's printable and sheet heights.
inline double roomForSheetLess(double printableHeight, double sheetHeight, double sheetLess)
{
    return printableHeight - (sheetHeight - sheetLess);
}
inline double roomForSheetLess(const printing::PageSurface& s, double sheetLess)
{
    return roomForSheetLess(s.scaleHeight(), s.pageHeight(), sheetLess);
}

class ReportPages {
public:
    using Heading = std::function<void(printing::PageSurface&)>;

    ReportPages(printing::PageSurface& surface, double blockRoomTwips, Heading heading)
        : m_surface(surface), m_room(blockRoomTwips), m_heading(std::move(heading))
    {
    }

    // What closes a page before the break (a table's frame); nothing by default.
    void setPageFoot(Heading foot) { m_foot = std::move(foot); }

    // A surface that is not the paper (the preview) breaks where the paper's
    // printable height would.
    void setPrintableHeight(double twips) { m_printable = twips; }

    // The first page's heading.
    void start() { m_heading(m_surface); }
    // Before a block: a new page when the position has passed the printable
    // height less the block room (a block starting exactly there still fits).
    void beforeBlock()
    {
        if (m_surface.currentY() > printableHeight() - m_room)
            newPage();
    }
    // The same, and also when a block of this height would end below the
    // printable height.
    void beforeBlock(double blockHeight)
    {
        if (m_surface.currentY() > printableHeight() - m_room || !fits(blockHeight))
            newPage();
    }
    // Before the closing lines, which have no room kept for them: a new page
    // only when they would end below the printable height.
    void beforeClosingLines(double height)
    {
        if (!fits(height))
            newPage();
    }

private:
    bool fits(double height) const { return m_surface.currentY() + height <= printableHeight(); }
    double printableHeight() const { return m_printable.value_or(m_surface.scaleHeight()); }
    void newPage()
    {
        if (m_foot)
            m_foot(m_surface);
        m_surface.newPage();
        m_heading(m_surface);
    }

    printing::PageSurface& m_surface;
    double m_room;
    Heading m_heading;
    Heading m_foot;
    std::optional<double> m_printable;
};

} // namespace reports
