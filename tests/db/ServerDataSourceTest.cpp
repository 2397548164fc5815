// The program on the server database: started with Database/DataSource
// naming a PostgreSQL data source, it opens it through ODBC and a payment
// taken in the payment window lands there.
#include "realestate/PaymentWindowFixture.h"
#include "../shell/ShellTestSupport.h"
#include "support/TestEngine.h"

#include "core/Settings.h"
#include "db/TaxDatabase.h"
#include "shell/frmTaxCollector.h"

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
