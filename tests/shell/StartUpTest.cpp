// Start-up and exit of the main window against real settings files and small databases.
#include "ShellTestSupport.h"
#include "support/ReaderCopy.h"
#include "support/ScriptedMessages.h"

#include "core/Settings.h"
#include "db/Db.h"
#include "db/Schema.h"
#include "core/SharedState.h"
#include "shell/ShellState.h"
#include "db/TaxDatabase.h"
#include "platform/Printers.h"
#include "shell/Version.h"
#include "shell/frmTaxCollector.h"
#include "shell/frmVorn.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QCloseEvent>
#include <QTemporaryDir>

using namespace shelltest;

namespace {

// Compared whole with the box's text, so the wording here has to change together with the
// program's.
const QString kBackupQuestion = QStringLiteral(
    "It is recommended that you back up your data to avoid any accidentalal data loss. Would you like to backup your data now?");

// Runs each test against settings in a temporary folder that name a database file in the same
// folder. The file does not exist after SetUp: a test writes it with writeCountyDatabase, or
// leaves it out to see start-up fail.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dbFile = settingsDir.folder() + "/QuarneTaxColl2024.db";
        // A name that is not among the ODBC sources, so start-up falls back on the file named by
        // Database/File.
        settings::setValue("Database/DataSource", "NoSuchDataSourceHere");
        settings::setValue("Database/File", dbFile);
    }
    void TearDown() override
    {
        // The action is set through a static function and outlives the window. The tests' lambdas
        // capture their locals by reference, so an action left behind would point at variables
        // that are gone.
        frmTaxCollector::clearMenuAction("mnuUtilitiesBackup");
        // A test cut short by an ASSERT may not reach w.close(). The connection is closed here,
        // before settingsDir deletes the folder the file lies in.
        db::close();
    }

    // Built before SetUp runs, so the values SetUp stores already go to the temporary folder.
    TempSettings settingsDir;
    QString dbFile;
};

// A child window that notes when it closes, and whether the backup question had been asked by then.
class NotingChild : public QWidget {
public:
    // Both pointers are borrowed: the log and the messages must outlive the window, so the test
    // declares them before the frame.
    NotingChild(QStringList* log, ScriptedMessages* msgs) : m_log(log), m_msgs(msgs) { resize(200, 100); }
protected:
    void closeEvent(QCloseEvent* e) override
    {
        *m_log << QStringLiteral("child closed after %1 boxes").arg(m_msgs->boxes().size());
        // Accepting lets the close go through; an ignored event would keep the child open.
        e->accept();
    }
private:
    QStringList* m_log;
    ScriptedMessages* m_msgs;
};

// The driver manager reads where its ini files are once per process, so the
// test binary's system data sources are set up before any test runs: one data
// source whose driver is not installed.
class OdbcDataSources : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Made when the test run begins. The object itself is built earlier, during static
        // initialisation.
        m_dir = std::make_unique<QTemporaryDir>();
        QFile ini(m_dir->filePath("odbc.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[QuarneTaxColl2024]\nDriver=NoSuchOdbcDriver\nDescription=test\n");
        // Closed so that the buffered text is in the file before the driver manager reads it.
        ini.close();
        // Left empty on purpose: with no driver listed, the driver named in odbc.ini cannot be
        // found.
        QFile inst(m_dir->filePath("odbcinst.ini"));
        ASSERT_TRUE(inst.open(QIODevice::WriteOnly));
        // unixODBC looks for both files in the folder this variable names, in place of the
        // machine's own.
        qputenv("ODBCSYSINI", m_dir->path().toLocal8Bit());
    }
    void TearDown() override { m_dir.reset(); }
private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The initialiser registers the environment before main runs. GoogleTest takes ownership of the
// object, so nothing here deletes it; the pointer itself is not read again.
[[maybe_unused]] ::testing::Environment* const g_odbcDataSources =
    ::testing::AddGlobalTestEnvironment(new OdbcDataSources);

} // namespace

