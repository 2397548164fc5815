#include "support/TestEngine.h"
#include "db/Schema.h"

#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

QStringList indexedColumnSets(const QString& table)
{
    QStringList sets;
    for (const db::Row& ix : db::select(QStringLiteral("SELECT name FROM pragma_index_list(?)"), {table})) {
        QStringList cols;
        for (const db::Row& c : db::select(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {ix.text("name")}))
            cols << c.text("name");
        sets << cols.join('+');
    }
    return sets;
}

} // namespace

TEST(Schema, FreshDatabaseHasEveryTableAndColumn)
{
    test::TestDatabase t;
    EXPECT_EQ(db::missingTablesAndColumns(), QStringList());
    EXPECT_EQ(QSqlDatabase::database(db::kConnectionName).tables().size(), qsizetype(db::tables().size()));
}

TEST(Schema, ReportsMissingTablesAndColumnsAndIgnoresTheCaseOfNames)
{
    test::TestDatabase t;
    db::exec("DROP TABLE TCAdds");
    db::exec("ALTER TABLE TCMaster RENAME COLUMN WebSite TO WebSiteOld");
    db::exec("ALTER TABLE PCRefundPaid RENAME COLUMN CDA TO Cda2");
    // Names written in another case are the same names (the server folds
    // unquoted names, so there they cannot differ).
    if (db::isSqlite()) {
        db::exec("ALTER TABLE Spectax RENAME TO SpectaxOld");
        db::exec("ALTER TABLE SpectaxOld RENAME TO SPECTAX");
        db::exec("ALTER TABLE tbl_States RENAME COLUMN State TO STATE");
    }

    const QStringList missing = db::missingTablesAndColumns();
    EXPECT_EQ(missing, (QStringList{"TCMaster.WebSite", "TCAdds", "PCRefundPaid.CDA"}));
}

TEST(Schema, TheTablesAnEarlierVersionLackedAreAddedEmptyAndNothingElseChanges)
{
    test::TestDatabase t;
    db::insert("TCRefundBill", {{"RecNum", "202404150001"}, {"BillNo", "      "}, {"SCBillNo", "200001"}});
    db::exec("DROP TABLE PCRefundBill");
    db::exec("ALTER TABLE TCMaster RENAME COLUMN WebSite TO WebSiteOld");
    db::addMissingTables();
    // The table is back, with what a fresh one holds; a column is not added, and a table there keeps its rows.
    EXPECT_EQ(db::missingTablesAndColumns(), QStringList{"TCMaster.WebSite"});
    EXPECT_EQ(db::scalar("SELECT count(*) FROM PCRefundBill").toInt(), 0);
    EXPECT_EQ(db::scalar("SELECT SCBillNo FROM TCRefundBill").toString(), "200001");
    db::insert("PCRefundBill", {{"RecNum", "202404150002"}});
    EXPECT_EQ(db::scalar("SELECT BillNo FROM PCRefundBill").toString(), "      ");
}

TEST(Schema, LookUpKeysAreIndexed)
{
    TAX_SQLITE_ONLY("reads SQLite's index lists");
    test::TestDatabase t;
    struct Case { const char* table; QStringList keys; };
    const Case cases[] = {
        {"TCMaster", {"BillNo", "SCBillNo", "Control", "Map"}},
        {"TCAdjust", {"BillNo", "SCBillNo", "Control", "Map"}},
        {"TCInstallments", {"BillNo", "SCBillNo", "Control", "Map"}},
        {"TCReceipt", {"Recnum", "BillNo", "Control", "Map"}},
        {"TCRefund", {"RecNum", "BillNo", "Control"}},
        {"PCMaster", {"BillNo", "SCBillNo", "Control"}},
        {"PCVoidDistribution", {"Recnum", "Control"}},
        {"TCLateBillAddress", {"Billno"}},
    };
    for (const Case& c : cases) {
        const QStringList sets = indexedColumnSets(c.table);
        for (const QString& key : c.keys)
            EXPECT_TRUE(sets.contains(key)) << c.table << " lacks an index on " << key.toStdString();
    }
    // Every bill of the installation shares its district: an index led by it
    // would only tempt the planner away from the bill's own keys. The one
    // exception goes on to the bill number, so the data export reads the
    // bills in its District, BillNo order without sorting the duplicate.
    for (const db::TableDef& table : db::tables())
        for (const QString& set : indexedColumnSets(table.name))
            EXPECT_TRUE(!set.startsWith("District", Qt::CaseInsensitive) || set.compare("District+BillNo", Qt::CaseInsensitive) == 0)
                << table.name << " " << set.toStdString();
}

