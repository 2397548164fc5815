// The void, reprint and receipt query windows, driven as the collector
// drives them: boxes filled by name, buttons pressed, message boxes answered.
#include "core/Clock.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "intake/frmMortgageCompanies.h"
#include "platform/Printers.h"
#include "realestate/frmREQueryReceipts.h"
#include "realestate/frmREReceivePayment.h"
#include "realestate/frmREReprintReceipt.h"
#include "realestate/frmREVoidReceipt.h"
#include "shell/WrappedCaption.h"
#include "support/MenuWindows.h"
#include "support/ReaderCopy.h"
#include "support/ReceiptFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the void, reprint and query windows against a test database and compares what they show,
// ask and store. A typical test stores receipts, opens a window, plans the answers to its message
// boxes in ScriptedMessages, sets a box or calls a handler, and then reads the widgets and tables.
// Answers have to be planned before the action, since the boxes come up inside it. The windows
// also work through global state (shared(), the settings, the clock and the printer list), which
// the fixture sets before each test and restores after it.
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// Supplies one bill, with its county, district and special tax records, to all the tests. Receipts
// are left to the tests, because several of them depend on exactly which ones exist.
class ReceiptWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        // Has to follow the change of XDG_CONFIG_HOME, so that the setting is kept in the
        // temporary directory.
        settings::setValue("Folders/PdfFolder", pdfFolder());
        printing::setCupsPrintersForTesting(QStringList{});
        Clock::setFixed(QDateTime(QDate(2024, 7, 22), QTime(10, 0)));
        resetSharedState();
        shared().gTaxYear = test::kTaxYear;

        t.addCountyMillfile({.s1mr = 0.25, .s1TaxName = "LIBRARY"});
        t.addDistrictMillfile({});
        t.addDistrict({.btFlag = "C"});
        t.addCounty();
        // Stored in reverse key order on purpose of the checks below: the windows must show Fire
        // (000001) in slot 1 and St Lt (000002) in slot 2, so the slots follow the key and not the
        // order of insertion.
        t.addSpecialTax({.taxKey = "000002", .desc1 = "STREET LIGHTS", .shortDesc1 = "St Lt", .mill = 1});
        t.addSpecialTax({.taxKey = "000001", .desc1 = "FIRE PROTECTION", .shortDesc1 = "Fire", .mill = 0.5});
        t.addBill({.faces = {{"County", d(100)}, {"Twp", d(50)}}, .cPayFlag = "D"});
    }
    void TearDown() override
    {
        // A window that has already deleted itself leaves a null QPointer here, and deleting null
        // does nothing.
        for (QPointer<QWidget>& w : m_windows)
            delete w.data();
        // Catches windows that other windows opened and that no test added to m_windows. They are
        // recognised by the frmRE prefix of their object name, and go before the shared state is
        // reset.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith("frmRE"))
                delete w;
        resetSharedState();
        Clock::setFixed({});
        printing::setCupsPrintersForTesting(std::nullopt);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    // The fixture keeps hold of the window and deletes it in TearDown, so a test must not delete
    // it itself. A test that expects the window to vanish keeps its own QPointer, since the plain
    // pointer would dangle.
    template <class W>
    W* open()
    {
        auto* w = new W;
        w->show();
        m_windows.push_back(w);
        return w;
    }
    QString pdfFolder() const { return m_dir.filePath("pdf"); }
    // Receipts then print to PDF files in pdfFolder(), where a test can count them. Without this
    // row the reprint window reports that no receipt printer is assigned.
    void assignReceiptPrinter() { db::insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", printing::kBuiltInPdfPrinter}}); }
    static int count(const QString& sql) { return db::scalar(sql).toInt(); }
    // The name must be the object name of a QLineEdit inside w, because the result of findChild is
    // used without a check.
    static QString text(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name)->text(); }

    // The receipt of the usual payment: county at discount, and an overpayment kept.
    static void addPayment(const QString& recnum = "202407150001")
    {
        // The county line nets to 100.00 - 2.00 = 98.00, and with the .50 overage the amount
        // tendered is 98.50. The window tests rely on these figures.
        test::addReceipt({.recnum = recnum, .amounts = {{"County", d(100)}, {"DCounty", d(-2)}, {"Overage", d(0, 50)}},
                          .flags = {{"CPayFlag", "D"}}, .cDisbNum = "202401"});
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    test::TestDatabase t;
    // QPointers, because some windows delete themselves when they close, and a plain pointer would
    // then be deleted a second time in TearDown.
    std::vector<QPointer<QWidget>> m_windows;
};

} // namespace

// ---------------------------------------------------------------- void window

