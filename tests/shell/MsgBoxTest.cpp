// The message box with caller-chosen buttons, and the wait box.
#include "support/Keyboard.h"
#include "ShellTestSupport.h"

#include "platform/Messages.h"
#include "shell/frmMessage.h"
#include "shell/frmMsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace shelltest;

namespace {

// Runs `act` on the message box once it is open and modal.
void whenOpen(std::function<void(frmMsgBox*)> act)
{
    // The zero timer fires only when an event loop runs, which here is the loop of the modal box
    // opened next. So whenOpen() has to come before the Msg() or MsgCstm() call, which blocks
    // until the box closes. `act` is copied into the timer's lambda because whenOpen() has long
    // returned by then.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<frmMsgBox*>(test::inFront());
        ASSERT_NE(box, nullptr);
        act(box);
    });
}

// Only queues the click. `index` counts from 0 while the box's result counts from 1, so
// clickButton(1) makes the call that follows return 2.
void clickButton(int index)
{
    whenOpen([index](frmMsgBox* box) { box->btnAction.at(index)->click(); });
}

QStringList captionsOf(const frmMsgBox& box)
{
    QStringList list;
    for (QPushButton* b : box.btnAction)
        list << b->text();
    return list;
}

} // namespace

TEST(MsgBoxTest, StandardButtonSets)
{
    // Codes outside 1 to 5 (here 0, 6 and -1) all give the single Ok button.
    const std::pair<int, QStringList> sets[] = {
        {1, {"Ok", "Cancel"}}, {2, {"Abort", "Retry", "Ignore"}}, {3, {"Yes", "No", "Cancel"}},
        {4, {"Yes", "No"}},    {5, {"Retry", "Cancel"}},          {0, {"Ok"}},
        {6, {"Ok"}},           {-1, {"Ok"}},
    };
    for (const auto& [code, captions] : sets) {
        SCOPED_TRACE(code);
        EXPECT_EQ(frmMsgBox::buttonCaptions(code), captions);
    }
    clickButton(0);
    EXPECT_EQ(frmMsgBox::Msg("Done.", -1), 1);
    clickButton(1);
    EXPECT_EQ(frmMsgBox::Msg("Go on?", 4, "Question"), 2);
}

TEST(MsgBoxTest, CustomCaptionsReturnTheButtonNumberAndFocusTheDefault)
{
    const QStringList captions = {"MUNICIPAL", "SCHOOL", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        QString focused;
        QStringList shown;
        whenOpen([&, i](frmMsgBox* box) {
            // Read before the click, while the box is still open; the locals captured by reference
            // outlive it because MsgCstm() returns only after the box has closed.
            focused = box->focusWidget() ? static_cast<QPushButton*>(box->focusWidget())->text() : "";
            shown = captionsOf(*box);
            EXPECT_TRUE(box->picIcon->isVisible());
            box->btnAction[i]->click();
        });
        // The default button stays 1 in each round, so the focus is expected on MUNICIPAL
        // whichever button is then clicked. The result depends on the click alone, and
        // g_lBtnClicked has to agree with it.
        EXPECT_EQ(frmMsgBox::MsgCstm("Print which tax bill?", "Print Tax Bill", 4, 1, false, captions), i + 1);
        EXPECT_EQ(g_lBtnClicked, i + 1);
        EXPECT_EQ(focused, "MUNICIPAL");
        EXPECT_EQ(shown, captions);
    }
}

TEST(MsgBoxTest, ClosingWithoutAButtonGivesZero)
{
    whenOpen([](frmMsgBox* box) {
        // The tick is set on purpose: it must not count when no button was pressed. The result 0
        // also differs from pressing Cancel, which as third button would give 3.
        box->chkDontAsk->setChecked(true);
        box->close();
    });
    EXPECT_EQ(frmMsgBox::MsgCstm("Print which tax bill?", "", 4, 1, true, {"MUNICIPAL", "SCHOOL", "Cancel"}), 0);
    EXPECT_EQ(g_lBtnClicked, 0);
    EXPECT_FALSE(g_bDontAsk);
}