TEST(Schema, UnstatedColumnsTakeWhatTheReadersExpect)
{
    test::TestDatabase t;
    db::insert("TCMaster", {{"Control", "00000001"}, {"BillNo", "     1"}});
    const db::Row bill = *db::selectOne("SELECT * FROM TCMaster");
    EXPECT_EQ(bill.text("SCBillNo"), "      ");    // no school bill
    EXPECT_EQ(bill.text("CPayFlag"), " ");         // unpaid
    EXPECT_EQ(bill.text("AdjFlag"), " ");
    EXPECT_EQ(bill.text("LatePay3Flag"), " ");
    EXPECT_FALSE(bill.isNull("PSch1Face"));
    EXPECT_EQ(bill.money("PSch1Face"), Money());
    EXPECT_TRUE(bill.isNull("CTIntDate"));         // a regular bill
    EXPECT_TRUE(bill.isNull("LateAssLand"));       // only the school update brings it

    db::insert("TCReceipt", {{"Recnum", "202405150001"}});
    const db::Row receipt = *db::selectOne("SELECT * FROM TCReceipt");
    EXPECT_EQ(receipt.text("CDisbNum"), "      "); // not yet distributed
    EXPECT_TRUE(receipt.isNull("VDate"));
    // Sums over rows that never named a money column still come out as numbers.
    EXPECT_EQ(Money::fromVariant(db::scalar("SELECT sum(County + DCounty + PCounty + Refund) FROM TCReceipt")), Money());
}

TEST(Schema, NamesMapsAndCodesCompareCaseBlind)
{
    test::TestDatabase t;
    db::insert("TCMaster", {{"BillNo", "A00012"}, {"Map", "14-ab-001"}, {"Name", "mcallister ann"}, {"Control", "1"}});
    db::insert("TCMaster", {{"BillNo", "     2"}, {"Map", "14-AB-002"}, {"Name", "MAYER BO"}, {"Control", "2"}});
    EXPECT_EQ(db::scalar("SELECT Control FROM TCMaster WHERE BillNo = ?", {"a00012"}).toString(), "1");
    EXPECT_EQ(db::scalar("SELECT Control FROM TCMaster WHERE Map = ?", {"14-AB-001"}).toString(), "1");
    const auto rows = db::select("SELECT Name FROM TCMaster ORDER BY Name");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("Name"), "MAYER BO"); // not sorted by letter case first
    EXPECT_EQ(db::scalar("SELECT count(*) FROM tbl_Printers WHERE PrinterType = ?", {"letter"}).toInt(), 0);
    db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Built-in PDF"}});
    EXPECT_EQ(db::scalar("SELECT count(*) FROM tbl_Printers WHERE PrinterType = ?", {"letter"}).toInt(), 1);
}

TEST(Schema, TheServerDatabaseGetsCaseBlindTextAndDoublePrecision)
{
    const QStringList other = db::schemaStatements(db::Dialect::Other);
    const QStringList sqlite = db::schemaStatements(db::Dialect::Sqlite);
    ASSERT_EQ(other.size(), sqlite.size() + 1);
    EXPECT_EQ(other.first(), "CREATE EXTENSION IF NOT EXISTS citext");
    EXPECT_FALSE(other.join('\n').contains("COLLATE"));
    EXPECT_FALSE(other.join('\n').contains(" REAL"));
    EXPECT_TRUE(sqlite.join('\n').contains("Name TEXT COLLATE NOCASE"));
    EXPECT_TRUE(other.join('\n').contains("Name CITEXT,"));
    EXPECT_TRUE(other.join('\n').contains("SMR DOUBLE PRECISION NOT NULL DEFAULT 0"));
}