TEST_F(ReceiptWindows, VoidWindowCaptionsFollowTheInstallation)
{
    auto* w = open<frmREVoidReceipt>();
    EXPECT_EQ(w->windowTitle(), "Void Receipt");
    EXPECT_EQ(w->lblTDisbnum->text(), "City Distribution #:");
    EXPECT_EQ(w->lblTwp->text(), "City:");
    EXPECT_EQ(w->lblC1Face->text(), "LIBRARY:");
    EXPECT_TRUE(w->txtC1Face->isVisibleTo(w));
    EXPECT_FALSE(w->txtC2Face->isVisibleTo(w));     // no county special tax
    EXPECT_FALSE(w->txtSch1Face->isVisibleTo(w));   // no school debt name
    // The special tax slots count from 1, and the void window takes the short descriptions; the
    // reprint window shows the long ones.
    EXPECT_EQ(w->lblSpecFace[1]->text(), "Fire:");
    EXPECT_EQ(w->lblSpecFace[2]->text(), "St Lt:");
    EXPECT_TRUE(w->txtSpecFace[2]->isVisibleTo(w));
    EXPECT_FALSE(w->txtSpecFace[3]->isVisibleTo(w));
    EXPECT_FALSE(w->cmdAccept->isEnabled());
}

TEST_F(ReceiptWindows, VoidWindowAccountCaptionsEndInOneColumnBesideTheirBoxes)
{
    auto* w = open<frmREVoidReceipt>();
    // Gives the right edge of the text as drawn, not of the label: the text's rectangle is worked
    // out inside the contents area with the label's own alignment, then mapped to the parent.
    // Labels of different widths can be compared this way as long as they share a parent.
    const auto textRight = [](const QLabel* l) {
        return l->mapToParent(l->fontMetrics().boundingRect(l->contentsRect(), int(l->alignment()), l->text()).topRight()).x();
    };
    for (const QLabel* l : {w->lblMap, w->lblName})
        EXPECT_EQ(textRight(l), textRight(w->lblControl)) << l->objectName().toStdString();
}

// Fault: a copy that can only read the tax database asked "Are you sure you
// want to receive this payment?" (or took a void's reason, or a servicer's
// file) and only then said "The tax database file could not be read or
// written." Each window that stores says at once that this copy can only
// read, naming the database, and asks nothing.
TEST_F(ReceiptWindows, ACopyThatCanOnlyReadSaysSoBeforeAPaymentAVoidOrAPostingAsksAnything)
{
    TAX_SQLITE_ONLY("a database file this user may only read");
    // Stored while the database can still be written; the reader copy is set up further down. This
    // receipt is also the one that the count after each case must still find.
    addPayment();
    const QString why = ": this copy of the program can only read the tax database.";
    struct Case {
        const char* what;
        std::function<void()> accept;
        QString said;
    };
    const Case cases[] = {
        {"payment",
         [&] {
             // This window comes from its own create() and not from open(), so it is handed to
             // m_windows by hand to be deleted in TearDown.
             auto* w = frmREReceivePayment::create();
             m_windows.push_back(w);
             w->show();
             w->optCountyBill->setChecked(true);
             w->txtBillNo->setText("     1");
             w->cmdAccept_Click();
         },
         "The payment cannot be stored in " + t.file() + why},
        {"void",
         [&] {
             auto* w = open<frmREVoidReceipt>();
             w->txtRecnum->setText("202407150001");
             w->txtReason->setText("WRONG BILL");
             w->cmdAccept_Click();
         },
         "The void cannot be stored in " + t.file() + why},
        {"servicer posting",
         [&] {
             auto* w = open<frmMortgageCompanies>();
             w->cmdAccept_Click();
         },
         "No servicer's payment can be posted to " + t.file() + why},
    };
    test::ReaderCopy reader(t.file());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages boxes;
        // A question nobody planned gets its default answer, so the case runs on to the end and
        // the loop over the boxes can report any Yes/No question by its text.
        boxes.answerUnplannedWithDefault();
        c.accept();
        ASSERT_FALSE(boxes.boxes().empty());
        EXPECT_EQ(boxes.last()->text.toStdString(), c.said.toStdString());
        EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
        for (const auto& box : boxes.boxes())
            EXPECT_NE(box.buttons, ui::Buttons::YesNo) << box.text.toStdString();
        // One receipt and no void, the same as before the case: the refusal came before anything
        // was written.
        EXPECT_EQ(count("SELECT count(*) FROM TCReceipt"), 1);
        EXPECT_EQ(count("SELECT count(*) FROM TCVoidReceipt"), 0);
    }
}

