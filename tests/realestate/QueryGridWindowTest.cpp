// The master query grid driven as the collector drives it: criteria typed,
// Search, paging, a row picked and handed to another window, and the grid
// refreshed after a payment.
#include "app/Windows.h"
#include "billing/frmRECertification.h"
#include "core/Clock.h"
#include "core/SharedState.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREComments.h"
#include "realestate/frmREDisplayAmounts.h"
#include "realestate/frmREQueryTC.h"
#include "realestate/frmREReceivePayment.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TopLevelForms.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Two digits keep text order and number order the same, OWNER 09 before OWNER 10, which the row
// positions in these tests rely on. That holds up to 99.
QString ownerName(int n) { return QString("OWNER %1").arg(n, 2, 10, QChar('0')); }

// Drives the grid window on a database of its own. The tests mostly call the button handlers
// directly, so a handler runs even when its button is disabled. They place the current row with
// searchName() or pick() and read it back with currentName().
class QueryGridWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
        t.addInstallation();
        db::insert("tbl_States", {{"State", "PA"}});
    }
    void TearDown() override
    {
        // The windows go first, while the database and the shared state are still there. The
        // refresh hook is static and would otherwise outlive the test that set it.
        test::deleteTopLevelForms();
        frmREReceivePayment::s_refreshQuery = nullptr;
        resetSharedState();
        Clock::setFixed({});
    }
    // Bills OWNER 01 to OWNER n, county 100 each.
    void bills(int n)
    {
        db::Transaction tx;
        // Bill 2, for instance, gets control 00001002, school bill 200002, map 14-002 and name
        // OWNER 02; later tests expect that control.
        for (int i = 1; i <= n; ++i)
            t.addBill({.control = QString::number(1000 + i).rightJustified(8, '0'), .billNo = test::billNo(i),
                       .scBillNo = QString::number(200000 + i), .map = QString("14-%1").arg(i, 3, 10, QChar('0')), .name = ownerName(i),
                       .faces = {{"County", Money::dollars(100)}, {"Twp", Money::dollars(25)}}});
        tx.commit();
    }
    frmREQueryTC* open()
    {
        w = new frmREQueryTC;
        w->show();
        return w;
    }
    // The search places the current row by name: an empty name lands on the first row, one sorting
    // after the last name on the last row. Calling the handler also works for a second search,
    // when cmdSearch is disabled and click() would do nothing.
    void searchName(const QString& name)
    {
        w->optName->setChecked(true);
        w->txtName->setText(name);
        w->cmdSearch_Click();
    }
    QString currentName() const { return w->currentRow() < 0 ? QString("(none)") : w->row(w->currentRow()).text("Name"); }
    // Rows count from 0: pick(9) makes OWNER 10 current.
    void pick(int row) { w->dtgMasterList->setCurrentIndex(w->dtgMasterList->model()->index(row, 0)); }
    template <class W>
    W* window(const char* name)
    {
        return test::topLevelForm<W>(name);
    }

    test::TestDatabase t;
    ScriptedMessages boxes;
    QPointer<frmREQueryTC> w;
};

} // namespace

// Before a search there is no current row, so the handlers called below must return without a
// message box although they are reached past their disabled buttons.
TEST_F(QueryGridWindow, OpensOnTheNameCriteriaWithTheHandOffsDisabled)
{
    bills(3);
    open();
    EXPECT_TRUE(shared().gREQueryTCOpen);
    EXPECT_TRUE(w->optName->isChecked());
    EXPECT_TRUE(w->fraName->isEnabled());
    EXPECT_FALSE(w->fraMap->isEnabled());
    for (QPushButton* b : {w->cmdPayment, w->cmdAdjust, w->cmdAddress, w->cmdPaymentInfo, w->cmdDisplayAmounts, w->cmdComments,
                           w->cmdPrintTaxBill, w->cmdLienCert, w->cmdForward})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Before any search the arrows and a double-click do nothing.
    w->cmdForward_Click();
    w->cmdPaymentInfo_Click();
    w->Query_ReQuery();
    EXPECT_EQ(w->rowCount(), 0);
    EXPECT_TRUE(boxes.boxes().empty());

    // A bill number is written as stored on leaving its box.
    w->optBill->setChecked(true);
    w->txtBillNo->setText("45");
    // The event is sent straight to the box, so no real focus change is needed and the text is
    // rewritten before the next line runs. "45" is padded with four blanks to six characters.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w->txtBillNo, &leave);
    EXPECT_EQ(w->txtBillNo->text(), "    45");

    w->close();
    EXPECT_FALSE(shared().gREQueryTCOpen);
}

