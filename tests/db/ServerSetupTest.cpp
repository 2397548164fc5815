// Moving onto a server database: the setup command makes the tables in the
// database a data source names and copies a collector's SQLite file into it,
// every row or none. (ProgramOnServer takes a payment on a database moved so.)
#include "db/EveryTable.h"
#include "../shell/ShellTestSupport.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"

#include "core/Settings.h"
#include "db/Schema.h"
#include "db/ServerDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <optional>

using dbtest::everyRow;
using dbtest::expectSameRows;
using dbtest::fillEmptyTables;
using dbtest::Snapshot;

namespace {

// Which of the tables a server database has, and how many rows each holds.
std::map<std::string, long long> tablesAndRows()
{
    // Only the program's own tables are looked at, and one that is absent gets no key at all, so
    // comparing two of these maps tells a missing table from an empty one as well as a changed row
    // count.
    std::map<std::string, long long> found;
    const QStringList present = db::connection().tables(QSql::Tables);
    // PostgreSQL folds unquoted names to lower case, so TCMaster may be listed as tcmaster. An
    // exact comparison would count such a table as missing.
    for (const db::TableDef& t : db::tables())
        if (present.contains(t.name, Qt::CaseInsensitive))
            found[t.name] = db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t.name)).toLongLong();
    return found;
}

// The setup refuses, in these words.
void expectRefused(const std::function<void()>& setUp, const QString& words)
{
    // Only a db::Error counts as a refusal; another exception type leaves this function and fails
    // the test. ADD_FAILURE records the failure and goes on, so the check on the connection below
    // runs in either case.
    try {
        setUp();
        ADD_FAILURE() << "not refused";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(words)) << e.message().toStdString();
    }
    // A refused setup must not leave its connection open.
    EXPECT_FALSE(db::isOpen());
}