// Follows one void from start to finish: look-up with a refund warning, refusal without a reason,
// the void itself, and the refusal of a second void. Each stage starts from the screen the stage
// before it left.
TEST_F(ReceiptWindows, TheTwelfthCharacterShowsTheReceiptAndAcceptVoidsIt)
{
    addPayment();
    // The refund belongs to the receipt about to be voided, so the look-up warns about it and the
    // void has to delete it.
    db::insert("TCRefund", {{"Control", "00001001"}, {"RecNum", "202407150001"}, {"RecNumID", 1},
                            {"Refund", d(3).toVariant()}, {"DisbNum", "202400"}});
    ScriptedMessages boxes;
    auto* w = open<frmREVoidReceipt>();
    boxes.then(ui::Answer::Ok);   // the refund warning
    w->txtRecnum->setText("202407150001");

    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->text, "There are refunds with this receipt. Refunds will be removed.");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
    EXPECT_EQ(w->txtControl->text(), "00001001");
    EXPECT_EQ(w->txtBillNo->text(), "     1");
    EXPECT_EQ(w->txtAdjNo->text(), "0");
    EXPECT_EQ(w->txtDate->text(), "07/15/2024");
    EXPECT_EQ(w->txtCDisbnum->text(), "202401");
    // An absent distribution number shows as six blanks, not as an empty text.
    EXPECT_EQ(w->txtTDisbnum->text(), "      ");
    EXPECT_EQ(w->txtCounty->text(), "$98.00");
    EXPECT_EQ(w->txtTwp->text(), "$0.00");
    EXPECT_EQ(w->txtCTotal->text(), "$98.00");
    EXPECT_EQ(w->txtTotal->text(), "$98.00");
    // The tendered amount includes the overpayment, 98.00 + .50, while the totals above it leave
    // the overpayment out.
    EXPECT_EQ(w->txtAmount->text(), "$98.50");
    EXPECT_EQ(w->lblTendered->text(), "***  Overpayment of .50 tendered  ***");
    // The void date is filled in from the clock, which the fixture holds at 07/22/2024.
    EXPECT_EQ(w->txtVDate->text(), "07/22/2024");
    EXPECT_TRUE(w->cmdAccept->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->txtReason);

    // Accept with no reason is refused; with one it voids.
    boxes.then(ui::Answer::Ok);
    w->cmdAccept->click();
    EXPECT_EQ(boxes.last()->text, "Reason must be specified");
    EXPECT_EQ(boxes.last()->title, "Enter Reason");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCVoidReceipt"), 0);

    w->txtReason->setText("CHECK RETURNED");
    // Earlier than the clock's day, so the checks on the stored date and on the later refusal show
    // that the typed date was kept and not today's.
    w->txtVDate->setText("07/20/2024");
    boxes.then(ui::Answer::Ok);
    w->cmdAccept->click();
    EXPECT_EQ(boxes.last()->text, "Receipt Voided");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::None);
    EXPECT_EQ(boxes.last()->title, "Void Receipt");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCVoidReceipt WHERE VDate = '2024-07-20' AND Reason = 'CHECK RETURNED'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCRefund"), 0);
    // The bill was set up with the flag D, paid at discount; the void sets it back to a blank,
    // which makes the county part unpaid again.
    EXPECT_EQ(db::selectOne("SELECT CPayFlag FROM TCMaster")->text("CPayFlag"), " ");
    EXPECT_TRUE(w->txtRecnum->text().isEmpty());
    EXPECT_TRUE(w->txtControl->text().isEmpty());
    EXPECT_FALSE(w->cmdAccept->isEnabled());

    // The same number again is refused as voided, with the void date stored.
    boxes.then(ui::Answer::Ok);
    w->txtRecnum->setText("202407150001");
    EXPECT_EQ(boxes.last()->text, "Receipt Has Already Been Voided on 07/20/2024");
    EXPECT_TRUE(w->txtRecnum->text().isEmpty());
    EXPECT_FALSE(w->cmdAccept->isEnabled());
    // Every planned answer was taken, so no expected box failed to appear.
    EXPECT_TRUE(boxes.planUsed());
}

// Tries each way of leaving the void window without a valid receipt or date, and calls
// cmdAccept_Click directly. That reaches the handler even where the button is disabled, so the
// handler's own checks are tested and not just the button's state.
TEST_F(ReceiptWindows, AcceptActsOnlyOnAReceiptThatACompleteLookUpShows)
{
    addPayment();
    ScriptedMessages boxes;
    auto* w = open<frmREVoidReceipt>();
    w->txtRecnum->setText("202407150001");
    ASSERT_TRUE(w->cmdAccept->isEnabled());

    // A number not on file clears the screen and what the look-up held.
    boxes.then(ui::Answer::Ok);
    w->txtRecnum->setText("202407159999");
    EXPECT_EQ(boxes.last()->text, "Receipt Number Not On File");
    EXPECT_FALSE(w->shownReceipt().has_value());

    // Typing a number and a date again does not bring Accept back without a look-up.
    w->txtRecnum->setText("20240715000");
    w->txtVDate->setText("07/22/2024");
    w->txtReason->setText("TEST");
    // Leaving the date box must not enable Accept by itself, although number, date and reason are
    // all filled in at this point.
    w->txtVDate_LostFocus();
    EXPECT_FALSE(w->cmdAccept->isEnabled());
    w->cmdAccept_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCVoidReceipt"), 0);

    // Clear Screen forgets the receipt too.
    w->txtRecnum->setText("202407150001");
    // The receipt is held again here, so the check after Clear Screen tests the clearing and not a
    // state left over from before.
    ASSERT_TRUE(w->shownReceipt().has_value());
    w->cmdClearScreen_Click();
    EXPECT_FALSE(w->shownReceipt().has_value());
    w->cmdAccept_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCVoidReceipt"), 0);

    // An unreadable void date is refused at Accept, and nothing is written.
    w->txtRecnum->setText("202407150001");
    w->txtReason->setText("TEST");
    // There is no month 13. The receipt and the reason are valid, so the date alone is what stops
    // the void.
    w->txtVDate->setText("13/45/2024");
    boxes.then(ui::Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Invalid Date Voided");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCVoidReceipt"), 0);
    EXPECT_TRUE(boxes.planUsed());
}