// With 60 rows, row 10 goes forward to 32 and 54; 76 would be past the end and becomes 60. Back
// from 60 gives 38, then 16, then -6 becomes row 1, where a further step stays.
TEST_F(QueryGridWindow, PagingGoesBy22RowsAndStopsAtEitherEnd)
{
    bills(60);
    open();
    searchName("");
    EXPECT_EQ(currentName(), ownerName(1));
    EXPECT_FALSE(w->cmdSearch->isEnabled());
    EXPECT_TRUE(w->cmdPayment->isEnabled());
    EXPECT_FALSE(w->cmdPrintTaxBill->isEnabled());   // its window is not part of the program yet
    pick(9);
    w->cmdForward_Click();
    EXPECT_EQ(currentName(), ownerName(32));
    w->cmdForward_Click();
    EXPECT_EQ(currentName(), ownerName(54));
    // Within 22 rows of the end: the last row, and it stays current.
    w->cmdForward_Click();
    EXPECT_EQ(currentName(), ownerName(60));
    w->cmdForward_Click();
    EXPECT_EQ(currentName(), ownerName(60));
    w->cmdBackward_Click();
    EXPECT_EQ(currentName(), ownerName(38));
    for (int i = 0; i < 3; ++i)
        w->cmdBackward_Click();
    EXPECT_EQ(currentName(), ownerName(1));

    // Clear Screen goes back to the criteria; the grid shows nothing and its buttons do nothing.
    w->cmdClearScreen_Click();
    EXPECT_EQ(w->rowCount(), 0);
    EXPECT_TRUE(w->cmdSearch->isEnabled());
    EXPECT_TRUE(w->fraName->isEnabled());
    w->cmdForward_Click();
    w->cmdPayment_Click();
    EXPECT_EQ(window<frmREReceivePayment>("frmREReceivePayment"), nullptr);
}

