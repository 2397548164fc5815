// The caller log: its rows without the window, the window opened from the
// menu or handed a property, and the payment window's Comments button.
#include "app/Windows.h"
#include "core/Clock.h"
#include "core/SharedState.h"
#include "realestate/CallerLog.h"
#include "realestate/frmREComments.h"
#include "realestate/frmREReceivePayment.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace re;
using ui::Answer;

namespace {

// The single-digit month, hour, minute and second make the zero padding of a stamp visible: this
// moment must be stored as "2024/06/14 09:05:03".
const QDateTime kNow(QDate(2024, 6, 14), QTime(9, 5, 3));

// Each test starts from one billed property, a fixed clock and scripted message boxes. The tests
// call the window's handlers directly, so most of them need neither a visible window nor real
// focus.
class CallerLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        Clock::setFixed(kNow);
        t.addInstallation();
        t.addBill({.control = "00001001", .billNo = test::billNo(1), .scBillNo = "200001", .map = "14-001-001",
                   .name = "SMITH JOHN"});
    }
    void TearDown() override
    {
        // The window goes while the database and the scripted boxes, which are members, still
        // exist. If the window has already been destroyed the pointer is null, and deleting null
        // does nothing.
        delete w.data();
        // Outside a running event loop a deferred delete stays queued until it is sent by its
        // type, as here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetSharedState();
        Clock::setFixed({});
    }

    // The pointer is overwritten, so a test that opens the log twice first makes sure the earlier
    // window is gone.
    frmREComments* open()
    {
        w = new frmREComments;
        return w;
    }
    void loadMap(const QString& map)
    {
        // Setting the text moves no focus, so the lookup that follows leaving the box is called by
        // hand.
        w->txtMap->setText(map);
        w->txtMap_LostFocus();
    }
    // The Comments button of another window hands the property over.
    void handOver(const QString& name, const QString& control, const QString& map)
    {
        // The shared values are filled before InitiateComments runs, and the lookup comes last, in
        // the order a hand-over needs.
        shared().gCommentName = name;
        shared().gCommentControl = control;
        shared().gCommentMap = map;
        w->InitiateComments();
        w->txtMap_LostFocus();
    }
    // Writes a stored note past the window. Control and bill number are the same whatever the map,
    // so a note for "OTHER" differs from the rest in its map alone and shows that the list goes by
    // map.
    static void note(const QString& map, const QString& when, const QString& contact, const QString& text)
    {
        db::insert("TCComments", {{"Map", map}, {"Control", "00001001"}, {"BillNo", test::billNo(1)}, {"SCBillNo", "200001"},
                                  {"DateCreated", when}, {"Name", contact}, {"Comments", text}});
    }
    static int count(const QString& sql) { return db::scalar(sql).toInt(); }

    test::TestDatabase t;
    // An answer is queued with then() before the step that raises its box. The record of boxes
    // grows through the whole test, so later counts include earlier boxes.
    ScriptedMessages boxes;
    // Becomes null when the window is destroyed, which is how the tests tell a closed log from one
    // that stayed open.
    QPointer<frmREComments> w;
};

} // namespace

TEST(CallerLogRows, StampsSortInTimeOrderAndReadBack)
{
    EXPECT_EQ(commentStamp(kNow), "2024/06/14 09:05:03");
    EXPECT_EQ(commentMoment("2024/06/14 09:05:03"), kNow);
    // The stamp is text, so it must order as text: year first and every part padded. "2023/12/31
    // 23:59:59" sorts before "2024/06/14 09:05:03" at the first differing digit, and the next
    // check differs in the last one.
    EXPECT_LT(commentStamp(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59))), commentStamp(kNow));
    EXPECT_LT(commentStamp(QDateTime(QDate(2024, 6, 14), QTime(9, 5, 2))), commentStamp(kNow));
    EXPECT_FALSE(commentMoment("no date").isValid());
}

