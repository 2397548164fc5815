// A backup or restore that does not fit on the disk says so in plain words,
// changes nothing, and takes its wait text down.
#include "CareFixture.h"

#include "care/Connection.h"
#include "care/frmBackupData.h"
#include "care/frmRestoreData.h"
#include "support/ScriptedMessages.h"
#include "support/SizeLimit.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using test::SizeLimit;

using CareNoRoom = CareFixture;

bool saysNoRoom(const QString& text) { return text.contains("not enough room on the disk"); }

} // namespace

TEST_F(CareNoRoom, BackupSaysThereIsNoRoomAndCanBeTriedAgain)
{
    ScriptedMessages boxes;
    // The first press uses up one answer for the refusal box, and the second answer waits for the
    // success box of the second press.
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    frmBackupData w({});
    {
        // The limit lasts only for this block, so the second press below runs without it on the
        // same window.
        SizeLimit disk(1024);
        w.cmdBackup_Click();
    }
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(saysNoRoom(boxes.last()->text)) << boxes.last()->text.toStdString();
    EXPECT_EQ(boxes.last()->title, "Backup Tax Collector Database");
    EXPECT_TRUE(w.lblMessage->isHidden());
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(QDir(dir("data")).entryList(QDir::Files), QStringList{"Taxcoll2018.db"});   // nothing half written
    EXPECT_TRUE(db::isOpen());

    w.cmdBackup_Click();
    EXPECT_EQ(boxes.last()->text, "Your data has been backed up successfully!");
    EXPECT_EQ(bytes(dir("data") + "/Taxcoll2018.bkp"), bytes(dbPath()));
}

TEST_F(CareNoRoom, RestoreSaysThereIsNoRoomNotThatTheBackupIsUnreadable)
{
    // A backup larger than the database: its safety copy fits, the backup does not.
    makeTaxDatabase(dir("data") + "/Taxcoll2018.bkp", "2019", "Westmark");
    {
        // The handle lives in its own block because Qt wants no QSqlDatabase object left on a
        // connection when removeDatabase() is called.
        QSqlDatabase big = QSqlDatabase::addDatabase("QSQLITE", "care-big");
        big.setDatabaseName(dir("data") + "/Taxcoll2018.bkp");
        ASSERT_TRUE(big.open());
        // The blob adds 200000 zero bytes, which takes the backup well past the size of the
        // database it would replace.
        QSqlQuery(big).exec("INSERT INTO Notes VALUES (9, zeroblob(200000))");
        big.close();
    }
    QSqlDatabase::removeDatabase("care-big");
    const QByteArray before = bytes(dbPath());
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Yes).then(ui::Answer::Ok);
    frmRestoreData w({});
    {
        // One byte above the database's size: a safety copy of exactly before.size() bytes still
        // fits, while the larger backup runs into the limit.
        SizeLimit disk(before.size() + 1);
        w.cmdRestore_Click();
    }
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_TRUE(saysNoRoom(boxes.last()->text)) << boxes.last()->text.toStdString();
    EXPECT_FALSE(boxes.last()->text.contains("could not be read"));
    EXPECT_TRUE(w.lblMessage->isHidden());
    EXPECT_NE(w.result(), QDialog::Accepted);
    ASSERT_TRUE(db::isOpen());
    // The backup holds 2019, so reading 2018 shows that the reopened connection still serves the
    // old data.
    EXPECT_EQ(care::readTaxYear().taxYear, "2018");
    db::close();
    EXPECT_EQ(bytes(dbPath()), before);
}