// Records the column widths before the first search and checks that neither long data nor repeated
// searches change them, with letters larger than the layout was drawn for.
TEST_F(QueryGridWindow, ColumnsKeepTheirWidthsSearchAfterSearchWithCodesWholeAndTheLastInView)
{
    // Names, maps and situs as long as the duplicate holds them.
    {
        db::Transaction tx;
        // Names run to 50 characters (OWNER 01, a blank and 41 W's), maps to 31 (14-001- and 24
        // nines) and situs to 50 M's, W and M being wide letters. Bill numbers are an A and five
        // digits, filling six places without a blank.
        for (int i = 1; i <= 30; ++i)
            t.addBill({.control = QString::number(1000 + i).rightJustified(8, '0'), .billNo = QString("A%1").arg(i, 5, 10, QChar('0')),
                       .scBillNo = QString("A%1").arg(100 + i, 5, 10, QChar('0')),
                       .map = QString("14-%1-").arg(i, 3, 10, QChar('0')) + QString(24, '9'),
                       .name = ownerName(i) + ' ' + QString(41, 'W'), .faces = {{"County", Money::dollars(999999)}},
                       .columns = {{"SitusDesc1", QString(50, 'M')}}});
        tx.commit();
    }
    // The face as a screen of 100 dots to the inch draws it: the layouts are
    // in twips of a 96-dot screen, the letters grow with the screen.
    const QFont face = QApplication::font();
    // The application font is shared by the whole test program, so the guard is in place before
    // the change and puts the old font back however the test ends.
    const auto restore = qScopeGuard([face] { QApplication::setFont(face); });
    QFont larger = face;
    // A 12 point font becomes 12.5. The font must be sized in points, since one sized in pixels
    // reports -1 here.
    larger.setPointSizeF(face.pointSizeF() * 100 / 96);
    QApplication::setFont(larger);
    open();
    QTableView* grid = w->dtgMasterList;
    QHeaderView* header = grid->horizontalHeader();
    const int last = header->count() - 1;
    std::vector<int> designed;
    for (int c = 0; c <= last; ++c)
        designed.push_back(header->sectionSize(c));
    for (const char* name : {"", "OWNER 1", "OWNER 2", ""}) {
        SCOPED_TRACE(name);
        searchName(name);
        w->cmdClearScreen_Click();
        searchName(name);
        // Pending layout and resize events have to run before anything is measured.
        QCoreApplication::processEvents();
        for (int c = 0; c <= last; ++c)
            EXPECT_EQ(header->sectionSize(c), designed[size_t(c)]) << c;
        // The control and bill numbers show whole: nothing of them is elided
        // in the room the grid's cell gives its text.
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            for (int c = 0; c < 3; ++c) {
                const QModelIndex index = grid->model()->index(r, c);
                QStyleOptionViewItem cell;
                cell.initFrom(grid);
                // Without this flag the style takes the cell as having no text and makes no room
                // for it.
                cell.features |= QStyleOptionViewItem::HasDisplay;
                cell.text = index.data().toString();
                cell.rect = grid->visualRect(index);
                // Qt draws item text inside a margin of the focus frame width plus one pixel at
                // either side. With a frame margin of 2 that makes 3, so 6 pixels come off the
                // width.
                const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
                const int room = grid->style()->subElementRect(QStyle::SE_ItemViewItemText, &cell, grid).width() - 2 * margin;
                EXPECT_LE(QFontMetricsF(grid->font()).horizontalAdvance(cell.text), room) << r << ' ' << c;
            }
        EXPECT_LE(header->sectionPosition(last) + header->sectionSize(last), grid->viewport()->width());
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    }
}

// The table is changed behind the grid with plain SQL, so a new flag on show proves that the
// refresh read the rows again and did not just repaint them.
TEST_F(QueryGridWindow, ARefreshPlacesAsTheSearchDidAndShowsTheNewFlags)
{
    bills(5);
    open();
    searchName("zz");   // after every name: the last row
    EXPECT_EQ(currentName(), ownerName(5));
    db::exec("UPDATE TCMaster SET CPayFlag = 'F' WHERE Name = ?", {ownerName(5)});
    w->Query_ReQuery();
    EXPECT_EQ(currentName(), ownerName(5));
    EXPECT_EQ(w->row(w->currentRow()).text("CPayFlag"), "F");
    // And again, however often.
    db::exec("UPDATE TCMaster SET TPayFlag = 'D' WHERE Name = ?", {ownerName(5)});
    // The static form is given no window, so it has to find the open grid itself; it is the
    // function the payment window's hook is set to.
    frmREQueryTC::refreshOpen();
    EXPECT_EQ(w->row(w->currentRow()).text("TPayFlag"), "D");

    // A row picked since is left for the row the search placed on.
    w->cmdClearScreen_Click();
    searchName("owner 03");
    pick(4);
    w->Query_ReQuery();
    EXPECT_EQ(currentName(), ownerName(3));
}

