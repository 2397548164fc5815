#include "db/Db.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

// Rows of one statement share where their columns stand. A statement whose
// rows change shape (the same text on a table built again, a row that gains a
// column of its own) must still read each value from its own column.
TEST(RowPositions, ColumnsAreReadFromWhereEachRowHasThem)
{
    test::TestDatabase t;
    db::exec("CREATE TABLE Shape (Amount NUMERIC, Name TEXT)");
    db::exec("INSERT INTO Shape VALUES (12.5, 'FIRST')");
    const QString sql = "SELECT * FROM Shape";
    EXPECT_EQ(db::selectOne(sql)->text("Name"), "FIRST");

    db::exec("DROP TABLE Shape");
    db::exec("CREATE TABLE Shape (Name TEXT, Extra TEXT, Amount NUMERIC)");
    db::exec("INSERT INTO Shape VALUES ('SECOND', 'X', 7)");
    const db::Row again = *db::selectOne(sql);
    EXPECT_EQ(again.text("Name"), "SECOND");
    EXPECT_EQ(again.money("Amount"), Money::fromCents(700));
    EXPECT_FALSE(again.has("Missing"));

    db::exec("INSERT INTO Shape VALUES ('THIRD', 'Y', 8)");
    std::vector<db::Row> rows = db::select("SELECT Name, Amount FROM Shape ORDER BY Name");
    ASSERT_EQ(rows.size(), 2u);
    rows[0].set("Extra", "ADDED");
    EXPECT_EQ(rows[0].text("Extra"), "ADDED");
    EXPECT_FALSE(rows[1].has("Extra"));
    EXPECT_EQ(rows[1].text("Name"), "THIRD");
    EXPECT_EQ(rows[1].money("Amount"), Money::fromCents(800));
}
