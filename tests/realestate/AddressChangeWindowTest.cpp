// The address change window driven as the collector drives it: boxes filled
// by name, focus moved by the keyboard or the mouse, buttons pressed and the
// message boxes answered.
#include "support/TestEngine.h"
#include "core/Clock.h"
#include "core/SharedState.h"
#include "realestate/frmREAddressChange.h"
#include "shell/frmTaxCollector.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using ui::Answer;

namespace {

// The day lies before the school bills go out on 07/01, so the window starts on county billing
// unless a test moves the mail date.
const QDate kToday(2024, 6, 14);

// Each test drives one window against its own database, a fixed clock and scripted answers to the
// message boxes. Handlers are mostly called directly, so those tests also run where no window can
// become active; tests that depend on real focus call showActive first.
class AddressChangeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        // The clock is fixed before any window is made, since both the choice of billing and the
        // stored change date depend on today.
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        t.addInstallation();
        for (const char* s : {"PA", "NJ"})
            db::insert("tbl_States", {{"State", s}});
        // One bill with three ways to find it: county number 123, school number 200123 and control
        // 00001001. The co-owner and zip extension are filled so that a test can see them copied
        // into the new fields.
        t.addBill({.control = "00001001", .billNo = test::billNo(123), .scBillNo = "200123", .name = "SMITH JOHN",
                   .columns = {{"CoOwner", "SMITH MARY"}, {"ZipCode2", "1111"}}});
    }
    void TearDown() override
    {
        // The window goes first, while the database and the shared state it works on are still
        // there. If it has already closed itself, the QPointer is null and the delete does
        // nothing.
        delete w.data();
        // No event loop runs between tests, so objects waiting for deleteLater have to be flushed
        // by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The hooks are static and outlive the window. Tests store lambdas that refer to their own
        // locals, which are gone by the next test.
        frmREAddressChange::s_openQuery = nullptr;
        frmREAddressChange::s_printNewBill = nullptr;
        resetSharedState();
        Clock::setFixed({});
    }

    frmREAddressChange* open()
    {
        // The pointer only follows the newest window and does not own it. A test that opens a
        // second one deletes the first itself.
        w = frmREAddressChange::create();
        return w;
    }
    // Shown and active, so that the focus moves as on the screen.
    bool showActive()
    {
        w->show();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        // Some platforms do not activate windows. Callers then skip the test or leave out the
        // focus checks.
        return w->isActiveWindow();
    }
    void lookUp(const QString& billNo)
    {
        // Setting the text can already start the lookup when it has six characters; shorter
        // numbers such as "123" need the call that follows.
        w->txtBillNo->setText(billNo);
        w->txtBillNo_LostFocus();
    }
    // The reason matters as much as the target: a field left by Tab is checked, one left for a
    // button with the mouse is not. Events are processed so that work queued by the focus change
    // is done on return.
    static void leave(QWidget* to, Qt::FocusReason reason)
    {
        to->setFocus(reason);
        QCoreApplication::processEvents();
    }
    static int count(const QString& sql) { return db::scalar(sql).toInt(); }
    // The result is dereferenced unchecked, so this is only for tests in which the bill from SetUp
    // still exists.
    static db::Row master() { return *db::selectOne("SELECT * FROM TCMaster WHERE Control = '00001001'"); }
    // Two changes of the same bill, in February and in May. The later one differs in street, city,
    // state and zip code, so a test can tell which version ended up on the screen.
    void twoVersions()
    {
        t.addAddress({.billNo = test::billNo(123), .name = "JONES ANN", .addr1 = "5 OAK ST", .aDate = QDate(2024, 2, 1),
                      .reason = "SOLD"});
        t.addAddress({.billNo = test::billNo(123), .name = "JONES ANN", .addr1 = "7 PINE ST", .city = "CAMDEN", .state = "NJ",
                      .zipCode = "08101", .aDate = QDate(2024, 5, 2), .reason = "MOVED"});
    }

    test::TestDatabase t;
    // Answers are queued with then() before the action that opens the boxes, one for each box
    // expected.
    ScriptedMessages boxes;
    QPointer<frmREAddressChange> w;
};

} // namespace

