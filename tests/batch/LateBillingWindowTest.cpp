// The late billing run's window: opened only through its hidden menu item,
// the warning on each visit but never during a run, the steps in their order
// with the dates of the day, the shared flag cleared on every way out, a
// failing routine kept whole out of the database, and the driven windows'
// failures named at the end.
#include "support/TestEngine.h"
#include "app/Windows.h"
#include "batch/frmLateBillingRoutines.h"
#include "billing/BillWindowFixture.h"
#include "core/Parse.h"
#include "shell/FormKit.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

const QDate kMarch15(2024, 3, 15);
Money dollars(int d) { return Money::dollars(d); }
const QString kItem = QStringLiteral("mnuUtilitiesLateBillingRoutine");

class LateBillingWindow : public test::BillWindowFixture {
protected:
    void SetUp() override
    {
        BillWindowFixture::SetUp();
        Clock::setFixed(QDateTime(kMarch15, QTime(9, 0)));
        main = std::make_unique<frmTaxCollector>();
        registerWindows(*main);
        // Child windows are activated only inside an active main window.
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void TearDown() override
    {
        frmLateBillingRoutines::drivers() = frmLateBillingRoutines::windowDrivers();
        boxes.answerUnplannedWithDefault();
        main->closeOtherWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        test::unregisterWindows();
        BillWindowFixture::TearDown();
    }
    frmLateBillingRoutines* window() const
    {
        return qobject_cast<frmLateBillingRoutines*>(main->childForm(QStringLiteral("frmLateBillingRoutines")));
    }
    // Opened through the hidden item, its warning answered.
    frmLateBillingRoutines* open()
    {
        boxes.then(ui::Answer::Ok);
        main->chooseMenuItem(kItem);
        frmLateBillingRoutines* w = window();
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(boxes.last() && boxes.last()->title == "WARNING!!!");
        return w;
    }
    bool gone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window() == nullptr;
    }
    // Drivers that only note who was called with what, and the flag then.
    QStringList stubDrivers()
    {
        frmLateBillingRoutines::Drivers& d = frmLateBillingRoutines::drivers();
        auto note = [this](const QString& what) { calls << what + (shared().gLateBillingRun ? "" : " (flag off)"); };
        d.reAdjustments = [=](const QDate& a, const QDate& b) { note("RE " + FormatDate(a) + "-" + FormatDate(b)); return true; };
        d.pcAdjustments = [=](const QDate& a, const QDate& b) { note("PC " + FormatDate(a) + "-" + FormatDate(b)); return true; };
        d.reTaxBills = [=] { note("RE bills"); return true; };
        d.pcTaxBills = [=] { note("PC bills"); return true; };
        return calls;
    }

    std::unique_ptr<frmTaxCollector> main;
    QStringList calls;
};

} // namespace

TEST_F(LateBillingWindow, OpensOnlyThroughTheHiddenItemAndWarnsOnEachVisit)
{
    EXPECT_FALSE(main->menuItem(kItem)->isVisible());
    frmLateBillingRoutines* w = open();
    EXPECT_EQ(w->windowTitle(), "Update Late Billing Exonerations");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_TRUE(boxes.last()->text.startsWith("WARNING!  The automated batch process"));
    EXPECT_TRUE(boxes.last()->text.contains(QChar(0x201C) + QStringLiteral("WE RECOMMEND")));
    for (QCheckBox* b : w->findChildren<QCheckBox*>())
        EXPECT_FALSE(b->isChecked());

    // Back from another child window: warned again.
    main->chooseMenuItem("mnuPCReportsPrintExonerations");
    ASSERT_NE(main->childForm("frmPCPrintExonerationReport"), nullptr);
    boxes.then(ui::Answer::Ok);
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    EXPECT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.last()->title, "WARNING!!!");
    main->closeOtherWindows();
    ASSERT_TRUE(gone());

    // No body billing late: told, and the window closes.
    db::exec("UPDATE Millfile SET BillSchool = 'E' WHERE District = '14'");
    boxes.then(ui::Answer::Ok);
    main->chooseMenuItem(kItem);
    EXPECT_EQ(boxes.last()->text, "There are no Late Billing Records for this taxing district");
    EXPECT_EQ(boxes.last()->title, "Install Tax Collector Late Billing Data Files");
    EXPECT_TRUE(gone());

    // No district Millfile row: told, no window.
    db::exec("DELETE FROM Millfile WHERE District = '14'");
    boxes.then(ui::Answer::Ok);
    main->chooseMenuItem(kItem);
    EXPECT_TRUE(boxes.last()->text.contains("Millfile"));
    EXPECT_TRUE(gone());
    EXPECT_TRUE(boxes.planUsed());
}

TEST_F(LateBillingWindow, NoBoxTickedOnlyCompletes)
{
    stubDrivers();
    frmLateBillingRoutines* w = open();
    QPointer<QLineEdit> fileName = w->txtFileName;
    boxes.then(ui::Answer::Ok);
    w->cmdRunRoutines_Click();
    EXPECT_EQ(boxes.last()->text, "Late Billing Routines have been completed SUCCESSFULLY!");
    EXPECT_EQ(boxes.last()->title, "Exonerate Late Bills");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Information);
    ASSERT_TRUE(fileName);
    EXPECT_EQ(fileName->text(), "UPDATE COMPLETED");
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(shared().gLateBillingRun);
    EXPECT_TRUE(gone());
}

