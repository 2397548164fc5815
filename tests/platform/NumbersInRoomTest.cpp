// Bill numbers cut to their room lose a whole number, never part of one: a
// part of a number would read as another bill.
#include "platform/PageRoom.h"
#include "platform/RecordingSurface.h"

#include <gtest/gtest.h>

TEST(NumbersInRoom, CutsOnlyBetweenNumbers)
{
    printing::RecordingSurface s;
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(9);
    const QString both = QStringLiteral("CT-123456   SC-234567"), first = QStringLiteral("CT-123456");
    const double all = s.textWidth(both), firstWidth = s.textWidth(first);
    EXPECT_EQ(printing::numbersInRoom(s, both, all), both);
    EXPECT_EQ(printing::numbersInRoom(s, both, all - 1), first);
    EXPECT_EQ(printing::numbersInRoom(s, both, firstWidth), first);
    // Three numbers: the room for two keeps two.
    const QString three = QStringLiteral("CT - 1  SC - 200001  X - 9");
    EXPECT_EQ(printing::numbersInRoom(s, three, s.textWidth(QStringLiteral("CT - 1  SC - 200001")) + 1), "CT - 1  SC - 200001");
    // A first number wider than the room is cut as any text.
    EXPECT_EQ(printing::numbersInRoom(s, both, firstWidth - 1), printing::textInRoom(s, first, firstWidth - 1));
}
