// The two windows that show a bill's amounts: the amount display window the
// query grid opens, and the taxpayer browser, driven as the collector drives
// them.
#include "core/Clock.h"
#include "core/SharedState.h"
#include "realestate/frmREDisplayAmounts.h"
#include "realestate/frmREQueryIndividual.h"
#include "shell/frmTaxCollector.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TopLevelForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using re::PanelLine;

namespace {

// Fixture for both windows: a database with one installation and five special taxes, a fixed date,
// and scripted answers for message boxes. The database is a member, so it outlives TearDown and is
// still there while the forms are deleted.
class AmountWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        Clock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));   // the face period of the early billing
        t.addInstallation();
        t.addSpecialTax({.taxKey = "000001", .shortDesc1 = "FIRE", .mill = 0.5});
        // Taxes 2 to 4 get millage 0 and tax 5 gets 0.2, so the windows' rules part: the amount
        // window shows a line for a row alone, while the browser shows Spec1 and Spec5 but hides
        // Spec2.
        for (int k = 2; k <= 5; ++k)
            t.addSpecialTax({.taxKey = QString("00000%1").arg(k), .shortDesc1 = QString("SPECIAL %1").arg(k), .mill = k == 5 ? 0.2 : 0});
    }
    void TearDown() override
    {
        // The forms go before the shared state and the clock are reset, so none of them is left
        // standing when the state it was opened under is cleared.
        test::deleteTopLevelForms();
        resetSharedState();
        // The date was fixed through a static call, so it would otherwise carry over into tests
        // run later in the same process.
        Clock::setFixed({});
    }
    // Derives the control number, school bill number and map number from n, so bills with
    // different n do not collide: 12 gives control 00001012, school bill 200012 and map 14-012.
    // The faces add up to 100 + 20 + 5 + 300 = 425.
    test::Bill bill(int n, const QString& name)
    {
        return {.control = QString::number(1000 + n).rightJustified(8, '0'), .billNo = test::billNo(n),
                .scBillNo = QString::number(200000 + n), .map = QString("14-%1").arg(n, 3, 10, QChar('0')), .name = name,
                .faces = {{"County", Money::dollars(100)}, {"Twp", Money::dollars(20)}, {"S1Face", Money::dollars(5)},
                          {"School", Money::dollars(300)}}};
    }
    QString text(const re::AmountPanelView& p, PanelLine l) { return p.box(l)->text(); }

    test::TestDatabase t;
    ScriptedMessages boxes;
};

// Reads the colour from the button's palette; the tests expect green on the button of the version
// on screen and red on the other.
QColor buttonColour(const QPushButton* b) { return b->palette().color(QPalette::Button); }

} // namespace

