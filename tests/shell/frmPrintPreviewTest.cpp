#include "shell/frmPrintPreview.h"

#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A report window as the preview sees it: a public print handler.
class FakeReport : public QWidget {
    Q_OBJECT
public:
    int prints = 0;
public slots:
    void cmdPrint_Click() { ++prints; }
};

constexpr QSizeF kLandscapeLetter(15840, 12240);

// The Act 169 report's preview, as its Preview button opens it.
frmPrintPreview* previewedBy(FakeReport& report)
{
    report.setWindowTitle("Act 169 Report");
    report.show();
    frmPrintPreview::begin(&report, report.windowTitle(), kLandscapeLetter);
    return frmPrintPreview::instance();
}

// The report's landscape letter page in a preview window of 800 x 600 pixels.
printing::PreviewSurface& previewOn(FakeReport& report)
{
    report.show();
    printing::PreviewSurface& surface = frmPrintPreview::begin(&report, "Report", kLandscapeLetter);
    frmPrintPreview* w = frmPrintPreview::instance();
    w->resize(800, 600);
    w->Form_Activate();
    return surface;
}

} // namespace

TEST(PrintPreview, PrintRunsTheReportsPrintHandlerEachTimeAndNothingOnceItHasClosed)
{
    auto* report = new FakeReport;
    report->setWindowTitle("Act 169 Report");
    report->show();
    printing::PreviewSurface& surface = frmPrintPreview::begin(report, report->windowTitle(), kLandscapeLetter);
    frmPrintPreview* w = frmPrintPreview::instance();
    surface.printLine("page 1");
    EXPECT_EQ(w->windowTitle(), "Print Preview");
    EXPECT_EQ(w->lblCallerCaption->text(), " ***  Act 169 Report  *** ");
    EXPECT_EQ(w->caller(), report);

    EXPECT_TRUE(w->cmdPrint->isEnabled());
    w->cmdPrint->click();
    w->cmdPrint->click();
    EXPECT_EQ(report->prints, 2);
    EXPECT_TRUE(w->isVisible()); // the preview stays open

    // The report closes itself after printing: Print no longer reaches it,
    // and says so rather than greying without a word.
    ScriptedMessages boxes;
    report->close();
    w->Form_Activate();
    EXPECT_TRUE(w->cmdPrint->isEnabled());
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_EQ(report->prints, 2);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.last()->text.contains("report window has been closed"));

    delete report;
    QApplication::processEvents();
    EXPECT_EQ(w->caller(), nullptr);
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click(); // no crash, nothing called
    EXPECT_EQ(boxes.boxes().size(), 2u);

    // Close clears the surface; the next preview starts again from one page.
    w->cmdClose->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(surface.ops().empty());
}

TEST(PrintPreview, EachRunBringsThePreviewToTheFrontWithTheKeyboard)
{
    FakeReport report;
    frmPrintPreview* w = previewedBy(report);
    // The collector goes back to the report and previews again with the preview still open.
    report.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &report);
    frmPrintPreview::begin(&report, report.windowTitle(), kLandscapeLetter);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), w);
    EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget()));
    w->cmdClose_Click();
}

TEST(PrintPreview, OpensMaximisedEveryTimeAndARestoreDoesNotStay)
{
    FakeReport report;
    frmPrintPreview* w = previewedBy(report);
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const auto spreadOverTheScreen = [w] {
        QApplication::processEvents();
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w->frameGeometry(), w->screen()->availableGeometry());
        // The report's name stands clear of both buttons.
        EXPECT_FALSE(w->lblCallerCaption->geometry().intersects(w->cmdPrint->geometry()));
        EXPECT_FALSE(w->lblCallerCaption->geometry().intersects(w->cmdClose->geometry()));
    };
    spreadOverTheScreen();

    // The window manager's title bar restores it: it goes back to the whole screen.
    w->setWindowState(Qt::WindowNoState);
    spreadOverTheScreen();

    // Restored again at once (a window manager keeping it so), closed, then previewed again.
    w->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    ASSERT_FALSE(w->windowState() & Qt::WindowMaximized);
    w->cmdClose->click();
    frmPrintPreview::begin(&report, report.windowTitle(), kLandscapeLetter);
    spreadOverTheScreen();
    // Minimised and previewed again: back on the screen, maximised.
    w->setWindowState(Qt::WindowMinimized);
    frmPrintPreview::begin(&report, report.windowTitle(), kLandscapeLetter);
    spreadOverTheScreen();
    w->cmdClose_Click();
}