// A number typed over the one shown, short of its twelve characters and not
// left (the button pressed with the mouse): Accept and Print look it up first
// and act on nothing, so the receipt on the screen is never taken for it.
TEST_F(ReceiptWindows, AcceptAndPrintLookAChangedNumberUpFirst)
{
    addPayment();
    assignReceiptPrinter();
    ScriptedMessages boxes;
    auto* v = open<frmREVoidReceipt>();
    v->txtRecnum->setText("202407150001");
    v->txtReason->setText("DUPLICATE");
    // The screen still holds receipt 202407150001 with its reason at this point. If Accept went by
    // what was looked up last, it would void that receipt under another number.
    v->txtRecnum->setText("20240715000");
    boxes.then(ui::Answer::Ok);
    v->cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Receipt Number Not On File");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCVoidReceipt"), 0);
    EXPECT_FALSE(v->shownReceipt().has_value());

    auto* r = open<frmREReprintReceipt>();
    r->txtRecnum->setText("202407150001");
    r->txtRecnum_LostFocus();
    // The look-up on leaving the box is deliberately not called after this change, so Print has to
    // notice by itself that the number is no longer the one shown.
    r->txtRecnum->setText("20240715000");
    boxes.then(ui::Answer::Ok);
    r->cmdPrint_Click();
    EXPECT_EQ(boxes.last()->text, "Receipt Number Not On File");
    EXPECT_TRUE(boxes.planUsed());
    EXPECT_FALSE(r->cmdPrint->isEnabled());
}

// A receipt handed over (scanned) while another is shown: behind every box
// its look-up raises stands the new number alone, never beside the account
// and payment of the receipt before; once the box is answered, the new
// receipt shows whole (or the screen is cleared, as the box said).
TEST_F(ReceiptWindows, BehindTheBoxesOfAReceiptLookUpStandsOneReceipt)
{
    addPayment();
    test::addReceipt({.recnum = "202407150003", .name = "SECOND OWNER", .amounts = {{"County", d(10)}}, .payor = "SECOND PAYOR"});
    // No bill with this control number exists, so the reprint look-up has to raise its warning and
    // still show the receipt.
    test::addReceipt({.recnum = "202407150004", .control = "00009999", .billNo = "  9999", .name = "LOST BILL",
                      .amounts = {{"County", d(10)}}, .payor = "THIRD PAYOR"});
    // Makes the void window's look-up of this receipt stop at the refund warning, which gives the
    // test a moment to read the screen.
    test::addWaitingRefund(TaxKind::RealEstate, "202407150003");

    const struct {
        bool voidWindow;
        const char* recnum;
        const char* told;
        const char* payorAfter;   // none: the screen cleared
    } cases[] = {
        {true, "202407150003", "There are refunds with this receipt. Refunds will be removed.", "SECOND PAYOR"},
        {true, "202407159999", "Receipt Number Not On File", nullptr},
        {false, "202407150004", "The bill of this receipt is not on file; the receipt shows and prints without the owner's name and address.",
         "THIRD PAYOR"},
        {false, "202407159999", "Receipt Number Not On File", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.voidWindow ? "void " : "reprint ") + c.recnum);
        QWidget* w = c.voidWindow ? static_cast<QWidget*>(open<frmREVoidReceipt>()) : open<frmREReprintReceipt>();
        // The two windows are separate classes with a method of the same name, so the cast picks
        // the one that is open.
        const auto take = [&](const QString& recnum) {
            if (auto* v = qobject_cast<frmREVoidReceipt*>(w))
                v->takeScannedReceipt(recnum);
            else
                qobject_cast<frmREReprintReceipt*>(w)->takeScannedReceipt(recnum);
        };
        ScriptedMessages boxes;
        take("202407150001");
        // The first receipt has to load without any box and be fully shown; otherwise there would
        // be no old values that could wrongly stay behind the next box.
        ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
        ASSERT_EQ(text(w, "txtPayor"), "TEST PAYOR");
        QStringList behind;
        // Runs while the box is still open and notes each of these boxes that is not blank. Blanks
        // are ignored because some fields show an absent number as spaces.
        boxes.then(ui::Answer::Ok).meanwhile([&] {
            for (const char* box : {"txtRecnum", "txtControl", "txtBillNo", "txtSCBillNo", "txtPayor", "txtChecknum"})
                if (const QString shown = text(w, box); !shown.trimmed().isEmpty())
                    behind << QString::fromLatin1(box) + "=" + shown;
        });
        take(QLatin1String(c.recnum));
        EXPECT_EQ(boxes.texts(), QStringList{QLatin1String(c.told)});
        // The new receipt number is the one filled box, so nothing of the earlier receipt was left
        // and nothing of the new one was shown too soon.
        EXPECT_EQ(behind.join(u' ').toStdString(), "txtRecnum=" + std::string(c.recnum));
        EXPECT_EQ(text(w, "txtPayor").toStdString(), c.payorAfter ? c.payorAfter : "");
    }
}