TEST_F(AmountWindows, TheAmountWindowOpensOnTheLastAdjustmentAndSwitchesVersions)
{
    t.addBill(bill(1, "AS BILLED"));
    // Three versions of one bill, each with its own name and county amount, so the name and the
    // amount on screen both tell which one was picked. The last one added, 70, is expected.
    for (int county : {90, 80, 70})
        t.addAdjustment({.billNo = test::billNo(1), .faces = {{"County", Money::dollars(county)}},
                         .columns = {{"Name", QString("ADJUSTED %1").arg(county)}}});
    // Written to TCMaster after the adjustments were added, and checked only while the bill as
    // billed is on screen.
    db::exec("UPDATE TCMaster SET HomesteadValue = 15000");
    auto* w = frmREDisplayAmounts::showBill({"00001001", test::billNo(1), "200001"});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->showingAdjusted());
    EXPECT_EQ(w->txtName->text(), "ADJUSTED 70");
    EXPECT_EQ(text(w->panel(taxbill::Period::Face), PanelLine::County), "$70.00");
    EXPECT_EQ(buttonColour(w->cmdAdjust), QColor(0, 255, 0));
    EXPECT_EQ(buttonColour(w->cmdMaster), QColor(255, 0, 0));
    EXPECT_FALSE(w->cmdMaster->isHidden());

    // The slot is called directly, so the switch has happened by the time the next line looks at
    // the fields.
    w->cmdMaster_Click();
    EXPECT_EQ(w->txtName->text(), "AS BILLED");
    EXPECT_EQ(text(w->panel(taxbill::Period::Face), PanelLine::County), "$100.00");
    EXPECT_EQ(buttonColour(w->cmdMaster), QColor(0, 255, 0));
    EXPECT_EQ(buttonColour(w->cmdAdjust), QColor(255, 0, 0));
    EXPECT_EQ(w->txtHSExclusion->text(), "15000");   // a plain number

    w->cmdAdjust_Click();
    EXPECT_EQ(w->txtName->text(), "ADJUSTED 70");
    EXPECT_EQ(buttonColour(w->cmdAdjust), QColor(0, 255, 0));
    // Every frame adds its own period's amounts; the hidden county lines count.
    const re::AmountPanelView& discount = w->panel(taxbill::Period::Discount);
    // The adjustment names only the county amount; the others stand as billed, so the total is 70
    // + 20 + 5 + 300 = 395.
    EXPECT_EQ(text(w->panel(taxbill::Period::Face), PanelLine::Total), "$395.00");
    EXPECT_NE(text(discount, PanelLine::Total), "$395.00");
    // isVisibleTo asks whether the box would show if the window did, so the answer does not depend
    // on the window itself being on screen.
    EXPECT_FALSE(discount.box(PanelLine::C1Face)->isVisibleTo(w));
    EXPECT_EQ(text(discount, PanelLine::C1Face), "$.00");
    EXPECT_EQ(w->lblTwpBoro->text(), "TESTVILLE");
    EXPECT_EQ(w->panel(taxbill::Period::Face).label(PanelLine::Twp)->text(), "Township:");
    EXPECT_EQ(w->panel(taxbill::Period::Penalty).label(PanelLine::Spec1)->text(), "Fire:");
    EXPECT_TRUE(w->panel(taxbill::Period::Penalty).box(PanelLine::Spec4)->isVisibleTo(w));   // a row of its own, millage 0
}

TEST_F(AmountWindows, TheAmountWindowShowsAnUnadjustedBillAsBilledAndToldOfAnInterruptedAdjustment)
{
    t.addBill(bill(1, "PLAIN"));
    // Flagged as adjusted but with no adjustment row to go with it: this is the interrupted
    // adjustment, which the window must refuse rather than show as billed.
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002", .name = "BROKEN", .adjFlag = "A"});
    auto* w = frmREDisplayAmounts::showBill({"00001001", test::billNo(1), "200001"});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->showingAdjusted());
    EXPECT_TRUE(w->cmdMaster->isHidden());
    EXPECT_TRUE(w->cmdAdjust->isHidden());
    EXPECT_EQ(text(w->panel(taxbill::Period::Face), PanelLine::TTotal), "$25.00");

    // The answer is planned before the call because the box comes up inside showBill. The refusal
    // then reaches the caller as a null pointer.
    boxes.then(ui::Answer::Ok);
    EXPECT_EQ(frmREDisplayAmounts::showBill({"00001002", test::billNo(2), "200002"}), nullptr);
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
}

// ---------------------------------------------------------------- the browser

namespace {

class Browser : public AmountWindows {
protected:
    frmREQueryIndividual* open()
    {
        w = frmREQueryIndividual::create();
        w->show();
        return w;
    }
    // Sets the criterion and calls the search slot directly. No focus-out event is sent to the
    // box, so the padding done on leaving Bill # is not part of a search made this way.
    void search(QRadioButton* option, QLineEdit* box, const QString& value)
    {
        option->setChecked(true);
        box->setText(value);
        w->cmdSearch_Click();
    }
    // A QPointer turns null when the form is deleted, so a test can still ask about the browser
    // after it may have closed and destroyed itself.
    QPointer<frmREQueryIndividual> w;
};

} // namespace