TEST(MsgBoxTest, DefaultButtonIsClampedToTheButtons)
{
    // Pairs of the default asked for and the default used, counted from 1 with two buttons: 9
    // comes down to 2, while 0 and -3 come up to 1.
    const std::pair<int, int> cases[] = {{9, 2}, {0, 1}, {-3, 1}, {2, 2}};
    for (const auto& [given, expected] : cases) {
        SCOPED_TRACE(given);
        QString focused;
        whenOpen([&](frmMsgBox* box) {
            EXPECT_EQ(box->defaultButton(), expected);
            focused = box->focusWidget() ? static_cast<QPushButton*>(box->focusWidget())->text() : "";
            box->btnAction[0]->click();
        });
        frmMsgBox::MsgCstm("Which?", "", 0, given, false, {"First", "Second"});
        EXPECT_EQ(focused, expected == 1 ? "First" : "Second");
    }
}

TEST(MsgBoxTest, DontAskIsShownUntickedAndReportedWhenTicked)
{
    // These starting values fail the checks below if the lambda never runs: false is not true, and
    // 0 is not greater than 0.
    bool shownUnticked = false;
    int checkTop = 0, lastButtonBottom = 0;
    whenOpen([&](frmMsgBox* box) {
        shownUnticked = box->chkDontAsk->isVisible() && !box->chkDontAsk->isChecked();
        checkTop = box->chkDontAsk->geometry().top();
        lastButtonBottom = box->btnAction.last()->geometry().bottom();
        box->chkDontAsk->setChecked(true);
        box->btnAction[1]->click();
    });
    EXPECT_EQ(frmMsgBox::MsgCstm("Replace the file?", "Save", 1, 1, true, {"Yes", "No"}), 2);
    EXPECT_TRUE(g_bDontAsk);
    EXPECT_TRUE(shownUnticked);
    EXPECT_GT(checkTop, lastButtonBottom);

    // The next use starts unticked and without the box unless asked for.
    whenOpen([](frmMsgBox* box) {
        EXPECT_FALSE(box->chkDontAsk->isVisible());
        box->btnAction[0]->click();
    });
    frmMsgBox::MsgCstm("Again?", "Save", 1, 1, false, {"Yes", "No"});
    EXPECT_FALSE(g_bDontAsk);
}

TEST(MsgBoxTest, TitleFallsBackToTheProgramTitle)
{
    // prepare() fills in and lays out the box without opening it, so the layout tests need no
    // whenOpen(). It can be called again on the same box, and the later title replaces the earlier
    // one.
    frmMsgBox box;
    box.prepare("Hello", "", 0, 1, false, {"Ok"});
    EXPECT_EQ(box.windowTitle(), "Quarne County Tax Collector Softwa");
    box.prepare("Hello", "Greeting", 0, 1, false, {"Ok"});
    EXPECT_EQ(box.windowTitle(), "Greeting");
}

TEST(MsgBoxTest, PromptPlacesTheLabelAndTheButtons)
{
    frmMsgBox box;
    // Fixes the width the layout is worked out from, so that the numbers below don't hang on the
    // real screen. It has to be set before prepare().
    box.setScreenWidthTwips(12000);
    box.prepare("One line.", "Note", 1, 1, false, {"Ok"}); // a title short enough to leave the designed width
    EXPECT_EQ(box.labelRect().left, 780);
    EXPECT_EQ(box.labelRect().top, 240);
    // With an icon, a one-line prompt leaves the buttons at 900. Without one, further down, their
    // top follows from the label: its height plus 240 above and 240 below.
    EXPECT_EQ(box.buttonRect(0).top, 900);
    EXPECT_EQ(box.windowWidthTwips(), 3330);
    EXPECT_EQ(box.windowHeightTwips(), 900 + 375 + 630);

    box.prepare("One line.", "", 0, 1, false, {"Ok"});
    EXPECT_EQ(box.labelRect().left, 180);
    EXPECT_EQ(box.buttonRect(0).top, 2 * 240 + box.labelRect().height);
    // The box was never shown, so isVisible() would be false with or without an icon;
    // isVisibleTo() tells whether the icon would appear along with the box.
    EXPECT_FALSE(box.picIcon->isVisibleTo(&box));

    // More lines push the buttons down; the widest line sets the label's width.
    box.prepare("Short\nA much longer second line\nthird", "", 0, 1, false, {"Ok"});
    // A second box measures the widest line on its own, so the check holds for any font instead of
    // relying on a fixed width.
    frmMsgBox one;
    one.prepare("A much longer second line", "", 0, 1, false, {"Ok"});
    EXPECT_EQ(box.labelRect().width, one.labelRect().width);
    EXPECT_EQ(box.labelRect().height, 3 * one.labelRect().height);
}

