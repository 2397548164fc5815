// While the main window shows it is the program's only window: every window
// the menu opens (the child windows, Restore, Backup, About, Update School)
// and every window one of them opens (Display Amounts, the print preview,
// the wait box) stands inside it. Under X a window of its own takes the
// keyboard as it opens and hands it back as it closes, and a key typed on
// the way is lost.
#include "db/Db.h"
#include "realestate/frmREDisplayAmounts.h"
#include "shell/frmMessage.h"
#include "shell/frmPrintPreview.h"
#include "support/EveryWindow.h"
#include "support/MenuWindows.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class OneWindow : public test::RegisteredWindowsTest {
protected:
    // Every window standing but the main window, by name.
    QStringList windowsOfTheirOwn() const
    {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = w->windowType();
            if (w != &main && w->isVisible() && (type == Qt::Window || type == Qt::Dialog))
                names << w->objectName() + " \"" + w->windowTitle() + "\"";
        }
        return names;
    }

    void expectInside(QWidget* w, QStringList& faults) const
    {
        if (w->isWindow() || !main.isAncestorOf(w))
            faults << w->objectName() + ": a window of its own";
        const QStringList others = windowsOfTheirOwn();
        if (!others.isEmpty())
            faults << w->objectName() + ": beside " + others.join(", ");
    }
};

} // namespace

TEST_F(OneWindow, EveryWindowTheMenuOpensStandsInsideTheMainWindow)
{
    QStringList faults, seen;
    test::visitEveryWindow(main, t, [&](QWidget* w) {
        seen << w->objectName();
        // The dialogs the test itself makes and shows are windows of their
        // own by their making; those the program opens are the question.
        if (w->property(test::kShownByTheTest).toBool())
            return;
        expectInside(w, faults);
    });
    QStringList expected{"frmAbout", "frmUpdateSchool", "frmREDisplayAmounts", "frmMessage", "frmREReceivePayment"};
    // Backup and Restore copy the database file: a server database has none.
    if (db::isSqlite())
        expected << "frmRestoreData" << "frmBackupData";
    for (const QString& name : expected)
        EXPECT_TRUE(seen.contains(name)) << name.toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The preview takes the whole work area, as it took the whole screen, and
// keeps it as the main window changes size; closed, it gives the keyboard
// back to the report that drew on it.
TEST_F(OneWindow, ThePreviewFillsTheWorkAreaAndGivesTheKeyboardBackToItsReport)
{
    auto* report = new QWidget;
    report->setObjectName(QStringLiteral("frmAct169Report"));
    report->setWindowTitle(QStringLiteral("Print DCED (Act 169) Report"));
    auto* button = new QPushButton(QStringLiteral("Pre&view"), report);
    report->resize(300, 200);
    QMdiSubWindow* reportFrame = main.addChild(report);
    button->setFocus();

    frmPrintPreview::begin(report, report->windowTitle(), QSizeF(15840, 12240));
    frmPrintPreview* preview = frmPrintPreview::instance();
    QStringList faults;
    expectInside(preview, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    auto* frame = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
    ASSERT_TRUE(frame);
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), frame);
    EXPECT_EQ(frame->geometry(), main.mdiArea()->viewport()->rect());
    // No maximise, no close box: only its Close button closes it.
    EXPECT_FALSE(frame->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));

    main.resize(main.width() - 100, main.height() - 80);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->geometry() == main.mdiArea()->viewport()->rect(); }, 1000));

    preview->cmdClose_Click();
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), reportFrame);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == button; }, 1000));

    // Shown again, it is the same window in the same place.
    frmPrintPreview::begin(report, report->windowTitle(), QSizeF(15840, 12240));
    EXPECT_EQ(frmPrintPreview::instance(), preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), frame);
    preview->cmdClose_Click();
}

// The wait box stands over everything in the main window, a box inside it
// included, and never takes the keyboard from the control the collector is in.
TEST_F(OneWindow, TheWaitBoxNeverTakesTheKeyboard)
{
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("frmREReceivePayment"));
    auto* box = new QPushButton(QStringLiteral("Accept"), form);
    main.addChild(form);
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);

    frmMessage* wait = frmMessage::showWait();
    QStringList faults;
    expectInside(wait, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_EQ(wait->parentWidget(), &main);
    EXPECT_EQ(main.children().last(), wait);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(wait->findChild<QWidget*>(QStringLiteral("insideMainTitle")));
    frmMessage::closeWait();
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// A window that closes hands the keyboard back to the window used before it
// (the query grid behind Display Amounts), not to the oldest window open.
TEST_F(OneWindow, AWindowClosingHandsTheKeyboardBackToTheOneUsedBeforeIt)
{
    QList<QMdiSubWindow*> frames;
    for (const char* name : {"frmSelectPrinter", "frmREQueryTC", "frmREDisplayAmounts"}) {
        auto* form = new QWidget;
        form->setObjectName(QLatin1String(name));
        new QPushButton(QLatin1String(name), form);
        frames << main.addChild(form);
        main.mdiArea()->setActiveSubWindow(frames.last());
    }
    frames.last()->close();
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), frames[1]);
}

// A report closed after its preview hands the keyboard back to the window
// it was opened over (Receive Payment under Act 169), drawn active, not to
// the hidden preview.
TEST_F(OneWindow, AReportClosedAfterItsPreviewHandsTheKeyboardBackToTheWindowUnderIt)
{
    auto* payment = new QWidget;
    payment->setObjectName(QStringLiteral("frmREReceivePayment"));
    auto* billNo = new QLineEdit(payment);
    billNo->setObjectName(QStringLiteral("txtBillNo"));
    QMdiSubWindow* paymentFrame = main.addChild(payment);
    main.mdiArea()->setActiveSubWindow(paymentFrame);
    billNo->setFocus();

    auto* report = new QWidget;
    report->setObjectName(QStringLiteral("frmAct169Report"));
    report->setAttribute(Qt::WA_DeleteOnClose);
    auto* previewButton = new QPushButton(QStringLiteral("Pre&view"), report);
    QMdiSubWindow* reportFrame = main.addChild(report);
    main.mdiArea()->setActiveSubWindow(reportFrame);
    previewButton->setFocus();

    frmPrintPreview::begin(report, QStringLiteral("Print DCED (Act 169) Report"), QSizeF(15840, 12240));
    frmPrintPreview::instance()->cmdClose_Click();
    ASSERT_EQ(main.mdiArea()->activeSubWindow(), reportFrame);
    reportFrame->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.mdiArea()->activeSubWindow() == paymentFrame; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == billNo; }, 1000)) << test::focusName().toStdString();
}
