#include "shell/frmPrintPreview.h"

#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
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

TEST(PrintPreview, TheScrollBarsReachTheFarEdgesOfThePage)
{
    FakeReport report;
    report.show();
    printing::PreviewSurface& surface = frmPrintPreview::begin(&report, "Report", kLandscapeLetter);
    frmPrintPreview* w = frmPrintPreview::instance();
    w->resize(800, 600);
    w->Form_Activate();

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

#include "frmPrintPreviewTest.moc"