TEST_F(Browser, StepsThroughTheBillsAndTellsBothEnds)
{
    for (int n : {12, 13, 14})
        t.addBill(bill(n, QString("OWNER %1").arg(n)));
    open();
    EXPECT_TRUE(w->optName->isChecked());
    w->optBill->setChecked(true);
    w->txtBillNo->setText("012");
    // The padding hangs on leaving the box, so the event is sent by hand; no real focus is needed.
    // "012" loses its zero and is filled with blanks to six characters.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w->txtBillNo, &leave);
    EXPECT_EQ(w->txtBillNo->text(), "    12");
    w->cmdSearch_Click();
    EXPECT_EQ(w->txtPName->text(), "OWNER 12");
    EXPECT_TRUE(w->optFace->isChecked());   // the face period, by today's date
    EXPECT_FALSE(w->cmdSearch->isEnabled());
    EXPECT_TRUE(w->cmdPayment->isEnabled());
    EXPECT_FALSE(w->cmdPrintTaxBill->isEnabled());   // its window is not part of the program yet

    boxes.then(ui::Answer::Ok);
    w->cmdBackward_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"You have reached the beginning of the file"});
    EXPECT_EQ(w->txtPName->text(), "OWNER 12");
    w->cmdForward_Click();
    w->cmdForward_Click();
    EXPECT_EQ(w->txtPName->text(), "OWNER 14");
    boxes.clear();
    // Two steps past the end need two answers. Both must raise the box again and leave bill 14 on
    // screen.
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    w->cmdForward_Click();
    w->cmdForward_Click();
    EXPECT_EQ(boxes.texts(), (QStringList{"You have reached the end of the file", "You have reached the end of the file"}));
    EXPECT_EQ(boxes.last()->title, "Query Taxpayers");
    EXPECT_EQ(w->txtPName->text(), "OWNER 14");
    // One step back gives 13, which shows that the two failed steps forward did not move the
    // position beyond bill 14.
    w->cmdBackward_Click();
    EXPECT_EQ(w->txtPName->text(), "OWNER 13");

    // Penalty chosen stays through Clear Screen and the next search.
    w->optPenalty->setChecked(true);
    w->cmdClearScreen_Click();
    EXPECT_TRUE(w->fraBill->isEnabled());
    EXPECT_EQ(w->txtPName->text(), "");
    // A bill number no bill has is told in words, after every bill as
    // before the first, and no other bill is shown for it.
    for (const char* absent : {"99", "11"}) {
        SCOPED_TRACE(absent);
        // Empties the record of earlier boxes, so that the comparison below sees only what this
        // search raised.
        boxes.clear();
        boxes.then(ui::Answer::Ok);
        search(w->optBill, w->txtBillNo, absent);
        ASSERT_EQ(boxes.texts(), QStringList{"Bill Number Not On File"});
        EXPECT_EQ(boxes.last()->title, "Query Taxpayers");
        EXPECT_EQ(w->txtPName->text(), "");
        EXPECT_TRUE(w->cmdSearch->isEnabled());
    }
    EXPECT_TRUE(w->optPenalty->isChecked());
}