TEST_F(ReceiptWindows, VoidLookUpStopsOnAnAdjustedBillWithoutVersions)
{
    t.addBill({.control = "00001002", .billNo = "     2", .scBillNo = "200002", .adjFlag = "A"});
    test::addReceipt({.control = "00001002", .billNo = "     2", .scBillNo = "200002", .flags = {{"TPayFlag", "F"}}});
    ScriptedMessages boxes;
    // A QPointer, because the window is expected to close and delete itself; it turns null when
    // that happens.
    QPointer<frmREVoidReceipt> w = open<frmREVoidReceipt>();
    boxes.then(ui::Answer::Ok);
    w->txtRecnum->setText("202407150001");
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    EXPECT_TRUE(boxes.last()->text.startsWith("The system has detected an incomplete adjjustment change transaction."));
    EXPECT_FALSE(w->cmdAccept->isEnabled());
    QApplication::processEvents();
    // The deletion is only queued when the box is answered, so it has to be delivered before the
    // pointer can be checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// ---------------------------------------------------------------- reprint window

TEST_F(ReceiptWindows, ReprintShowsTheReceiptWithTheOwnersCurrentAddress)
{
    // Differs from the name and address the bill was set up with, so the name, address and form
    // checks show which source the window reads.
    t.addAddress({.name = "NEW OWNER", .addr1 = "2 NEW ST"});
    // .50 for the school and 1,234.50 for the second special tax make the total of 1,235.00
    // checked below.
    test::addReceipt({.amounts = {{"School", d(0, 50)}, {"S2Face", d(1234, 50)}},
                      .flags = {{"TPayFlag", "F"}, {"SPayFlag", "F"}}, .payor = "JANE PAYOR"});
    ScriptedMessages boxes;
    auto* w = open<frmREReprintReceipt>();
    EXPECT_EQ(w->windowTitle(), "Reprint A Receipt");
    EXPECT_EQ(w->lblTwp->text(), "City:");
    EXPECT_FALSE(w->cmdPrint->isEnabled());

    w->txtRecnum->setText("202407150001");
    // Typing the number already switches Print on and Query off. The look-up itself waits until
    // the box is left, which the next handler call stands for.
    EXPECT_TRUE(w->cmdPrint->isEnabled());
    EXPECT_FALSE(w->cmdQuery->isEnabled());
    w->txtRecnum_LostFocus();
    EXPECT_EQ(w->lblTwpBoro->text(), "TESTVILLE");
    EXPECT_EQ(w->lblTwp->text(), "City:");
    EXPECT_EQ(w->lblSpecFace[1]->text(), "Fire Protection:");
    EXPECT_EQ(w->lblSpecFace[2]->text(), "Street Lights:");
    EXPECT_EQ(w->txtTPayFlag->text(), "F");
    EXPECT_EQ(w->txtBillNo->text(), "     1");   // a county or municipal face was paid
    EXPECT_EQ(w->txtSCBillNo->text(), "200001");
    EXPECT_EQ(w->txtName->text(), "NEW OWNER");
    EXPECT_EQ(w->txtAddr1->text(), "2 NEW ST");
    EXPECT_EQ(w->txtAssLand->text(), "10000");
    EXPECT_EQ(w->txtPayor->text(), "JANE PAYOR");
    // This window writes zero as $.00, while the void window writes $0.00, so the expected texts
    // of the two cannot be swapped.
    EXPECT_EQ(w->txtCounty->text(), "$.00");
    EXPECT_EQ(w->txtSpecFace[2]->text(), "$1,234.50");
    EXPECT_EQ(w->txtSchool->text(), "$.50");
    EXPECT_EQ(w->txtTotal->text(), "$1,235.00");
    EXPECT_EQ(w->txtAmount->text(), "$1,235.00");

    const re::REReceiptForm form = w->receiptForm();
    // Whatever this window prints is marked as a duplicate, which is the flag that puts DUPLICATE
    // RECEIPT on the page.
    EXPECT_TRUE(form.duplicate);
    EXPECT_EQ(form.name, "NEW OWNER");
    EXPECT_EQ(form.billNo, "     1");

    // A number not on file is told under the reprint window's own title.
    boxes.then(ui::Answer::Ok);
    w->txtRecnum->setText("202407159999");
    w->txtRecnum_LostFocus();
    EXPECT_EQ(boxes.last()->text, "Receipt Number Not On File");
    EXPECT_EQ(boxes.last()->title, "Reprint Receipt");
    EXPECT_TRUE(w->txtName->text().isEmpty());
    EXPECT_FALSE(w->cmdPrint->isEnabled());
}

TEST_F(ReceiptWindows, ReprintAsksForCopiesAndSaysWhatWasPrinted)
{
    addPayment();
    assignReceiptPrinter();
    ScriptedMessages boxes;
    auto* w = open<frmREReprintReceipt>();
    // Needed before every round, because a completed print clears the screen along with the
    // receipt number.
    auto lookUp = [&] {
        w->txtRecnum->setText("202407150001");
        w->txtRecnum_LostFocus();
    };

    // Cancel, keep going, a text, ten, then 2.5: two copies, halves to even.
    lookUp();
    // The script answers in the order the boxes come. Each refused entry takes two answers, one
    // for the prompt and one for the message after it, and then the prompt returns.
    boxes.thenCancelInput().then(ui::Answer::No)
        .thenInput("abc").then(ui::Answer::Ok)
        .thenInput("10").then(ui::Answer::Ok)
        .thenInput("2.5").then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_TRUE(boxes.planUsed());
    const QStringList texts = boxes.texts();
    EXPECT_EQ(texts, (QStringList{"Enter the number of receipts to print:",
                                  "Are you sure you want to cancel the printing of this receipt?",
                                  "Enter the number of receipts to print:", "Number Of Receipts Must Be Numeric.",
                                  "Enter the number of receipts to print:",
                                  "Invalid Number Of Receipts. Number must be between 0 and 9.",
                                  "Enter the number of receipts to print:", "Receipt Printed"}));
    EXPECT_EQ(boxes.boxes()[0].defaultText, "1");
    EXPECT_EQ(boxes.last()->title, "Reprint Receipt");
    EXPECT_EQ(shared().gCopies, 2);
    // Two copies go into a single file as pages, so one PDF is expected here and not two.
    EXPECT_EQ(QDir(pdfFolder()).entryList({"*.pdf"}).size(), 1);
    EXPECT_TRUE(w->txtRecnum->text().isEmpty());

    // Nothing printed is said as such: 0 copies, and no receipt printer.
    boxes.clear();
    lookUp();
    // 0 is inside the allowed range and raises no complaint, but nothing gets printed, and the
    // closing message has to say so.
    boxes.thenInput("0").then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_EQ(boxes.last()->text, "Receipt NOT printed.");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);

    db::exec("DELETE FROM tbl_Printers");
    boxes.clear();
    lookUp();
    // Two boxes follow the copy count: the missing printer first, then the notice that nothing was
    // printed.
    boxes.thenInput("1").then(ui::Answer::Ok).then(ui::Answer::Ok);
    w->cmdPrint->click();
    // mid(1) drops the prompt for the number of copies, leaving the two messages.
    EXPECT_EQ(boxes.texts().mid(1), (QStringList{"There is currently no receipt printer assigned.", "Receipt NOT printed."}));
    // Still the one file from the first round; neither 0 copies nor the missing printer produced
    // another.
    EXPECT_EQ(QDir(pdfFolder()).entryList({"*.pdf"}).size(), 1);

    // A confirmed cancel keeps the receipt on the screen, ready to print.
    boxes.clear();
    lookUp();
    boxes.thenCancelInput().then(ui::Answer::Yes).then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_EQ(boxes.last()->text, "Receipt NOT printed.");
    EXPECT_EQ(boxes.last()->title, "Print Receipt");
    // Unlike a finished print, a cancelled one does not clear the screen, so the user can press
    // Print again without a new look-up.
    EXPECT_EQ(w->txtControl->text(), "00001001");
    EXPECT_TRUE(w->cmdPrint->isEnabled());
    EXPECT_TRUE(boxes.planUsed());
}

