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

// A whole-duplicate file reads its rows as values, on SQLite past the driver:
// each value must come back as the driver's own rows give it, of the same
// kind, bound values included.
TEST(RowValues, ComeBackAsTheDriverGivesThem)
{
    test::TestDatabase t;
    db::exec("CREATE TABLE Kinds (Whole INTEGER, Amount NUMERIC, Name TEXT, Blank TEXT)");
    db::exec("INSERT INTO Kinds VALUES (?, ?, ?, ?)", {42, 12.5, QString::fromUtf8("Zoë \u20ac"), QVariant(QMetaType::fromType<QString>())});
    db::exec("INSERT INTO Kinds VALUES (?, ?, ?, ?)", {-7, 3, "SECOND", "x"});
    const QString sql = "SELECT Whole, Amount, Name, Blank FROM Kinds WHERE Whole <> ? AND Name <> ? AND Amount <> ? ORDER BY Whole";
    const db::Params params{0, "NONE", 0.25};
    std::vector<QVariantList> read;
    db::forEachValues(sql, params, [&](const QVariantList& values) { read.push_back(values); });
    const std::vector<db::Row> expected = db::select(sql, params);
    ASSERT_EQ(read.size(), expected.size());
    ASSERT_EQ(read.size(), 2u);
    for (size_t r = 0; r < read.size(); ++r) {
        ASSERT_EQ(read[r].size(), expected[r].record().count());
        for (int c = 0; c < expected[r].record().count(); ++c) {
            const QVariant want = expected[r].record().value(c);
            EXPECT_EQ(read[r][c].isNull(), want.isNull()) << r << " " << c;
            EXPECT_EQ(read[r][c].typeId(), want.typeId()) << r << " " << c;
            EXPECT_EQ(read[r][c].toString(), want.toString()) << r << " " << c;
        }
    }
    EXPECT_EQ(read[1][2].toString(), QString::fromUtf8("Zoë \u20ac"));
}
