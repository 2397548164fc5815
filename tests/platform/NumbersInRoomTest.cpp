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

// A cut ends before a number rather than inside it: "CERTIFIED CHECK 0001"
// would read as check number 1.
TEST(TextInRoom, ACutEndsBeforeTheNumberItWouldPart)
{
    printing::RecordingSurface s;
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(9);
    const QString check = QStringLiteral("CERTIFIED CHECK 000123456789 FIRST NATIONAL BANK");
    for (const char* room : {"CERTIFIED CHECK 0", "CERTIFIED CHECK 0001", "CERTIFIED CHECK 00012345678"})
        EXPECT_EQ(printing::textInRoom(s, check, s.textWidth(QString::fromLatin1(room))), "CERTIFIED CHECK") << room;
    // A cut after the whole number, or in a word, stays where it falls.
    EXPECT_EQ(printing::textInRoom(s, check, s.textWidth("CERTIFIED CHECK 000123456789 FI")), "CERTIFIED CHECK 000123456789 FI");
    EXPECT_EQ(printing::textInRoom(s, check, s.textWidth("CERTIFIED CHECK 000123456789")), "CERTIFIED CHECK 000123456789");
    EXPECT_EQ(printing::textInRoom(s, "MAP 14-00123-0000", s.textWidth("MAP 14-001")), "MAP 14-");
    // Through the print helpers too, a caption before it.
    printing::printInRoom(s, 0, s.textWidth("Check #/Cash: CERTIFIED CHECK 0001"), "Check #/Cash: " + check);
    EXPECT_TRUE(s.findText("Check #/Cash: CERTIFIED CHECK"));
    // A text that is one number from its start is cut as any text.
    EXPECT_EQ(printing::textInRoom(s, "000123456789", s.textWidth("0001")), "0001");
}

// A tab, a line break or another line end stored in a text prints as a blank:
// the row stays one line, its figures beside it.
TEST(TextInRoom, AStoredLineBreakOrTabPrintsAsABlank)
{
    printing::RecordingSurface s;
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(9);
    const QString name = QStringLiteral("DOE\nJOHN\r\nJR\tX") + QChar(0x2028) + "Y\vZ\f" + QChar(0x85) + "END";
    const QString line = QStringLiteral("DOE JOHN  JR X Y Z  END");
    EXPECT_EQ(printing::textInRoom(s, name, 10000), line);
    EXPECT_EQ(printing::textInRoom(s, name, s.textWidth("DOE JOHN  J")), "DOE JOHN  J");
    EXPECT_EQ(printing::numbersInRoom(s, "CT-1\n  SC-2", 10000), "CT-1   SC-2");
    EXPECT_EQ(printing::cityLineInRoom(s, {"LOWER\nSOUTHAMPTON", "  PA\t19006", " 12\r34"}, 10000), "LOWER SOUTHAMPTON  PA 19006 12 34");
    EXPECT_EQ(printing::cityLineInChars({"LOWER\nSOUTHAMPTON", "  PA  19006", ""}, 40), "LOWER SOUTHAMPTON  PA  19006");
    s.moveTo(0, 0);
    printing::printInRoom(s, 0, 10000, name, false);
    printing::printWithinInRoom(s, s.currentX(), 11000, "Paid\t", "#\n1", "\r\nAmount");
    for (const printing::DrawOp* op : s.opsOfKind(printing::DrawOp::Kind::Text)) {
        EXPECT_EQ(op->y, 0) << op->text.toStdString();
        EXPECT_FALSE(op->afterBreak) << op->text.toStdString();
    }
    EXPECT_TRUE(s.findText(line));
    EXPECT_TRUE(s.findText("Paid # 1  Amount"));
}

// A fixed-pitch column cuts by the same rule: a number stored with a break
// keeps its first part whole and loses the rest, never the digits of one.
TEST(TextInChars, ACutEndsBeforeTheNumberItWouldPart)
{
    struct Case { const char* stored; int chars; const char* cut; };
    const Case cases[] = {
        {"0001\r\n0001", 8, "0001"},
        {"20261227\r\n0001", 12, "20261227"},
        {"CT-0050\r\n0101", 12, "CT-0050"},
        {"14-001-00123-0000-01A-B", 14, "14-001-00123-"},
        {"00001234", 8, "00001234"},          // fits: whole
        {"000123456789", 4, "0001"},          // one number from its start: cut as any text
        {"DOE\nJOHN", 30, "DOE JOHN"},
        {"MCWILLIAMSON WALLACE", 16, "MCWILLIAMSON WAL"},
        {"AB 12", 3, "AB"},                   // the blanks left at the cut's end go
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printing::textInChars(QString::fromLatin1(c.stored), c.chars), QString::fromLatin1(c.cut)) << c.stored;
        EXPECT_EQ(printing::fieldOfChars(QString::fromLatin1(c.stored), c.chars), QString::fromLatin1(c.cut).leftJustified(c.chars)) << c.stored;
    }
    // The city of a city line too.
    EXPECT_EQ(printing::cityLineInChars({"ROUTE 12345", ", PA.  19006", ""}, 20), "ROUTE, PA.  19006");
}
