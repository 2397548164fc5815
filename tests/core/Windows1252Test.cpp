#include "core/Windows1252.h"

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