// The messages the setup gives, without a server behind it.
class ServerSetupFile : public ::testing::Test {
protected:
    // A SQLite file of the whole schema with one row in every table, changed by `spoil`.
    QString file(const std::function<void()>& spoil = {})
    {
        // The path is the same on each call, so a test has one such file at a time.
        const QString path = dir.filePath("tax.db");
        test::openNewDatabaseFile(path);
        db::createSchema();
        fillEmptyTables();
        // The change comes after the rows are in and while the file is still the open database, so
        // `spoil` can use plain db::exec on the filled tables.
        if (spoil)
            spoil();
        // The db functions work on one current connection. It is given up here so that the setup
        // or the test can open another database.
        db::close();
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ServerSetupFile, RefusesAFileThatIsNoTaxDatabaseOrADataSourceUnixOdbcDoesNotKnow)
{
    // `file` is a function, not a path, so that each file is built when its case runs. Built
    // together, they would all land on the same path.
    struct Case {
        const char* what;
        std::function<QString()> file;
        const char* dataSource;
        QString words;
    };
    // The first four cases name the same unknown data source as the last, yet expect words about
    // the file: the file is checked before the data source is tried.
    const std::vector<Case> cases{
        {"a missing file, which is not made", [this] { return dir.filePath("none.db"); },
         "NoSuchTaxSource", "does not exist"},
        {"a table the program does not know",
         [this] { return file([] { db::exec("CREATE TABLE tbl_Extra (X TEXT)"); }); },
         "NoSuchTaxSource", "does not know (tbl_Extra)"},
        {"a column the program does not know",
         [this] { return file([] { db::exec("ALTER TABLE TCReceipt ADD COLUMN Memo TEXT"); }); },
         "NoSuchTaxSource", "does not know (TCReceipt.Memo)"},
        {"a column missing", [this] { return file([] { db::exec("ALTER TABLE TCReceipt DROP COLUMN VDate"); }); },
         "NoSuchTaxSource", "lacks tables or columns of the tax database (TCReceipt.VDate)"},
        {"a data source unixODBC does not know", [this] { return file(); }, "NoSuchTaxSource",
         "The data source NoSuchTaxSource is not one that unixODBC knows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // removeRecursively takes the folder itself away too, so it is made again. Each case then
        // starts with an empty folder.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        // The file is built outside expectRefused, so that an error in building it cannot pass for
        // the refusal under test.
        const QString path = c.file();
        expectRefused([&] { db::setUpServerDatabase(c.dataSource, QString(), path); }, c.words);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none.db")));
}

TEST_F(ServerSetupFile, TheCommandSaysWhyItRefusesAndEndsWithAnError)
{
    // The command is a process of its own and gets only --copy as argument. The data source and
    // the file reach it through the settings, which therefore have to be written before it starts.
    shelltest::TempSettings settingsDir;
    settings::setValue("Database/DataSource", "NoSuchTaxSource");
    settings::setValue("Database/File", file());
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + "/serverdb", {"--copy"});
    // The exit code and the error text mean something only once the process has ended. This also
    // fails if the command cannot be started.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString said = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(said.contains("The data source NoSuchTaxSource is not one that unixODBC knows")) << said.toStdString();
    EXPECT_TRUE(said.contains(settings::filePath())) << said.toStdString();
}

namespace {

// On the suite's PostgreSQL cluster: databases of the test's own, each
// reached by a connection string, thrown away at the end.
class ServerSetup : public ServerSetupFile {
protected:
    void SetUp() override
    {
        // A skip here keeps the test body from running, but TearDown still runs; it finds `made`
        // empty and drops nothing.
        if (!test::onServer())
            GTEST_SKIP() << "runs in the run on the server database";
    }
    void TearDown() override
    {
        for (const QString& name : made)
            test::dropServerDatabase(name);
    }
    QString emptyDatabase()
    {
        // The process id keeps test processes running side by side apart, and the count keeps the
        // databases of one test apart: the second one of process 4711 is mv4711_2.
        const QString name = QStringLiteral("mv%1_%2").arg(QCoreApplication::applicationPid()).arg(made.size() + 1);
        test::createEmptyServerDatabase(name);
        // Noted only after it was created, so TearDown drops just the databases that were really
        // made.
        made << name;
        return name;
    }
    db::ServerSetup setUp(const QString& database, const QString& sqliteFile = {})
    {
        // Without a SQLite file the setup makes the tables and copies nothing.
        return db::setUpServerDatabase(test::serverConnectionString(database), QString(), sqliteFile);
    }
    void open(const QString& database) { ASSERT_TRUE(db::openOdbc(test::serverConnectionString(database), QString())); }
    // The copy is refused and the server database is left as it was.
    void expectCopyRefused(const QString& server, const QString& sqlite, const QString& words)
    {
        // For a server database without tables the first map is empty, so tables the setup made
        // before it failed must be gone again too, not just the rows.
        open(server);
        const auto before = tablesAndRows();
        // Closed before the setup runs, since expectRefused afterwards demands that no connection
        // is open; that is also why the database is opened again for the second look.
        db::close();
        expectRefused([&] { setUp(server, sqlite); }, words);
        open(server);
        EXPECT_EQ(tablesAndRows(), before);
        db::close();
    }

    QStringList made;
};

} // namespace

TEST_F(ServerSetup, MakesTheTablesOnceAndCopiesAFileIntoThem)
{
    const QString server = emptyDatabase();
    EXPECT_TRUE(setUp(server).tablesMade);
    open(server);
    EXPECT_EQ(db::missingTablesAndColumns(), QStringList());
    // This row comes with the new tables. A copy must therefore accept it and replace it, though
    // it refuses rows in other tables such as tbl_Printers.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM tbl_NoticeComment").toInt(), 1);
    db::close();
    // A second run finds them there and changes nothing.
    EXPECT_FALSE(setUp(server).tablesMade);

    // The changed text tells the file's comment row from the one already on the server; with equal
    // rows a copy that left the old one would go unnoticed.
    const QString sqlite = file([] { db::exec("UPDATE tbl_NoticeComment SET Comment = 'PAY BY JUNE 30'"); });
    db::openSqliteFile(sqlite);
    const Snapshot before = everyRow();
    db::close();
    const db::ServerSetup done = setUp(server, sqlite);
    EXPECT_FALSE(done.tablesMade);
    // One entry for each table of the schema, each with one row, because the file was filled with
    // one row per table.
    ASSERT_EQ(done.copied.size(), db::tables().size());
    for (const auto& t : done.copied)
        EXPECT_EQ(t.rows, 1) << t.table.toStdString();
    // The comment row the tables were made with gives way to the file's.
    open(server);
    expectSameRows(before, everyRow());
}

TEST_F(ServerSetup, RefusesACopyIntoADatabaseThatHoldsRowsOrOnlySomeTables)
{
    struct Case {
        const char* what;
        const char* change;
        QString words;
    };
    // A bill is reported as a bill, before the general words about rows, which name the table. The
    // last case has tables but not all of them, which is refused rather than completed.
    const std::vector<Case> cases{
        {"a real-estate bill", "INSERT INTO TCMaster (BillNo) VALUES ('   101')", "already holds bills"},
        {"a per capita bill", "INSERT INTO PCMaster (BillNo) VALUES ('   101')", "already holds bills"},
        {"rows that are no bills", "INSERT INTO tbl_Printers (PrinterType, DeviceName) VALUES ('Letter', 'HP')",
         "already holds rows (in tbl_Printers)"},
        {"a table missing", "DROP TABLE TCComments", "lacks others (TCComments)"},
    };
    // One good file serves every case, so a refusal can only come from the state of the server
    // database.
    const QString sqlite = file();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString server = emptyDatabase();
        setUp(server);
        open(server);
        db::exec(c.change);
        db::close();
        expectCopyRefused(server, sqlite, c.words);
    }
}

TEST_F(ServerSetup, ACopyThatFailsOrDoesNotMatchTheFileLeavesNothing)
{
    struct Case {
        const char* what;
        const char* spoilFile;
        std::optional<QStringList> server; // run on the server database once its tables are made; none: it stays empty
        QString words;
    };
    // SQLite stores text in a column meant for amounts or dates, so such a file can exist.
    // 3000000000 is above 2147483647, the most a four-byte PostgreSQL integer holds. The last two
    // cases raise no error while rows go in: NUMERIC(14,2) rounds silently, and a BEFORE trigger
    // that returns NULL skips the row. Only comparing sums and row counts after the copy finds
    // them.
    const std::vector<Case> cases{
        {"an amount that is no amount", "UPDATE TCTaxCertChecks SET AmountPaid = 'ten dollars'", std::nullopt,
         "The value 'ten dollars' in column AmountPaid of table TCTaxCertChecks of the SQLite file is not an amount"},
        {"a date that is no date", "UPDATE TCRefund SET RDate = 'soon'", std::nullopt, "is not a date"},
        {"a number the server cannot hold", "UPDATE Corelogic SET ID = 3000000000", std::nullopt,
         "The server database refused rows of table Corelogic"},
        {"a server column that keeps only cents", nullptr, QStringList{"ALTER TABLE TCReceipt ALTER COLUMN County TYPE NUMERIC(14,2)"},
         "After the copy, the sum of County in table TCReceipt is 123456789.12 in data source"},
        {"a server that drops rows",
         nullptr,
         QStringList{"CREATE FUNCTION drop_row() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$",
                     "CREATE TRIGGER drop_row BEFORE INSERT ON TCComments FOR EACH ROW EXECUTE FUNCTION drop_row()"},
         "the number of rows in table TCComments is 0 in data source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sqlite = file([&] {
            if (c.spoilFile)
                db::exec(c.spoilFile);
        });
        const QString server = emptyDatabase();
        // The tables must exist before a statement can alter them or put a trigger on them. In the
        // other cases the setup makes the tables and copies in one go, and has to undo both.
        if (c.server) {
            setUp(server);
            open(server);
            for (const QString& statement : *c.server)
                db::exec(statement);
            db::close();
        }
        expectCopyRefused(server, sqlite, c.words);
    }
}