TEST_F(AddressChangeWindow, OpensWaitingForABillNumber)
{
    open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Change Taxpayer Address");
    EXPECT_TRUE(w->optBillNo->isChecked());
    EXPECT_TRUE(w->optCountyBill->isChecked());   // the school bills go out on 07/01
    EXPECT_TRUE(w->txtBillNo->isEnabled());
    EXPECT_FALSE(w->txtControl->isEnabled());
    // Until a bill is found, everything that would edit or store is closed. Query is closed too,
    // because no s_openQuery hook is set yet.
    for (QWidget* x : std::initializer_list<QWidget*>{w->txtNewName, w->cboNewState, w->txtReason, w->chkReportable, w->chkUSPS,
                                                      w->chkPrintBill, w->cmdAccept, w->cmdQuery, w->txtName, w->txtNewMap})
        EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();
    // The state list comes from tbl_States, which SetUp filled with PA and NJ.
    EXPECT_EQ(w->cboNewState->count(), 2);
    EXPECT_TRUE(w->cmdClearAddress->isEnabled());

    // Query works once the grid is there; the school bills once they are out.
    delete w.data();
    frmREAddressChange::s_openQuery = [] {};
    // A mail date equal to today already counts as mailed, so the boundary day selects the school
    // billing.
    db::exec("UPDATE Millfile SET LateMailDate = ? WHERE District = ?", {db::dateParam(kToday), test::kDistrict});
    open();
    EXPECT_TRUE(w->cmdQuery->isEnabled());
    EXPECT_TRUE(w->optSchoolBill->isChecked());
}

TEST_F(AddressChangeWindow, BillAndControlNumbersAreWrittenOutAndLookedUp)
{
    open();
    lookUp("000123");
    ASSERT_TRUE(w->billOnScreen());
    EXPECT_TRUE(boxes.boxes().empty());
    // The number is rewritten to six places with blanks in front, so "000123" becomes three blanks
    // and 123.
    EXPECT_EQ(w->txtBillNo->text(), "   123");
    EXPECT_EQ(w->txtControl->text(), "00001001");
    EXPECT_EQ(w->txtName->text(), "SMITH JOHN");
    // The new fields start as a copy of the current ones, so the collector only types what
    // changes.
    EXPECT_EQ(w->txtNewName->text(), "SMITH JOHN");
    EXPECT_EQ(w->txtNewCoOwner->text(), "SMITH MARY");
    EXPECT_EQ(w->cboNewState->currentText(), "PA");
    EXPECT_EQ(w->txtNewZipCode2->text(), "1111");
    EXPECT_EQ(w->txtMap->text(), "14-001-001");
    EXPECT_EQ(w->txtOldReason->text(), "");
    // Without an earlier change the next version is number 1.
    EXPECT_EQ(w->nextAddrId(), 1);
    // While a bill is on the screen its number cannot be edited; Clear Screen has to come first.
    for (QWidget* x : std::initializer_list<QWidget*>{w->txtBillNo, w->txtControl, w->optCountyBill, w->cmdQuery})
        EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();
    for (QWidget* x : std::initializer_list<QWidget*>{w->txtNewName, w->txtReason, w->cmdAccept, w->optControl})
        EXPECT_TRUE(x->isEnabled()) << x->objectName().toStdString();

    // By control number, on the school billing: the school number is shown.
    w->cmdClearScreen_Click();
    w->optSchoolBill->setChecked(true);
    w->optControl->setChecked(true);
    // Control numbers are filled with zeros to eight places: "1001" finds 00001001.
    w->txtControl->setText("1001");
    w->txtControl_LostFocus();
    ASSERT_TRUE(w->billOnScreen());
    EXPECT_EQ(w->txtBillNo->text(), "200123");

    // The sixth character looks the bill up at once.
    w->cmdClearScreen_Click();
    w->optBillNo->setChecked(true);
    // No lost-focus call follows here, so the lookup can only have come from the text change
    // itself.
    w->txtBillNo->setText("200123");
    EXPECT_TRUE(w->billOnScreen());
}

TEST_F(AddressChangeWindow, UnknownNumbersAreToldAndTheScreenReset)
{
    open();
    // One answer for each of the two failed lookups below.
    boxes.then(Answer::Ok).then(Answer::Ok);
    lookUp("999");
    w->optControl->setChecked(true);
    w->txtControl->setText("123");
    w->txtControl_LostFocus();
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "Bill Number Not On File");
    EXPECT_EQ(boxes.boxes()[1].text, "Control Number Not On File");
    EXPECT_EQ(boxes.boxes()[1].title, "Change Address");
    EXPECT_EQ(boxes.boxes()[1].icon, ui::Icon::Warning);
    EXPECT_FALSE(w->billOnScreen());
    // The unknown number is wiped, so the box is ready for another try.
    EXPECT_EQ(w->txtControl->text(), "");
    EXPECT_EQ(count("SELECT count(*) FROM TCAddress"), 0);
}

