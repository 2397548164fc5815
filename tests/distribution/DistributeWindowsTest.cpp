// The Distribute Receipts and Reverse Distribution windows, driven as the
// collector drives them: boxes filled by name, buttons pressed, message
// boxes answered.
#include "support/TestEngine.h"
#include "distribution/DistributionFixture.h"
#include "distribution/frmDistributeReceipts.h"
#include "distribution/frmDistributeReceiptsReversal.h"
#include "distribution/Run.h"
#include "shell/HandlerWait.h"
#include "shell/frmTaxCollector.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace distribution;
using test::m;

namespace {

// Opens the windows on the fixture's installation and answers their message boxes from a script. A
// box comes up inside the click or the opening that causes it, so its answer has to be queued with
// msgs.then() beforehand.
class DistributeWindows : public test::DistributionTest {
protected:
    template <class W>
    W* open(TaxKind kind)
    {
        // create() can return null when a window may not open. The null is kept and returned as it
        // is, so a test should check the result where that can happen.
        QWidget* w = W::create(kind);
        m_windows << w;
        return qobject_cast<W*>(w);
    }
    void TearDown() override
    {
        // A window that closed and deleted itself has left a null QPointer, and deleting null does
        // nothing. The windows go before the base class resets the shared state and the settings
        // they were opened with.
        for (QPointer<QWidget>& w : m_windows)
            delete w.data();
        test::DistributionTest::TearDown();
    }
    static void countyReceipt(const QString& recnum, Money amount)
    {
        // The county and the township each get the amount and an F flag, the school gets nothing.
        // A run over such receipts therefore has something to distribute for the first two and has
        // to ask about the school.
        test::addReceipt({.recnum = recnum, .amounts = {{"County", amount}, {"Twp", amount}}, .flags = {{"CPayFlag", "F"}, {"TPayFlag", "F"}}});
    }
    QList<QPointer<QWidget>> m_windows;
    ScriptedMessages msgs;
};

TEST_F(DistributeWindows, LoadShowsLastDistributionsAndProposesNext)
{
    // Of the two entries the later one is shown as previous, 07 of 03/15/2018, and 08 is proposed.
    // The proposed date is the fixture's fixed today, 09/20/2018.
    addRegister(TaxKind::RealEstate, Body::County, 6, QDate(2018, 3, 1));
    addRegister(TaxKind::RealEstate, Body::County, 7, QDate(2018, 3, 15));
    // With a township rate of 0 the real-estate window hides the township box. The per capita
    // window below still shows it.
    db::exec("UPDATE Millfile SET TMR = 0 WHERE District = '05'");
    auto* w = open<frmDistributeReceipts>(TaxKind::RealEstate);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "frmREDistributeReceipts");
    EXPECT_EQ(w->windowTitle(), "Distribute Receipts");
    EXPECT_EQ(w->txtCPrevDisbDate->text(), "03/15/2018");
    EXPECT_EQ(w->txtCPrevDisbNum->text(), "07");
    EXPECT_EQ(w->txtCDisbNum->text(), "08");
    EXPECT_EQ(w->txtCDisbDate->text(), "09/20/2018");
    // The school has no distribution yet: the previous number is blank and the next is 01.
    EXPECT_EQ(w->txtSPrevDisbNum->text(), "");
    EXPECT_EQ(w->txtSDisbNum->text(), "01");
    // The window is never shown, so isVisible() would be false for every box. isVisibleTo() asks
    // whether the box would show along with its window.
    EXPECT_FALSE(w->chkTwp->isVisibleTo(w));
    EXPECT_TRUE(w->chkSchool->isVisibleTo(w));

    // Nothing ticked.
    msgs.then(ui::Answer::Ok);
    w->cmdDistribute->click();
    EXPECT_EQ(msgs.last()->text, "There are no Distrtibutions selected.");

    auto* pc = open<frmDistributeReceipts>(TaxKind::PerCapita);
    EXPECT_EQ(pc->objectName(), "frmPCDistributeReceipts");
    EXPECT_EQ(pc->chkTwp->text(), "Distribute  Twp/Boro/City Receipts");
    EXPECT_TRUE(pc->chkTwp->isVisibleTo(pc));
    // Per capita distributions are numbered apart from real estate, so the county starts at 01
    // here although real estate has reached 07.
    EXPECT_EQ(pc->txtCDisbNum->text(), "01");
}

