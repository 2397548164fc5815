// One copy of the program on a database: a second copy started on the same
// database, the built-in file or the server database, is refused at start-up
// with the collector's words and opens nothing; a copy killed with SIGKILL
// leaves nothing behind that blocks the next start.
//
// The other copy is this test binary started again as a child process
// (OneCopyChild.Run, which does nothing unless TAX_ONE_COPY is set). It starts
// as the program does, on the settings file of the test, prints what came of
// it and, once started, keeps running until it is killed.
#include "ShellTestSupport.h"
#include "app/Windows.h"
#include "core/Settings.h"
#include "db/TaxDatabase.h"
#include "shell/frmTaxCollector.h"
#include "support/ScriptedMessages.h"
#include "core/SharedState.h"
#include "distribution/Distribution.h"
#include "distribution/Unfinished.h"
#include "support/ReceiptFixture.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kRefusal = "The Tax Collector program is already running on this database. Only one copy may use it at a time.";

} // namespace

TEST(OneCopyChild, Run)
{
    if (qEnvironmentVariableIsEmpty("TAX_ONE_COPY"))
        GTEST_SKIP() << "the other copy the one-copy tests start";
    ScriptedMessages msgs;
    msgs.answerUnplannedWithDefault();
    frmTaxCollector main;
    registerWindows(main);
    // What the boxes said goes on the one line, their line breaks written as "|".
    const auto said = [&msgs] { return msgs.texts().join(" / ").replace('\n', '|'); };
    if (!main.MDIForm_Load()) {
        std::printf("@@ refused %s\n", qPrintable(said()));
        std::fflush(stdout);
        return;
    }
    std::printf("@@ started%s%s\n", said().isEmpty() ? "" : " ", qPrintable(said()));
    std::fflush(stdout);
    // Working until it is killed; a test that forgot it does not leave it behind for long.
    QDeadlineTimer bound(60000);
    while (!bound.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

namespace {

class OneCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.addInstallation();
        if (test::onServer()) {
            // A data source of the test's own names its database, so that no
            // other test's program database is touched.
            source = QStringLiteral("TaxOneCopy%1").arg(QCoreApplication::applicationPid());
            QFile system(qEnvironmentVariable("ODBCINI"));
            ASSERT_TRUE(system.open(QIODevice::ReadOnly));
            QString ini = QString::fromUtf8(system.readAll());
            const qsizetype from = ini.indexOf("[" + qEnvironmentVariable("TAX_TEST_ODBC") + "]");
            ASSERT_GE(from, 0);
            QString mine = ini.mid(from, ini.indexOf("\n\n", from) - from);
            mine.replace(QRegularExpression("^\\[.*\\]", QRegularExpression::MultilineOption), "[" + source + "]");
            mine.replace(QRegularExpression("^Database=.*$", QRegularExpression::MultilineOption), "Database=" + database.serverDatabase());
            oldOdbcIni = qgetenv("ODBCINI");
            const QString iniFile = settingsDir.folder() + "/odbc.ini";
            QFile own(iniFile);
            ASSERT_TRUE(own.open(QIODevice::WriteOnly));
            own.write((mine + "\n").toUtf8());
            own.close();
            qputenv("ODBCINI", QFile::encodeName(iniFile));
            ASSERT_TRUE(db::isOdbcDataSource(source));
        } else {
            source = "OneCopyNoSuchSource";
            settings::setValue("Database/File", database.file());
        }
        settings::setValue("Database/DataSource", source);
        db::close();
    }
    void TearDown() override
    {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(10000);
        }
        if (!oldOdbcIni.isEmpty())
            qputenv("ODBCINI", oldOdbcIni);
    }

    // Starts the other copy and waits for what it says: "started" or "refused ...".
    // A copy started without the right to write: root's right to write any
    // file is taken from it, so that the file and folder modes hold for it as
    // they hold for any other user.
    QString startOther(bool withoutRoot = false) { return startCopy(child, withoutRoot); }
    static QString startCopy(QProcess& child, bool withoutRoot)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAX_ONE_COPY", "1");
        child.setProcessEnvironment(env);
        child.setChildProcessModifier([withoutRoot] {
            if (withoutRoot && ::geteuid() == 0)
                for (int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
                    if (::prctl(PR_CAPBSET_DROP, right, 0, 0, 0) != 0)
                        ::_exit(99);
        });
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=OneCopyChild.Run"});
        if (!child.waitForStarted(10000))
            return "not started";
        QByteArray said;
        QDeadlineTimer bound(60000);
        while (!bound.hasExpired() && child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(200);
            said += child.readAllStandardOutput();
            const qsizetype at = said.indexOf("@@ ");
            if (at >= 0 && said.indexOf('\n', at) > at)
                return QString::fromUtf8(said.mid(at + 3, said.indexOf('\n', at) - at - 3));
        }
        said += child.readAllStandardOutput();
        const qsizetype at = said.indexOf("@@ ");
        return at >= 0 ? QString::fromUtf8(said.mid(at + 3)).trimmed() : QString("said nothing: " + QString::fromUtf8(said.right(2000)));
    }

    void killOther()
    {
        child.kill();   // SIGKILL: nothing of the program runs after it
        ASSERT_TRUE(child.waitForFinished(10000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
        if (test::onServer()) {
            // The server ends the killed copy's session once it sees the
            // connection gone; a start a moment later finds it ended.
            ASSERT_TRUE(db::openOdbc(source, QString()));
            QDeadlineTimer bound(10000);
            while (!bound.hasExpired() && db::scalar("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' "
                                                                       "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())").toInt() > 0)
                QThread::msleep(50);
            db::close();
        }
    }

    // Starts the program here; gives the boxes it showed, and whether it started.
    bool startHere(QStringList* shown, frmTaxCollector& main)
    {
        ScriptedMessages msgs;
        msgs.answerUnplannedWithDefault();
        const bool started = main.MDIForm_Load();
        *shown = msgs.texts();
        return started;
    }

    static void leave(frmTaxCollector& main)
    {
        ScriptedMessages msgs;
        msgs.then(ui::Answer::No);   // the backup question
        main.close();
    }

    shelltest::TempSettings settingsDir;
    test::TestDatabase database;
    QString source;
    QByteArray oldOdbcIni;
    QProcess child;
};

} // namespace

TEST_F(OneCopy, ASecondCopyIsRefusedAndAKilledCopyBlocksNothing)
{
    ASSERT_EQ(startOther(), "started");

    // This copy is the second: refused, with nothing opened.
    {
        QStringList shown;
        frmTaxCollector second;
        EXPECT_FALSE(startHere(&shown, second));
        EXPECT_EQ(shown, QStringList{kRefusal});
        EXPECT_FALSE(db::isOpen());
    }

    killOther();
    if (!test::onServer()) {
        EXPECT_TRUE(QFile::exists(QFileInfo(database.file()).absolutePath() + "/.tax.db.lock"));   // left behind by the killed copy
    }

    // The next start works, and holds the database in its turn.
    frmTaxCollector main;
    QStringList shown;
    ASSERT_TRUE(startHere(&shown, main)) << shown.join(" / ").toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" / ").toStdString();
    EXPECT_EQ(startOther(), "refused " + kRefusal);
    child.waitForFinished(10000);

    // Reopening the same database in this run keeps the claim: restore and
    // compaction reopen it so.
    QString error;
    EXPECT_TRUE(db::openTaxDatabase(&error)) << error.toStdString();
    EXPECT_EQ(startOther(), "refused " + kRefusal);
    child.waitForFinished(10000);

    // Leaving lets go of it.
    leave(main);
    EXPECT_EQ(startOther(), "started");
}