TEST_F(AddressChangeWindow, EveryVersionIsSteppedThroughAndTheNextIsNumberThree)
{
    twoVersions();
    open();
    // Three boxes: one for the original bill and one for each of the two versions.
    boxes.then(Answer::Ok).then(Answer::Ok).then(Answer::Ok);
    lookUp("123");
    EXPECT_EQ(boxes.texts(),
              (QStringList{"Original Bill Before Address Change", "Address Change Encountered", "Address Change Encountered"}));
    EXPECT_EQ(boxes.boxes()[0].title, "Address Change");
    EXPECT_EQ(boxes.boxes()[0].icon, ui::Icon::None);
    // Stepping ends on the newest version, so the May address is what is shown and what the new
    // fields are filled from.
    EXPECT_EQ(w->txtAddr1->text(), "7 PINE ST");
    EXPECT_EQ(w->txtOldReason->text(), "MOVED");
    EXPECT_EQ(w->txtADate->text(), "05/02/2024");
    EXPECT_EQ(w->txtNewAddr1->text(), "7 PINE ST");
    EXPECT_EQ(w->cboNewState->currentText(), "NJ");

    w->txtReason->setText("CORRECTED");
    boxes.then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts().last(), "Address Changed.");
    // Versions 1 and 2 exist, so the accepted change is stored as 3.
    EXPECT_EQ(db::scalar("SELECT max(AddrID) FROM TCAddress").toInt(), 3);
}

TEST_F(AddressChangeWindow, AFlagWithoutVersionsClosesTheWindowAfterTheIntegrityMessage)
{
    // The flag says that the address was changed, but TCAddress holds no row to show for it.
    db::exec("UPDATE TCMaster SET CAddrFlag = 'A'");
    open();
    boxes.then(Answer::Ok).then(Answer::Ok);
    lookUp("123");
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "Original Bill Before Address Change");
    EXPECT_TRUE(boxes.boxes()[1].text.startsWith("The system has detected an incomplete address change transaction."));
    EXPECT_EQ(boxes.boxes()[1].title, "Database Integrity Error");
    // The window closes through a deferred delete; without this flush the QPointer would still be
    // set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// The owner changed as the collector would: by the school bill number, a name
// with an apostrophe, another state, zip code, extension, reason, reportable.
TEST_F(AddressChangeWindow, AcceptStoresTheTypedChangeAndEmptiesTheWindow)
{
    // With the school bills out, the window opens on school billing, which is what lets 200123 be
    // found as a bill number.
    db::exec("UPDATE Millfile SET LateMailDate = ? WHERE District = ?", {db::dateParam(kToday), test::kDistrict});
    open();
    lookUp("200123");
    // The apostrophe would end a string literal if the name were pasted into the SQL text. The
    // stored row below must hold it unchanged.
    w->txtNewName->setText("O'NEIL KATHLEEN");
    w->txtNewAddr1->setText("14 RIVER RD");
    w->txtNewCity->setText("TRENTON");
    w->cboNewState->setEditText("NJ");
    w->txtNewZipCode->setText("08608");
    w->txtNewZipCode2->setText("2020");
    w->txtReason->setText("DEED RECORDED");
    w->chkReportable->setChecked(true);
    boxes.then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Address Changed."});
    EXPECT_EQ(boxes.last()->title, "Change Address");
    EXPECT_EQ(master().text("CAddrFlag"), "A");
    ASSERT_EQ(count("SELECT count(*) FROM TCAddress"), 1);
    const db::Row row = *db::selectOne("SELECT * FROM TCAddress");
    EXPECT_EQ(row.text("Name"), "O'NEIL KATHLEEN");
    // The co-owner was not typed. It comes from the copy made at the lookup, so an accepted change
    // stores the whole address and not just the edited fields.
    EXPECT_EQ(row.text("CoOwner"), "SMITH MARY");
    EXPECT_EQ(row.text("State"), "NJ");
    EXPECT_EQ(row.text("ZipCode"), "08608");
    EXPECT_EQ(row.text("ZipCode2"), "2020");
    EXPECT_EQ(row.text("Reason"), "DEED RECORDED");
    EXPECT_EQ(row.date("ADate"), kToday);
    EXPECT_EQ(row.integer("Reportable"), 1);
    EXPECT_EQ(row.integer("USPS"), 0);
    EXPECT_EQ(row.integer("AddrID"), 1);
    // After a successful store the window is empty and takes the next number.
    EXPECT_FALSE(w->billOnScreen());
    EXPECT_EQ(w->txtNewName->text(), "");
    EXPECT_TRUE(w->txtBillNo->isEnabled());
}

