#include "db/ColumnValues.h"
#include "db/Db.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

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

// A run reads the row its statement stands on column by column, past the
// QVariant a value makes; each reader must answer as it does on the row's
// values: the flags and blanks it tests have their own short ways for ASCII
// text, and anything else (other kinds, characters whose capital is ASCII)
// must not take them.
TEST(RowValues, ReadersOfTheStatementsRowAnswerAsOnItsValues)
{
    if (test::onServer())
        GTEST_SKIP() << "only rows of SQLite are read from their statement; a column of every kind is SQLite's";
    test::TestDatabase t;
    db::exec("CREATE TABLE Odd (Id INTEGER, V)");
    const QVariantList values{QVariant(QMetaType::fromType<QString>()), "", "  ", " a ", "A", "\tI\r\n", "i",
                              QString::fromUtf8("\u00c9"), QString::fromUtf8("\u0131"), QString::fromUtf8(" \u00a0"),
                              5, -3, 1.005, 0.0, "12.50", "2026-09-01", "x y", "100", "007", "0000000000000100"};
    for (qsizetype i = 0; i < values.size(); ++i)
        db::exec("INSERT INTO Odd VALUES (?, ?)", {int(i), values[i]});
    const QString sql = "SELECT Id, V FROM Odd ORDER BY Id";
    std::vector<QVariantList> read;
    db::forEachValues(sql, {}, [&](const QVariantList& row) { read.push_back(row); });
    ASSERT_EQ(read.size(), size_t(values.size()));
    const db::ColumnValues::Places places = db::ColumnValues::placesOf({"Id", "V"}), valuePlaces = db::ColumnValues::placesOf({"V"});
    size_t r = 0;
    db::forEachRow(sql, {}, places, [&](const db::ColumnValues& live) {
        const db::ColumnValues stored(read[r], places);
        SCOPED_TRACE(read[r][1].toString().toStdString());
        // The value column read as the row's one-column part, as a master is read as its version.
        const db::ColumnValues part = live.part(valuePlaces, 1, 1);
        for (const db::ColumnValues* row : {&live, &part}) {
            const int v = row == &live ? 1 : 0;
            EXPECT_EQ(row->isNull(v), stored.isNull(1));
            EXPECT_EQ(row->text(v), stored.text(1));
            EXPECT_EQ(row->text(QStringLiteral("V")), stored.text(1));
            EXPECT_EQ(row->money(v), stored.money(1));
            EXPECT_EQ(row->number(v), stored.number(1));
            EXPECT_EQ(row->date(v), stored.date(1));
            EXPECT_EQ(row->isBlank(v), stored.isBlank(1));
            EXPECT_EQ(row->isFlag(v, 'A'), stored.isFlag(1, 'A'));
            EXPECT_EQ(row->isFlag(v, 'I'), stored.isFlag(1, 'I'));
            EXPECT_EQ(row->at(v).typeId(), stored.at(1).typeId());
        }
        ++r;
    });
    EXPECT_EQ(r, read.size());
    // The answers themselves, so agreement is not agreement on nothing.
    const auto readerOf = [&](int i) { return db::ColumnValues(read[size_t(i)], places); };
    EXPECT_TRUE(readerOf(0).isBlank(1));
    EXPECT_TRUE(readerOf(2).isBlank(1));
    EXPECT_TRUE(readerOf(5).isFlag(1, 'I'));
    EXPECT_TRUE(readerOf(6).isFlag(1, 'I'));
    EXPECT_TRUE(readerOf(8).isFlag(1, 'I'));   // the dotless i's capital
    EXPECT_TRUE(readerOf(9).isBlank(1));       // a no-break space trims away
    EXPECT_EQ(readerOf(10).money(1), Money::dollars(5));
    EXPECT_EQ(readerOf(14).money(1), Money::dollars(12, 50));
    EXPECT_EQ(readerOf(17).number(1), 100.0);
    EXPECT_EQ(readerOf(19).number(1), 100.0);
    // A place past the list or a column it lacks is the program's mistake.
    EXPECT_THROW(readerOf(0).text(2), std::logic_error);
    EXPECT_THROW(readerOf(0).text(QStringLiteral("Missing")), std::logic_error);
}