TEST(PrintPreview, TheScrollBarsReachTheFarEdgesOfThePage)
{
    FakeReport report;
    printing::PreviewSurface& surface = previewOn(report);
    frmPrintPreview* w = frmPrintPreview::instance();

    // A landscape letter page is 11 inches wide: maximum 127, steps 1 and 13.
    EXPECT_EQ(w->HScroll1->maximum(), 127);
    EXPECT_EQ(w->HScroll1->singleStep(), 1);
    EXPECT_EQ(w->HScroll1->pageStep(), 13);

    // Three and a half pages high, as the report grows it.
    surface.setHeight(3.5 * surface.height());
    const int frameH = w->picMain->contentsRect().height();
    const int frameW = w->picMain->contentsRect().width();
    const int vmax = w->VScroll1->maximum();
    EXPECT_EQ(vmax, int(std::nearbyint(3.5 * 12240 / (frameH * 15.0) * 35)));
    EXPECT_EQ(w->picPreview->height(), int(std::lround(3.5 * 12240 / 15)));

    w->VScroll1->setValue(vmax);
    EXPECT_NEAR(w->picPreview->y() + w->picPreview->height(), frameH, 1);
    w->HScroll1->setValue(w->HScroll1->maximum());
    EXPECT_NEAR(w->picPreview->x() + w->picPreview->width(), frameW, 1);
    w->VScroll1->setValue(0);
    w->HScroll1->setValue(0);
    EXPECT_EQ(w->picPreview->y(), 0);
    EXPECT_EQ(w->picPreview->x(), 0);

    // Activation puts the surface back at 250, 250 twips; the bars keep their values.
    w->VScroll1->setValue(5);
    w->Form_Activate();
    EXPECT_EQ(w->picPreview->pos(), QPoint(17, 17));
    EXPECT_EQ(w->VScroll1->value(), 5);

    // A page far smaller than the frame gives a vertical maximum of 28.
    surface.setHeight(10);
    EXPECT_EQ(w->VScroll1->maximum(), 28);
    w->cmdClose_Click();
}

TEST(PrintPreview, TheWheelAndPageKeysScrollThePages)
{
    FakeReport report;
    printing::PreviewSurface& surface = previewOn(report);
    frmPrintPreview* w = frmPrintPreview::instance();
    surface.setHeight(3.5 * surface.height());
    QScrollBar* down = w->VScroll1;
    QScrollBar* across = w->HScroll1;
    down->setValue(0);
    across->setValue(0);

    // The wheel turned over the page: the page leaves the turn to the window
    // (Qt passes it up only for a real wheel, so the window is sent it here).
    auto turn = [&](QPoint angle) {
        const QPointF at = w->picPreview->mapTo(w, QPointF(20, 20));
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
    };
    turn(QPoint(0, -120));
    const int oneNotch = down->value();
    EXPECT_GT(oneNotch, 0);
    EXPECT_LT(w->picPreview->y(), 0);   // the page moved up in the frame
    turn(QPoint(0, 120));
    EXPECT_EQ(down->value(), 0);
    turn(QPoint(-120, 0));
    EXPECT_GT(across->value(), 0);
    EXPECT_EQ(down->value(), 0);

    // Page Down and Page Up reach the bar from the button that has the focus.
    w->cmdPrint->setFocus();
    QTest::keyClick(w->cmdPrint, Qt::Key_PageDown);
    EXPECT_EQ(down->value(), down->pageStep());
    QTest::keyClick(w->cmdPrint, Qt::Key_PageDown);
    QTest::keyClick(w->cmdPrint, Qt::Key_PageUp);
    EXPECT_EQ(down->value(), down->pageStep());
    w->cmdClose_Click();
}

#include "frmPrintPreviewTest.moc"