TEST_F(StartUpTest, MissingDatabaseFileTellsTheUserAndEndsWithoutTheBackupQuestion)
{
    ScriptedMessages msgs;
    msgs.then(ui::Answer::Ok);
    frmTaxCollector w;
    int exits = 0;
    // Connected before the load, because a failed start emits the signal from inside MDIForm_Load.
    QObject::connect(&w, &frmTaxCollector::exited, [&] { ++exits; });

    EXPECT_FALSE(w.MDIForm_Load());

    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "Tax Collector Database Not Available\n\nThe database file " + dbFile + " does not exist.");
    EXPECT_EQ(msgs.boxes()[0].title, "County Tax Collector System");
    // A missing file is told without an icon, while a file that opens but lacks what start-up
    // needs gets the Critical one.
    EXPECT_EQ(msgs.boxes()[0].icon, ui::Icon::None);
    EXPECT_EQ(msgs.boxes()[0].buttons, ui::Buttons::Ok);
    // The caption from before a database is read: it has no tax year in front and says County.
    EXPECT_EQ(w.windowTitle(), "Quarne County Tax Collector     Version 18.0.7");
    EXPECT_FALSE(w.startedUp());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.vorn()->isVisible());
    EXPECT_FALSE(db::isOpen());
    EXPECT_EQ(exits, 1);
    // SQLite by default creates a missing file when it opens it, so trying the connection without
    // looking for the file first would leave an empty database behind.
    EXPECT_FALSE(QFile::exists(dbFile)) << "a missing database is never created";
}

// Fault: an empty file opened as a database without tables, and start-up
// said only that it had no Millfile table, naming no file.
TEST_F(StartUpTest, AFileThatIsNotADatabaseIsNotAvailable)
{
    // Two files that fail for different reasons. SQLite refuses the text as no database, but takes
    // a file of 0 bytes for a valid database without tables, so that one has to be told by its
    // size.
    const struct {
        QByteArray bytes;
        QString why;
    } cases[] = {
        {"this is not a database file, just some text that is long enough to have a header",
         "The file " + dbFile + " is not a tax database: it is not a database file at all."},
        {"", "The database file " + dbFile + " is empty (0 bytes): it holds no tax database."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why.toStdString());
        QFile f(dbFile);
        // Truncate matters for the second case: it writes no bytes, and the first case's text
        // would otherwise still be there.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        // New for each case, so that the count of boxes starts at none.
        ScriptedMessages msgs;
        msgs.then(ui::Answer::Ok);
        frmTaxCollector w;
        EXPECT_FALSE(w.MDIForm_Load());
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, "Tax Collector Database Not Available\n\n" + c.why);
        EXPECT_FALSE(db::isOpen());
        EXPECT_EQ(QFileInfo(dbFile).size(), c.bytes.size()) << "nothing is written into it";
    }
}

TEST_F(StartUpTest, UnknownDataSourceNameIsNotTakenForAnOdbcSource)
{
    EXPECT_FALSE(db::isOdbcDataSource("NoSuchDataSourceHere"));
    EXPECT_FALSE(db::isOdbcDataSource(""));
}

TEST_F(StartUpTest, AKnownDataSourceGoesThroughOdbcAndFailsLikeAMissingOne)
{
    // Relies on the odbc.ini that OdbcDataSources wrote before the first test.
    ASSERT_TRUE(db::odbcDataSources().contains("QuarneTaxColl2024"));
    // The name in odbc.ini has capitals; the lookup ignores case.
    EXPECT_TRUE(db::isOdbcDataSource("quarnetaxcoll2024"));

    // The built-in file is good, but the settings name the ODBC source, whose driver is missing.
    writeCountyDatabase(dbFile, {});
    // Replaces the unknown name from SetUp. The load must now fail although Database/File names a
    // good database, which shows that a known data source goes before the file.
    settings::setValue("Database/DataSource", "QuarneTaxColl2024");
    // Set so that the check below can tell whether the password gets into the message.
    settings::setValue("Database/Password", "secret");
    ScriptedMessages msgs;
    msgs.then(ui::Answer::Ok);
    frmTaxCollector w;
    EXPECT_FALSE(w.MDIForm_Load());
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, "Tax Collector Database Not Available\n\nThe data source QuarneTaxColl2024 did not open: "
                                    "the connection to the tax database failed.");
    EXPECT_FALSE(msgs.boxes()[0].text.contains("secret"));
    EXPECT_FALSE(db::isOpen());
}