TEST(CallerLogRows, ContactAndCommentAreCheckedAndTheCommentHasALimit)
{
    // Joins message, title and the field to focus into one string; an empty string means the note
    // was accepted.
    auto refused = [](const QString& contact, const QString& comment) {
        const auto r = checkComment(contact, comment);
        return r ? r->text + " / " + r->title + " / " + r->focus : QString();
    };
    EXPECT_EQ(refused(" ", "called"), "Contact must be specified / Enter Contact / txtContact");
    // Blanks and line breaks alone count as no comment.
    EXPECT_EQ(refused("ANN", " \n "), "Comment must be entered / Enter Comment / txtComment");
    // The limit itself is still accepted; one character more is refused.
    EXPECT_EQ(refused("ANN", QString(kCommentLimit, 'x')), "");
    EXPECT_TRUE(refused("ANN", QString(kCommentLimit + 1, 'x')).startsWith("A comment can hold at most 4,000 characters"));
    // A capital O standing alone, blanks aside, becomes the trimmed owner name. A small "o" and a
    // longer word such as "OWEN" stay as typed.
    EXPECT_EQ(contactShortcut(" O ", " SMITH JOHN "), "SMITH JOHN");
    EXPECT_EQ(contactShortcut("o", "SMITH JOHN"), "o");
    EXPECT_EQ(contactShortcut("OWEN", "SMITH JOHN"), "OWEN");
}

TEST_F(CallerLog, TheLastBillOfASharedMapAndTheNotesOldestFirst)
{
    // A second bill on the fixture's map: the lookup has to choose between two owners and takes
    // the later bill.
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002", .map = "14-001-001", .name = "SECOND"});
    EXPECT_EQ(findCommentProperty("14-001-001")->text("Name"), "SECOND");
    EXPECT_FALSE(findCommentProperty("14-999").has_value());
    // Inserted newest first, so the expected order must come from the stamps and not from the
    // order of insertion.
    note("14-001-001", "2024/06/14 10:00:00", "B", "later");
    note("14-001-001", "2024/01/02 08:00:00", "A", "earlier");
    note("OTHER", "2024/01/01 08:00:00", "C", "elsewhere");
    const auto rows = callerComments("14-001-001");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("Comments"), "earlier");
    EXPECT_EQ(rows[1].text("Comments"), "later");
}

TEST_F(CallerLog, OpensEmptyAndLoadsAPropertyByItsMap)
{
    note("14-001-001", "2024/01/02 08:00:00", "A CALLER", "asked about the bill");
    note("14-001-001", "2024/06/13 15:04:00", "B CALLER", "paid by check");
    open();
    EXPECT_EQ(w->windowTitle(), "Comments");
    EXPECT_FALSE(w->txtMap->isReadOnly());
    EXPECT_TRUE(w->txtComment->isReadOnly());
    EXPECT_FALSE(w->dtgComments->isEnabled());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    // The window has not been shown, so isVisible() would be false for every control.
    // isVisibleTo() tells whether the button would appear along with its window.
    EXPECT_FALSE(w->cmdPrint->isVisibleTo(w));

    loadMap("14-001-001");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(w->txtName->text(), "SMITH JOHN");
    EXPECT_EQ(w->txtControl->text(), "00001001");
    EXPECT_TRUE(w->txtMap->isReadOnly());
    EXPECT_TRUE(w->cmdSave->isEnabled());
    ASSERT_EQ(w->commentCount(), 2);
    // Rows count from 0 and run oldest first, so row 1 of two is the latest note, and its text
    // fills the comment box.
    EXPECT_EQ(w->currentComment(), 1);
    EXPECT_EQ(w->txtComment->toPlainText(), "paid by check");
    const QAbstractItemModel* grid = w->dtgComments->model();
    EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString(), "Date");
    // The one stored stamp "2024/06/13 15:04:00" is split over two columns, as a date and as a
    // 12-hour time without seconds.
    EXPECT_EQ(grid->index(1, 0).data().toString(), "06/13/2024");
    EXPECT_EQ(grid->index(1, 1).data().toString(), "3:04 PM");
    EXPECT_EQ(grid->index(1, 2).data().toString(), "B CALLER");
    w->setCurrentComment(0);
    EXPECT_EQ(w->txtComment->toPlainText(), "asked about the bill");

    w->cmdClearScreen_Click();
    // The box comes up inside the lookup, so its answer has to be waiting beforehand.
    boxes.then(Answer::Ok);
    loadMap("NO SUCH MAP");
    EXPECT_EQ(boxes.texts(), QStringList{"Account Not On File"});
    EXPECT_EQ(boxes.last()->title, "Enter Account");
    EXPECT_FALSE(w->propertyLoaded());
    EXPECT_EQ(w->txtMap->text(), "");
}