TEST(MsgBoxTest, WidePromptWrapsAndTheBoxTakesTheScreenWidth)
{
    frmMsgBox box;
    box.setScreenWidthTwips(9000);
    const QString longText = QString("This prompt is far too long for one line of a message box. ").repeated(4);
    box.prepare(longText, "", 2, 1, false, {"Ok"});
    EXPECT_TRUE(box.labelWraps());
    EXPECT_EQ(box.windowWidthTwips(), 9000);
    // Three quarters of the screen is 6750; less 780 for the label's left edge beside an icon and
    // 120 more, 5850 is left for the text.
    EXPECT_EQ(box.labelRect().width, 9000 * 3 / 4 - (780 + 120));
    EXPECT_GT(box.labelRect().height, 2 * 200);
    // At least, not exactly: beside an icon the buttons may sit lower than the label alone
    // requires, as the one-line prompt at 900 shows.
    EXPECT_GE(box.buttonRect(0).top, 2 * 240 + box.labelRect().height);
}

TEST(MsgBoxTest, CaptionsFlowIntoCentredRows)
{
    frmMsgBox box;
    box.setScreenWidthTwips(12000); // a quarter (3000) is narrower than the window, so the row limit is half: 6000
    QStringList captions;
    for (int i = 1; i <= 9; ++i)
        captions << QString("Choice number %1").arg(i);
    box.prepare("Pick one.", "", 0, 1, false, captions);
    // Stops here if everything fits on one row, since the checks below would then prove nothing
    // about wrapping.
    ASSERT_GT(box.rowCount(), 1);

    // Group the buttons by row and check each row is centred and inside the window.
    QMap<int, QList<frmMsgBox::TwipRect>> rows;
    // Buttons with the same top form a row. The map is sorted by top, so its first key is the
    // uppermost row.
    for (int i = 0; i < captions.size(); ++i)
        rows[box.buttonRect(i).top].append(box.buttonRect(i));
    EXPECT_EQ(rows.size(), box.rowCount());
    EXPECT_EQ(rows.firstKey(), box.buttonRect(0).top) << "the first button stays on the first row";
    for (const auto& row : rows) {
        int width = 0;
        for (const auto& r : row)
            width += r.width + 120;
        // `width` counts a gap of 120 after every button, so the last gap comes off before
        // centring. Three buttons of 1000 in a window of 6000 give 3360 - 120 = 3240, and a left
        // edge of 2760 / 2 - 30 = 1350.
        EXPECT_EQ(row.first().left, int(std::lround((box.windowWidthTwips() - (width - 120)) / 2.0 - 30)));
        for (int k = 1; k < row.size(); ++k)
            EXPECT_EQ(row[k].left, row[k - 1].right() + 120);
        EXPECT_LE(row.last().right(), box.windowWidthTwips());
        // The row limit counts the gap after the last button too, hence the extra 120.
        EXPECT_LE(row.last().right() + 120, 6000) << "rows stay within the row limit";
    }
    EXPECT_EQ(box.windowHeightTwips(), box.buttonRect(captions.size() - 1).bottom() + 630);
}