TEST_F(StartUpTest, CaptionAndTaxYearFromTheDatabase)
{
    struct Case {
        // Stored in Millfile as it stands and shown in the caption at its full length.
        QString taxYear;
        QString county;
        QString caption;
        // What shell::taxYear() gives: exactly four characters. 20245 is cut to 2024, and 24 is
        // filled up with two blanks.
        QString gTaxYear;
    };
    // The county is trimmed at both ends, but blanks inside stay. In OST\r\nVALE\tNORTH the
    // carriage return and the line feed give one blank each, hence two before VALE, and the tab
    // gives one before NORTH. In the last case the line separator becomes a blank, while the \v at
    // the end becomes one that the trimming removes.
    const Case cases[] = {
        {"2024", "Quarne", "2024 Quarne Tax Collector     Version 18.0.7", "2024"},
        {"2024", "  Ostvale  ", "2024 Ostvale Tax Collector     Version 18.0.7", "2024"},
        {"20245", "Quarne", "20245 Quarne Tax Collector     Version 18.0.7", "2024"},
        {"24", "Quarne", "24 Quarne Tax Collector     Version 18.0.7", "24  "},
        // A title bar shows one line: each break or control character a blank.
        {"2024", "OST\r\nVALE\tNORTH", "2024 OST  VALE NORTH Tax Collector     Version 18.0.7", "2024"},
        {"2024", QString("OSTVALE") + QChar(0x2028) + "COUNTY\v", "2024 OSTVALE COUNTY Tax Collector     Version 18.0.7", "2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // writeCountyDatabase runs CREATE TABLE, which fails if the last case's tables are still
        // in the file.
        QFile::remove(dbFile);
        CountyFixture fx;
        fx.taxYear = c.taxYear;
        fx.county = c.county;
        writeCountyDatabase(dbFile, fx);

        ScriptedMessages msgs;
        frmTaxCollector w;
        ASSERT_TRUE(w.MDIForm_Load());
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(shell::taxYear(), c.gTaxYear);
        EXPECT_TRUE(msgs.boxes().empty());
        EXPECT_TRUE(w.startedUp());
        EXPECT_TRUE(db::isOpen());
        EXPECT_EQ(db::databaseFile(), QFileInfo(dbFile).absoluteFilePath());

        // The background fills the frame's inner area, behind everything, and takes no input.
        frmVorn* vorn = w.vorn();
        EXPECT_TRUE(vorn->isVisible());
        EXPECT_FALSE(vorn->isEnabled());
        EXPECT_EQ(vorn->pos(), QPoint(0, 0));
        // Measured against the viewport, the area in which the child windows lie, not against the
        // whole frame.
        EXPECT_EQ(vorn->size(), w.mdiArea()->viewport()->size());
        EXPECT_EQ(vorn->imgVornLarge->size(), vorn->size());
        EXPECT_FALSE(vorn->imgVorn->isVisible());

        // Planned only now, after the check that start-up showed no box, so the one box counted
        // below belongs to the close.
        msgs.then(ui::Answer::No);
        w.close();
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, kBackupQuestion);
        EXPECT_EQ(msgs.boxes()[0].title, "Backup Data");
        EXPECT_EQ(msgs.boxes()[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(msgs.boxes()[0].icon, ui::Icon::Question);
        EXPECT_FALSE(db::isOpen());
    }
}

TEST_F(StartUpTest, StartUpClearsTheHandOverValues)
{
    writeCountyDatabase(dbFile, {});
    // Set before the window exists, as if left over from earlier work; the load has to put each of
    // them back.
    shared().gREFromQuery = true;
    shared().gPCFromQuery = true;
    shared().gBatchPrint = true;
    shared().gLateBillingRun = true;
    shared().gScanCallerForm = "frmREReceivePayment";
    ScriptedMessages msgs;
    // Answers the backup question at the close, which this test does not look at.
    msgs.answerUnplannedWithDefault();
    frmTaxCollector w;
    ASSERT_TRUE(w.MDIForm_Load());
    const SharedState& v = shared();
    EXPECT_FALSE(v.gREFromQuery || v.gPCFromQuery || v.gBatchPrint || v.gLateBillingRun);
    EXPECT_TRUE(v.gScanCallerForm.isEmpty());
    w.close();
}

TEST_F(StartUpTest, StartUpAddsTheTablesTheDatabaseLacks)
{
    // A file with only what start-up reads, as one written before most tables were added.
    writeCountyDatabase(dbFile, {});
    ScriptedMessages msgs;
    msgs.answerUnplannedWithDefault();
    frmTaxCollector w;
    ASSERT_TRUE(w.MDIForm_Load());
    const QStringList missing = db::missingTablesAndColumns();
    // Entries with a dot are columns, written as table and column; an entry without one is a whole
    // table. Equal counts therefore mean that no table is missing. Columns may be, since the
    // fixture's Millfile has just four and start-up does not add to a table that exists.
    EXPECT_TRUE(missing.filter(".").size() == missing.size()) << missing.join(", ").toStdString();   // columns stay missing
    EXPECT_FALSE(missing.contains("TCRefundBill"));
    // The fixture does not create this table, so start-up must have; it begins without rows.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM PCRefundBill").toInt(), 0);
    w.close();
}

TEST_F(StartUpTest, DatabaseWithoutWhatStartUpNeedsIsReportedAndNothingIsWritten)
{
    // Each case spoils one thing in an otherwise good database, so the message can be tied to that
    // one cause.
    struct Case {
        const char* what;
        CountyFixture fixture;
        QString message;
    };
    CountyFixture noMillfile;
    noMillfile.millfile = false;
    CountyFixture noCountyTable;
    noCountyTable.countyTable = false;
    CountyFixture noCountyRow;
    // The row of district 12, ward 1 with the year 1999 stays in the table. Start-up must not take
    // its year in place of the county row's.
    noCountyRow.countyRow = false;
    CountyFixture nullYear;
    nullYear.taxYear = std::nullopt;
    CountyFixture blankYear;
    // Four blanks are a value and not Null, yet they must count as no tax year, with the same
    // message as the Null case.
    blankYear.taxYear = QStringLiteral("    ");
    CountyFixture noCounty;
    noCounty.county = std::nullopt;
    const Case cases[] = {
        {"no Millfile", noMillfile, "The file " + dbFile + " is not a tax database: it has no Millfile table."},
        {"no tbl_County", noCountyTable, "The file " + dbFile + " is not a tax database: it has no tbl_County table."},
        {"no county row", noCountyRow, "The tax database has no county row in Millfile (District '00', Ward '0')."},
        {"Null tax year", nullYear, "The county row of Millfile has no tax year."},
        {"blank tax year", blankYear, "The county row of Millfile has no tax year."},
        {"no tbl_County row", noCounty, "The tax database has no row in tbl_County."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dbFile);
        writeCountyDatabase(dbFile, c.fixture);
        // Taken after the fixture has closed its connection, so what the file holds is settled.
        const QByteArray before = fileHash(dbFile);

        ScriptedMessages msgs;
        msgs.then(ui::Answer::Ok);
        frmTaxCollector w;
        int exits = 0;
        QObject::connect(&w, &frmTaxCollector::exited, [&] { ++exits; });
        EXPECT_FALSE(w.MDIForm_Load());

        ASSERT_EQ(msgs.boxes().size(), 1u) << "no backup question after a failed start";
        EXPECT_EQ(msgs.boxes()[0].text.toStdString(), ("Tax Collector Database Not Available\n\n" + c.message).toStdString());
        EXPECT_EQ(msgs.boxes()[0].title, "County Tax Collector System");
        EXPECT_EQ(msgs.boxes()[0].icon, ui::Icon::Critical);
        // The caption must still be the starting one, even in the cases where part of the data
        // could be read, such as a good tax year without a county.
        EXPECT_EQ(w.windowTitle(), version::startingCaption());
        EXPECT_FALSE(w.vorn()->isVisible());
        EXPECT_FALSE(db::isOpen());
        EXPECT_EQ(exits, 1);
        // A good start adds missing tables to the file. An unchanged hash shows that a database is
        // checked before anything is added, so a file that is refused stays as it was.
        EXPECT_EQ(fileHash(dbFile), before);
    }
}

TEST_F(StartUpTest, ExitClosesChildWindowsFirstThenOffersTheBackup)
{
    writeCountyDatabase(dbFile, {});
    QStringList log;
    ScriptedMessages msgs;
    // Notes the state of the connection at the moment the backup runs; after the close it could no
    // longer be seen.
    frmTaxCollector::setMenuAction("mnuUtilitiesBackup", [&] {
        log << QStringLiteral("backup, connection %1").arg(db::isOpen() ? "open" : "closed");
    });
    frmTaxCollector w;
    ASSERT_TRUE(w.MDIForm_Load());
    w.addChild(new NotingChild(&log, &msgs));
    w.addChild(new NotingChild(&log, &msgs));
    msgs.then(ui::Answer::Yes);
    w.close();
    // Zero boxes in both child entries means that the children closed before the question came up.
    // The backup then ran with the connection still open, and it is closed only afterwards, as the
    // last check shows.
    EXPECT_EQ(log, QStringList({"child closed after 0 boxes", "child closed after 0 boxes", "backup, connection open"}));
    EXPECT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(w.mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(db::isOpen());
}

TEST_F(StartUpTest, AnsweringNoEndsWithoutTheBackupWindow)
{
    writeCountyDatabase(dbFile, {});
    int backups = 0;
    frmTaxCollector::setMenuAction("mnuUtilitiesBackup", [&] { ++backups; });
    ScriptedMessages msgs;
    frmTaxCollector w;
    ASSERT_TRUE(w.MDIForm_Load());
    msgs.then(ui::Answer::No);
    w.close();
    EXPECT_EQ(backups, 0);
    EXPECT_FALSE(db::isOpen());
    // Shows that the question was really asked. Without this, a close that skipped it would also
    // leave the count of backups at 0.
    EXPECT_TRUE(msgs.planUsed());
}

TEST_F(StartUpTest, RefreshTaxYearCaptionReadsTheReopenedDatabase)
{
    writeCountyDatabase(dbFile, {});
    ScriptedMessages msgs;
    frmTaxCollector w;
    ASSERT_TRUE(w.MDIForm_Load());

    // Written straight to the open database, so the caption is out of date until
    // refreshTaxYearCaption reads both tables again.
    db::exec("UPDATE Millfile SET TaxYear = ? WHERE District = ? AND Ward = ?", {"2025", "00", "0"});
    // The blanks around the name show that a refresh trims the county as start-up does.
    db::exec("UPDATE tbl_County SET County = ?", {" Ostvale "});
    EXPECT_TRUE(w.refreshTaxYearCaption());
    EXPECT_EQ(w.windowTitle(), "2025 Ostvale Tax Collector     Version 18.0.7");
    EXPECT_EQ(shell::taxYear(), "2025");

    // A database without its county row changes nothing and says why.
    db::exec("DELETE FROM Millfile WHERE District = ? AND Ward = ?", {"00", "0"});
    msgs.then(ui::Answer::Ok);
    EXPECT_FALSE(w.refreshTaxYearCaption());
    // The caption and the tax year keep their last good values together; neither is cleared when
    // the read fails.
    EXPECT_EQ(w.windowTitle(), "2025 Ostvale Tax Collector     Version 18.0.7");
    EXPECT_EQ(shell::taxYear(), "2025");
    // One box in all, so the refresh that succeeded showed none.
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.contains("no county row"));

    // The exit question is the second box of this test and needs an answer of its own.
    msgs.then(ui::Answer::No);
    w.close();
}

TEST_F(StartUpTest, ChildWindowsOpenOnceAndInFrontOfTheBackground)
{
    writeCountyDatabase(dbFile, {});
    ScriptedMessages msgs;
    frmTaxCollector w;
    ASSERT_TRUE(w.MDIForm_Load());
    int made = 0;
    // Runs only when no window of that name is open yet; made counts the runs.
    auto factory = [&] {
        ++made;
        auto* form = new QLabel("payment");
        form->setFixedSize(300, 200);
        return form;
    };
    QWidget* first = w.openChild("frmREReceivePayment", factory);
    ASSERT_NE(first, nullptr);
    // Marks this very window. A second one built by the factory would show payment again, so the
    // text proves that the user's input survives the second call. The cast holds because the
    // factory makes a QLabel.
    static_cast<QLabel*>(first)->setText("typed by the user");
    QWidget* second = w.openChild("frmREReceivePayment", factory);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(static_cast<QLabel*>(second)->text(), "typed by the user");
    EXPECT_EQ(w.activeForm(), first);
    EXPECT_EQ(w.childForm("frmREReceivePayment"), first);

    // The background stays the lowest child of the frame's inner area.
    const QObjectList& children = w.mdiArea()->viewport()->children();
    // Qt keeps a widget's children in stacking order, the lowest first, so a smaller index means
    // further back.
    int vornAt = children.indexOf(w.vorn());
    int subAt = children.indexOf(first->parentWidget());
    EXPECT_LT(vornAt, subAt);

    // Opened centred over the main window (never above or left of the frame).
    const QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    ASSERT_NE(sub, nullptr);
    // With a frame 1000 wide and a child 300 wide, x is (1000 - 300) / 2 = 350. A child wider than
    // the frame would give a negative number, which max turns into 0.
    EXPECT_EQ(sub->x(), std::max(0, (w.frameGeometry().width() - sub->width()) / 2));

    msgs.then(ui::Answer::No);
    w.close();
}

// Fault: a copy that could only read promised printing where the built-in
// PDF printer, the only printer, could not write its documents.
TEST_F(StartUpTest, ACopyThatCanOnlyReadPromisesPrintingOnlyWhereItCanBeDone)
{
    writeCountyDatabase(dbFile, {});
    const QString program = settingsDir.folder() + "/program";
    ASSERT_TRUE(QDir().mkpath(program));
    settings::setValue("Folders/ProgramFolder", program);
    // Names a folder that does not exist, so whether PDFs can be written depends on whether it
    // could be made inside program.
    settings::setValue("Folders/PdfFolder", program + "/PDF");
    // The part of the message common to the three cases; what follows it depends on the printers
    // and on the PDF folder.
    const QString stored = "The tax database " + dbFile +
                           " cannot be written: this user may only read the file.\n\nNothing can be stored until it can: no "
                           "payment, void, adjustment, refund or distribution will be taken. ";
    const QString pdf = "the PDF folder " + program + "/PDF cannot be made: nothing can be written in " + program +
                        " (Permission denied).";
    // An empty cups list means that the system has no printer, which leaves the built-in PDF
    // printer as the only one. The third case has the same printers as the first and differs in
    // the folder alone.
    const struct {
        const char* what;
        QStringList cups;
        bool folderWritable;
        QString told;
    } cases[] = {
        {"the PDF printer alone", {}, false,
         stored + "Looking up still works, but printing does not: the built-in PDF printer, the only printer here, cannot "
                  "write its documents, since " + pdf},
        {"a printer of the system too", {"Office Laser"}, false,
         stored + "Looking up and printing on the system's printers still work, but the built-in PDF printer cannot write "
                  "its documents, since " + pdf},
        {"a PDF folder that can be made", {}, true, stored + "Looking up and printing still work."},
    };
    ASSERT_EQ(::chmod(QFile::encodeName(dbFile).constData(), 0444), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        printing::setCupsPrintersForTesting(c.cups);
        // Making a folder needs write permission on its parent: 0555 on program forbids PDF there,
        // 0755 allows it.
        ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), c.folderWritable ? 0755 : 0555), 0);
        ScriptedMessages msgs;
        msgs.answerUnplannedWithDefault();
        {
            // Root is not bound by file modes and could write despite 0444 and 0555. Declared
            // before the window, so it lasts until the window is gone; the block ends both before
            // the next case changes the modes.
            test::WithoutRoot user;
            frmTaxCollector w;
            ASSERT_TRUE(w.MDIForm_Load());
            // At least one, because other boxes may follow; the notice about the read-only file
            // has to be the first.
            ASSERT_GE(msgs.boxes().size(), 1u);
            EXPECT_EQ(msgs.boxes()[0].text.toStdString(), c.told.toStdString());
            w.close();
        }
        // This holds for the writable folder too: start-up judges whether PDF could be made
        // without making it.
        EXPECT_FALSE(QFileInfo::exists(program + "/PDF")) << "nothing is made to find out";
    }
    // Takes back the printer list set for this test, which would otherwise stay in force for later
    // tests in the same process.
    printing::setCupsPrintersForTesting(std::nullopt);
    ::chmod(QFile::encodeName(program).constData(), 0755);
    ::chmod(QFile::encodeName(dbFile).constData(), 0644);
}
