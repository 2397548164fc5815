/*
 * Drives the backup and restore dialogs against a small database file in a temporary folder, then
 * checks the message boxes, the dialog result, the files on disk and the connection. The tests
 * call the button handlers directly, and a handler returns only when its work is done, so the
 * answers to its boxes are queued beforehand in the order the boxes appear. The fixture supplies
 * the folders and the open connection, while a log takes the place of the main window and notes
 * the state of the connection at each call.
 */
#include "CareFixture.h"

#include "care/frmBackupData.h"
#include "care/frmRestoreData.h"
#include "shell/WrappedCaption.h"
#include "support/ScriptedMessages.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Records what the main window is asked to do, and whether the connection was
// open at that moment.
struct ShellLog {
    QStringList calls;
    // The lambdas keep a pointer to this log, so it has to outlive the window they are given to;
    // the tests declare it before the window.
    care::ShellHooks hooks()
    {
        care::ShellHooks h;
        h.closeOtherWindows = [this] { calls << QString("close windows, connection %1").arg(db::isOpen() ? "open" : "closed"); };
        h.refreshTaxYearCaption = [this](const care::TaxYearInfo& t) {
            calls << QString("caption %1 %2, connection %3").arg(t.fixedTaxYear(), t.county, db::isOpen() ? "open" : "closed");
        };
        return h;
    }
};

} // namespace

using CareWindows = CareFixture;

TEST_F(CareWindows, BackupWindowProposesBackupBesideDatabase)
{
    ShellLog shell;
    frmBackupData w(shell.hooks());
    EXPECT_EQ(w.windowTitle(), "BACKUP Tax Collector Data");
    EXPECT_EQ(w.lblLocation1->text(), dir("data") + "/");
    EXPECT_EQ(w.txtFileLocation->text(), dir("data") + "/");
    EXPECT_EQ(w.lblFileName1->text(), "Taxcoll2018.db");
    EXPECT_EQ(w.txtFileName->text(), "Taxcoll2018.bkp");
    // isHidden() is used because the window is never shown here: isVisible() would be false for
    // every child, whether or not the window had hidden it.
    EXPECT_TRUE(w.lblMessage->isHidden());
    // Opening the window is enough to refresh the caption. The year comes from the Millfile row of
    // district '00', not from the row for 1999 that was inserted before it.
    EXPECT_EQ(shell.calls, QStringList{"caption 2018 Ostvale, connection open"});
}

TEST_F(CareWindows, BackupReportsSuccessAndClosesAfterReopening)
{
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    ShellLog shell;
    frmBackupData w(shell.hooks());
    // Drops the caption call made on opening, so that the list below holds only what the backup
    // asks for.
    shell.calls.clear();
    // Given without its final slash, which the window adds. The desktop copy is made as well as
    // this one, not instead of it.
    w.txtFileLocation->setText(dir("data"));
    w.chkDesktop->setChecked(true);

    w.cmdBackup_Click();

    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->text, "Your data has been backed up successfully!");
    EXPECT_EQ(boxes.last()->title, "Backup Tax Collector Database");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Information);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.txtFileLocation->text(), dir("data") + "/");
    EXPECT_EQ(bytes(dir("data") + "/Taxcoll2018.bkp"), bytes(dbPath()));
    EXPECT_EQ(bytes(dir("desktop") + "/Taxcoll2018.bkp"), bytes(dbPath()));
    // The order is the point: other windows are closed while the connection still works, and the
    // caption is read again once the database is open after the copy.
    EXPECT_EQ(shell.calls, QStringList({"close windows, connection open", "caption 2018 Ostvale, connection open"}));
    EXPECT_TRUE(db::isOpen());
}

TEST_F(CareWindows, BackupToMissingFolderStaysOpenForAnotherTry)
{
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    ShellLog shell;
    frmBackupData w(shell.hooks());
    w.txtFileLocation->setText(dir("nowhere"));

    w.cmdBackup_Click();

    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->text, "Invalid File Name or File Location.");
    EXPECT_EQ(boxes.last()->title, "Backup Tax Collector Database");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Information);
    // The result is what tells whether the window closed. A new QDialog starts at 0, the value of
    // Rejected, so staying open can only be checked as not Accepted.
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.lblMessage->isHidden());   // the wait text comes down whatever the outcome
    EXPECT_EQ(w.txtFileLocation->text(), dir("nowhere") + "/");
    EXPECT_TRUE(db::isOpen());

    // Once the folder exists, the same window succeeds with the entries it already has.
    QDir().mkpath(dir("nowhere"));
    w.cmdBackup_Click();
    EXPECT_EQ(boxes.last()->text, "Your data has been backed up successfully!");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo::exists(dir("nowhere") + "/Taxcoll2018.bkp"));
}

TEST_F(CareWindows, CancelTouchesNothing)
{
    ShellLog shell;
    frmBackupData w(shell.hooks());
    shell.calls.clear();
    w.cmdCancel_Click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_TRUE(db::isOpen());
    EXPECT_FALSE(QFileInfo::exists(dir("data") + "/Taxcoll2018.bkp"));
}

TEST_F(CareWindows, WindowsSayWhenThereIsNoDatabaseFile)
{
    db::close();
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    frmBackupData backup({});
    // exec() normally waits for the user. Nothing is pressed here, so it returns only because the
    // window itself gives up after its message.
    EXPECT_EQ(backup.exec(), QDialog::Rejected);
    EXPECT_FALSE(backup.cmdBackup->isEnabled());
    frmRestoreData restore({});
    EXPECT_EQ(restore.exec(), QDialog::Rejected);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].title, "Backup Tax Collector Database");
    EXPECT_EQ(boxes.boxes()[1].title, "Restore Tax Collector Database");
}

