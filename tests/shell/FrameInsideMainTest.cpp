// A window or box standing inside the main window stays whole and on screen
// at every size the main window takes (the main window's least size holds
// it), moves by its title bar and never off the main window, and its frame
// is as wide as its whole title needs.
#include "platform/Messages.h"
#include "shell/InsideMain.h"
#include "shell/frmTaxCollector.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class FrameInsideMain : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::setMessageService(nullptr); // the program's own boxes
        main.setGeometry(40, 30, 1000, 740);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    void TearDown() override { ui::setMessageService(nullptr); }

    // Shows a box with this title inside the main window, runs `look` on its
    // frame once it stands, and closes it.
    void withBox(const QString& title, const std::function<void(QFrame*)>& look)
    {
        bool looked = false;
        QTimer::singleShot(0, &main, [&] {
            QFrame* frame = nullptr;
            const bool shown = QTest::qWaitFor(
                [&] { return (frame = main.findChild<QFrame*>(QStringLiteral("insideMainFrame"))) && frame->isVisible(); }, 2000);
            if (shown && frame) {
                look(frame);
                looked = true;
            }
            if (auto* box = shell::dialogInsideMain())
                box->reject();
        });
        ui::msg(QStringLiteral("Mailers have been printed. Did they print correctly?"), ui::Buttons::YesNo, ui::Icon::Question, title);
        EXPECT_TRUE(looked) << "no box stood inside the main window";
    }

    static bool wholeInside(const QFrame* frame)
    {
        return QRect(QPoint(0, 0), frame->parentWidget()->size()).contains(frame->geometry());
    }

    test::TestDatabase t;
    frmTaxCollector main;
};

} // namespace

// Fault: a box standing while the main window was made smaller stayed where
// it was, cut by the main window's edges, its buttons out of sight.
TEST_F(FrameInsideMain, StaysWholeWhileTheMainWindowIsMadeSmaller)
{
    withBox(QStringLiteral("Print Tax Bills"), [&](QFrame* frame) {
        // Dragged to the main window's far corner first, where a smaller main window would cut it.
        frame->move(main.width() - frame->width(), main.height() - frame->height());
        for (const QSize size : {QSize(800, 600), QSize(500, 400)}) {
            SCOPED_TRACE(size.width());
            main.resize(size);
            QApplication::processEvents();
            EXPECT_TRUE(wholeInside(frame)) << "frame at " << frame->x() << "," << frame->y() << " size " << frame->width()
                                            << "x" << frame->height() << " in " << main.width() << "x" << main.height();
            EXPECT_GE(main.minimumWidth(), frame->width());
            EXPECT_GE(main.minimumHeight(), frame->height());
        }
    });
    // The frame gone, the main window may be as small again as it could before.
    EXPECT_LT(main.minimumWidth(), 500);
}

// Fault: a box could not be moved, so a question covered what it asked about.
TEST_F(FrameInsideMain, MovesByItsTitleBarAndNeverOffTheMainWindow)
{
    withBox(QStringLiteral("Apply Refund"), [&](QFrame* frame) {
        auto* caption = frame->findChild<QLabel*>(QStringLiteral("insideMainTitle"));
        ASSERT_TRUE(caption);
        const QPoint before = frame->pos();
        const QPoint grip = caption->rect().center();
        QTest::mousePress(caption, Qt::LeftButton, {}, grip);
        QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(-60, 40)), caption->mapToGlobal(QPointF(grip + QPoint(-60, 40))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caption, &move);
        QTest::mouseRelease(caption, Qt::LeftButton, {}, grip + QPoint(-60, 40));
        EXPECT_EQ(frame->pos(), before + QPoint(-60, 40));
        // Dragged far past the main window's edge, it stops at it.
        QTest::mousePress(caption, Qt::LeftButton, {}, grip);
        QMouseEvent far(QEvent::MouseMove, QPointF(grip + QPoint(-5000, -5000)), caption->mapToGlobal(QPointF(grip + QPoint(-5000, -5000))),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caption, &far);
        QTest::mouseRelease(caption, Qt::LeftButton, {}, grip);
        EXPECT_EQ(frame->pos(), QPoint(0, 0));
    });
}

// Fault: "Quarne County Tax Collector Software" was cut to "...Softwa" in the
// title bar of a window narrower than its title: the frame takes the whole
// title's width, its close box beside the title's end.
TEST_F(FrameInsideMain, ShowsItsWholeTitle)
{
    const QString title = QStringLiteral("Quarne County Tax Collector Software");
    QDialog narrow;
    narrow.setWindowTitle(title);
    narrow.setFixedSize(160, 90);
    bool looked = false;
    QTimer::singleShot(0, &main, [&] {
        auto* frame = main.findChild<QFrame*>(QStringLiteral("insideMainFrame"));
        auto* caption = frame ? frame->findChild<QLabel*>(QStringLiteral("insideMainTitle")) : nullptr;
        auto* close = frame ? frame->findChild<QWidget*>(QStringLiteral("insideMainClose")) : nullptr;
        if (caption && close) {
            looked = true;
            const int textEnds = caption->x() + caption->indent() + caption->fontMetrics().horizontalAdvance(title);
            EXPECT_LE(textEnds, close->x()) << "the close box covers the title's end";
            EXPECT_LE(close->geometry().right(), frame->width());
            EXPECT_TRUE(frame->geometry().contains(narrow.mapTo(&main, QPoint(0, 0))));
        }
        narrow.reject();
    });
    shell::execInsideMain(&narrow);
    EXPECT_TRUE(looked) << "no frame stood inside the main window";
}

// Fault: the start-up box of an unfinished refund, whose long text wraps as
// the box lays itself out once shown, cut its OK button in half: its frame
// kept the size the box had as it showed.
TEST_F(FrameInsideMain, TakesTheSizeABoxLaysItselfOutToOnceShown)
{
    QDialog box;
    box.setWindowTitle(QStringLiteral("Apply Refunds"));
    box.setFixedSize(300, 90);
    bool looked = false;
    QTimer::singleShot(0, &main, [&] {
        box.setFixedSize(340, 260);
        QApplication::processEvents();
        if (auto* frame = main.findChild<QFrame*>(QStringLiteral("insideMainFrame"))) {
            looked = true;
            EXPECT_TRUE(QRect(QPoint(0, 0), frame->size()).contains(box.geometry()))
                << "box " << box.width() << "x" << box.height() << " in a frame of " << frame->width() << "x" << frame->height();
            EXPECT_TRUE(wholeInside(frame));
        }
        box.reject();
    });
    shell::execInsideMain(&box);
    EXPECT_TRUE(looked) << "no frame stood inside the main window";
}
