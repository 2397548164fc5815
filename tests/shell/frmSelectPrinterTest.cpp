/*
 * Runs the printer selection window against a printer table and a fixed list of three CUPS
 * printers, and checks the outcome both on screen and in the table's rows. Rows added before the
 * window is constructed become its starting choices; picks then go through the combo boxes, and OK
 * or Cancel decides whether the table changes. Replies to message boxes are queued before the
 * click that raises them, and the boxes shown are examined afterwards.
 */
#include "support/TestEngine.h"
#include "platform/Printers.h"
#include "shell/frmSelectPrinter.h"
#include "support/PrinterTableDb.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class SelectPrinter : public ::testing::Test {
protected:
    // One name carries an apostrophe, so a save that picks it also shows that a quote in a device
    // name reaches the table intact.
    void SetUp() override { printing::setCupsPrintersForTesting(QStringList{"Office Laser", "Receipt Printer", "O'Brien's Laser"}); }
    void TearDown() override { printing::setCupsPrintersForTesting(std::nullopt); }

    // Opens the list's drop-down and picks an entry, as the user does.
    static void pick(PrinterCombo* box, const QString& device)
    {
        box->showPopup();
        box->setCurrentIndex(box->findText(device));
        box->hidePopup();
    }

    static void type(QWidget* box, const QString& text)
    {
        for (QChar c : text) {
            // The key code is 0 and only the text names the character; sendEvent delivers straight
            // to the box, so keyboard focus is not needed.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }

    PrinterTableDb table;
    ScriptedMessages boxes;
};

} // namespace

TEST_F(SelectPrinter, AnEmptyTableShowsEmptyListsAndOkRefusesUntilEachIsPicked)
{
    frmSelectPrinter w;
    EXPECT_EQ(w.cboLetter->text(), "");
    EXPECT_EQ(w.cboReceipt->text(), "");
    EXPECT_EQ(w.cboPDF->text(), "");
    // Three CUPS names plus the PDF entry make 4, which puts the PDF entry last at index 3.
    EXPECT_EQ(w.cboLetter->count(), 4); // the CUPS printers and the built-in PDF printer
    EXPECT_EQ(w.cboLetter->itemText(3), printing::kBuiltInPdfPrinter);

    // One answer for each OK click: the first stops at Letter, the second gets past it and stops
    // at Receipt.
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    w.cmdOK->click();
    pick(w.cboLetter, "Office Laser");
    w.cmdOK->click();
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "Letter Printer Must Be Specified");
    EXPECT_EQ(boxes.boxes()[0].title, "Select Printers");
    EXPECT_EQ(boxes.boxes()[0].icon, ui::Icon::Warning);
    EXPECT_EQ(boxes.boxes()[1].text, "Receipt Printer Must Be Specified");
    EXPECT_TRUE(table.rows().isEmpty());
}

TEST_F(SelectPrinter, SavingWritesExactlyThreeRowsAndKeepsAStoredDeviceThatIsGone)
{
    table.add("PDF", "Old PDF Writer");     // no longer installed
    table.add("Letter", "Receipt Printer");
    table.add("Letter", "Office Laser");     // a later row of the role wins
    table.add("Receipt", "Receipt Printer");
    table.add("Other", "Something");

    auto* w = new frmSelectPrinter;
    w->show();
    EXPECT_EQ(w->cboLetter->text(), "Office Laser");
    EXPECT_EQ(w->cboPDF->text(), "Old PDF Writer");
    pick(w->cboReceipt, "O'Brien's Laser");
    // The window is on the heap because closing deletes it; the QPointer turns null when that
    // happens.
    QPointer<frmSelectPrinter> alive(w);
    w->cmdOK->click();
    // A deferred delete waits for the event loop, which the test does not run, so it is delivered
    // by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Five rows become three: the duplicate Letter row and the Other row are gone, while the PDF
    // device stays although it is not in the printer list.
    EXPECT_EQ(table.rows(), (QStringList{"Letter=Office Laser", "Receipt=O'Brien's Laser", "PDF=Old PDF Writer"}));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(alive); // closed after the save
}

TEST_F(SelectPrinter, TypingChangesNothingAndCancelWritesNothing)
{
    table.add("Letter", "Office Laser");
    auto* w = new frmSelectPrinter;
    w->show();
    EXPECT_TRUE(w->cboLetter->isLocked());
    type(w->cboLetter, "xyz");
    EXPECT_EQ(w->cboLetter->text(), "Office Laser");

    // An opened list unlocks; a typed character locks it again before it lands.
    w->cboLetter->showPopup();
    w->cboLetter->hidePopup();
    EXPECT_FALSE(w->cboLetter->isLocked());
    type(w->cboLetter, "q");
    EXPECT_TRUE(w->cboLetter->isLocked());
    EXPECT_EQ(w->cboLetter->text(), "Office Laser");

    pick(w->cboLetter, "Receipt Printer");
    EXPECT_EQ(w->cboLetter->text(), "Receipt Printer");
    QPointer<frmSelectPrinter> alive(w);
    w->cmdCancel->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    // The pick of Receipt Printer lived only in the window and went with it.
    EXPECT_EQ(table.rows(), QStringList{"Letter=Office Laser"});
}

TEST_F(SelectPrinter, AFailedSaveLeavesTheFormerChoiceWhole)
{
    // All three roles are filled so that OK passes its checks and reaches the inserts.
    table.add("Letter", "Office Laser");
    table.add("Receipt", "Receipt Printer");
    table.add("PDF", "Office Laser");
    // The third insert fails after the delete and two inserts have run.
    test::createRefusingTrigger("CREATE TRIGGER refuse_pdf BEFORE INSERT ON tbl_Printers WHEN NEW.PrinterType = 'PDF' "
             "BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    frmSelectPrinter w;
    w.show();
    pick(w.cboLetter, "O'Brien's Laser");
    boxes.then(ui::Answer::Ok);
    w.cmdOK->click();

    // Letter is Office Laser again, not the newly picked O'Brien's Laser, so the delete and the
    // first two inserts were undone together with the failed third.
    EXPECT_EQ(table.rows(), (QStringList{"Letter=Office Laser", "Receipt=Receipt Printer", "PDF=Office Laser"}));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->title, "Select Printers");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_TRUE(w.isVisible()); // the window stays open for another try
}
