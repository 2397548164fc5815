/*
 * Checks the backup and restore of the SQLite database file, from splitting its path to full round
 * trips on real files. The path and name tests need no database; the others take the open
 * connection's file from locateDatabaseFile and hand it to backupDatabase or restoreDatabase. Both
 * close the connections on the file, copy, and open them again, with hooks called before and
 * after. Results are judged by comparing bytes and by counting notes: the fixture starts with one,
 * so a note added later tells the newer state from the backed-up one.
 */
#include "CareFixture.h"

#include "care/Connection.h"
#include "care/DatabaseFile.h"

#include <QFileInfo>
#include <QSqlDatabase>

using care::BackupResult;
using care::RestoreResult;

TEST(CareDatabasePath, SplitsFolderNameAndStemWithoutShortening)
{
    struct Case { QString path, folder, fileName, backup; };
    // The backup name replaces what follows the last dot and no more: tax.year.2018.sqlite gives
    // tax.year.2018.bkp. A name without a dot simply gains .bkp, and a bare name has an empty
    // folder.
    const Case cases[] = {
        {"/Taxcoll2018", "/", "Taxcoll2018", "Taxcoll2018.bkp"},
        {"/srv/tax/Taxcoll2018.db", "/srv/tax/", "Taxcoll2018.db", "Taxcoll2018.bkp"},
        {"/srv/tax/tax.year.2018.sqlite", "/srv/tax/", "tax.year.2018.sqlite", "tax.year.2018.bkp"},
        {"Taxcoll2018.db", "", "Taxcoll2018.db", "Taxcoll2018.bkp"},
    };
    for (const Case& c : cases) {
        const care::DatabaseFile f = care::splitDatabasePath(c.path);
        EXPECT_EQ(f.folder, c.folder) << c.path.toStdString();
        EXPECT_EQ(f.fileName, c.fileName) << c.path.toStdString();
        EXPECT_EQ(f.backupName(), c.backup) << c.path.toStdString();
        // The folder keeps its closing slash, so folder and file name joined give the very path
        // that was split.
        EXPECT_EQ(f.path(), c.path);
    }
}

TEST(CareDatabasePath, FolderIsTrimmedAndEndsInSeparator)
{
    EXPECT_EQ(care::normaliseFolder("/backups"), "/backups/");
    EXPECT_EQ(care::normaliseFolder("  /backups/  "), "/backups/");
    EXPECT_EQ(care::normaliseFolder("/"), "/");
    // Blank input stays empty. With a separator added it would become "/", the root folder.
    EXPECT_EQ(care::normaliseFolder("   "), "");
}

TEST(CareDatabasePath, SafetyCopyNameUsesTwelveHourClock)
{
    // 15:07:09 becomes 03-07-09 PM, and five past midnight below becomes 12-05-00 AM, not 00.
    // Hyphens stand between the parts, as Windows allows no colon in a file name.
    EXPECT_EQ(care::safetyCopyName(QDateTime(QDate(2018, 6, 5), QTime(15, 7, 9))), "Taxcoll 2018-06-05 03-07-09 PM.tmp");
    EXPECT_EQ(care::safetyCopyName(QDateTime(QDate(2018, 12, 31), QTime(0, 5, 0))), "Taxcoll 2018-12-31 12-05-00 AM.tmp");
}

using CareFiles = CareFixture;

TEST_F(CareFiles, LocatesTheFileOfTheOpenConnection)
{
    const auto f = care::locateDatabaseFile();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->folder, dir("data") + "/");
    EXPECT_EQ(f->fileName, "Taxcoll2018.db");

    // The path is that of the open connection, so once it is closed there is none to give, and why
    // says so.
    db::close();
    QString why;
    EXPECT_FALSE(care::locateDatabaseFile(&why));
    EXPECT_FALSE(why.isEmpty());
}

TEST_F(CareFiles, SafeCopyReplacesWholeFileOrLeavesTargetAlone)
{
    const QString target = dir("data") + "/target.bkp";
    writeFile(target, "old contents");

    // Both a missing source and a missing target folder are tried before the good copy, while
    // target.bkp still holds its old contents to be checked.
    EXPECT_FALSE(care::copyFileSafely(dir("data") + "/missing.db", target));
    EXPECT_EQ(bytes(target), "old contents");
    EXPECT_FALSE(care::copyFileSafely(dbPath(), dir("no-such-folder") + "/x.bkp"));
    EXPECT_FALSE(care::copyFileSafely(dbPath(), dir("data")));   // a folder is no file name

    ASSERT_TRUE(care::copyFileSafely(dbPath(), target));
    EXPECT_EQ(bytes(target), bytes(dbPath()));
    // Nothing half-written is left behind.
    EXPECT_EQ(QDir(dir("data")).entryList(QDir::Files).size(), 2);
}