TEST_F(DistributeWindows, FailedCheckWritesNothingAndFocusesTheBox)
{
    // With this receipt the county could be distributed, so the zero counts below show that it was
    // held back by the check.
    countyReceipt("201809140001", m(10));
    auto* w = open<frmDistributeReceipts>(TaxKind::RealEstate);
    w->chkCounty->setChecked(true);
    w->chkSchool->setChecked(true);
    // The county's entries are good and only the school's date is bad. All ticked bodies are
    // checked before the first is distributed; otherwise the county would already be written when
    // the school fails.
    w->txtCDisbNum->setText("1");
    w->txtSDisbDate->setText("13/45/2018");
    msgs.then(ui::Answer::Ok);
    w->cmdDistribute->click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.last()->text, "School Distribution Date Must Be A Valid Date");
    EXPECT_EQ(msgs.last()->title, "Enter Distribution Date");
    // The number typed as 1 has been padded to two digits, even though the run was refused.
    EXPECT_EQ(w->txtCDisbNum->text(), "01");
    EXPECT_EQ(count("SELECT count(*) FROM TCDistribution"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tbl_DisbDates"), 0);
}

TEST_F(DistributeWindows, ADateIsRefusedWhenLeftYetCancelByItsKeyClosesWithoutAWord)
{
    auto* w = open<frmDistributeReceipts>(TaxKind::RealEstate);
    QPointer<QWidget> alive(w);
    w->show();
    w->activateWindow();
    // Focus changes reach the boxes, and focusWidget() names one of them, only while the window is
    // active. Without this wait the test would depend on the window system's timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->chkCounty->setChecked(true);
    w->txtCDisbDate->setFocus(Qt::TabFocusReason);
    // The text is set while the box has the focus; the check comes when the focus leaves it. The
    // date lies after the fixed today, 09/20/2018, which the message names as the limit.
    w->txtCDisbDate->setText("12/31/9999");
    msgs.then(ui::Answer::Ok);
    w->txtCDisbNum->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(msgs.texts(), QStringList{"County Distribution Date Cannot Be After 09/20/2018"});
    // The refused box takes the focus back from the number box.
    EXPECT_EQ(QApplication::focusWidget(), w->txtCDisbDate);

    // Alt+C: the access key gives Cancel the focus, then presses it.
    msgs.clear();
    // The date box still holds the refused date, so leaving it for another box would bring the
    // message again. Going to Cancel must not, and no answer is queued for one.
    w->cmdCancel->setFocus(Qt::ShortcutFocusReason);
    w->cmdCancel->click();
    QCoreApplication::processEvents();
    // processEvents() does not carry out deleteLater(); the deferred deletes have to be sent
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" / ").toStdString();
    // Closed may mean deleted or just hidden, and either will do.
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_EQ(count("SELECT count(*) FROM tbl_DisbDates"), 0);
}

TEST_F(DistributeWindows, RunOfTwoBodiesThenComplete)
{
    countyReceipt("201809140001", m(10));
    auto* w = open<frmDistributeReceipts>(TaxKind::RealEstate);
    QPointer<QWidget> alive(w);
    w->chkCounty->setChecked(true);
    w->chkSchool->setChecked(true);
    // No school receipt: asked, and declined.
    msgs.then(ui::Answer::No).then(ui::Answer::Ok).then(ui::Answer::Ok);
    // One click brings all three boxes in order: the question about the school, the notice that it
    // is left out, and the final message for the county.
    w->cmdDistribute->click();
    EXPECT_EQ(msgs.texts(), (QStringList{
                                "There are no SCHOOL receipts available to be distributed up to 09/20/2018. You may have already distributed "
                                "these receipts in a prior distribution or there simply may not be any receipts to distribute. Do you want "
                                "to distribute SCHOOL receipts anyway?",
                                "SCHOOL receipts will NOT be distributed.", "Distibution Complete."}));
    EXPECT_EQ(msgs.boxes()[0].title, "Distribute Receiepts");
    EXPECT_EQ(msgs.boxes()[2].icon, ui::Icon::None);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    // One receipt gives one line. The name holds district 05, the year 2018 and distribution 01;
    // the declined school gets no file and no register entry.
    EXPECT_EQ(bytes(path("RE05County201801.txt")).count('\n'), 1);
    EXPECT_FALSE(QFileInfo::exists(path("RE05School201801.txt")));
    EXPECT_EQ(lastDistribution(TaxKind::RealEstate, Body::County)->number, 1);
    EXPECT_FALSE(lastDistribution(TaxKind::RealEstate, Body::School));
}

