// Every window that runs inside the main window behaves there as the same
// dialog did as a window of its own: its first focus (and whether typing
// there replaces what the window put in the box), its default button drawn
// as one, its whole form drawn inside its frame, and the keyboard back in
// the window it came from once it closes. Each window is run both ways and
// the two are compared, so the table needs no figures of its own.
#include "billing/frmRECertificationCompany.h"
#include "files/ExportWindow.h"
#include "platform/Messages.h"
#include "refunds/frmPCRefund.h"
#include "refunds/frmRERefund.h"
#include "refunds/frmRERefundPaid.h"
#include "shell/HandlerWait.h"
#include "shell/InsideMain.h"
#include "shell/frmSelectFile.h"
#include "support/EveryWindow.h"

#include <QComboBox>
#include <QMessageBox>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <iostream>

namespace {

struct Look {
    bool seen = false;
    QString focus;       // the control with the focus as the window stands
    QString afterTyping; // that control's text once "9" is typed there
    QString drawnDefault;  // the button drawn as the default, "" for none
    bool wholeInFrame = true;
    QString focusAfter;  // the control with the focus once the window has gone
};

QLineEdit* lineEditOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e;
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->lineEdit();
    return nullptr;
}

QString drawnDefaultOf(const QDialog* d)
{
    QStringList names;
    for (const QPushButton* b : d->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible())
            names << (b->objectName().isEmpty() ? b->text() : b->objectName());
    return names.join(u',');
}

class InsideMainWindows : public test::RegisteredWindowsTest {
protected:
    // Runs `open` (which blocks while the window stands) and looks at the
    // window once it stands, then closes it as its Cancel would.
    Look run(const std::function<void(QWidget* asking)>& open, bool inside)
    {
        Look look;
        auto* form = new QWidget;
        form->setObjectName(QStringLiteral("frmCameFrom"));
        auto* cameFrom = new QLineEdit(QStringLiteral("came from"), form);
        cameFrom->setObjectName(QStringLiteral("txtCameFrom"));
        form->resize(300, 100);
        QMdiSubWindow* sub = main.addChild(form);
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        main.mdiArea()->setActiveSubWindow(sub);
        cameFrom->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), cameFrom);
        if (!inside)
            main.hide();

        QTimer poll;
        int ticks = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(test::inFront());
            if (!d || !d->isVisible() || ++ticks < 5)
                return;
            poll.stop();
            look.seen = true;
            QWidget* focus = QApplication::focusWidget();
            look.focus = focus ? focus->objectName() : QString();
            look.drawnDefault = drawnDefaultOf(d);
            if (inside) {
                const QWidget* frame = d->parentWidget();
                look.wholeInFrame = frame && frame->isVisible() && d->isVisible() && frame->rect().contains(d->geometry());
            }
            if (QLineEdit* e = lineEditOf(focus)) {
                QTest::keyClicks(e, QStringLiteral("9"));
                look.afterTyping = e->text();
            }
            d->done(QDialog::Rejected);
        });
        poll.start(10);
        open(cameFrom);
        poll.stop();
        QApplication::processEvents();
        QWidget* after = QApplication::focusWidget();
        look.focusAfter = after ? after->objectName() : QString();
        main.show();
        delete sub;
        return look;
    }

    QTemporaryDir dir;
};

struct Case {
    const char* name;
    std::function<void(QWidget* asking)> open;
    bool sqliteOnly = false;
};

} // namespace