TEST_F(CareFiles, TaxYearAndCaptionComeFromCountyRowAndCountyTable)
{
    const care::TaxYearInfo info = care::readTaxYear();
    EXPECT_EQ(info.taxYear, "2018");
    EXPECT_EQ(info.county, "Ostvale");

    // Exactly four characters come back: "20189" is cut to "2018", and "18" is filled up with two
    // spaces.
    EXPECT_EQ((care::TaxYearInfo{"20189", ""}.fixedTaxYear()), "2018");
    EXPECT_EQ((care::TaxYearInfo{"18", ""}.fixedTaxYear()), "18  ");

    // No row for district '00' and a row with NULL in it both throw, so a caller never gets an
    // empty year as if it were valid.
    db::exec("DELETE FROM Millfile WHERE District = '00'");
    EXPECT_THROW(care::readTaxYear(), db::Error);
    db::exec("INSERT INTO Millfile VALUES ('00', '0', NULL)");
    EXPECT_THROW(care::readTaxYear(), db::Error);
}

TEST_F(CareFiles, ReopenUsesTheSettingsAsStartUpDoes)
{
    db::close();
    ASSERT_TRUE(care::reopenConnection());
    // Canonical paths are compared, as the same file can be spelled differently, for example
    // through a symbolic link.
    EXPECT_EQ(QFileInfo(db::databaseFile()).canonicalFilePath(), QFileInfo(dbPath()).canonicalFilePath());

    db::close();
    // SQLite by default creates a missing file when it opens one, so reopenConnection has to
    // refuse this path itself.
    settings::setValue("Database/File", dir("data") + "/gone.db");
    EXPECT_FALSE(care::reopenConnection());
    EXPECT_FALSE(QFileInfo::exists(dir("data") + "/gone.db"));   // never a new empty database
}

TEST_F(CareFiles, BackupWritesExactCopyBesideTheDatabaseAndReopens)
{
    const auto f = care::locateDatabaseFile();
    ASSERT_TRUE(f);
    // Each hook records whether the connection was open when it was called. That pins the order:
    // windows close while they can still use the database, and the caption is read after the
    // reopening.
    QStringList calls;
    care::ShellHooks hooks;
    hooks.closeOtherWindows = [&] { calls << (db::isOpen() ? "close windows (open)" : "close windows (closed)"); };
    hooks.refreshTaxYearCaption = [&](const care::TaxYearInfo& t) {
        calls << QString("caption %1 %2 (%3)").arg(t.taxYear, t.county, db::isOpen() ? "open" : "closed");
    };

    // The braces hold the target folder, the backup name, whether to copy to the desktop too, and
    // the desktop folder.
    const BackupResult r = care::backupDatabase(*f, {f->folder, f->backupName(), false, {}}, hooks);

    EXPECT_EQ(r.outcome, BackupResult::Outcome::BackedUp);
    EXPECT_EQ(bytes(dir("data") + "/Taxcoll2018.bkp"), bytes(dbPath()));
    EXPECT_TRUE(r.reopened);
    EXPECT_TRUE(db::isOpen());
    EXPECT_EQ(calls, QStringList({"close windows (open)", "caption 2018 Ostvale (open)"}));
    EXPECT_EQ(noteCount(), 1);
}

TEST_F(CareFiles, BackupToMissingFolderFailsAndCanBeRetried)
{
    const auto f = care::locateDatabaseFile();
    ASSERT_TRUE(f);
    BackupResult r = care::backupDatabase(*f, {dir("nowhere"), "Taxcoll2018.bkp", false, {}}, {});
    EXPECT_EQ(r.outcome, BackupResult::Outcome::CopyFailed);
    // The result gives the folder in its normalised form, with the closing slash, although the
    // folder does not exist.
    EXPECT_EQ(r.folder, dir("nowhere") + "/");
    EXPECT_TRUE(db::isOpen());

    // An empty folder, and below it a name made of spaces, count as failed copies too.
    r = care::backupDatabase(*f, {"", "Taxcoll2018.bkp", false, {}}, {});
    EXPECT_EQ(r.outcome, BackupResult::Outcome::CopyFailed);
    r = care::backupDatabase(*f, {f->folder, "  ", false, {}}, {});
    EXPECT_EQ(r.outcome, BackupResult::Outcome::CopyFailed);

    // The same f is used again once the folder exists: the failures before left the connection
    // open and the database in place.
    QDir().mkpath(dir("nowhere"));
    r = care::backupDatabase(*f, {dir("nowhere"), "Taxcoll2018.bkp", true, dir("desktop")}, {});
    EXPECT_EQ(r.outcome, BackupResult::Outcome::BackedUp);
    EXPECT_FALSE(r.desktopFailed);
    EXPECT_EQ(bytes(dir("nowhere") + "/Taxcoll2018.bkp"), bytes(dbPath()));
    EXPECT_EQ(bytes(dir("desktop") + "/Taxcoll2018.bkp"), bytes(dbPath()));
}