TEST_F(CareWindows, RestoreWindowOffersOnlyTheDatabaseFolder)
{
    frmRestoreData w({});
    EXPECT_EQ(w.windowTitle(), "RESTORE Tax Collector Data");
    EXPECT_EQ(w.lblLocation1->text(), dir("data") + "/");
    EXPECT_EQ(w.lblFileName1->text(), "Taxcoll2018.db");
    EXPECT_EQ(w.txtFileName->text(), "Taxcoll2018.bkp");
    EXPECT_EQ(w.txtFileLocation->text(), dir("data") + "/");
    EXPECT_TRUE(w.txtFileLocation->isReadOnly());
    w.chkDesktop->setChecked(true);
    EXPECT_TRUE(w.txtFileLocation->isHidden());
    w.chkDesktop->setChecked(false);
    EXPECT_FALSE(w.txtFileLocation->isHidden());
}

TEST_F(CareWindows, RestoreAsksAboutTheCurrentFileAndNoChangesNothing)
{
    {
        // The block closes the file again before the window looks at it. The afternoon time checks
        // the 12-hour form in the question: 15:07:09 is shown as 3:07:09 PM.
        QFile f(dbPath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2018, 6, 5), QTime(15, 7, 9)), QFileDevice::FileModificationTime));
    }
    ScriptedMessages boxes;
    boxes.then(ui::Answer::No).then(ui::Answer::Ok);
    ShellLog shell;
    frmRestoreData w(shell.hooks());
    w.cmdRestore_Click();

    ASSERT_EQ(boxes.boxes().size(), 2u);
    const ui::Box& q = boxes.boxes()[0];
    EXPECT_EQ(q.text, "Do you want to restore the file named '" + dbPath() + "' with a date of '6/5/2018 3:07:09 PM'?");
    EXPECT_EQ(q.title, "Restore Tax Collector Database");
    EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(q.icon, ui::Icon::Question);
    EXPECT_EQ(boxes.last()->text, "File Not Restored");
    EXPECT_EQ(boxes.last()->title, "Restore Database");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
    // The question comes before anything is touched: after No, no window was closed, and the
    // folder below holds no extra file.
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_TRUE(w.lblMessage->isHidden());
    EXPECT_EQ(QDir(dir("data")).entryList(QDir::Files), QStringList{"Taxcoll2018.db"});
}

TEST_F(CareWindows, RestoreFromDesktopReplacesDataAndRefreshesCaption)
{
    // The backup differs from the open database in year, county and notes. The caption 2019
    // Westmark and a note count back at 1 can therefore only come from the restored file.
    makeTaxDatabase(dir("desktop") + "/Taxcoll2018.bkp", "2019", "Westmark");
    addNote("after the backup");
    Clock::setFixed(QDateTime(QDate(2018, 6, 5), QTime(15, 7, 9)));
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Yes).then(ui::Answer::Ok);
    ShellLog shell;
    frmRestoreData w(shell.hooks());
    w.chkDesktop->setChecked(true);

    w.cmdRestore_Click();

    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.last()->text, "Your data has been restored successfully!");
    EXPECT_EQ(boxes.last()->title, "Restore Tax Collector Database");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Information);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(db::isOpen());
    EXPECT_EQ(noteCount(), 1);
    EXPECT_EQ(shell.calls, QStringList({"close windows, connection open", "caption 2019 Westmark, connection open"}));
    // The replaced database is kept under a name made from the clock, here with leading zeros:
    // 15:07:09 becomes 03-07-09 PM.
    EXPECT_TRUE(QFileInfo::exists(dir("data") + "/Taxcoll 2018-06-05 03-07-09 PM.tmp"));
}

TEST_F(CareWindows, RestoreOfCorruptBackupIsRejectedAndPreviousDataStays)
{
    writeFile(dir("data") + "/Taxcoll2018.bkp", QByteArray("garbage, not a database\n").repeated(100));
    addNote("kept");
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Yes).then(ui::Answer::Ok);
    ShellLog shell;
    frmRestoreData w(shell.hooks());

    w.cmdRestore_Click();

    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.last()->text, "This is not a valid tax collector database to restore!");
    EXPECT_EQ(boxes.last()->title, "Restore Tax Collector Database");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    ASSERT_TRUE(db::isOpen());
    // Both notes are there, so the database in use before the attempt is open again, including the
    // note added last.
    EXPECT_EQ(noteCount(), 2);
    // The backup is rejected only after the other windows were closed, so the caption is refreshed
    // on this path too, with the old year and county.
    EXPECT_EQ(shell.calls, QStringList({"close windows, connection open", "caption 2018 Ostvale, connection open"}));
}

TEST_F(CareWindows, RestoreOfMissingBackupSaysSoAndStaysOpen)
{
    ScriptedMessages boxes;
    // The question is about the current file and comes before the backup is read, so it needs its
    // Yes even when the backup does not exist.
    boxes.then(ui::Answer::Yes).then(ui::Answer::Ok);
    frmRestoreData w({});
    w.txtFileName->setText("NoSuch.bkp");

    w.cmdRestore_Click();

    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.last()->text, "The backup file '" + dir("data") + "/NoSuch.bkp' could not be read, so nothing was restored.");
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.lblMessage->isHidden());
    ASSERT_TRUE(db::isOpen());
    EXPECT_EQ(noteCount(), 1);
}