// Two bills share number 2, with controls 00001002 and 777, so a lookup by number alone could take
// the wrong parcel. The name searched for comes from the address record and is typed in lower case
// with an apostrophe.
TEST_F(QueryGridWindow, TheBillFoundByItsNewNameIsPaidOnItsControl)
{
    bills(3);
    t.addBill({.control = "777", .billNo = test::billNo(2), .scBillNo = "299999", .name = "SAME NUMBER OTHER PARCEL",
               .faces = {{"County", Money::dollars(40)}}});
    t.addAddress({.billNo = test::billNo(2), .name = "O'NEIL NORA"});
    // The payment reaches the grid through this hook; without it the flag check at the end would
    // still see the row as it was before the payment.
    frmREReceivePayment::s_refreshQuery = frmREQueryTC::refreshOpen;
    open();
    searchName("o'neil");
    ASSERT_EQ(currentName(), "O'NEIL NORA");
    w->cmdPayment_Click();
    auto* pay = window<frmREReceivePayment>("frmREReceivePayment");
    ASSERT_NE(pay, nullptr);
    EXPECT_TRUE(pay->billOnScreen());
    EXPECT_EQ(pay->txtControl->text(), "00001002");
    EXPECT_FALSE(shared().gREFromQuery);

    pay->txtPayor->setText("NORA O'NEIL");
    pay->txtChecknum->setText("CASH");
    // Message boxes that no answer was planned for get their default. The amount is left as the
    // payment window filled it in.
    boxes.answerUnplannedWithDefault();
    pay->cmdAccept_Click();
    const auto receipt = db::selectOne("SELECT * FROM TCReceipt");
    ASSERT_TRUE(receipt.has_value());
    EXPECT_EQ(receipt->text("Control"), "00001002");
    // The grid was refreshed by the payment: the flags of the bill paid show.
    EXPECT_EQ(currentName(), "O'NEIL NORA");
    EXPECT_FALSE(w->row(w->currentRow()).text("CPayFlag").trimmed().isEmpty());
}

// Bill 3 is billed at 100 and adjusted to 60, so "$60.00" shows that the adjustment was taken and
// not the bill.
TEST_F(QueryGridWindow, DisplayAmountsShowsTheBillOfTheRowItIsPressedOn)
{
    bills(3);
    t.addAdjustment({.billNo = test::billNo(3), .faces = {{"County", Money::dollars(60)}}});
    open();
    searchName("");
    w->cmdDisplayAmounts_Click();
    auto* amounts = window<frmREDisplayAmounts>("frmREDisplayAmounts");
    ASSERT_NE(amounts, nullptr);
    EXPECT_EQ(amounts->txtName->text(), ownerName(1));
    pick(2);
    w->cmdDisplayAmounts_Click();
    EXPECT_EQ(window<frmREDisplayAmounts>("frmREDisplayAmounts"), amounts);   // the same window ...
    EXPECT_EQ(amounts->txtName->text(), ownerName(3));                         // ... on the row now current
    EXPECT_EQ(amounts->panel(taxbill::Period::Face).box(re::PanelLine::County)->text(), "$60.00");
    EXPECT_TRUE(amounts->showingAdjusted());
}

// The address record renames the owner of bill 2: the grid is searched by the new name while the
// comments window shows the billed one.
TEST_F(QueryGridWindow, CommentsAndPaymentInfoOfTheCurrentRow)
{
    bills(2);
    t.addAddress({.billNo = test::billNo(2), .name = "NEW OWNER NAME"});
    open();
    searchName("new");
    w->cmdComments_Click();
    auto* log = window<frmREComments>("frmREComments");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(shared().gCommentControl.text(), "00001002");
    EXPECT_EQ(log->txtName->text(), ownerName(2));   // the name as billed ...
    log->txtContact->setText("O");
    log->txtComment->setPlainText("called about the new deed");
    // The answer is queued beforehand because the box is raised and answered inside cmdSave_Click.
    boxes.then(ui::Answer::Ok);
    log->cmdSave_Click();
    // ... the contact "O" the owner handed over.
    EXPECT_EQ(db::scalar("SELECT Name FROM TCComments").toString(), "NEW OWNER NAME");

    boxes.clear();
    boxes.then(ui::Answer::Ok);
    w->cmdPaymentInfo_Click();
    ASSERT_NE(boxes.last(), nullptr);
    EXPECT_EQ(boxes.last()->text, "There have been no payments made on this account");
    EXPECT_EQ(boxes.last()->title, "Payment Information");
}