// The desktop copy is an extra. Its failure sets desktopFailed but does not turn a finished backup
// into a failed one.
TEST_F(CareFiles, FailedDesktopCopyKeepsTheBackupAndReopens)
{
    const auto f = care::locateDatabaseFile();
    ASSERT_TRUE(f);
    const BackupResult r = care::backupDatabase(*f, {f->folder, "Taxcoll2018.bkp", true, dir("no-desktop")}, {});
    EXPECT_EQ(r.outcome, BackupResult::Outcome::BackedUp);
    EXPECT_TRUE(r.desktopFailed);
    EXPECT_TRUE(QFileInfo::exists(dir("data") + "/Taxcoll2018.bkp"));
    EXPECT_TRUE(db::isOpen());
}

TEST_F(CareFiles, EveryOtherConnectionOnTheFileIsClosedAndOpenedAgain)
{
    const auto f = care::locateDatabaseFile();
    ASSERT_TRUE(f);
    {
        QSqlDatabase second = QSqlDatabase::addDatabase("QSQLITE", "care-second");
        second.setDatabaseName(dbPath());
        ASSERT_TRUE(second.open());
    }
    // The false keeps Qt from opening the connection on its own, which would hide that it had been
    // left closed. A failed query gives -1, which no expected count equals.
    const auto secondCount = [] {
        QSqlQuery q(QSqlDatabase::database("care-second", false));
        return q.exec("SELECT count(*) FROM Notes") && q.next() ? q.value(0).toInt() : -1;
    };

    // The application's own connection is closed as well but is not in the returned list. Whoever
    // calls this directly must open both again, as the lines below do.
    const QStringList others = care::closeEveryHandle(dbPath());
    EXPECT_EQ(others, QStringList{"care-second"});
    EXPECT_FALSE(QSqlDatabase::database("care-second", false).isOpen());
    EXPECT_FALSE(db::isOpen());
    ASSERT_TRUE(QSqlDatabase::database("care-second", false).open());
    ASSERT_TRUE(care::reopenConnection());

    ASSERT_EQ(care::backupDatabase(*f, {f->folder, f->backupName(), false, {}}, {}).outcome,
              BackupResult::Outcome::BackedUp);
    // backupDatabase has closed and reopened the second connection itself, with no help from the
    // caller.
    EXPECT_TRUE(QSqlDatabase::database("care-second", false).isOpen());
    addNote("after the backup");
    ASSERT_EQ(secondCount(), 2);

    // A connection left open across the restore would go on reading the
    // replaced file.
    const RestoreResult r = care::restoreDatabase(*f, f->folder + f->backupName(), Clock::now(), {});
    EXPECT_EQ(r.outcome, RestoreResult::Outcome::Restored);
    // Two notes before the restore and one after it: the second connection now reads the restored
    // file.
    EXPECT_EQ(secondCount(), 1);
    QSqlDatabase::database("care-second", false).close();
    QSqlDatabase::removeDatabase("care-second");
}

TEST_F(CareFiles, RestoreBringsBackTheBackupAndKeepsSafetyCopy)
{
    const auto f = care::locateDatabaseFile();
    ASSERT_TRUE(f);
    ASSERT_EQ(care::backupDatabase(*f, {f->folder, f->backupName(), false, {}}, {}).outcome,
              BackupResult::Outcome::BackedUp);
    addNote("after the backup");
    ASSERT_EQ(noteCount(), 2);
    // Closed while the bytes are read, so that the file is complete on disk, then opened again for
    // the restore.
    db::close();
    const QByteArray beforeRestore = bytes(dbPath());
    ASSERT_TRUE(db::openSqliteFile(dbPath()));

    QStringList calls;
    care::ShellHooks hooks;
    hooks.closeOtherWindows = [&] { calls << (db::isOpen() ? "windows (open)" : "windows (closed)"); };
    hooks.refreshTaxYearCaption = [&](const care::TaxYearInfo& t) { calls << "caption " + t.taxYear; };
    const RestoreResult r = care::restoreDatabase(*f, f->folder + f->backupName(),
                                                  QDateTime(QDate(2018, 6, 5), QTime(15, 7, 9)), hooks);

    EXPECT_EQ(r.outcome, RestoreResult::Outcome::Restored);
    ASSERT_TRUE(db::isOpen());
    EXPECT_EQ(noteCount(), 1);
    EXPECT_EQ(calls, QStringList({"windows (open)", "caption 2018"}));
    // The name comes from the time passed in, which is why the test gives a fixed one. The copy
    // holds the database as it was just before the restore, with both notes.
    EXPECT_EQ(r.safetyCopy, dir("data") + "/Taxcoll 2018-06-05 03-07-09 PM.tmp");
    EXPECT_EQ(bytes(r.safetyCopy), beforeRestore);
}