TEST_F(AddressChangeWindow, AStoreThatFailsIsToldAndChangesNothing)
{
    open();
    lookUp("123");
    // The trigger makes the insert into TCAddress fail, as a database error in the middle of
    // Accept would.
    test::createRefusingTrigger("CREATE TRIGGER refuse BEFORE INSERT ON TCAddress BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    w->txtReason->setText("SOLD");
    boxes.then(Answer::Ok);
    w->cmdAccept_Click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.last()->text.contains("not stored"));
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    // The flag on the bill must stay blank when the insert fails. A flag set without a version is
    // the state that the integrity message reports at the next lookup.
    EXPECT_EQ(master().text("CAddrFlag"), " ");
    EXPECT_TRUE(w->billOnScreen());   // the entry stays for another try
}

// A field left by a press of a button with the mouse, or emptied by Clear
// Address, is checked by Accept before anything is written.
TEST_F(AddressChangeWindow, AcceptChecksTheFieldsInScreenOrderFirst)
{
    open();
    // The focus steps run only where the window is active; the checks made by Accept are tested
    // either way.
    const bool active = showActive();
    lookUp("123");
    w->txtReason->setText("SOLD");
    w->txtNewZipCode->setText("1234");
    if (active) {
        w->txtNewZipCode->setFocus(Qt::TabFocusReason);
        // Leaving for a button with the mouse raises no message, so the four-digit zip code is
        // still unchecked when Accept runs.
        leave(w->cmdAccept, Qt::MouseFocusReason);
        EXPECT_TRUE(boxes.boxes().empty());
    }
    boxes.then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid Zip Code"});
    if (active) {
        // After the message the focus goes back to the field at fault, not to the button.
        EXPECT_EQ(QApplication::focusWidget(), w->txtNewZipCode);
    }

    w->cmdClearAddress_Click();
    // Clear Address empties the address but keeps the name and the reason.
    EXPECT_EQ(w->txtNewName->text(), "SMITH JOHN");
    EXPECT_EQ(w->txtReason->text(), "SOLD");
    EXPECT_EQ(w->txtNewAddr1->text(), "");
    boxes.then(Answer::Ok);
    w->cmdAccept_Click();
    // The street is empty too, yet the first message is about the city: a blank first address line
    // is not refused.
    EXPECT_EQ(boxes.texts().last(), "City Must Be Specified");

    w->txtNewCity->setText("TESTVILLE");
    w->cboNewState->setEditText("XX");
    boxes.then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts().last(), "Invalid State");
    // A state that is not in the list is erased, not left for correction.
    EXPECT_EQ(w->cboNewState->currentText(), "");
    // After three refused attempts, neither a version nor the flag has been written.
    EXPECT_EQ(count("SELECT count(*) FROM TCAddress"), 0);
    EXPECT_EQ(master().text("CAddrFlag"), " ");
}

// Pressing Query with the mouse leaves the box unchecked on the way out, and
// leaves nothing behind: the next departure by the keyboard looks up again.
TEST_F(AddressChangeWindow, QueryLeavesTheLookupsWorking)
{
    int queries = 0;
    frmREAddressChange::s_openQuery = [&queries] { ++queries; };
    open();
    if (!showActive())
        GTEST_SKIP() << "no active window on this platform";
    w->txtBillNo->setFocus(Qt::TabFocusReason);
    w->txtBillNo->setText("123");
    // click() does not move the focus, so the mouse press is played in two steps: first the focus
    // leaves for the button, then the button is clicked.
    leave(w->cmdQuery, Qt::MouseFocusReason);
    w->cmdQuery->click();
    EXPECT_EQ(queries, 1);
    EXPECT_FALSE(w->billOnScreen());
    EXPECT_TRUE(boxes.boxes().empty());

    leave(w->txtBillNo, Qt::MouseFocusReason);
    leave(w->optBillNo, Qt::TabFocusReason);
    EXPECT_TRUE(w->billOnScreen());
    // Tab was aimed at the option button, but the lookup that ran on the way out moved the focus
    // on to the first new field.
    EXPECT_EQ(QApplication::focusWidget(), w->txtNewName);

    // The field checks too.
    w->txtNewName->clear();
    boxes.then(Answer::Ok);
    // The empty name is refused on leaving by Tab, and the focus is pulled back from the co-owner
    // box.
    leave(w->txtNewCoOwner, Qt::TabFocusReason);
    EXPECT_EQ(boxes.texts(), QStringList{"Name Must Be Specified"});
    EXPECT_EQ(QApplication::focusWidget(), w->txtNewName);
}