// The window closed (its Exit or Ctrl+F4 typed under it) while the question
// of the first body ticked stands: that answer counts as closed, and no later
// body is distributed.
TEST_F(DistributeWindows, AWindowClosedUnderTheQuestionOfOneBodyDistributesNoOther)
{
    // Only the township has a receipt. The county therefore raises the question, and the township
    // would be distributed without one if the run went on.
    test::addReceipt({.recnum = "201809140001", .amounts = {{"Twp", m(10)}}, .flags = {{"TPayFlag", "F"}}});
    frmTaxCollector main;
    main.show();
    // The form is opened as a child of the main window, not through open(), because closeChild()
    // below closes it the way the main window does.
    QPointer<QWidget> form = main.openChild("frmDistributeReceipts", [] { return frmDistributeReceipts::create(TaxKind::RealEstate); });
    auto* w = qobject_cast<frmDistributeReceipts*>(form.data());
    ASSERT_TRUE(w);
    w->chkCounty->setChecked(true);
    w->chkTwp->setChecked(true);
    msgs.holdAskingWindows();
    // The window is closed while the question stands, and the scripted answer is Yes. Since Yes
    // would let the county go ahead, an empty register shows that the closing outweighs the
    // answer.
    msgs.then(ui::Answer::Yes).meanwhile([w] { frmTaxCollector::closeChild(w); });
    {
        const shell::HandlerOf as(w);
        w->cmdDistribute->click();
    }
    // A single box: after the closing there is neither a question for the township nor a final
    // message.
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().first().startsWith("There are no COUNTY receipts available to be distributed"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    EXPECT_FALSE(lastDistribution(TaxKind::RealEstate, Body::County));
    EXPECT_FALSE(lastDistribution(TaxKind::RealEstate, Body::Twp));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).join(u' ').toStdString(), "");
}

TEST_F(DistributeWindows, FailureStopsAtTheBodyAndSaysWhichWereDone)
{
    t.addSpecialTax({.district = "05", .ward = "1", .taxKey = "000001", .mill = 1});
    countyReceipt("201809140001", m(10));
    // The trigger refuses only rows with CTS 'T'. The county's rows go in first, and the run fails
    // when it comes to the township.
    test::createRefusingTrigger("CREATE TRIGGER fail_twp BEFORE INSERT ON TCDistribution WHEN NEW.CTS = 'T' BEGIN SELECT RAISE(ABORT, 'database is locked'); END");
    auto* w = open<frmDistributeReceipts>(TaxKind::RealEstate);
    w->chkCounty->setChecked(true);
    w->chkTwp->setChecked(true);
    msgs.then(ui::Answer::Ok);
    w->cmdDistribute->click();
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.last()->text.contains("Nothing was distributed for the Twp/Boro/City.")) << msgs.last()->text.toStdString();
    EXPECT_TRUE(msgs.last()->text.endsWith("Distributed before it: County R/E Distribution # 01."));
    // What was done for the county stays. Each body is distributed on its own, and a later failure
    // does not undo an earlier one.
    EXPECT_EQ(count("SELECT count(*) FROM TCDistribution WHERE CTS = 'C'"), 1);
    // Six blanks mean not distributed. The receipt has a township amount as well, so it now counts
    // as distributed for the county only.
    EXPECT_EQ(test::receiptRow("201809140001").text("TDisbNum"), "      ");
    EXPECT_FALSE(lastDistribution(TaxKind::RealEstate, Body::Twp));
    // The window stays open and shows the register as it now stands.
    EXPECT_EQ(w->txtCPrevDisbNum->text(), "01");
    EXPECT_EQ(w->txtCDisbNum->text(), "02");
}

