#pragma once
// Every window of the program, for the tests that look at each in turn: the
// windows the menu opens and the dialogs other windows open. Each is handed
// to the visitor while it stands open (a modal one while it waits), then
// closed.

#include "app/Windows.h"
#include "billing/frmRECertificationCompany.h"
#include "care/frmVerifyData.h"
#include "core/SharedState.h"
#include "realestate/frmREDisplayAmounts.h"
#include "refunds/frmPCRefund.h"
#include "refunds/frmRERefund.h"
#include "refunds/frmRERefundPaid.h"
#include "shell/MenuTree.h"
#include "shell/frmMessage.h"
#include "shell/frmPrintPreview.h"
#include "shell/frmSelectFile.h"
#include "shell/frmTaxCollector.h"
#include "support/Keyboard.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace test {

inline bool isForm(const QWidget* w)
{
    const QString name = w->objectName();
    return name.startsWith(QLatin1String("frm")) && name != QLatin1String("frmTaxCollector") && name != QLatin1String("frmVorn");
}

// The program's windows standing open now: child windows and free-standing ones.
inline QList<QWidget*> openForms(const frmTaxCollector& main)
{
    QList<QWidget*> forms;
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        if (sub->widget() && isForm(sub->widget()))
            forms << sub->widget();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && isForm(w))
            forms << w;
    return forms;
}

// Hands every window that stands open once the opener has run to the visitor;
// a modal window is visited while it waits, then closed.
inline void visitWhatOpens(const frmTaxCollector& main, const std::function<void()>& open,
                           const std::function<void(QWidget*)>& visit)
{
    QTimer poll;
    poll.setInterval(10);
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = test::inFront();
        if (!modal || !modal->isVisible() || ++ticks < 3)
            return;
        // The visit may wait on the event loop: no second visit meanwhile.
        poll.stop();
        if (isForm(modal))
            visit(modal);
        modal->close();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        ticks = 0;
        poll.start();
    });
    poll.start();
    open();
    poll.stop();
    QCoreApplication::processEvents();
    for (QWidget* form : openForms(main))
        visit(form);
}

// Marks the windows visitEveryWindow makes and shows itself, rather than
// the program: a window of its own by the test's making.
inline constexpr char kShownByTheTest[] = "testShownByTheTest";

// Visits every window of the menu (the main window shown, its windows
// registered) and then the dialogs other windows open (the bill they show is
// the fixture's); returns how many menu items were opened.
inline int visitEveryWindow(frmTaxCollector& main, TestDatabase& /*the fixture, whose bill the dialogs show*/, const std::function<void(QWidget*)>& visit)
{
    int opened = 0;
    for (const shell::MenuItemDef& item : shell::menuTree()) {
        const QLatin1String name(item.name);
        // The manual opens in another program; Verify Data only says it is unavailable.
        if (!frmTaxCollector::hasMenuAction(name) || name == QLatin1String("mnuHelpTCManual") ||
            name == QLatin1String("mnuUtilitiesVerifyData"))
            continue;
        visitWhatOpens(main, [&] { main.chooseMenuItem(name); }, visit);
        ++opened;
        main.closeOtherWindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (isForm(w) && w->isVisible())
                w->close();
    }

    RefundSource source;
    shared().gRefundAmount = Money::dollars(25);
    taxbill::RefundPaidBill paid;
    paid.kind = TaxKind::PerCapita;
    QLineEdit target;
    const std::vector<std::function<QWidget*()>> others{
        [&] { return new frmRERefund(source); },
        [&] { return new frmPCRefund(source); },
        [&] { return new frmRERefundPaid(taxbill::RefundPaidBill{}); },
        [&] { return new frmRERefundPaid(paid); },
        [] { return new frmRECertificationCompany(QString()); },
        [&] { return new frmSelectFile(&target); },
        [] { return frmPrintPreview::instance(); },
        [] { return new frmVerifyData; },
        [] { return frmREDisplayAmounts::showBill({"00001001", "     1", "200001"}); },
        [] { return frmMessage::showWait(); },
    };
    for (const auto& make : others) {
        QPointer<QWidget> w = make();
        EXPECT_TRUE(w);
        if (!w)
            continue;
        // Shown by the test itself, not by the program's way of opening it.
        w->setProperty(kShownByTheTest, true);
        w->show();
        visit(w);
        delete w.data();
    }
    return opened;
}

// A fixture for those tests: an installation (a test may state a fuller
// one) with a bill and one state, message boxes answered with their
// defaults, and no window of the program left after it.
class EveryWindowTest : public ::testing::Test {
protected:
    virtual void install() { t.addInstallation(); }
    void SetUp() override
    {
        resetSharedState();
        install();
        t.addBill({});   // the bill the windows other windows open show
        db::insert("tbl_States", {{"State", "PA"}});
        boxes.answerUnplannedWithDefault();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (isForm(w))
                delete w;
        resetSharedState();
    }

    TestDatabase t;
    ScriptedMessages boxes;
};

// The same with every window registered and the main window shown with the keyboard.
class RegisteredWindowsTest : public EveryWindowTest {
protected:
    void SetUp() override
    {
        EveryWindowTest::SetUp();
        registerWindows(main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override
    {
        unregisterWindows();
        EveryWindowTest::TearDown();
    }

    frmTaxCollector main;
};

} // namespace test