// "***  SEARCHING  ***" is gone before any box a search raises: nothing of
// the search stands behind the words that tell how it ended.
TEST_F(Browser, TheSearchingNoticeIsHiddenBeforeEveryBoxOfASearch)
{
    for (int n : {12, 13})
        t.addBill(bill(n, QString("OWNER %1").arg(n)));
    open();
    // The cases hold pointers to the browser's own widgets, so the table can be built only after
    // open(). With bills 12 and 13 on file, 99 lies after both and 11 before both.
    const struct {
        QRadioButton* option;
        QLineEdit* box;
        const char* value;
        const char* told;
    } cases[] = {{w->optBill, w->txtBillNo, "99", "Bill Number Not On File"},
                 {w->optBill, w->txtBillNo, "11", "Bill Number Not On File"},
                 {w->optName, w->txtName, "ZZZ", "You have reached the beginning of the file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.told) + " for " + c.value);
        w->cmdClearScreen_Click();
        boxes.clear();
        // Starts as true so that the test also fails if the callback is never run; only a look
        // taken while the box is up can make it false.
        bool noticeBehindTheBox = true;
        boxes.then(ui::Answer::Ok).meanwhile([&] { noticeBehindTheBox = w->txtSearching->isVisible(); });
        search(c.option, c.box, QLatin1String(c.value));
        ASSERT_EQ(boxes.texts(), QStringList{QLatin1String(c.told)});
        EXPECT_FALSE(noticeBehindTheBox);
        EXPECT_FALSE(w->txtSearching->isVisible());
    }
}

TEST_F(Browser, ShowsTheCurrentVersionWithTheFlagsOfTheBillAndCountsEveryLine)
{
    t.addBill(bill(1, "AS BILLED"));
    t.addAdjustment({.billNo = test::billNo(1), .faces = {{"County", Money::dollars(90)}}, .columns = {{"Name", "FIRST CHANGE"}}});
    t.addAdjustment({.billNo = test::billNo(1), .faces = {{"County", Money::dollars(80)}, {"C1Face", Money::dollars(7)}, {"S5Face", Money::dollars(2)}},
                     .columns = {{"Name", "SECOND CHANGE"}, {"HFFlag", "A"}}});
    // The payment flags are set on the bill and not on its adjustments, so finding D and F on
    // screen beside the adjusted name shows that they are read from the bill.
    db::exec("UPDATE TCMaster SET CPayFlag = 'D', Pay2Flag = 'F'");
    t.addAddress({.billNo = test::billNo(1), .name = "NOT SHOWN"});
    open();
    // A period chosen before any bill is shown leaves the panel empty.
    w->optDiscount->setChecked(true);
    EXPECT_EQ(text(w->panel(), PanelLine::Total), "");
    w->optFace->setChecked(true);
    // The search goes by the name as billed, in any case of letters: "as" finds AS BILLED, yet the
    // name then shown is that of the second adjustment.
    search(w->optName, w->txtName, "as");
    EXPECT_EQ(w->txtPName->text(), "SECOND CHANGE");
    EXPECT_TRUE(w->chkHFFlag->isChecked());
    EXPECT_EQ(w->txtCPayFlag->text(), "D");
    EXPECT_EQ(w->txtPayment2->text(), "F");
    EXPECT_EQ(w->txtAdjFlag->text(), "A");
    EXPECT_EQ(w->txtCAddrFlag->text(), "A");
    const re::AmountPanelView& p = w->panel();
    EXPECT_EQ(text(p, PanelLine::County), "$80.00");
    // The fifth special tax has its line and counts: 20 + 5 + 2.
    EXPECT_TRUE(p.box(PanelLine::Spec5)->isVisibleTo(w));
    EXPECT_FALSE(p.box(PanelLine::Spec2)->isVisibleTo(w));   // millage 0
    EXPECT_EQ(text(p, PanelLine::TTotal), "$27.00");
    // The county special tax has no millage here: its line is hidden, its amount counts.
    EXPECT_FALSE(p.box(PanelLine::C1Face)->isVisibleTo(w));
    EXPECT_EQ(text(p, PanelLine::CTotal), "$87.00");
    // County 87, municipal 27 and the school's 300, which the adjustment left as billed, make 414.
    EXPECT_EQ(text(p, PanelLine::Total), "$414.00");
}

// Leaving the empty Bill # pads it to six blanks; a number typed after a
// click back into it is the bill searched for, not the first taxpayer.
TEST_F(Browser, ANumberClickedIntoThePaddedBillBoxIsTheBillSearched)
{
    for (int n : {12, 13, 14})
        t.addBill(bill(n, QString("OWNER %1").arg(n)));
    open();
    w->activateWindow();
    // Real key presses and clicks follow, and the focus they depend on needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->optBill->setChecked(true);
    w->txtBillNo->setFocus();
    QTest::keyClick(w->txtBillNo, Qt::Key_Tab);
    ASSERT_EQ(w->txtBillNo->text(), "      ");
    // Clicks near the left edge, among the blanks, where typed digits would otherwise land in the
    // padding; the text must end up as "13" alone.
    QTest::mouseClick(w->txtBillNo, Qt::LeftButton, {}, QPoint(4, w->txtBillNo->height() / 2));
    QTest::keyClicks(w->txtBillNo, "13");
    EXPECT_EQ(w->txtBillNo->text(), "13");
    w->cmdSearch_Click();
    EXPECT_EQ(w->txtPName->text(), "OWNER 13");
}

TEST_F(Browser, ASchoolOnlyBillShowsItsOwnAdjustment)
{
    t.addBill({.control = "00001001", .billNo = test::kNoBill, .scBillNo = "200001", .name = "SCHOOL ONE",
               .faces = {{"School", Money::dollars(300)}}});
    t.addBill({.control = "00001002", .billNo = test::kNoBill, .scBillNo = "200002", .name = "SCHOOL TWO",
               .faces = {{"School", Money::dollars(500)}}});
    // Both bills have the same blank county number, and the adjustment of SCHOOL ONE is added
    // last. A look-up by the blank number could take that one and show $250.00 instead of $450.00.
    t.addAdjustment({.billNo = test::kNoBill, .scBillNo = "200002", .faces = {{"School", Money::dollars(450)}}});
    t.addAdjustment({.billNo = test::kNoBill, .scBillNo = "200001", .faces = {{"School", Money::dollars(250)}}});
    open();
    search(w->optControl, w->txtControl, "00001002");
    EXPECT_EQ(w->txtPName->text(), "SCHOOL TWO");
    EXPECT_EQ(text(w->panel(), PanelLine::School), "$450.00");
}

TEST_F(Browser, PaymentInfoAndAnInterruptedAdjustment)
{
    t.addBill(bill(1, "UNPAID"));
    // The name sorts after UNPAID, so one step forward in name order lands on this bill, which has
    // the adjustment flag but no adjustment row.
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002", .name = "VBROKEN", .adjFlag = "A"});
    open();
    search(w->optName, w->txtName, "unpaid");
    boxes.then(ui::Answer::Ok);
    w->cmdPaymentInfo_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"There Has Been No Payment Made On This Account."});

    boxes.clear();
    boxes.then(ui::Answer::Ok);
    w->cmdForward_Click();
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    // No event loop runs here, so a deletion put off with deleteLater would stay pending; this
    // carries it out. The check after it accepts a browser that is either deleted or merely
    // hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(Browser, WorkGoesOnFromTheBillFoundAndAPaymentMadeSinceShows)
{
    t.addBill(bill(1, "UNPAID"));
    // A local main window: it is destroyed with its child windows when the test body ends, before
    // TearDown deletes the forms still left.
    frmTaxCollector main;
    main.show();
    w = qobject_cast<frmREQueryIndividual*>(main.openChild("frmREQueryIndividual", [] { return frmREQueryIndividual::create(); }));
    ASSERT_TRUE(w);
    // focusWidget() reports only a widget in the active window, so the main window is made active
    // before the search moves the focus.
    QApplication::setActiveWindow(&main);
    search(w->optName, w->txtName, "unpaid");
    // The criteria box went with its frame: the bill's first action has the keyboard.
    EXPECT_EQ(QApplication::focusWidget(), w->cmdPayment);

    // The bill went to the payment window and its county part was paid there.
    db::exec("UPDATE TCMaster SET CPayFlag = 'F' WHERE Control = ?", {"00001001"});
    // What else the payment information raises does not matter here, so other boxes get their
    // default answer; only the "no payment" text must be absent.
    boxes.answerUnplannedWithDefault();
    w->cmdPaymentInfo_Click();
    EXPECT_FALSE(boxes.texts().contains("There Has Been No Payment Made On This Account."));
    EXPECT_EQ(w->txtCPayFlag->text(), "F");

    // Then the municipal part, and the collector comes back to the browser from another window.
    db::exec("UPDATE TCMaster SET TPayFlag = 'F' WHERE Control = ?", {"00001001"});
    // Opening a second child takes the activation away from the browser; without it, activating
    // the browser again would change nothing and trigger no reading of the bill.
    auto* other = new QWidget;
    main.openChild("frmREReceivePayment", [other] { return other; });
    main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    // No button was pressed since the update: coming back to the window is enough to read the flag
    // anew, and the same bill stays on screen.
    EXPECT_EQ(w->txtTPayFlag->text(), "F");
    EXPECT_EQ(w->txtPName->text(), "UNPAID");
}