TEST_F(DistributeWindows, RegisterChangedInAnotherWindowIsToldAndShown)
{
    countyReceipt("201809140001", m(10));
    auto* w = open<frmDistributeReceipts>(TaxKind::RealEstate);
    // The window has read the register by now, and its 01 goes stale with the entry added below.
    ASSERT_EQ(w->txtCDisbNum->text(), "01");
    // Meanwhile another Distribute window made county distribution 1.
    addRegister(TaxKind::RealEstate, Body::County, 1, QDate(2018, 9, 1));
    w->chkCounty->setChecked(true);
    msgs.then(ui::Answer::Ok);
    w->cmdDistribute->click();
    EXPECT_TRUE(msgs.last()->text.startsWith("The County distributions were changed in another window")) << msgs.last()->text.toStdString();
    // The run is refused before anything is written. The window then reads the register again, so
    // the next press would start from 02.
    EXPECT_EQ(count("SELECT count(*) FROM TCDistribution"), 0);
    EXPECT_EQ(test::receiptRow("201809140001").text("CDisbNum"), "      ");
    EXPECT_EQ(w->txtCPrevDisbNum->text(), "01");
    EXPECT_EQ(w->txtCDisbNum->text(), "02");
}

TEST_F(DistributeWindows, AfterNinetyNineNothingIsProposedAndDistributionTenIsUntouched)
{
    // Numbers have two digits, so nothing can follow 99. A 100 cut to two digits would read 10;
    // distribution ten therefore has a register entry, a receipt marked 201810 and a file here,
    // which must all survive.
    addRegister(TaxKind::RealEstate, Body::County, 10, QDate(2018, 2, 1));
    addRegister(TaxKind::RealEstate, Body::County, 99, QDate(2018, 9, 1));
    test::addReceipt({.recnum = "201802010001", .amounts = {{"County", m(5)}}, .flags = {{"CPayFlag", "F"}}, .cDisbNum = "201810"});
    write(path("RE05County201810.txt"), "distribution ten\r\n");
    countyReceipt("201809140001", m(10));
    auto* w = open<frmDistributeReceipts>(TaxKind::RealEstate);
    // The box stays blank instead of offering a number already used.
    EXPECT_EQ(w->txtCDisbNum->text(), "");
    w->chkCounty->setChecked(true);
    msgs.then(ui::Answer::Ok);
    w->cmdDistribute->click();
    EXPECT_TRUE(msgs.last()->text.startsWith("County Distribution Number 99 has been used")) << msgs.last()->text.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM TCDistribution"), 0);
    EXPECT_EQ(bytes(path("RE05County201810.txt")), "distribution ten\r\n");
    EXPECT_EQ(test::receiptRow("201809140001").text("CDisbNum"), "      ");
}

TEST_F(DistributeWindows, MissingMillfileRowKeepsTheWindowClosed)
{
    db::exec("DELETE FROM Millfile WHERE District = '05'");
    // The message comes up inside create(), so the answer is queued before the call.
    msgs.then(ui::Answer::Ok);
    EXPECT_EQ(frmDistributeReceipts::create(TaxKind::PerCapita), nullptr);
    EXPECT_EQ(msgs.last()->text, "The Millfile row of district 05, ward 1 is missing. The window cannot open without it.");
}

