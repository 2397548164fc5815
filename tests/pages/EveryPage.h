#pragma once
// Every page the program prints, each drawn on texts as long as the boxes and
// columns that feed it take them: half of the runs with realistic texts at
// (or near) the full width, half with the widest letter repeated to the full
// width. A page case sets up the database it needs, draws its page on the
// recording and returns the figures that must print whole on it (amounts,
// dates, the state and ZIP of an address). A page printed only through a
// window that goes to the printer is read back from the PDF it made.

#include "core/Windows1252.h"
#include "platform/RecordingSurface.h"

#include <QRegularExpression>

#include <QString>
#include <QStringList>
#include <algorithm>

namespace test::pages {

// Broken: the realistic texts as a stored row may hold them, with line
// breaks, tabs and the other line ends in place of their blanks.
enum class Texts { Realistic, Widest, Broken };

// The text a box of this width is filled with: the realistic one (cut or
// padded to the width, as the box would hold it), "W" to the full width, or
// the realistic one broken: each blank a line end or tab of its own, in turn
// ("DOE" LF "JOHN" CR LF "JR" TAB "X"), and a text without blanks (a map) its
// first mark a tab.
inline QString longest(Texts t, int width, const QString& realistic)
{
    if (t == Texts::Widest)
        return QString(width, QLatin1Char('W'));
    if (t == Texts::Realistic)
        return realistic.left(width);
    static const QStringList breaks{QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\t"), QStringLiteral("\r"),
                                    QString(QChar(0x2028)), QStringLiteral("\v"), QStringLiteral("\f"), QString(QChar(0x85)),
                                    QString(QChar(0x2029))};
    QString text = realistic.left(width);
    if (!text.contains(QLatin1Char(' '))) {
        const auto mark = std::find_if(text.begin(), text.end(), [](QChar c) { return !c.isLetterOrNumber(); });
        if (mark != text.end())
            *mark = QLatin1Char('\t');
        return text;
    }
    QString broken;
    qsizetype n = 0;
    for (const QChar c : text)
        broken += c == QLatin1Char(' ') ? breaks.at(n++ % breaks.size()) : QString(c);
    return broken.left(width);
}

// A number or code column (a bill, control or receipt number, a tax year,
// the Intelligent Mail bar states) as the row holds it. Broken, a line feed
// stands in it at its width, as the blanks of a broken text do: in place of
// its middle digit ("0000" LF "001"), or of the last blank before a lone
// digit ("    " LF "1"), so a page that prints it past the page helper puts
// part of it on a line of its own. printedNumber is the number as every page
// prints it: on one line.
inline QString storedNumber(Texts t, const QString& number)
{
    if (t != Texts::Broken)
        return number;
    const qsizetype lead = number.size() - QString(number).remove(QRegularExpression(QStringLiteral("^ +"))).size();
    const qsizetype digits = number.size() - lead;
    QString broken = number;
    if (digits >= 2)
        broken[lead + digits / 2] = QLatin1Char('\n');
    else if (lead > 0)
        broken[lead - 1] = QLatin1Char('\n');
    return broken;
}
inline QString printedNumber(Texts t, const QString& number) { return withoutLineBreaks(storedNumber(t, number)); }

// The realistic texts at the widths the tables take.
inline QString ownerName(Texts t) { return longest(t, 50, QStringLiteral("MCWILLIAMSON-WORTHINGTON WALLACE J & WILMA K ETAL")); }
inline QString coOwnerName(Texts t) { return longest(t, 50, QStringLiteral("VANDERBILT-HOLLINGSWORTH CATHERINE ELIZABETH ETUX")); }
inline QString addressLine(Texts t) { return longest(t, 50, QStringLiteral("12345 SOUTH MOUNTAIN VIEW ESTATES BOULEVARD APT 7B")); }
inline QString addressLine2(Texts t) { return longest(t, 50, QStringLiteral("C/O FIRST NATIONAL TRUST COMPANY ESCROW DEPARTMENT")); }
inline QString city(Texts t) { return longest(t, 35, QStringLiteral("LOWER SOUTHAMPTON TOWNSHIP HEIGHTS")); }
inline QString map(Texts t) { return longest(t, 25, QStringLiteral("14-001-00123-0000-01A-B")); }
inline QString description(Texts t) { return longest(t, 50, QStringLiteral("LOT 12 BLK 4 RIVERVIEW MANOR SUBDIVISION PHASE III")); }
inline QString reason(Texts t, int width) { return longest(t, width, QStringLiteral("ASSESSMENT APPEAL BOARD DECISION OF MAY 2024 HEARD")); }
inline QString checkNumber(Texts t, int width = 80)
{
    return longest(t, width, QStringLiteral("CERTIFIED CHECK 000123456789 FIRST NATIONAL BANK OF WESTERN PENNSYLVANIA 0001"));
}
inline const QString kState = QStringLiteral("PA");
inline const QString kZip = QStringLiteral("19006");
inline const QString kZip4 = QStringLiteral("1234");

// Draws one page (or one document of pages) on the recording and returns the
// figures that must be printed whole on it.
using PrintPage = QStringList (*)(printing::RecordingSurface& page, Texts texts);
// Or prints its documents through the program's own windows to the built-in
// PDF printer, which the table points at a folder of the case's own, and
// returns the figures that must be printed whole among them.
using PrintToPdf = QStringList (*)(Texts texts);

} // namespace test::pages