// A query window hands a bill over once: the messages of its versions come
// once, as for a typed number, and the padded control number still matches.
TEST_F(AddressChangeWindow, AHandOverLooksTheBillUpOnce)
{
    twoVersions();
    // This bill shares county number 123 with the first one, so the bill number alone cannot tell
    // them apart; the control number has to decide.
    t.addBill({.control = "4711", .billNo = test::billNo(123), .scBillNo = "300123", .name = "OTHER BILL"});
    open();
    shared().gREFromQuery = true;
    // The chosen control travels through the shared state, so it has to be set before handOverBill
    // is called.
    shared().gSelectedControl = "00001001";
    // Exactly three answers, for the original and its two versions. A second lookup would bring
    // the same boxes up again.
    boxes.then(Answer::Ok).then(Answer::Ok).then(Answer::Ok);
    w->handOverBill(false, test::billNo(123));
    EXPECT_EQ(boxes.texts(),
              (QStringList{"Original Bill Before Address Change", "Address Change Encountered", "Address Change Encountered"}));
    EXPECT_EQ(w->txtName->text(), "JONES ANN");

    boxes.clear();
    // This control is stored without leading zeros and has to match as it stands.
    shared().gSelectedControl = "4711";
    w->handOverBill(true, "300123");
    // The versions belong to the other control, so no box opens even though the county number is
    // the same.
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(w->txtName->text(), "OTHER BILL");
    // The first argument names the billing: true switches the window to school billing, in which
    // 300123 is this bill's number.
    EXPECT_TRUE(w->optSchoolBill->isChecked());
}

TEST_F(AddressChangeWindow, UspsTicksAndGreysReportableAndMarksTheReason)
{
    open();
    lookUp("123");
    w->txtReason->setText("FORWARDING ORDER ");
    w->chkUSPS->setChecked(true);
    EXPECT_TRUE(w->chkReportable->isChecked());
    EXPECT_FALSE(w->chkReportable->isEnabled());
    // The typed reason ended in a blank and the result has a single one. Below, a reason without
    // the blank gets one added, so both end up the same.
    EXPECT_EQ(w->txtReason->text(), "FORWARDING ORDER USPS Address Change");
    w->chkUSPS->setChecked(false);
    // Unticking gives Reportable back, unticked, but leaves the added words in the reason; the
    // test sets the reason anew before ticking again.
    EXPECT_FALSE(w->chkReportable->isChecked());
    EXPECT_TRUE(w->chkReportable->isEnabled());
    EXPECT_EQ(w->txtReason->text(), "FORWARDING ORDER USPS Address Change");
    w->txtReason->setText("FORWARDING ORDER");
    w->chkUSPS->setChecked(true);
    boxes.then(Answer::Ok);
    w->cmdAccept_Click();
    const db::Row row = *db::selectOne("SELECT * FROM TCAddress");
    EXPECT_EQ(row.text("Reason"), "FORWARDING ORDER USPS Address Change");
    EXPECT_EQ(row.integer("Reportable"), 1);
    EXPECT_EQ(row.integer("USPS"), 1);
}

