#include "settings/BillingDates.h"

#include <gtest/gtest.h>

using millage::FigureDatesOnMailDate;

TEST(FigureDatesOnMailDate, FiguresTheCalendarFromTheMailDate)
{
    struct Case {
        const char* typed;
        const char *mail, *face1, *disc, *pen, *face2, *last, *tax;
    };
    const Case cases[] = {
        {"03/01/2025", "3/1/2025", "5/1/2025", "4/30/2025", "7/1/2025", "6/30/2025", "12/31/2025", "1/1/2026"},
        {"7/15/2025", "7/15/2025", "9/15/2025", "9/14/2025", "11/15/2025", "11/14/2025", "12/31/2025", "1/1/2026"},
        // A 31st whose month plus two is shorter ends on that month's last day.
        {"8/31/2025", "8/31/2025", "10/31/2025", "10/30/2025", "12/31/2025", "12/30/2025", "12/31/2025", "1/1/2026"},
        // Before a leap year: February 29, and the penalty counts from it, not from the mail date.
        {"12/30/2023", "12/30/2023", "2/29/2024", "2/28/2024", "4/29/2024", "4/28/2024", "12/31/2023", "1/1/2024"},
        {"12/31/2024", "12/31/2024", "2/28/2025", "2/27/2025", "4/28/2025", "4/27/2025", "12/31/2024", "1/1/2025"},
        // February 29: a year later is February 28, only its year counts.
        {"2/29/2024", "2/29/2024", "4/29/2024", "4/28/2024", "6/29/2024", "6/28/2024", "12/31/2024", "1/1/2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto cal = FigureDatesOnMailDate(c.typed);
        ASSERT_TRUE(cal);
        EXPECT_EQ(cal->mail, c.mail);
        EXPECT_EQ(cal->face1, c.face1);
        EXPECT_EQ(cal->disc, c.disc);
        EXPECT_EQ(cal->pen, c.pen);
        EXPECT_EQ(cal->face2, c.face2);
        EXPECT_EQ(cal->last, c.last);
        EXPECT_EQ(cal->tax, c.tax);
        // Figuring again from the figured mail date gives the same calendar.
        EXPECT_EQ(FigureDatesOnMailDate(cal->mail)->pen, cal->pen);
    }
    for (const char* bad : {"", "   ", "2/30/2025", "13/1/2025", "3/1", "March 1"})
        EXPECT_FALSE(FigureDatesOnMailDate(bad)) << bad;
}
