// The page check asserts what it says: a figure counts as printed whole only
// as a whole printed token, and a text a line break or tab broke is a fault.
#include "support/PageRoom.h"

#include <gtest/gtest.h>

// The same cases go through the page check and through printsWhole itself, so the two cannot drift
// apart.
TEST(PageRoomCheck, AFigureIsPrintedWholeOnlyAsAWholeToken)
{
    // A digit at the figure's edge must not touch a number mark: in "1,262.80" the comma before
    // the 2 makes "262.80" part of a longer number. The last period of "Total: 62.80." has no
    // digit after it, so that figure still counts.
    struct Case {
        const char* printed;
        const char* figure;
        bool whole;
    } cases[] = {
        {"-62.80", "62.80", false},          {"162.80", "62.80", false},       {"62.801", "62.80", false},
        {"1,262.80", "262.80", false},       {"    62.80   -6.96", "62.80", true}, {"$62.80", "62.80", true},
        {"Total: 62.80.", "62.80", true},    {"-6.96", "-6.96", true},          {"PAUL", "PA", false},
        {"HEIGHTS, PA.  19006-1234", ", PA.  19006-1234", true},                {"HEIGHTS, PA.  19006-12345", ", PA.  19006-1234", false},
        {"CITY  PA  19006 1234", "  PA  19006 1234", true},                     {"202401050001", "20240105000", false},
    };
    for (const Case& c : cases) {
        printing::RecordingSurface s;
        s.setFont({"Arial", 10});
        s.printLine(QString::fromUtf8(c.printed));
        EXPECT_EQ(test::pageRoomFaults(s, {QString::fromUtf8(c.figure)}).isEmpty(), c.whole) << c.printed << " / " << c.figure;
        EXPECT_EQ(test::printsWhole(QString::fromUtf8(c.printed), QString::fromUtf8(c.figure)), c.whole) << c.printed;
    }
}

TEST(PageRoomCheck, ATextBrokenByALineBreakOrHoldingATabIsAFault)
{
    for (const QString& name : {QStringLiteral("DOE\nJOHN"), QStringLiteral("DOE\r\nJOHN"), QStringLiteral("DOE\tJOHN"),
                                QStringLiteral("DOE\vJOHN"), QStringLiteral("DOE") + QChar(0x2028) + "JOHN"}) {
        printing::RecordingSurface s;
        s.setFont({"Arial", 10});
        s.print(name);
        s.printLine("   348.15");
        // Exactly one fault: "\r\n" counts as a single break, and the amount printed next must add
        // no overlap of its own.
        EXPECT_EQ(test::pageRoomFaults(s).size(), 1) << name.toStdString();
    }
    // The same two calls with a plain blank give no fault, which pins the one above on the
    // character in the name.
    printing::RecordingSurface s;
    s.setFont({"Arial", 10});
    s.print("DOE JOHN");
    s.printLine("   348.15");
    EXPECT_TRUE(test::pageRoomFaults(s).isEmpty());
}
