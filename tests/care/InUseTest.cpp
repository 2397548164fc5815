// Backup and restore refuse a database that something else is in the middle
// of, and only then: a journal a crashed write left empty or zeroed blocks
// nothing, while a written journal or another program's lock does.
#include "CareFixture.h"

#include "care/Connection.h"
#include "care/DatabaseFile.h"
#include "support/ReadBackTools.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

using care::BackupResult;
using care::RestoreResult;

namespace {

class CareInUse : public CareFixture {
protected:
    BackupResult backup()
    {
        const auto f = care::locateDatabaseFile();
        EXPECT_TRUE(f);
        return care::backupDatabase(*f, {f->folder, f->backupName(), false, {}}, {});
    }
    RestoreResult restore(const QString& backupPath)
    {
        const auto f = care::locateDatabaseFile();
        EXPECT_TRUE(f);
        return care::restoreDatabase(*f, backupPath, Clock::now(), {});
    }
    QString journal() const { return dbPath() + "-journal"; }
};

// Another program holding a write lock on the file, until it is stopped.
class OtherProgram {
public:
    explicit OtherProgram(const QString& database, const QString& marker)
    {
        m_process.start("sqlite3", {database});
        m_process.waitForStarted(5000);
        m_process.write(("BEGIN IMMEDIATE;\n.shell touch '" + marker + "'\n").toUtf8());
        m_process.waitForBytesWritten(5000);
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(marker) && waited.elapsed() < 10000)
            QThread::msleep(10);
    }
    ~OtherProgram()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

} // namespace

TEST_F(CareInUse, AJournalLeftEmptyOrZeroedBlocksNeitherBackupNorRestore)
{
    makeTaxDatabase(dir("data") + "/good.bkp", "2019", "Westmark");
    for (const QByteArray& left : {QByteArray(), QByteArray(512, '\0')}) {
        SCOPED_TRACE(left.size());
        writeFile(journal(), left);

        const BackupResult b = backup();
        EXPECT_EQ(b.outcome, BackupResult::Outcome::BackedUp);
        EXPECT_EQ(bytes(dir("data") + "/Taxcoll2018.bkp"), bytes(dbPath()));

        writeFile(journal(), left);
        const RestoreResult r = restore(dir("data") + "/good.bkp");
        EXPECT_EQ(r.outcome, RestoreResult::Outcome::Restored);
        EXPECT_EQ(care::readTaxYear().taxYear, "2019");
        ASSERT_EQ(restore(dir("data") + "/Taxcoll2018.bkp").outcome, RestoreResult::Outcome::Restored);
    }
}

TEST_F(CareInUse, AWrittenJournalOrAnotherProgramsLockBlocksBoth)
{
    writeFile(journal(), "someone else's transaction");
    EXPECT_EQ(backup().outcome, BackupResult::Outcome::InUse);
    QFile::remove(journal());
    EXPECT_FALSE(QFileInfo::exists(dir("data") + "/Taxcoll2018.bkp"));

    REQUIRE_TOOLS("sqlite3");
    makeTaxDatabase(dir("data") + "/good.bkp", "2019", "Westmark");
    {
        OtherProgram other(dbPath(), dir("locked"));
        ASSERT_TRUE(QFileInfo::exists(dir("locked")));
        EXPECT_EQ(backup().outcome, BackupResult::Outcome::InUse);
        const RestoreResult r = restore(dir("data") + "/good.bkp");
        EXPECT_EQ(r.outcome, RestoreResult::Outcome::InUse);
        EXPECT_TRUE(r.reopened);
        EXPECT_EQ(care::readTaxYear().taxYear, "2018");
    }
    // Once the other program has let go, the same backup goes through.
    EXPECT_EQ(backup().outcome, BackupResult::Outcome::BackedUp);
    EXPECT_EQ(noteCount(), 1);
}