TEST_F(OneCopy, ADatabaseThatCannotBeWrittenIsSaidAtStartAndClaimsNothing)
{
    TAX_SQLITE_ONLY("the file and folder modes of the built-in file");
    struct Case {
        const char* what;
        mode_t fileMode, folderMode;
        QString reason;
    };
    const QString folder = settingsDir.folder() + "/shared";
    const QString file = folder + "/tax.db";
    const Case cases[] = {
        {"a read-only file", 0444, 0755, "this user may only read the file"},
        {"a folder where nothing can be written", 0644, 0555,
         "nothing can be written in its folder " + folder + ", where every change is first kept beside the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir().mkpath(folder));
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QFile::remove(file);
        QFile::remove(folder + "/.tax.db.lock");
        ASSERT_TRUE(QFile::copy(database.file(), file));
        settings::setValue("Database/File", file);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        const QByteArray before = shelltest::fileHash(file);

        // Told at start, in words, and the program goes on to look up and print.
        const std::string told = ("started The tax database " + file + " cannot be written: " + c.reason +
                                  ".||Nothing can be stored until it can: no payment, void, adjustment, refund or "
                                  "distribution will be taken. Looking up and printing still work.")
                                     .toStdString();
        EXPECT_EQ(startOther(true).toStdString(), told);
        // A second copy cannot spoil what the first cannot write either: it starts too.
        QProcess second;
        EXPECT_EQ(startCopy(second, true).toStdString(), told);
        for (QProcess* copy : {&second, &child}) {
            copy->kill();
            copy->waitForFinished(10000);
        }

        EXPECT_FALSE(QFile::exists(folder + "/.tax.db.lock")) << "a copy that cannot write claims nothing";
        EXPECT_EQ(shelltest::fileHash(file), before);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
}

// Fault: a copy that could only read finished a reversal the copy beside it
// was still in the middle of: it wrote the distribution file again and
// removed the file set aside and the note, and opened the refund window on a
// refund it could not store.
TEST_F(OneCopy, ACopyThatCanOnlyReadFinishesNothingAndLeavesTheProgramFolderAsItIs)
{
    TAX_SQLITE_ONLY("the file modes of the built-in file");
    const QString program = settingsDir.folder() + "/program";
    settings::setValue("Folders/ProgramFolder", program);
    const QString file = program + "/tax.db";

    // The writing copy's half-done reversal of county distribution 01 (the
    // register still holds it, the file is set aside, the note beside it),
    // and a refund no payee row pays yet.
    ASSERT_TRUE(db::openSqliteFile(database.file()));
    test::addReceipt({.recnum = "202407150001", .amounts = {{"County", Money::dollars(100)}, {"Refund", Money::dollars(25)}},
                      .flags = {{"CPayFlag", "F"}}, .cDisbNum = "240501"});
    db::insert("tbl_DisbDates", {{"DisbNum", 1}, {"DisbDate", db::dateParam(QDate(2024, 7, 31))}, {"CTS", "C"}, {"DisbType", "RE"}});
    QString missing;
    const std::optional<distribution::Installation> installation = distribution::loadInstallation(&missing);
    ASSERT_TRUE(installation) << missing.toStdString();
    shared().gTaxYear = installation->taxYear;
    const QString distributionFile = installation->filePath(TaxKind::RealEstate, Body::County, 1);
    ASSERT_TRUE(distributionFile.startsWith(program + "/")) << distributionFile.toStdString();
    db::close();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(distributionFile).absolutePath()));
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(distribution::notePath(distributionFile), "reversal RE C 01 1 1\n");
    put(distribution::asidePath(distributionFile), "the file of distribution 01\r\n");
    ASSERT_TRUE(QFile::copy(database.file(), file));
    settings::setValue("Database/File", file);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);

    const auto everyFile = [&program] {
        QMap<QString, QByteArray> files;
        QDirIterator it(program, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, shelltest::fileHash(path));
        }
        return files;
    };
    const QMap<QString, QByteArray> before = everyFile();
    ASSERT_EQ(before.size(), 3);

    // Started, with only the one warning: no finished distribution told, no refund window.
    EXPECT_EQ(startOther(true).toStdString(), ("started The tax database " + file +
                                               " cannot be written: this user may only read the file.||Nothing can be stored until it "
                                               "can: no payment, void, adjustment, refund or distribution will be taken. Looking up "
                                               "and printing still work.")
                                                  .toStdString());
    child.kill();
    child.waitForFinished(10000);
    EXPECT_EQ(everyFile(), before);
}