// Every box ticked: the year's reports from the first of January to the day,
// the routines, the day's reports, the bills; the flag up for each driven
// window; windows opened and closed during the run bring no warning.
TEST_F(LateBillingWindow, StepsRunInOrderWithTheDatesOfTheDay)
{
    stubDrivers();
    frmLateBillingRoutines::Drivers& d = frmLateBillingRoutines::drivers();
    const auto reAdjustments = d.reAdjustments;
    d.reAdjustments = [&, reAdjustments](const QDate& a, const QDate& b) {
        main->chooseMenuItem("mnuPCReportsPrintExonerations");
        main->closeOtherWindows(main->childForm("frmLateBillingRoutines"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return reAdjustments(a, b);
    };
    t.addPCBill({.control = "00002001", .billNo = "A00001", .scBillNo = "A00002", .columns = {{"OccuCode", "TAX"}}});
    db::exec("UPDATE Millfile SET SPC = 10 WHERE District = '14'");

    frmLateBillingRoutines* w = open();
    for (QCheckBox* b : w->findChildren<QCheckBox*>())
        b->setChecked(true);
    QPointer<QLineEdit> count = w->txtCount;
    boxes.then(ui::Answer::Ok);
    w->cmdRunRoutines_Click();
    EXPECT_EQ(calls, QStringList({"RE 01/01/2024-03/15/2024", "PC 01/01/2024-03/15/2024", "RE 03/15/2024-03/15/2024",
                                  "PC 03/15/2024-03/15/2024", "RE bills", "PC bills"}));
    EXPECT_EQ(boxes.boxes().size(), 2u);   // the opening warning, the completion
    EXPECT_EQ(boxes.last()->text, "Late Billing Routines have been completed SUCCESSFULLY!");
    EXPECT_FALSE(shared().gLateBillingRun);
    EXPECT_EQ(db::scalar("SELECT SPerCapita FROM PCMaster").toDouble(), 10.0);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->text(), "0");   // the last routine (per capita exonerations) found none
    EXPECT_TRUE(gone());
}

// A routine that fails keeps nothing, is named with the database's reason,
// and no further step runs; no success is claimed; the flag goes down.
TEST_F(LateBillingWindow, AFailingStepKeepsNothingAndEndsTheRun)
{
    stubDrivers();
    for (int n : {1, 2}) {
        t.addPCBill({.control = QStringLiteral("0000200%1").arg(n), .billNo = test::billNo(n), .scBillNo = QStringLiteral("20000%1").arg(n),
                     .faces = {{"SPerCapita", dollars(10)}}});
        t.addPCAdjustment({.billNo = test::billNo(n), .faces = {{"SPerCapita", dollars(10)}}});
    }
    test::createRefusingTrigger("CREATE TRIGGER refuse BEFORE INSERT ON PCAdjust WHEN NEW.Control = '00002002' "
             "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    frmLateBillingRoutines* w = open();
    w->chkPCExonerations->setChecked(true);
    w->chkPCPrintExonerations2->setChecked(true);
    boxes.then(ui::Answer::Ok);
    w->cmdRunRoutines_Click();
    test::dropRefusingTrigger("refuse");

    EXPECT_TRUE(boxes.last()->text.contains("Exonerate Per Capita Bills That Already Have County Amounts Exonerated"));
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    for (const ui::Box& b : boxes.boxes())
        EXPECT_FALSE(b.text.contains("SUCCESSFULLY"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(db::scalar("SELECT count(*) FROM PCAdjust").toInt(), 2);
    EXPECT_FALSE(shared().gLateBillingRun);
}

TEST_F(LateBillingWindow, ClosingTheWindowMidRunEndsItAndClearsTheFlag)
{
    stubDrivers();
    frmLateBillingRoutines* w = open();
    frmLateBillingRoutines::drivers().reAdjustments = [&](const QDate&, const QDate&) {
        calls << "RE";
        formkit::closeForm(window());
        return true;
    };
    w->chkREPrintExonerations->setChecked(true);
    w->chkREPrintExonerations2->setChecked(true);
    w->chkPCPrintTaxBills->setChecked(true);
    w->cmdRunRoutines_Click();
    EXPECT_EQ(calls, QStringList({"RE"}));
    EXPECT_FALSE(shared().gLateBillingRun);
    EXPECT_EQ(boxes.boxes().size(), 1u);   // the opening warning only
    EXPECT_TRUE(gone());
}

// The bill window the run opens has no bill in its box: it says so and stays
// open, and the run ends naming that step instead of claiming success.
TEST_F(LateBillingWindow, ADrivenWindowThatDidNotPrintIsNamedAtTheEnd)
{
    t.addBill({.billNo = test::billNo(1), .scBillNo = "200001", .faces = {{"School", dollars(100)}}});
    frmLateBillingRoutines* w = open();
    w->chkREPrintTaxBills->setChecked(true);
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    w->cmdRunRoutines_Click();
    ASSERT_EQ(boxes.boxes().size(), 3u);
    EXPECT_EQ(boxes.boxes()[1].text, "Bill number not found in the file.");
    EXPECT_TRUE(boxes.last()->text.contains("Print Real Estate Tax Bills With Address Changes"));
    EXPECT_FALSE(boxes.last()->text.contains("SUCCESSFULLY"));
    EXPECT_NE(main->childForm("frmREPrintTaxBills"), nullptr);
    EXPECT_FALSE(shared().gLateBillingRun);
    EXPECT_TRUE(pdfs().isEmpty());
}
