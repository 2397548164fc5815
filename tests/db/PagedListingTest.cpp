// A listing read a page at a time must show exactly the rows, and in exactly
// the order, that reading the whole table sorted would give: with ties in the
// leading keys, names that differ only in case, and Nulls, wherever it is
// placed and however far it is moved.
#include "db/PagedListing.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

QStringList recnums(const std::vector<db::Row>& rows)
{
    QStringList out;
    for (const db::Row& r : rows)
        out << r.text("Recnum");
    return out;
}

class PagedListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Names with ties, a case variant and Nulls; controls with ties and Nulls.
        const QVariant null(QMetaType::fromType<QString>());
        const QVariant names[] = {QVariant("SMITH"), QVariant("smith"), null, QVariant("ADAMS"), QVariant("ZIMMER"), QVariant("MEYER")};
        const QVariant controls[] = {QVariant("000100"), null, QVariant("000050"), QVariant("000100")};
        db::Transaction tx;
        for (int n = 0; n < 37; ++n)
            db::insert("TCReceipt", {{"Recnum", QString("20240715%1").arg((n * 7) % 37, 4, 10, QChar('0'))},
                                     {"Name", names[n % 6]},
                                     {"Control", controls[n % 4]}});
        tx.commit();
        everything = recnums(db::select("SELECT Recnum FROM TCReceipt ORDER BY Name NULLS FIRST, Control NULLS FIRST, Recnum NULLS FIRST"));
    }

    const db::ListingOrder order{"SELECT Name, Control, Recnum FROM TCReceipt", {"Name", "Control", "Recnum"}};
    test::TestDatabase t;
    QStringList everything;   // the whole listing, sorted by the database
};

} // namespace

TEST_F(PagedListingTest, StepsThroughEveryRowInTheDatabasesOrderBothWays)
{
    db::PagedListing listing(5);
    EXPECT_TRUE(listing.place(order, QVariant()));
    QStringList forward{listing.rows()[size_t(listing.current())].text("Recnum")};
    for (int i = 1; i < everything.size() + 3; ++i) {
        listing.scroll(1);
        ASSERT_EQ(listing.rows().size(), 5u);
        forward << listing.rows()[size_t(listing.current())].text("Recnum");
    }
    EXPECT_EQ(forward.mid(0, everything.size()), everything);
    EXPECT_EQ(forward.mid(everything.size()), QStringList(3, everything.last()));   // stays on the last row
    // Scrolling down keeps the current row at the bottom of the page.
    EXPECT_EQ(recnums(listing.rows()), everything.mid(everything.size() - 5));

    QStringList backward;
    for (int i = 0; i < everything.size(); ++i) {
        backward.prepend(listing.rows()[size_t(listing.current())].text("Recnum"));
        listing.scroll(-1);
    }
    EXPECT_EQ(backward, everything);
    EXPECT_EQ(listing.current(), 0);
    EXPECT_EQ(recnums(listing.rows()), everything.mid(0, 5));
}

TEST_F(PagedListingTest, PagesFromEveryRowLandWhereTheWholeListingWould)
{
    const int n = int(everything.size());
    db::PagedListing walker(5);
    walker.place(order, QVariant());
    for (int at = 0; at < n; ++at, walker.scroll(1)) {
        for (int by : {1, 4, 5, 12, -1, -4, -5, -12, 100, -100}) {
            db::PagedListing moved = walker;
            moved.move(by);
            const int target = std::clamp(at + by, 0, n - 1);
            // The page starts at the new row, or is the last page when the listing ends sooner.
            const int top = std::min(target, n - 5);
            ASSERT_EQ(recnums(moved.rows()), everything.mid(top, 5)) << "from row " << at << " by " << by;
            EXPECT_EQ(moved.current(), target - top) << "from row " << at << " by " << by;
        }
    }
}

TEST_F(PagedListingTest, PlacesOnTheFirstRowAtOrAfterTheValueComparedAsTheColumnCompares)
{
    // The names in listing order (Null first), compared case-blind as the column is.
    QStringList names;
    for (const QString& recnum : everything)
        names << db::scalar("SELECT Name FROM TCReceipt WHERE Recnum = ?", {recnum}).toString().toLower();
    const int n = int(everything.size());
    db::PagedListing listing(8);   // longer than the last name's rows
    for (const QString value : {"", "adams", "ADAMS", "n", "Smith", "zimmer", "ZZZ"}) {
        int expected = -1;
        for (int i = 0; i < n && expected < 0; ++i)
            if (!names[i].isNull() && names[i] >= value.toLower())
                expected = i;
        EXPECT_EQ(listing.place(order, value), expected >= 0) << value.toStdString();
        // With no row at or after the value, the last row on the last page.
        const int at = expected >= 0 ? expected : n - 1;
        const int top = std::min(at, n - 8);
        EXPECT_EQ(recnums(listing.rows()), everything.mid(top, 8)) << value.toStdString();
        EXPECT_EQ(listing.current(), at - top) << value.toStdString();
    }
    db::exec("DELETE FROM TCReceipt");
    EXPECT_FALSE(listing.place(order, "A"));
    EXPECT_TRUE(listing.rows().empty());
    EXPECT_EQ(listing.current(), -1);
}
