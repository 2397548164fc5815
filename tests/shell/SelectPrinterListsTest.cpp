// The printer lists are drop-down lists that take no typing: no caret and no
// selected text, opened by Alt+Down as by F4, and only an opened list changes
// the choice.
#include "platform/Printers.h"
#include "shell/frmSelectPrinter.h"
#include "support/PrinterTableDb.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(SelectPrinterLists, AreDropDownListsThatAltDownAndF4Open)
{
    printing::setCupsPrintersForTesting(QStringList{"Office Laser", "Receipt Printer"});
    PrinterTableDb table;
    table.add("Letter", "Office Laser");
    frmSelectPrinter w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    for (PrinterCombo* list : {w.cboLetter, w.cboReceipt, w.cboPDF}) {
        EXPECT_FALSE(list->isEditable()) << list->objectName().toStdString();
        EXPECT_EQ(list->lineEdit(), nullptr);
    }

    // A locked list ignores typing and the arrows, even a letter that starts an entry.
    w.cboLetter->setFocus();
    QWindow* keys = w.windowHandle();
    for (Qt::Key key : {Qt::Key_R, Qt::Key_Down, Qt::Key_End})
        QTest::keyClick(keys, key);
    EXPECT_EQ(w.cboLetter->currentText(), "Office Laser");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Alt+Down opens it; the entry picked there with the keyboard becomes the choice.
    QTest::keyClick(keys, Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(w.cboLetter->isLocked());
    QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(w.cboLetter->currentText(), "Receipt Printer");

    // F4 opens the next list the same way; Esc leaves its choice as it was.
    w.cboReceipt->setFocus();
    QTest::keyClick(keys, Qt::Key_F4);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(w.cboReceipt->currentText(), "");
    printing::setCupsPrintersForTesting(std::nullopt);
}
