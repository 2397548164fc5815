// Ctrl+F4 closes the active window as its close box does, whatever kind of
// window it is: a child window of the main window, a window standing inside
// it (Scan Data), or a window of its own (Restore, Backup, a refund window,
// the company window, the file picker, About), where the main window's own
// shortcut never reaches. A box in front takes Ctrl+F4 and closes nothing.
#include "db/Db.h"
#include "platform/Messages.h"
#include "shell/InsideMain.h"
#include "shell/frmTaxCollector.h"
#include "support/EveryWindow.h"
#include "support/Keyboard.h"

#include <QApplication>
#include "shell/frmMessage.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

// Counts the close events a window is sent, its own close handling's way in.
class CloseSeen : public QObject {
public:
    explicit CloseSeen(QWidget* w) : m_w(w) { w->installEventFilter(this); }
    ~CloseSeen() override
    {
        if (m_w)
            m_w->removeEventFilter(this);
    }
    int closes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        return false;
    }

private:
    QPointer<QWidget> m_w;
};

class CtrlF4 : public test::RegisteredWindowsTest {
protected:
    // Ctrl+F4 as the keyboard sends it, to the window that has the keyboard.
    void pressCtrlF4()
    {
        keys.press(Qt::Key_F4, Qt::ControlModifier, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return keys.done(); }, 2000));
        test::pressesRun();
        QCoreApplication::processEvents();
    }

    test::Keyboard keys{&main};
};

bool hasCloseBox(const QWidget* w)
{
    const Qt::WindowFlags flags = w->windowFlags();
    return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowCloseButtonHint);
}

} // namespace

// Fault: Restore, Backup and every other window of its own took no Ctrl+F4,
// so the key left them open; with Ctrl+F4 right behind RESTORE the question
// was then answered and the live database replaced.
TEST_F(CtrlF4, ClosesEveryWindowWithACloseBoxThroughItsOwnClose)
{
    QStringList faults, closed;
    test::visitEveryWindow(main, t, [&](QWidget* w) {
        const QString name = w->objectName();
        if ((w->isWindow() && !hasCloseBox(w)) || qobject_cast<frmMessage*>(w))
            return;   // the preview, the wait message: nothing to close by
        if (w->isWindow()) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) {
                faults << name + ": never had the keyboard";
                return;
            }
        } else {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()); frame && main.mdiArea()->subWindowList().contains(frame))
                main.mdiArea()->setActiveSubWindow(frame);
            main.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        }
        const QPointer<QWidget> form = w;
        const CloseSeen seen(w);
        const size_t boxesBefore = boxes.boxes().size();
        pressCtrlF4();
        if (seen.closes == 0)
            faults << name + ": Ctrl+F4 did not reach its close";
        else if (form && form->isVisible() && boxes.boxes().size() == boxesBefore)
            faults << name + ": stayed open and said nothing";
        else
            closed << name;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    for (const char* name : {"frmRestoreData", "frmBackupData", "frmAbout", "frmRERefund", "frmPCRefund", "frmRERefundPaid",
                             "frmPCRefundPaid", "frmRECertificationCompany", "frmSelectFile", "frmScanData",
                             "frmREReceivePayment", "frmPCAdjustTaxBill"}) {
        // Backup and Restore copy the database file: a server database has none.
        if (!db::isSqlite() && (QLatin1String(name) == QLatin1String("frmRestoreData") || QLatin1String(name) == QLatin1String("frmBackupData")))
            continue;
        EXPECT_TRUE(closed.contains(QLatin1String(name))) << name << " was not closed by Ctrl+F4; closed: "
                                                          << closed.join(", ").toStdString();
    }
}

// A box in front takes Ctrl+F4 and closes nothing: one of its own, and one
// standing inside the main window (as boxes do while a scan is taken).
TEST_F(CtrlF4, ABoxInFrontClosesNothing)
{
    for (const bool insideMain : {false, true}) {
        SCOPED_TRACE(insideMain ? "inside the main window" : "a box of its own");
        QMessageBox box(QMessageBox::Question, QStringLiteral("Restore Tax Collector Database"),
                        QStringLiteral("Do you want to restore the file?"), QMessageBox::Yes | QMessageBox::No, &main);
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        bool ready = false, stood = false;
        QTimer::singleShot(0, &main, [&] {
            ready = QTest::qWaitFor([&] { return box.isVisible() && box.isAncestorOf(QApplication::focusWidget()); }, 2000);
            pressCtrlF4();
            stood = box.isVisible();
            box.button(QMessageBox::No)->click();
        });
        if (insideMain)
            shell::execInsideMain(&box);
        else
            box.exec();
        EXPECT_TRUE(ready) << "the box never had the keyboard";
        EXPECT_TRUE(stood) << "Ctrl+F4 closed the box";
        EXPECT_EQ(box.clickedButton(), box.button(QMessageBox::No));
    }
}