// ---------------------------------------------------------------- query window

namespace {

// One receipt of the search test, holding the columns that the search options look through, in the
// order the table below fills them.
struct Listed {
    QString recnum, name, control, map, billNo, scBillNo;
    QDate rDate;
};

} // namespace

TEST_F(ReceiptWindows, EachSearchOptionReadsOnOneLineClearOfTheCriteriaFrames)
{
    auto* w = open<frmREQueryReceipts>();
    for (QRadioButton* o : {w->optRecNum, w->optDate, w->optName, w->optControl, w->optMap, w->optBill}) {
        SCOPED_TRACE(o->objectName().toStdString());
        const QRect caption = dynamic_cast<const shell::WrappedCaption*>(o)->captionRect();
        const QFontMetrics fm = o->fontMetrics();
        // The caption is measured twice in the same rectangle, with and without word wrap. Equal
        // heights mean that it did not break into a second line. The mnemonic flag keeps the
        // ampersand of the access key out of the measured width.
        EXPECT_EQ(fm.boundingRect(caption, Qt::TextWordWrap | Qt::TextShowMnemonic, o->text()).height(),
                  fm.boundingRect(caption, Qt::TextShowMnemonic, o->text()).height());
        // The bill frame stands at the top of the search frame, beside the options.
        EXPECT_FALSE(o->geometry().intersects(w->fraBill->geometry()));
    }
}

