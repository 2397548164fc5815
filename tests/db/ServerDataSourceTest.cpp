// The program on the server database: started with Database/DataSource
// naming a PostgreSQL data source, it opens it through ODBC and a payment
// taken in the payment window lands there, also on a database the setup
// command moved there from a SQLite file.
#include "db/EveryTable.h"
#include "realestate/PaymentWindowFixture.h"
#include "../shell/ShellTestSupport.h"
#include "support/TestEngine.h"

#include "core/Settings.h"
#include "db/TaxDatabase.h"
#include "shell/frmTaxCollector.h"

#include <QProcess>
#include <QTemporaryDir>

using ui::Answer;

namespace {

class ProgramOnServer : public ReceivePaymentWindow {
protected:
    void SetUp() override
    {
        if (!test::onServer())
            GTEST_SKIP() << "runs in the run on the server database";
        ReceivePaymentWindow::SetUp();
    }
    void TearDown() override
    {
        if (!test::onServer())
            return;
        ReceivePaymentWindow::TearDown();
    }
    // Starts the program on the data source of the settings and pays the
    // standard bill in full at discount there.
    void startAndPay()
    {
        frmTaxCollector main;
        ASSERT_TRUE(main.MDIForm_Load()) << boxes.texts().join(" / ").toStdString();
        EXPECT_FALSE(db::isSqlite());
        EXPECT_EQ(db::databaseFile(), "");
        EXPECT_TRUE(main.windowTitle().contains("2024")) << main.windowTitle().toStdString();

        open();
        type("   101");
        ASSERT_TRUE(w->billOnScreen());
        payor("DOE JOHN", "CASH", "$573.30");
        boxes.then(Answer::Yes).then(Answer::Ok);
        w->cmdAccept_Click();
        EXPECT_EQ(boxes.texts().last(), "Payment Received");
        delete w.data();
        // Leaving the program asks about a backup first.
        boxes.then(Answer::No);
        main.close();
    }
};

} // namespace

TEST_F(ProgramOnServer, StartsOnTheDataSourceAndTakesAPayment)
{
    bill();
    setCounters(41, 1000);
    // The filled database becomes the one the program's data source names.
    db::close();
    test::renameServerDatabase(database->serverDatabase(), test::programDatabase());
    shelltest::TempSettings settingsDir;
    settings::setValue("Database/DataSource", test::programDataSource());
    settings::setValue("Database/File", settingsDir.folder() + "/none.db");
    ASSERT_TRUE(db::isOdbcDataSource(test::programDataSource()));

    startAndPay();

    // Read back over a connection of its own, as another office machine would.
    db::close();
    ASSERT_TRUE(db::openOdbc(test::programDataSource(), QString()));
    const db::Row r = onlyReceipt();
    EXPECT_EQ(r.text("Recnum"), "202404150041");
    EXPECT_EQ(r.money("County"), Money::dollars(100));
    EXPECT_EQ(r.money("DCounty"), Money::dollars(-2));
    EXPECT_EQ(master().text("CPayFlag"), "D");
    db::close();
}

TEST_F(ProgramOnServer, TakesTheNextPaymentOnAFileTheSetupCommandMovedThere)
{
    // The collector's SQLite file: the installation, a bill to pay, one paid
    // with its receipt, the counters part-way through the year, and a row in
    // every other table.
    QTemporaryDir dir;
    const QString sqlite = dir.filePath("tax.db");
    db::close();
    test::openNewDatabaseFile(sqlite);
    db::createSchema();
    install();
    bill();
    bill({{"Control", "00001235"}, {"BillNo", "   102"}, {"SCBillNo", "  5102"}, {"CPayFlag", "D"}});
    receipt("202404100040", {{"Control", "00001235"}, {"BillNo", "   102"}, {"SCBillNo", "  5102"}, {"County", "100"},
                             {"DCounty", "-2"}, {"CPayFlag", "D"}});
    setCounters(41, 1000);
    dbtest::fillEmptyTables();
    const dbtest::Snapshot before = dbtest::everyRow();
    db::close();

    test::createEmptyServerDatabase(test::movedDatabase());
    shelltest::TempSettings settingsDir;
    const QString password = QStringLiteral("Never-Shown-7");
    settings::setValue("Database/DataSource", test::movedDataSource());
    settings::setValue("Database/Password", password);
    settings::setValue("Database/File", sqlite);
    QProcess command;
    command.start(QCoreApplication::applicationDirPath() + "/serverdb", {"--copy"});
    ASSERT_TRUE(command.waitForFinished(120000));
    const QString said = QString::fromUtf8(command.readAllStandardOutput() + command.readAllStandardError());
    ASSERT_EQ(command.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("Made the tables of the tax database in data source QuarneTaxMoved")) << said.toStdString();
    EXPECT_TRUE(said.contains("match the file")) << said.toStdString();
    EXPECT_FALSE(said.contains(password));

    ASSERT_TRUE(db::openOdbc(test::movedDataSource(), QString()));
    dbtest::expectSameRows(before, dbtest::everyRow());
    db::close();

    startAndPay();

    // The receipt numbers follow on from the file's counters.
    ASSERT_TRUE(db::openOdbc(test::movedDataSource(), QString()));
    const db::Row r = row("SELECT * FROM TCReceipt WHERE BillNo = ?", {"   101"});
    EXPECT_EQ(r.text("Recnum"), "202404150041");
    EXPECT_EQ(r.text("RecnumCombined"), "2024041500001000");
    EXPECT_EQ(r.money("DCounty"), Money::dollars(-2));
    EXPECT_EQ(master().text("CPayFlag"), "D");
    db::close();
}