// The setup makes tables in a database, never the database: one the data
// source names but the server does not have is named so, in words, with the
// driver's own text beside them, by the logic and by the command.
TEST_F(ServerSetup, SaysInWordsWhenTheDatabaseDoesNotExist)
{
    // This name is never created and so never enters `made`.
    const QString missing = QStringLiteral("nodb%1").arg(QCoreApplication::applicationPid());
    const QString source = test::serverConnectionString(missing);
    const QString words = QStringLiteral("The database %1 that data source %2 names does not exist on its server.").arg(missing, source);
    // expectRefused is not used here because the driver's text, in detail(), is checked apart from
    // the message.
    try {
        setUp(missing);
        ADD_FAILURE() << "not refused";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().startsWith(words)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("serverdb then makes the tax database's tables in it")) << e.message().toStdString();
        EXPECT_TRUE(e.detail().contains(QStringLiteral("database \"%1\" does not exist").arg(missing))) << e.detail().toStdString();
    }
    EXPECT_FALSE(db::isOpen());

    // The same refusal through the command, run without arguments: message and driver's text must
    // both arrive on standard error.
    shelltest::TempSettings settingsDir;
    settings::setValue("Database/DataSource", source);
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + "/serverdb", QStringList{});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString said = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(said.contains(words)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("database \"%1\" does not exist").arg(missing))) << said.toStdString();
}
