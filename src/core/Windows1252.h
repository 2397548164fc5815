#pragma once
// Text of the files exchanged with other bodies' systems on Windows (the
// distribution files written, the servicer payment files read): one byte per
// character in the Windows-1252 code page. A character the code page lacks
// becomes "?", as the old code page conversion wrote it: one "?" for each
// character, also for one beyond the 16-bit range (an emoji), which a QString
// holds in two halves.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QByteArray toWindows1252(const QString& text);
// The text with each character beyond the 16-bit range (or a lone half of
// one) as the one "?" it is written as, so that a width counted in its
// characters is its width in the file's bytes.
QString windows1252Characters(const QString& text);
// The text as one line of a file the program writes or a page prints: every
// control character (tab, line ends, vertical tab, form feed, U+0085) and
// each Unicode line or paragraph separator becomes a blank, and a character
// beyond the 16-bit range one "?", so that a record keeps its line and its
// length in the file's bytes. Every text of the code-page files passes it
// once, in the writer of its field (quotedField, the fixed-width and returns
// fields); every text a page prints from data passes it in the page helper
// (platform/PageRoom.h), every mail header in the mail layer.
QString oneLineText(const QString& text);
// Only the line part of that rule, for a file that holds every character (a
// workbook's cells): control characters and line separators become blanks.
QString withoutLineBreaks(const QString& text);
// Whether the rule leaves a text as it is: no control character, and (for
// text held as bytes) nothing beyond ASCII.
bool isOneLineAscii(QByteArrayView text);
QString fromWindows1252(const QByteArray& bytes);

// A comma-separated text field on one line (oneLineText) between double
// quotes, a quote inside it doubled (RFC 4180: SMITH "BUD" JOHN is
// "SMITH ""BUD"" JOHN"), so that the other body's reader keeps the field and
// its record whole.
QString quotedField(const QString& text);