TEST_F(DistributeWindows, ReversalAsksForEveryBodyFirstAndUndoesTheLast)
{
    t.addSpecialTax({.district = "05", .ward = "1", .taxKey = "000001", .mill = 1});
    for (int n = 1; n <= 3; ++n) {
        // Receipt n is dated the 10 + nth and goes into distribution n. For n = 3 the receipt is
        // 201809130001, the amount 3.00, the date September 13 and the number before it 2; for n =
        // 1 there is none before it.
        countyReceipt(QString("2018091%1").arg(n) + "0001", m(n));
        ASSERT_EQ(runPass(installation(), {TaxKind::RealEstate, Body::County, QDate(2018, 9, 10 + n), n, n > 1 ? std::optional<int>(n - 1) : std::nullopt}, {})
                      .outcome,
                  PassResult::Outcome::Distributed);
    }
    // The township is numbered apart, so its first distribution is 1 although the county is at 3.
    ASSERT_EQ(runPass(installation(), {TaxKind::RealEstate, Body::Twp, QDate(2018, 9, 13), 1, std::nullopt}, {}).outcome,
              PassResult::Outcome::Distributed);

    // This answers the backup warning, which comes up while the window opens.
    msgs.then(ui::Answer::Ok);
    auto* w = open<frmDistributeReceiptsReversal>(TaxKind::RealEstate);
    ASSERT_TRUE(w);
    EXPECT_EQ(msgs.last()->text, "Make sure you have a good backup of your data before reversing any distributions!");
    EXPECT_EQ(w->txtCPrevDisbNum->text(), "03");
    EXPECT_EQ(w->txtCPrevDisbDate->text(), "09/13/2018");
    EXPECT_FALSE(w->chkSchool->isEnabled());  // no school distribution yet

    // No to the second question: nothing changes for either body.
    w->chkCounty->setChecked(true);
    w->chkTwp->setChecked(true);
    msgs.clear();
    // Yes for the county, No for the township, Ok for the notice. The county stays at 3 in spite
    // of its Yes, since nothing is reversed until every question is answered.
    msgs.then(ui::Answer::Yes).then(ui::Answer::No).then(ui::Answer::Ok);
    w->cmdDistribute->click();
    EXPECT_EQ(msgs.texts().last(), "Reverse Distribution has ben canceled!");
    EXPECT_EQ(lastDistribution(TaxKind::RealEstate, Body::County)->number, 3);
    EXPECT_EQ(lastDistribution(TaxKind::RealEstate, Body::Twp)->number, 1);

    msgs.clear();
    msgs.then(ui::Answer::Yes).then(ui::Answer::Yes).then(ui::Answer::Ok);
    w->cmdDistribute->click();
    EXPECT_EQ(msgs.texts(), (QStringList{"Are you sure that you want to REVERSE the last County Distribution?",
                                         "Are you sure that you want to REVERSE the last Twp/Borough/City Distribution?",
                                         "Distibution Reversal Complete."}));
    // The county falls back from 3 to 2, and the township, which had only one, is left with none.
    // The files of the reversed distributions go too.
    EXPECT_EQ(lastDistribution(TaxKind::RealEstate, Body::County)->number, 2);
    EXPECT_FALSE(lastDistribution(TaxKind::RealEstate, Body::Twp));
    EXPECT_FALSE(QFileInfo::exists(path("RE05County201803.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("RE05TwpBoroCity201801.txt")));

    // Reopened, it offers 02.
    msgs.then(ui::Answer::Ok);
    auto* again = open<frmDistributeReceiptsReversal>(TaxKind::RealEstate);
    EXPECT_EQ(again->txtCPrevDisbNum->text(), "02");
    // With no township distribution left there is nothing to reverse, so its box is disabled.
    EXPECT_FALSE(again->chkTwp->isEnabled());
}

TEST_F(DistributeWindows, ReversalOfANumberNoLongerLastIsRefused)
{
    countyReceipt("201809140001", m(10));
    // Distribution 1 is the last one when the window opens, so that is the number the window will
    // ask to reverse.
    ASSERT_EQ(runPass(installation(), {TaxKind::RealEstate, Body::County, QDate(2018, 9, 14), 1, std::nullopt}, {}).outcome,
              PassResult::Outcome::Distributed);
    msgs.then(ui::Answer::Ok);
    auto* w = open<frmDistributeReceiptsReversal>(TaxKind::RealEstate);
    // Meanwhile distribution 2 was made in a Distribute window.
    countyReceipt("201809150001", m(20));
    ASSERT_EQ(runPass(installation(), {TaxKind::RealEstate, Body::County, QDate(2018, 9, 15), 2, 1}, {}).outcome, PassResult::Outcome::Distributed);
    w->chkCounty->setChecked(true);
    msgs.clear();
    // The question still comes and is answered Yes. The register is compared only afterwards, and
    // the second box is the refusal.
    msgs.then(ui::Answer::Yes).then(ui::Answer::Ok);
    w->cmdDistribute->click();
    EXPECT_TRUE(msgs.last()->text.contains("County R/E Distribution # 01 is no longer the last")) << msgs.last()->text.toStdString();
    // Both distributions are untouched, and the window now shows 02 as the last.
    EXPECT_EQ(count("SELECT count(*) FROM TCDistribution"), 2);
    EXPECT_EQ(w->txtCPrevDisbNum->text(), "02");
}

} // namespace
