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