TEST(MsgBoxTest, ALastRowWiderThanTheOthersIsNotCutOff)
{
    frmMsgBox box;
    box.setScreenWidthTwips(16000); // row limit a quarter of the screen: 4000 twips
    // The two short captions share the first row and the long one takes the second, so the window
    // has to be sized by its widest row, not by its first.
    box.prepare("Pick.", "", 0, 1, false, {"A", "B", "A rather long caption for a button"});
    ASSERT_EQ(box.rowCount(), 2);
    const auto last = box.buttonRect(2);
    EXPECT_GT(last.top, box.buttonRect(0).top);
    EXPECT_LE(last.right(), box.windowWidthTwips());
    // Centring a row in a window narrower than itself would give a negative left edge: 3600 in
    // 3000 starts at -330.
    EXPECT_GE(last.left, 0);
}

TEST(MsgBoxTest, AnEmptyCaptionListStillGivesAWayOut)
{
    frmMsgBox box;
    box.prepare("Nothing to choose.", "", 0, 1, false, {});
    // Without this fallback the box would have no button to press.
    EXPECT_EQ(captionsOf(box), QStringList({"Ok"}));
}

TEST(MsgBoxTest, PromptIsShownAsPlainText)
{
    frmMsgBox box;
    box.prepare("<b>Smith & Sons</b>", "", 0, 1, false, {"Ok"});
    // text() returns the string as it was set whatever the format, so only the format shows that
    // the tags appear literally instead of turning the name bold.
    EXPECT_EQ(box.lblMsg->textFormat(), Qt::PlainText);
    EXPECT_EQ(box.lblMsg->text(), "<b>Smith & Sons</b>");
}

TEST(MsgBoxTest, MessageServiceCustomBoxesUseIt)
{
    ui::Box b;
    b.kind = ui::Box::Kind::Custom;
    b.text = "Print which tax bill?";
    b.icon = ui::Icon::Question;
    b.captions = {"MUNICIPAL", "SCHOOL", "Cancel"};
    QString title;
    // No title is set in `b`, so the program title is expected, as with an empty title passed to
    // prepare().
    whenOpen([&](frmMsgBox* box) {
        title = box->windowTitle();
        box->chkDontAsk->setChecked(true);
        box->btnAction[1]->click();
    });
    bool dontAsk = false;
    EXPECT_EQ(ui::messages().custom(b, 1, true, &dontAsk), 2);
    EXPECT_TRUE(dontAsk);
    EXPECT_EQ(title, "Quarne County Tax Collector Softwa");
}

TEST(WaitBoxTest, ShowsTheDesignTextEachTimeAndOnlyItsUserClosesIt)
{
    // Unlike the message box, showWait() returns while the box is still open, so the test can go
    // on and examine it directly.
    frmMessage* w = frmMessage::showWait();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Searching");
    EXPECT_EQ(w->lblMessage->text(), "      ***  Searching  ***      ***  Please Wait  ***");
    EXPECT_TRUE(w->isVisible());

    frmMessage::setWaitText(frmMessage::kSavingData);
    EXPECT_EQ(w->lblMessage->text(), "   ***  Saving Data  ***   ***  Please Wait  ***");

    // The user cannot close it.
    w->close();
    // An ordinary close() leaves the box open; closeWait() is what takes it away, and current() is
    // null from then on.
    EXPECT_TRUE(w->isVisible());

    frmMessage::closeWait();
    EXPECT_EQ(frmMessage::current(), nullptr);

    frmMessage* again = frmMessage::showWait();
    // The Saving Data text set on the earlier box must not carry over to the next one.
    EXPECT_EQ(again->lblMessage->text(), frmMessage::kDesignText);
    frmMessage::closeWait();

    {
        // The scope opens the box with its text and closes it when the block ends, so no
        // closeWait() is needed before the check that follows.
        frmMessage::Scope scope(frmMessage::kZippingFile);
        EXPECT_EQ(frmMessage::current()->lblMessage->text(), " ***  Zipping  File  *** ***  Please Wait  ***");
    }
    EXPECT_EQ(frmMessage::current(), nullptr);
    frmMessage::closeWait(); // nothing open: nothing happens
}