TEST_F(CareFiles, RestoredFileSetsTheTaxYearItCarries)
{
    const auto f = care::locateDatabaseFile();
    ASSERT_TRUE(f);
    makeTaxDatabase(dir("data") + "/other.bkp", "2019", "Westmark");
    // Stays empty if the hook is never called, which the ASSERT below would report.
    std::optional<care::TaxYearInfo> shown;
    care::ShellHooks hooks;
    hooks.refreshTaxYearCaption = [&](const care::TaxYearInfo& t) { shown = t; };
    const RestoreResult r = care::restoreDatabase(*f, dir("data") + "/other.bkp", Clock::now(), hooks);
    EXPECT_EQ(r.outcome, RestoreResult::Outcome::Restored);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->taxYear, "2019");
    EXPECT_EQ(shown->county, "Westmark");
}

TEST_F(CareFiles, RestoreOfSomethingElsePutsThePreviousDatabaseBack)
{
    const auto f = care::locateDatabaseFile();
    ASSERT_TRUE(f);
    // This note is in neither of the two files below, so a count of 2 later proves that the user's
    // own database is back.
    addNote("kept");
    writeFile(dir("data") + "/corrupt.bkp", QByteArray("this is not a database at all").repeated(200));
    // Unlike corrupt.bkp this is a real SQLite file, so being able to open a backup is not enough
    // for it to be accepted.
    makeTaxDatabase(dir("data") + "/nomill.bkp", "2018", "Ostvale", false);

    for (const QString& name : {QString("corrupt.bkp"), QString("nomill.bkp")}) {
        SCOPED_TRACE(name.toStdString());
        db::close();
        const QByteArray before = bytes(dbPath());
        ASSERT_TRUE(db::openSqliteFile(dbPath()));
        QStringList captions;
        care::ShellHooks hooks;
        hooks.refreshTaxYearCaption = [&](const care::TaxYearInfo& t) { captions << t.taxYear; };

        const RestoreResult r = care::restoreDatabase(*f, dir("data") + "/" + name, Clock::now(), hooks);

        EXPECT_EQ(r.outcome, RestoreResult::Outcome::NotValid);
        EXPECT_TRUE(r.putBack);
        EXPECT_TRUE(r.reopened);
        ASSERT_TRUE(db::isOpen());
        EXPECT_EQ(noteCount(), 2);
        // The caption is set once, from the database that was put back and not from the rejected
        // file.
        EXPECT_EQ(captions, QStringList{"2018"});
        // The safety copy stays even though the old database is already back in its place.
        EXPECT_TRUE(QFileInfo::exists(r.safetyCopy));
        db::close();
        EXPECT_EQ(bytes(dbPath()), before);
        ASSERT_TRUE(db::openSqliteFile(dbPath()));
    }
}

TEST_F(CareFiles, RestoreWithoutReadableBackupOrWhileInUseChangesNothing)
{
    const auto f = care::locateDatabaseFile();
    ASSERT_TRUE(f);
    addNote("kept");

    RestoreResult r = care::restoreDatabase(*f, dir("data") + "/missing.bkp", Clock::now(), {});
    EXPECT_EQ(r.outcome, RestoreResult::Outcome::BackupUnreadable);
    EXPECT_TRUE(r.reopened);
    EXPECT_EQ(noteCount(), 2);

    makeTaxDatabase(dir("data") + "/good.bkp", "2019", "Westmark");
    // SQLite keeps a running transaction in a file of this name beside the database, so its
    // contents mean that someone is in the middle of a write. The backup is good this time; the
    // journal alone must stop the restore.
    writeFile(dbPath() + "-journal", "someone else's transaction");
    r = care::restoreDatabase(*f, dir("data") + "/good.bkp", Clock::now(), {});
    EXPECT_EQ(r.outcome, RestoreResult::Outcome::InUse);
    // Removed before the notes are counted, so that the query does not come upon a journal that
    // belongs to no real transaction.
    QFile::remove(dbPath() + "-journal");
    EXPECT_TRUE(r.reopened);
    EXPECT_EQ(noteCount(), 2);
}
