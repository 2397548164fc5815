#pragma once
// Small shared procedures on database values and names.

#include <QString>
#include <QVariant>

// Names and descriptions read from the database, written the way the
// printouts show them: the first character and every character after a blank
// upper-cased, all others lower-cased, trailing blanks dropped. Only the blank
// separates words ("SMITH-JONES" gives "Smith-jones"). Leading blanks stay.
QString ProperCase(const QString& text);

// A Null gives ""; any other value its text, an empty text included (dates as
// MM/dd/yyyy).
QString NullToString(const QVariant& value);

// A stored number as the screens show it: plain decimal digits, a leading
// minus, a point only before decimals that are not all zeros, no thousands
// separators (7.25 and not 7.2500, 7 and not 7.00); a Null gives "". A text
// that is not a number comes back trimmed.
QString NumberText(const QVariant& value);

// A Null gives the number 0; any other value is returned unchanged, so an
// empty text stays an empty text.
QVariant NullToZero(const QVariant& value);

// True when the path names a file that can be opened for reading; a folder,
// a missing or unreadable file and an empty path give false.
bool FileExists(const QString& path);
