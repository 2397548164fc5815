#include "core/Windows1252.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(Windows1252, OneBytePerCharacterAndQuestionMarkForWhatTheCodePageLacks)
{
    EXPECT_EQ(toWindows1252(QStringLiteral("O'NEIL, \"DOC\"")), QByteArray("O'NEIL, \"DOC\""));
    EXPECT_EQ(toWindows1252(QStringLiteral("JOSÉ ß")), QByteArray("JOS\xC9 \xDF"));
    EXPECT_EQ(toWindows1252(QStringLiteral("€ – ’ Ž")), QByteArray("\x80 \x96 \x92 \x8E"));
    EXPECT_EQ(toWindows1252(QStringLiteral("ā 中")), QByteArray("? ?"));
    EXPECT_EQ(toWindows1252(QStringLiteral("\r\n")), QByteArray("\r\n"));
}

TEST(Windows1252, ACharacterBeyondTheSixteenBitRangeIsOneQuestionMark)
{
    // An emoji is two halves in a QString, one character in the file.
    EXPECT_EQ(toWindows1252(QString::fromUtf8("A\U0001F600B")), QByteArray("A?B"));
    EXPECT_EQ(toWindows1252(QString::fromUtf8("\U0001F600\U0001F600")), QByteArray("??"));
    // A lone half is one character the code page lacks.
    EXPECT_EQ(toWindows1252(QString(QChar(0xD83D)) + "x" + QChar(0xDE00)), QByteArray("?x?"));
    // Counted the same way before a width is measured.
    EXPECT_EQ(windows1252Characters(QString::fromUtf8("JOS\u00c9 \U0001F600")), QString::fromUtf8("JOS\u00c9 ?"));
    EXPECT_EQ(windows1252Characters(QString::fromUtf8("JOS\u00c9 \u20ac")), QString::fromUtf8("JOS\u00c9 \u20ac"));
}

TEST(Windows1252, AQuotedFieldDoublesTheQuotesInsideIt)
{
    EXPECT_EQ(quotedField("SMITH \"BUD\" JOHN"), "\"SMITH \"\"BUD\"\" JOHN\"");
    EXPECT_EQ(quotedField("12 \"A\" ST, APT 3"), "\"12 \"\"A\"\" ST, APT 3\"");
    EXPECT_EQ(quotedField(""), "\"\"");
}

// Every control character and each Unicode line or paragraph separator is a
// blank of its own in a written field: tools that split lines at any of them
// (python's splitlines counts vertical tab, form feed and U+0085) read one
// record a line, and the field keeps its width in bytes.
TEST(Windows1252, EveryControlCharacterAndLineSeparatorIsABlank)
{
    const char16_t breaks[] = {0x00, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x1C, 0x1D, 0x1E, 0x1F, 0x7F, 0x80, 0x85, 0x9F, 0x2028, 0x2029};
    for (const char16_t c : breaks) {
        SCOPED_TRACE(int(c));
        const QString text = QStringLiteral("DOE") + QChar(c) + QStringLiteral("JOHN");
        EXPECT_EQ(oneLineText(text), "DOE JOHN");
        EXPECT_EQ(toWindows1252(oneLineText(text)), QByteArray("DOE JOHN"));
        EXPECT_EQ(quotedField(text), "\"DOE JOHN\"");
        EXPECT_EQ(withoutLineBreaks(text), "DOE JOHN");
        EXPECT_EQ(QString(toWindows1252(oneLineText(text))).split(QRegularExpression("[\\r\\n\\v\\f\\x1c-\\x1e\\x85]")).size(), 1);
    }
    EXPECT_FALSE(isOneLineAscii("DOE\vJOHN"));
    EXPECT_FALSE(isOneLineAscii("DOE\fJOHN"));
    EXPECT_TRUE(isOneLineAscii("DOE JOHN"));
    // Letters of the code page and the rest of Unicode stay as they are.
    EXPECT_EQ(oneLineText(QString::fromUtf8("JOS\u00c9 \u2026 \u20ac \u00a0")), QString::fromUtf8("JOS\u00c9 \u2026 \u20ac \u00a0"));
    EXPECT_EQ(oneLineText(QString::fromUtf8("DOE\r\nJOHN\tJR\u2028X")), "DOE  JOHN JR X");
}