TEST_F(InsideMainWindows, EachStandsAsItDidOnItsOwnAndHandsTheKeyboardBack)
{
    shared().gRefundAmount = Money::dollars(5);
    shared().gRefundPayor = "WEXLER LORRAINE C";
    RefundSource source;
    source.payor.name = QStringLiteral("WEXLER LORRAINE C");
    taxbill::RefundPaidBill paidRE;
    paidRE.name = QStringLiteral("WEXLER LORRAINE C");
    taxbill::RefundPaidBill paidPC = paidRE;
    paidPC.kind = TaxKind::PerCapita;
    const auto modal = [](std::function<QDialog*()> make) {
        return [make](QWidget* asking) {
            std::unique_ptr<QDialog> d(make());
            shell::runModal(asking, *d);
        };
    };
    const auto saveAs = [this](const char* proposed) {
        return [this, proposed](QWidget* asking) {
            files::ExportWindow::s_chooseFile(
                {dir.path(), QLatin1String(proposed), {QStringLiteral("Comma-Separated Value File (*.csv)")}, asking});
        };
    };
    QLineEdit target;
    const std::vector<Case> cases{
        {"Restore", [this](QWidget*) { main.chooseMenuItem(QStringLiteral("mnuUtilitiesRestore")); }, true},
        {"Backup", [this](QWidget*) { main.chooseMenuItem(QStringLiteral("mnuUtilitiesBackup")); }, true},
        {"RE Apply Refunds", modal([&] { return new frmRERefund(source); })},
        {"PC Apply Refunds", modal([&] { return new frmPCRefund(source); })},
        {"RE Apply Refunds for Paid Reciepts", modal([&] { return new frmRERefundPaid(paidRE); })},
        {"PC Apply Refunds for Paid Reciepts", modal([&] { return new frmPCRefundPaid(paidPC); })},
        {"Add/Edit Company", modal([] { return new frmRECertificationCompany(QStringLiteral("ACME TITLE")); })},
        {"file picker", modal([&] { return new frmSelectFile(&target); })},
        {"RE export's Save As", saveAs("RETaxBills2026.csv")},
        {"PC export's Save As", saveAs("PCTaxBills2026.csv")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sqliteOnly && !db::isSqlite())
            continue;
        const Look own = run(c.open, false);
        const Look inside = run(c.open, true);
        ASSERT_TRUE(own.seen && inside.seen);
        if (qEnvironmentVariableIsSet("TAX_DEBUG_LOOK"))
            std::cout << c.name << " | " << inside.focus.toStdString() << " | " << inside.afterTyping.toStdString() << " | "
                      << inside.drawnDefault.toStdString() << " | " << inside.focusAfter.toStdString() << "\n";
        EXPECT_EQ(inside.focus.toStdString(), own.focus.toStdString());
        EXPECT_EQ(inside.afterTyping.toStdString(), own.afterTyping.toStdString()) << "typed into " << inside.focus.toStdString();
        EXPECT_EQ(inside.drawnDefault.toStdString(), own.drawnDefault.toStdString());
        EXPECT_TRUE(inside.wholeInFrame);
        EXPECT_EQ(inside.focusAfter.toStdString(), "txtCameFrom");
    }
}

// After a box of its own, the window's focus comes back to the box the
// collector left, whose text the window put there is still selected, as it
// was on its own: Apply Refunds closed at once, its "There is still ...
// left" answered, then an amount typed replaces the whole refund.
TEST_F(InsideMainWindows, AfterOneOfItsBoxesTypingStillReplacesWhatTheWindowPutThere)
{
    ui::setMessageService(nullptr);   // the program's own boxes, inside the main window
    shared().gRefundAmount = Money::dollars(5);
    RefundSource source;
    for (const bool pc : {false, true}) {
        SCOPED_TRACE(pc ? "PC" : "RE");
        std::unique_ptr<frmRERefund> w(pc ? new frmPCRefund(source) : new frmRERefund(source));
        QString typed, boxText;
        QTimer poll;
        int step = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QDialog* front = shell::dialogInsideMain();
            if (step == 0 && front == w.get() && w->isVisible()) {
                step = 1;
                // As Ctrl+F4 asks it, with $5.00 left; out of this timer, which
                // does not tick again while its own handler waits.
                QTimer::singleShot(0, w.get(), [&] { static_cast<QDialog*>(w.get())->reject(); });
            } else if (step == 1 && front && front != w.get()) {
                if (auto* box = qobject_cast<QMessageBox*>(front))
                    boxText = box->text();
                step = 2;
                front->accept();
            } else if (step == 2 && front == w.get()) {
                step = 3;
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2.00"));
                typed = w->txtRefund->text();
                w->done(QDialog::Rejected);
            }
        });
        poll.start(20);
        shell::runModal(nullptr, *w);
        poll.stop();
        EXPECT_EQ(boxText.toStdString(), "There is still $5.00 left to refund. Please continue.");
        EXPECT_EQ(typed.toStdString(), "2.00");
    }
    ui::setMessageService(&boxes);
}