TEST_F(AddressChangeWindow, StateAndZipCodeAreCheckedWhenLeftByTheKeyboard)
{
    open();
    if (!showActive())
        GTEST_SKIP() << "no active window on this platform";
    lookUp("123");
    // Two letters choose the state, typed small or capital, and the focus
    // stays in the box until Tab leaves it.
    const QString zipCode = w->txtNewZipCode->text();
    for (const char* typed : {"pa", "PA"}) {
        w->cboNewState->setEditText("");
        w->cboNewState->setFocus(Qt::TabFocusReason);
        // Real key events are sent, so the matching that runs while typing takes part; setEditText
        // would only put the text in.
        QTest::keyClicks(w->cboNewState, typed);
        EXPECT_EQ(w->cboNewState->currentText(), "PA");
        // The index must point at the list entry, not just the text agree; "pa" has to select PA.
        EXPECT_EQ(w->cboNewState->currentIndex(), w->cboNewState->findText("PA"));
        EXPECT_EQ(QApplication::focusWidget(), w->cboNewState);
        QTest::keyClick(w->cboNewState, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w->txtNewZipCode);
        EXPECT_EQ(w->cboNewState->currentText(), "PA");
        // Neither the letters nor the Tab may reach the zip code box.
        EXPECT_EQ(w->txtNewZipCode->text(), zipCode);
    }
    EXPECT_TRUE(boxes.texts().isEmpty());

    // Leaving checks the letters against the list.
    w->cboNewState->setEditText("");
    w->cboNewState->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->cboNewState, "xx");
    // Typing alone raises no message, even for letters that match no state; only leaving the box
    // does.
    EXPECT_TRUE(boxes.texts().isEmpty());
    boxes.then(Answer::Ok);
    QTest::keyClick(w->cboNewState, Qt::Key_Tab);
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid State"});
    // The wrong state is erased and the focus kept, so the next departure finds an empty box,
    // which passes.
    EXPECT_EQ(w->cboNewState->currentText(), "");
    EXPECT_EQ(QApplication::focusWidget(), w->cboNewState);

    // An empty state passes; a short zip code does not.
    leave(w->txtNewZipCode, Qt::TabFocusReason);
    w->txtNewZipCode->setText("1234");
    boxes.then(Answer::Ok);
    leave(w->txtNewZipCode2, Qt::TabFocusReason);
    EXPECT_EQ(boxes.texts().last(), "Invalid Zip Code");
    EXPECT_EQ(QApplication::focusWidget(), w->txtNewZipCode);

    // Left for a button under the mouse: no message.
    const qsizetype before = boxes.boxes().size();
    // No answer is queued here, since leaving for a button with the mouse must not open a box.
    leave(w->cmdClearScreen, Qt::MouseFocusReason);
    EXPECT_EQ(boxes.boxes().size(), size_t(before));
}

TEST_F(AddressChangeWindow, AStarInAnEmptyBoxOpensTheScannerAndIsErased)
{
    // The scanner opens as Scan > Scan Data does, once the keys a scanner
    // types behind the "*" have come.
    frmTaxCollector main;
    // Counting the calls shows that the scanner opens once for the first star and not again for
    // the later one.
    int scans = 0;
    frmTaxCollector::setMenuAction("mnuScanData", [&scans] { ++scans; });
    open();
    if (!showActive())
        GTEST_SKIP() << "no active window on this platform";
    w->txtBillNo->setFocus();
    QTest::keyClick(w->txtBillNo, Qt::Key_Asterisk, Qt::NoModifier);
    // The opening is delayed, so the test waits for it instead of checking straight after the key.
    EXPECT_TRUE(QTest::qWaitFor([&scans] { return scans == 1; }));
    EXPECT_EQ(w->txtBillNo->text(), "");
    // Here the star follows other characters, so it is kept as text and the letter turns into a
    // capital: a1* becomes A1*.
    QTest::keyClicks(w->txtBillNo, "a1*");
    // A star typed by hand waits a moment for the code a scanner would type behind it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return w->txtBillNo->text() == QLatin1String("A1*"); }, 1000));
    EXPECT_EQ(w->txtBillNo->text().toStdString(), "A1*");
    EXPECT_EQ(scans, 1);
    // The action refers to the local counter and is held statically; the fixture's TearDown does
    // not clear it.
    frmTaxCollector::clearMenuAction("mnuScanData");
}

TEST_F(AddressChangeWindow, ANewTaxBillIsPreparedOnlyOnceTheTaxBillWindowExists)
{
    open();
    lookUp("123");
    // With no s_printNewBill hook the check box stays closed even when a bill is on the screen.
    EXPECT_FALSE(w->chkPrintBill->isEnabled());

    delete w.data();
    QString handed;
    bool early = false;
    // The hook is set before the second window opens and only notes what it is given, so both
    // arguments can be checked after Accept.
    frmREAddressChange::s_printNewBill = [&](const QString& billNo, bool e) {
        handed = billNo;
        early = e;
    };
    open();
    lookUp("123");
    ASSERT_TRUE(w->chkPrintBill->isEnabled());
    w->chkPrintBill->setChecked(true);
    w->txtReason->setText("SOLD");
    boxes.then(Answer::Ok);
    w->cmdAccept_Click();
    // The hook gets the number as it stands in the box, padded to six places, not as it was typed.
    EXPECT_EQ(handed, "   123");
    // The second argument is true here, on 06/14 with the window on county billing.
    EXPECT_TRUE(early);
}