TEST_F(ReceiptWindows, ASearchListsEveryReceiptAndPlacesTheCurrentRow)
{
    // The rows are stored out of order, and the orders differ from one column to another:
    // 202401100001 is the lowest number but carries the date 2024-02-05, later than two others. A
    // search that sorted by the wrong column would therefore stop at a different receipt.
    const Listed receipts[] = {
        {"202402030001", "SMITH JOHN", "000123", "14-002-001", "   123", "      ", {2024, 2, 3}},
        {"202401100001", "ADAMS MARY", "000050", "14-001-005", "    50", "200050", {2024, 2, 5}},
        {"202402020002", "smith adam", "000200", "14-003-010", "   200", "200200", {2024, 2, 2}},
        {"202403010001", "ZIMMER KARL", "001000", "14-009-001", "  A12 ", "      ", {2024, 3, 1}},
    };
    for (const Listed& r : receipts)
        test::addReceipt({.recnum = r.recnum, .control = r.control, .billNo = r.billNo, .scBillNo = r.scBillNo, .name = r.name,
                          .map = r.map, .rDate = r.rDate, .amounts = {{"County", d(1234, 50)}}});
    ScriptedMessages boxes;
    auto* w = open<frmREQueryReceipts>();
    EXPECT_TRUE(shared().gREQueryReceiptsOpen);
    EXPECT_FALSE(w->cmdForward->isEnabled());
    // Reads the current row by the column's heading, so the checks do not depend on column
    // positions. An unknown heading gives "?", which matches no expected value.
    auto current = [&](const char* column) {
        auto* m = w->dtgMasterList->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == column)
                return m->data(m->index(w->currentRow(), c)).toString();
        return QString("?");
    };
    // Clear Screen has to come first: a finished search disables the options and their frames, and
    // they must be usable again before the next criterion is set.
    auto search = [&](QRadioButton* option, QLineEdit* box, const QString& value) {
        w->cmdClearScreen_Click();
        option->setChecked(true);
        box->setText(value);
        w->cmdSearch_Click();
    };

    search(w->optRecNum, w->txtRecNum, "");
    EXPECT_EQ(w->rowCount(), 4);
    EXPECT_EQ(current("Receipt Number"), "202401100001");
    EXPECT_EQ(current("Payment"), "$1,234.50");
    EXPECT_FALSE(w->optDate->isEnabled());
    EXPECT_FALSE(w->fraRecNum->isEnabled());
    EXPECT_TRUE(w->cmdVoidReceipt->isEnabled());
    // Part of a number is enough. The row is placed at the first receipt number not below the
    // value, here 202402020002.
    search(w->optRecNum, w->txtRecNum, "20240202");
    EXPECT_EQ(current("Receipt Number"), "202402020002");
    // Past every stored number, so the row stays at the last one instead of leaving the grid
    // without a current receipt.
    search(w->optRecNum, w->txtRecNum, "999999999999");
    EXPECT_EQ(current("Receipt Number"), "202403010001");

    // The date may be typed without leading zeros. It is matched against the receipt date, not
    // against the digits in the receipt number.
    search(w->optDate, w->txtDate, "2/3/2024");
    EXPECT_EQ(current("Receipt Number"), "202402030001");
    EXPECT_EQ(current("Date"), "02/03/2024");
    // Two names begin with smith if case is ignored, and the row lands on the one that comes first
    // in the alphabet.
    search(w->optName, w->txtName, "smith");
    EXPECT_EQ(current("Name"), "smith adam");
    search(w->optControl, w->txtControl, "123");
    EXPECT_EQ(current("Control"), "001000");   // 123 is not 000123: past every stored number

    // The map search raises a box of its own even when it succeeds, so an answer has to be waiting
    // for it.
    boxes.then(ui::Answer::Ok);
    search(w->optMap, w->txtMap, "14-002");
    EXPECT_EQ(boxes.last()->title, "Query By Map Number");
    EXPECT_EQ(current("Map"), "14-002-001");

    search(w->optBill, w->txtBillno, "123");
    // A numeric bill number is padded on the left to six characters, the form in which the bills
    // are stored; unpadded it would not equal the stored text.
    EXPECT_EQ(w->txtBillno->text(), "   123");
    EXPECT_EQ(current("CT Bill"), "   123");
    w->cmdClearScreen_Click();
    EXPECT_TRUE(w->fraBill->isEnabled());
    EXPECT_EQ(w->txtBillno->text(), "   123");   // the bill boxes keep their numbers
    w->txtBillno->setText("a12");
    w->cmdSearch_Click();
    // With a letter in it the number is put in capitals but not padded, and it still finds the
    // bill stored with blanks around A12.
    EXPECT_EQ(w->txtBillno->text(), "A12");
    EXPECT_EQ(current("Receipt Number"), "202403010001");
    w->cmdClearScreen_Click();
    // Clear Screen keeps the bill boxes, so the first one has to be emptied by hand for the second
    // to decide the search.
    w->txtBillno->clear();
    w->txtSCBillNo->setText("200100");
    w->cmdSearch_Click();
    // 200100 is not on file, so the row goes to the next higher number, 200200, and passes over
    // 200050.
    EXPECT_EQ(current("SC Bill"), "200200");

    // An unreadable date is refused and the window stays choosing.
    w->cmdClearScreen_Click();
    w->optDate->setChecked(true);
    boxes.then(ui::Answer::Ok);
    // The date box is used as Clear Screen leaves it, and the search does not accept that as a
    // date.
    w->cmdSearch_Click();
    EXPECT_EQ(boxes.last()->text, "Invalid Date");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_TRUE(w->cmdSearch->isEnabled());
    EXPECT_TRUE(boxes.planUsed());
}