// A note saved from the menu is one row; Exit right after asks nothing.
TEST_F(CallerLog, ASavedNoteIsOneRowAndExitRightAfterAsksNothing)
{
    open();
    loadMap("14-001-001");
    // The apostrophe here, and the double quotes and line break below, must reach the table and
    // come back unchanged.
    w->txtContact->setText("MRS. O'TOOLE");
    w->txtComment->setPlainText("Says the \"new\" owner's bill\nwent to the old address.");
    boxes.then(Answer::Ok);
    w->cmdSave_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Comment saved."});
    EXPECT_EQ(boxes.last()->title, "Enter Comments");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Information);
    ASSERT_EQ(count("SELECT count(*) FROM TCComments"), 1);
    const db::Row row = *db::selectOne("SELECT * FROM TCComments");
    EXPECT_EQ(row.text("Map"), "14-001-001");
    EXPECT_EQ(row.text("Control"), "00001001");
    EXPECT_EQ(row.text("BillNo"), test::billNo(1));
    EXPECT_EQ(row.text("SCBillNo"), "200001");
    EXPECT_EQ(row.text("DateCreated"), "2024/06/14 09:05:03");
    EXPECT_EQ(row.text("Name"), "MRS. O'TOOLE");
    EXPECT_EQ(row.text("Comments"), "Says the \"new\" owner's bill\nwent to the old address.");
    // After a save the contact is emptied and the list already holds the new note.
    EXPECT_EQ(w->txtContact->text(), "");
    EXPECT_EQ(w->commentCount(), 1);

    w->cmdExit_Click();
    EXPECT_EQ(boxes.boxes().size(), 1u);
    // Exit's deletion of the window is deferred; without this the pointer would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(count("SELECT count(*) FROM TCComments"), 1);
}

// The note the list shows after a hand-over is stored already: Exit asks
// nothing. One typed since is offered, and a refused save keeps the window.
TEST_F(CallerLog, ExitOffersOnlyANoteTypedSinceTheBoxWasFilled)
{
    note("14-001-001", "2024/01/02 08:00:00", "A CALLER", "asked about the bill");
    open();
    handOver("SMITH JOHN", "00001001", "14-001-001");
    EXPECT_EQ(w->txtComment->toPlainText(), "asked about the bill");
    // Now the box differs from the stored note it was filled with, so Exit has something to offer.
    w->txtComment->appendPlainText("and called again");
    // Yes answers the offer to save. No contact was typed, so the save is refused, and Ok answers
    // that second box.
    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdExit_Click();
    EXPECT_EQ(boxes.texts(), (QStringList{"Do you want to save this comment before exiting?", "Contact must be specified"}));
    EXPECT_EQ(boxes.boxes()[0].title, "Save Comment");
    EXPECT_EQ(boxes.boxes()[0].buttons, ui::Buttons::YesNo);
    // Any pending deletion is carried out first; otherwise the window would seem to have survived
    // even if Exit had closed it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(count("SELECT count(*) FROM TCComments"), 1);

    boxes.then(Answer::No);
    w->cmdExit_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(count("SELECT count(*) FROM TCComments"), 1);

    open();
    handOver("SMITH JOHN", "00001001", "14-001-001");
    w->cmdExit_Click();
    // Two boxes from the refused exit and one from the exit answered No; this third exit added
    // none.
    EXPECT_EQ(boxes.boxes().size(), 3u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(CallerLog, AnOContactIsTheOwnerHandedOver)
{
    open();
    // The handed-over name differs from the billed one and has blanks around it, so the saved
    // contact shows which name "O" stands for and that it is trimmed.
    handOver("  SMITH JOHN & MARY  ", "1001", "14-001-001");
    EXPECT_EQ(w->txtName->text(), "SMITH JOHN");   // as billed
    w->txtContact->setText("O");
    w->txtComment->setPlainText("owner called");
    boxes.then(Answer::Ok);
    w->cmdSave_Click();
    EXPECT_EQ(db::selectOne("SELECT Name FROM TCComments")->text("Name"), "SMITH JOHN & MARY");
}

// A refused save leaves nothing behind: leaving the map box by the keyboard
// looks the property up again.
TEST_F(CallerLog, ARefusedSaveLeavesTheLookupWorking)
{
    open();
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    // The focus checks below mean nothing unless the window is active, which some platforms do not
    // grant.
    if (!w->isActiveWindow())
        GTEST_SKIP() << "no active window on this platform";
    loadMap("14-001-001");
    w->txtComment->setPlainText("no contact");
    w->cmdSave->setFocus(Qt::MouseFocusReason);
    boxes.then(Answer::Ok);
    w->cmdSave->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Contact must be specified"});
    EXPECT_EQ(QApplication::focusWidget(), w->txtContact);

    // Stored behind the window's back: the count can reach 1 only if the property is looked up
    // again.
    note("14-001-001", "2024/01/02 08:00:00", "A CALLER", "added meanwhile");
    w->txtMap->setFocus(Qt::MouseFocusReason);
    // The Tab reason makes this a departure by keyboard, the case under test.
    w->txtContact->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w->commentCount(), 1);
    EXPECT_EQ(w->txtComment->toPlainText(), "added meanwhile");
}

TEST_F(CallerLog, ACommentOverTheLimitIsRefusedAndNothingWritten)
{
    open();
    loadMap("14-001-001");
    w->txtContact->setText("ANN");
    w->txtComment->setPlainText(QString(kCommentLimit + 1, 'x'));
    boxes.then(Answer::Ok);
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.last()->text.startsWith("A comment can hold at most"));
    EXPECT_EQ(count("SELECT count(*) FROM TCComments"), 0);
}

