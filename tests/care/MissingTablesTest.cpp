// A database that lacks a table the program writes gets it whenever it is
// opened or reopened, restore included: a backup made before the refund-bill
// tables existed takes an overpayment at once, without a restart. A table
// that cannot be added is named to the collector at that moment.
#include "support/Keyboard.h"
#include "care/frmRestoreData.h"
#include "realestate/PaymentWindowFixture.h"
#include "refunds/frmRERefund.h"
#include "shell/MissingTables.h"
#include "support/ReaderCopy.h"
#include "support/TestEngine.h"
#include "../shell/ShellTestSupport.h"

#include "core/Settings.h"
#include "db/Schema.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

using ui::Answer;

namespace {

const QString kTCRefundBillNotAdded =
    "The tax database has no TCRefundBill table, and it could not be added. "
    "Whatever the program keeps in that table cannot be stored until it is there. "
    "Ask whoever looks after the database to add it, or to let this login create tables.";

// A view of a table's name stands where the table would be made, so making it
// fails on either engine, as it does for a login that may not create tables.
const QString kBlockTCRefundBill = "CREATE VIEW TCRefundBill AS SELECT 1 AS Blocked";

bool hasTable(const QString& name) { return !db::missingTablesAndColumns().contains(name); }

class RestoredBackup : public ReceivePaymentWindow {
protected:
    void SetUp() override
    {
        TAX_SQLITE_ONLY("restores the database file");
        ReceivePaymentWindow::SetUp();
        settings::setValue("Database/DataSource", "RestoredBackupNoSuchSource");
        settings::setValue("Database/File", database->file());
        bill();
    }

    // A backup of the database beside it, made as an earlier version's file
    // would be: the statements run on the copy.
    void writeBackup(const QStringList& statements)
    {
        const QString backup = QFileInfo(database->file()).absolutePath() + "/Old.bkp";
        ASSERT_TRUE(QFile::copy(database->file(), backup));
        {
            QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "old-backup");
            d.setDatabaseName(backup);
            ASSERT_TRUE(d.open());
            QSqlQuery q(d);
            for (const QString& s : statements)
                ASSERT_TRUE(q.exec(s)) << s.toStdString();
            q = QSqlQuery();
            d.close();
        }
        QSqlDatabase::removeDatabase("old-backup");
    }

    // Utilities > Restore Database, answering Yes to the question and Ok
    // to the boxes after it.
    void restore(int boxesAfter)
    {
        boxes.then(Answer::Yes);
        for (int i = 0; i < boxesAfter; ++i)
            boxes.then(Answer::Ok);
        frmRestoreData r({});
        r.txtFileName->setText("Old.bkp");
        r.cmdRestore_Click();
        ASSERT_EQ(boxes.last()->text, "Your data has been restored successfully!");
    }

    shelltest::TempSettings settingsDir;
};

} // namespace

TEST_F(RestoredBackup, TakesAnOverpaymentWithoutARestart)
{
    writeBackup({"DROP TABLE TCRefundBill", "DROP TABLE PCRefundBill"});
    restore(1);
    EXPECT_EQ(boxes.boxes().size(), 2u);   // the question and the success: nothing about tables
    EXPECT_TRUE(hasTable("TCRefundBill"));
    EXPECT_TRUE(hasTable("PCRefundBill"));

    open();
    type("   101");
    payor("ME", "77", "$600.00");
    QTimer::singleShot(0, [] {
        auto* refund = qobject_cast<frmRERefund*>(test::inFront());
        ASSERT_TRUE(refund);
        refund->txtDesc1->setText("Overpaid");
        refund->cmdApplyRefund_Click();
    });
    boxes.then(Answer::Yes).then(Answer::Yes).then(Answer::Ok).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts().last(), "Payment Received");
    EXPECT_EQ(onlyReceipt().money("Refund"), Money::dollars(26, 70));
    EXPECT_EQ(count("SELECT count(*) FROM TCRefundBill"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM TCRefund"), 1);
}

TEST_F(RestoredBackup, NamesATableItCannotAddBeforeSayingItIsRestored)
{
    writeBackup({"DROP TABLE TCRefundBill", "DROP TABLE PCRefundBill", kBlockTCRefundBill});
    restore(2);
    const QStringList texts = boxes.texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[1], kTCRefundBillNotAdded);
    EXPECT_EQ(boxes.boxes()[1].icon, ui::Icon::Warning);
    EXPECT_TRUE(hasTable("PCRefundBill"));   // the others still come
}

TEST(MissingTables, ATableThatCannotBeAddedIsNamedAndTheOthersAreAdded)
{
    test::TestDatabase database;
    db::exec("DROP TABLE TCRefundBill");
    db::exec("DROP TABLE PCRefundBill");
    db::exec("DROP TABLE tbl_Printers");
    db::exec(kBlockTCRefundBill);
    db::exec("CREATE VIEW tbl_Printers AS SELECT 1 AS Blocked");
    ScriptedMessages boxes;
    boxes.then(Answer::Ok);
    shell::addMissingTables();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              "The tax database has no TCRefundBill and tbl_Printers tables, and they could not be added. "
              "Whatever the program keeps in those tables cannot be stored until they are there. "
              "Ask whoever looks after the database to add them, or to let this login create tables.");
    EXPECT_EQ(boxes.boxes()[0].title, "Tax Collector Database");
    EXPECT_TRUE(hasTable("PCRefundBill"));
    EXPECT_EQ(db::scalar("SELECT count(*) FROM PCRefundBill").toInt(), 0);

    // Nothing missing: nothing to say.
    db::exec("DROP VIEW TCRefundBill");
    db::exec("DROP VIEW tbl_Printers");
    shell::addMissingTables();
    EXPECT_EQ(boxes.boxes().size(), 1u);   // no new box
    EXPECT_TRUE(db::missingTablesAndColumns().isEmpty());
}

// Fault: a copy that could only read was told to let its login create tables.
TEST(MissingTables, ACopyThatCanOnlyReadLeavesThemToTheNextCopyThatWrites)
{
    TAX_SQLITE_ONLY("a database file this user may only read");
    const struct {
        QStringList dropped;
        QString told;
    } cases[] = {
        {{"TCRefundBill"},
         "The tax database has no TCRefundBill table. This copy of the program can only read the tax database, so the table "
         "is added at the next start of a copy that can write it. Whatever the program keeps in that table cannot be stored "
         "until then."},
        {{"TCRefundBill", "PCRefundBill", "tbl_Printers"},
         "The tax database has no TCRefundBill, PCRefundBill and tbl_Printers tables. This copy of the program can only read "
         "the tax database, so the tables are added at the next start of a copy that can write it. Whatever the program "
         "keeps in those tables cannot be stored until then."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropped.join(", ").toStdString());
        test::TestDatabase database;
        for (const QString& table : c.dropped)
            db::exec("DROP TABLE " + table);
        const QByteArray before = shelltest::fileHash(database.file());
        {
            test::ReaderCopy reader(database.file());
            ScriptedMessages boxes;
            boxes.then(Answer::Ok);
            shell::addMissingTables();
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].text.toStdString(), c.told.toStdString());
            EXPECT_EQ(boxes.boxes()[0].title, "Tax Collector Database");
            for (const QString& table : c.dropped)
                EXPECT_FALSE(hasTable(table)) << table.toStdString();
        }
        EXPECT_EQ(shelltest::fileHash(database.file()), before);
    }
}