// No bills are stored, so the search yields no rows. The last check catches a handler that raises
// gREFromQuery for a hand-off before seeing that there is no row.
TEST_F(QueryGridWindow, AnEmptyDuplicateLeavesTheButtonsWithNothingToDo)
{
    open();
    searchName("smith");
    EXPECT_EQ(w->rowCount(), 0);
    for (auto click : {&frmREQueryTC::cmdPayment_Click, &frmREQueryTC::cmdAdjust_Click, &frmREQueryTC::cmdAddress_Click,
                       &frmREQueryTC::cmdPaymentInfo_Click, &frmREQueryTC::cmdDisplayAmounts_Click, &frmREQueryTC::cmdComments_Click,
                       &frmREQueryTC::cmdForward_Click, &frmREQueryTC::Query_ReQuery})
        (w->*click)();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(shared().gREFromQuery);
}

// In the program: the windows with a Query button reach the one grid the same
// way, a stored adjustment refreshes it, and its Exit takes its frame along.
TEST(QueryGridInMainWindow, EveryQueryButtonReachesTheOneGridAndAnAdjustmentRefreshesIt)
{
    // This test does not use the fixture, so it sets the state and the clock itself and puts them
    // back at the end.
    resetSharedState();
    Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
    test::TestDatabase t;
    t.addInstallation();
    t.addBill({.name = "ADJUSTED OWNER", .faces = {{"County", Money::dollars(100)}}});
    ScriptedMessages boxes;
    boxes.answerUnplannedWithDefault();
    {
        frmTaxCollector main;
        registerWindows(main);
        main.show();
        auto grids = [&main] { return main.findChildren<frmREQueryTC*>().size(); };
        for (const char* item : {"mnuREPaymentsReceivePayments", "mnuREPaymentsAdjustTaxBill", "mnuREPaymentsChangeAddress",
                                 "mnuLienCertification"}) {
            main.chooseMenuItem(QLatin1String(item));
            QWidget* form = main.activeForm();
            ASSERT_NE(form, nullptr) << item;
            auto* query = form->findChild<QPushButton*>("cmdQuery");
            // The pointer is tested before isEnabled(), so a window with no cmdQuery fails the
            // test instead of crashing it.
            ASSERT_TRUE(query && query->isEnabled()) << item;
            query->click();
            EXPECT_EQ(grids(), 1) << item;
            EXPECT_EQ(main.activeForm()->objectName(), "frmREQueryTC") << item;
        }
        auto* grid = main.findChild<frmREQueryTC*>();
        grid->txtName->setText("adj");
        grid->cmdSearch_Click();
        EXPECT_EQ(grid->row(grid->currentRow()).money("Face"), Money::dollars(100));
        // Print Lien Cert hands the row's bill to the certification window, looked up.
        ASSERT_TRUE(grid->cmdLienCert->isEnabled());
        grid->cmdLienCert->click();
        auto* cert = main.findChild<frmRECertification*>();
        ASSERT_NE(cert, nullptr);
        EXPECT_EQ(cert->txtName->text().trimmed(), "ADJUSTED OWNER");
        EXPECT_FALSE(shared().gREFromQuery);
        grid->cmdAdjust_Click();
        auto* adjust = main.findChild<frmREAdjustTaxBill*>();
        ASSERT_NE(adjust, nullptr);
        EXPECT_EQ(adjust->txtCounty->text(), "$100.00");
        adjust->txtFace[taxbill::FCounty]->setText("80");
        // setText() does not move the focus, so the handler that runs on leaving the box is called
        // by hand.
        adjust->face_LostFocus(taxbill::FCounty);
        adjust->txtReason->setText("ASSESSMENT APPEAL");
        adjust->cmdAccept_Click();
        EXPECT_EQ(db::scalar("SELECT count(*) FROM TCAdjust").toInt(), 1);
        EXPECT_EQ(grid->row(grid->currentRow()).money("Face"), Money::dollars(80));

        grid->cmdExit_Click();
        // No event loop is running here, so the deferred deletion is delivered by hand; otherwise
        // the grid would still be counted.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(grids(), 0);
        EXPECT_FALSE(shared().gREQueryTCOpen);
        main.closeOtherWindows();
        test::unregisterWindows();
    }
    // The main window is gone by now. Deletions still pending run here, while the database exists
    // and before the shared state is reset.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetSharedState();
    Clock::setFixed({});
}