// The payment window's Comments button opens the caller log on its bill.
TEST_F(CallerLog, PaymentWindowsCommentsButtonOpensTheLogOnItsBill)
{
    note("14-001-001", "2024/01/02 08:00:00", "A CALLER", "asked about the bill");
    db::insert("tbl_States", {{"State", "PA"}});
    QPointer<QWidget> pay;
    {
        // The main window lives in an inner block so that it is destroyed before the windows are
        // unregistered.
        frmTaxCollector main;
        registerWindows(main);
        for (const char* item : {"mnuREPaymentsChangeAddress", "mnuREQueryComments", "mnuREReportsPrintAddressChanges",
                                 "mnuPCReportsPrintAddressChanges"})
            EXPECT_TRUE(main.menuItem(item)->isEnabled()) << item;
        main.chooseMenuItem("mnuREPaymentsReceivePayments");
        auto* payment = qobject_cast<frmREReceivePayment*>(main.childForm("frmREReceivePayment"));
        ASSERT_NE(payment, nullptr);
        pay = payment;
        ASSERT_TRUE(payment->cmdComments->isEnabled());
        payment->handOverBill(false, test::billNo(1));
        ASSERT_TRUE(payment->billOnScreen());
        payment->cmdComments->click();
        auto* log = qobject_cast<frmREComments*>(main.childForm("frmREComments"));
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->txtName->text(), "SMITH JOHN");
        EXPECT_EQ(log->txtMap->text(), "14-001-001");
        EXPECT_EQ(log->commentCount(), 1);
        // The control number travelled through the shared state, as in handOver().
        EXPECT_EQ(shared().gCommentControl.text(), "00001001");
        main.closeOtherWindows();
    }
    test::unregisterWindows();
}

// Another window opened over the log while its map box is empty and has the
// focus: the box is not left for another field, so nothing is looked up.
TEST_F(CallerLog, AnotherWindowOpenedOverTheLogLooksNothingUp)
{
    {
        frmTaxCollector main;
        registerWindows(main);
        main.show();
        QApplication::setActiveWindow(&main);
        QApplication::processEvents();
        if (!main.isActiveWindow()) {
            // GTEST_SKIP returns from the test at once, so the clean-up at the end is repeated
            // before it.
            main.close();
            test::unregisterWindows();
            GTEST_SKIP() << "no active window on this platform";
        }
        main.chooseMenuItem("mnuREQueryComments");
        // The case depends on the empty map box holding the focus when the other window opens.
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "txtMap");
        main.chooseMenuItem("mnuREReportsPrintAddressChanges");
        // Lets the pending focus and activation events arrive before the boxes are checked.
        QApplication::processEvents();
        EXPECT_TRUE(boxes.boxes().empty());
        main.closeOtherWindows();
        main.close();
    }
    test::unregisterWindows();
}