// With 30 receipts and pages of 22 rows neither end falls on a page boundary, so both stops are
// reached by a jump that would otherwise overshoot.
TEST_F(ReceiptWindows, ForwardAndBackwardPageByTwentyTwoRowsAndStopAtTheEnds)
{
    for (int n = 1; n <= 30; ++n)
        test::addReceipt({.recnum = QString("20240715%1").arg(n, 4, 10, QChar('0'))});
    auto* w = open<frmREQueryReceipts>();
    auto receipt = [](int n) { return QString("20240715%1").arg(n, 4, 10, QChar('0')); };
    w->cmdSearch_Click();
    EXPECT_EQ(w->currentRecnum(), receipt(1));
    EXPECT_EQ(w->rowCount(), 22);   // the grid holds the page it shows
    w->cmdForward_Click();
    // 1 + 22 = 23.
    EXPECT_EQ(w->currentRecnum(), receipt(23));
    w->cmdForward_Click();
    // 23 + 22 = 45 is past the end, so the row stops at 30, and the next Forward leaves it there.
    EXPECT_EQ(w->currentRecnum(), receipt(30));
    w->cmdForward_Click();
    EXPECT_EQ(w->currentRecnum(), receipt(30));
    w->cmdBackward_Click();
    // 30 - 22 = 8; a further 22 back would fall below the first receipt, so the next step stops at
    // 1.
    EXPECT_EQ(w->currentRecnum(), receipt(8));
    w->cmdBackward_Click();
    EXPECT_EQ(w->currentRecnum(), receipt(1));
}

TEST_F(ReceiptWindows, WithNoReceiptsEverySearchSaysSo)
{
    ScriptedMessages boxes;
    auto* w = open<frmREQueryReceipts>();
    boxes.then(ui::Answer::Ok);
    w->cmdSearch_Click();
    EXPECT_EQ(boxes.last()->text, "There are no receipts in the receipts file.");
    EXPECT_EQ(boxes.last()->title, "Query Receipts");
    EXPECT_FALSE(w->txtSearching->isVisible());
    EXPECT_TRUE(w->cmdSearch->isEnabled());
    EXPECT_FALSE(w->cmdReprintReceipt->isEnabled());
    // A void may ask the query window to refresh itself at any time, so a refresh with no search
    // behind it must cope with an empty grid.
    w->Query_ReQuery();
    EXPECT_EQ(w->rowCount(), 0);
}

TEST_F(ReceiptWindows, TheQueryHandsAReceiptToTheVoidAndSeesItsVoidDate)
{
    addPayment("202407150001");
    addPayment("202407150002");
    ScriptedMessages boxes;
    auto* q = open<frmREQueryReceipts>();
    q->txtRecNum->setText("202407150002");
    q->cmdSearch_Click();
    // Rows count from 0, so this is the second receipt.
    ASSERT_EQ(q->currentRow(), 1);

    q->cmdVoidReceipt_Click();
    // The query window opened this window itself, so it is found by name and then added to
    // m_windows for TearDown.
    auto* v = qobject_cast<frmREVoidReceipt*>(taxforms::receiptui::findWindow("frmREVoidReceipt"));
    ASSERT_TRUE(v);
    m_windows.push_back(v);
    EXPECT_EQ(v->txtRecnum->text(), "202407150002");
    EXPECT_EQ(v->txtCounty->text(), "$98.00");
    EXPECT_TRUE(v->cmdAccept->isEnabled());
    EXPECT_EQ(v->focusWidget(), v->txtReason);
    // The flag that marks a hand-over from the query has to be down again by now, or a later
    // look-up could be taken for another hand-over.
    EXPECT_FALSE(shared().gREFromQuery);

    // The user moves on in the grid; the void puts the row back where the search placed it.
    q->dtgMasterList->setCurrentIndex(q->dtgMasterList->model()->index(0, 0));
    v->txtReason->setText("DUPLICATE PAYMENT");
    boxes.then(ui::Answer::Ok);
    v->cmdAccept->click();
    EXPECT_EQ(boxes.last()->text, "Receipt Voided");
    EXPECT_EQ(q->currentRow(), 1);
    auto* m = q->dtgMasterList->model();
    // Column 8 shows the void date. The date box was not touched, so it is the clock's day, and
    // the other receipt's cell has to stay empty.
    EXPECT_EQ(m->data(m->index(1, 8)).toString(), "07/22/2024");
    EXPECT_EQ(m->data(m->index(0, 8)).toString(), "");

    // Reprint gets the voided receipt like any other.
    q->cmdReprintReceipt_Click();
    auto* r = qobject_cast<frmREReprintReceipt*>(taxforms::receiptui::findWindow("frmREReprintReceipt"));
    ASSERT_TRUE(r);
    m_windows.push_back(r);
    EXPECT_EQ(r->txtRecnum->text(), "202407150002");
    EXPECT_EQ(r->txtCounty->text(), "$98.00");
    EXPECT_TRUE(r->cmdPrint->isEnabled());

    // Closed, the query window is no longer refreshed.
    q->close();
    // Delivers any deletion the close has queued, so the check below sees the state after the
    // window is really gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shared().gREQueryReceiptsOpen);
    EXPECT_TRUE(boxes.planUsed());
}
