// A caption's access letter is underlined only where its key reaches it: on
// every window of the menu, the windows those open and the program's dialogs,
// Alt with the letter of a frame's title moves the focus into the frame, and
// that of a label with a buddy to the buddy. A letter that a button of the
// window carries is that button's ("Payment &Info" beside the frame "Payment
// Information"), so no caption shows it.
#include "app/Windows.h"
#include "shell/frmTaxCollector.h"
#include "support/EveryWindow.h"
#include "support/RegisteredWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>

namespace {

QString where(const QWidget* window, const QWidget* w)
{
    return window->objectName() + u'.' + (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName());
}

bool takesFocus(const QWidget* w) { return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); }

// A caption with an access letter, and the widget its key should reach.
struct Caption {
    QWidget* caption;
    QString text;
    const QWidget* target;   // the frame (the focus goes inside it) or the buddy
};

QList<Caption> lettered(QWidget* window)
{
    QList<Caption> out;
    for (QGroupBox* g : window->findChildren<QGroupBox*>())
        if (g->isVisible() && g->isEnabled() && !g->isCheckable() && !QKeySequence::mnemonic(g->title()).isEmpty())
            out.push_back({g, g->title(), g});
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisible() && l->buddy() && !QKeySequence::mnemonic(l->text()).isEmpty())
            out.push_back({l, l->text(), l->buddy()});
    return out;
}

// "window.caption: what is wrong" for each caption whose letter no key reaches.
QStringList unreachedLetters(QWidget* window)
{
    QStringList faults;
    const QList<Caption> captions = lettered(window);
    if (captions.isEmpty())
        return faults;
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window->window());
    for (const Caption& c : captions) {
        const QKeySequence key = QKeySequence::mnemonic(c.text);
        const QString name = where(window, c.caption) + QStringLiteral(" \"%1\"").arg(c.text);
        bool button = false;
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
            button = button || (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == key);
        if (button) {
            faults << name + QStringLiteral(": a button takes its letter");
            continue;
        }
        // Start from a control outside the caption's reach, and press the letter.
        QWidget* start = nullptr;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (takesFocus(w) && w != c.target && !c.target->isAncestorOf(w)) {
                start = w;
                break;
            }
        if (start) {
            start->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(from, Qt::Key(key[0].key()), Qt::AltModifier);
        QApplication::processEvents();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        const QWidget* now = QApplication::focusWidget();
        if (!now || !(now == c.target || c.target->isAncestorOf(now)))
            faults << name + QStringLiteral(": Alt+%1 gives the focus to %2")
                                 .arg(QChar(key[0].key()), now ? where(window, now) : QStringLiteral("nothing"));
    }
    return faults;
}

class CaptionLetters : public test::EveryWindowTest {};

} // namespace

TEST_F(CaptionLetters, EveryUnderlinedLetterReachesItsCaption)
{
    frmTaxCollector main;
    registerWindows(main);
    const auto unregister = qScopeGuard([] { test::unregisterWindows(); });
    main.show();
    QTest::qWait(10);

    QStringList faults;
    const int opened = test::visitEveryWindow(main, t, [&](QWidget* w) { faults << unreachedLetters(w); });
    EXPECT_GT(opened, 60);
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The frame of the payment windows: Alt+I is Payment Info's, and the frame's
// title shows no letter.
TEST_F(CaptionLetters, PaymentInformationShowsNoLetterThatPaymentInfoTakes)
{
    frmTaxCollector main;
    registerWindows(main);
    const auto unregister = qScopeGuard([] { test::unregisterWindows(); });
    main.show();
    QTest::qWait(10);
    for (const char* item : {"mnuREPaymentsReceivePayments", "mnuPCPaymentsReceivePayments"}) {
        main.chooseMenuItem(QLatin1String(item));
        QApplication::processEvents();
        QWidget* form = main.activeForm();
        ASSERT_TRUE(form) << item;
        auto* frame = form->findChild<QGroupBox*>("fraPaymentInfo");
        ASSERT_TRUE(frame) << item;
        EXPECT_EQ(frame->title(), "Payment Information") << item;
        main.closeOtherWindows();
    }
}
