// Backup and restore close every other window of the program before the file
// is copied: the child windows and the free-standing ones alike. The window
// asking, and the main window, stay.
#include "shell/frmAbout.h"
#include "shell/frmPrintPreview.h"
#include "shell/frmTaxCollector.h"

#include <QDialog>
#include <QMdiArea>
#include <QPointer>
#include <gtest/gtest.h>

TEST(CloseOtherWindows, ChildAndFreeStandingWindowsCloseTheAskingWindowStays)
{
    frmTaxCollector main;
    main.show();
    QPointer<QWidget> child = new QWidget;
    main.addChild(child);
    main.mnuHelpAbout_Click();
    auto* about = main.findChild<frmAbout*>();
    ASSERT_TRUE(about);
    frmPrintPreview::begin(&main, "Receipt", QSizeF(12240, 15840));
    QDialog asking(&main);   // the backup window, shown modally
    asking.setModal(true);
    asking.show();
    ASSERT_TRUE(about->isVisible());
    ASSERT_TRUE(frmPrintPreview::instance()->isVisible());

    main.closeOtherWindows();

    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(frmPrintPreview::instance()->isVisible());
    EXPECT_TRUE(asking.isVisible());
    EXPECT_TRUE(main.isVisible());
    asking.hide();
}
