// Tab and Shift+Tab follow every window's screen order. In each window the
// menu opens, and in the dialogs other windows open, Tab is walked round from
// where the focus stands: each enabled, visible control that takes the focus
// is reached once (a set of options once, on its chosen option), and
// Shift+Tab comes back the exact way. The round reads the screen as the
// collector does, from the twip layout: each step goes on to the right in the
// same row, down to a later row, or up to the top of a new column further
// right, and one step of the round goes back, to where it began. A frame is
// one piece of the screen: its controls are visited together, and read the
// same way inside it with no step back. The order a window declares is read
// the same way over the controls that wait to be enabled too.
#include "app/Windows.h"
#include "core/Clock.h"
#include "shell/frmTaxCollector.h"
#include "support/EveryWindow.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>

namespace {

// Controls whose edges overlap by this many pixels (a twip rounding) still stand apart.
constexpr int kTouch = 1;

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The control a focused widget belongs to: a combo box's or a spin box's own
// line, or a grid's viewport, stand for the control that holds them.
QWidget* controlOf(QWidget* w, const QWidget* form)
{
    QWidget* control = w;
    for (QWidget* p = w ? w->parentWidget() : nullptr; p && p != form; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractItemView*>(p))
            control = p;
    return control;
}

bool partOfAQtControl(const QWidget* w, const QWidget* form) { return controlOf(const_cast<QWidget*>(w), form) != w; }

// The options one of which is a single stop of Tab (Qt takes the focus to
// one option of an exclusive set); nullptr for a control that is a stop alone.
const QObject* optionSet(const QWidget* w)
{
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || !b->isCheckable())
        return nullptr;
    if (b->group())
        return b->group()->exclusive() ? b->group() : nullptr;
    return b->autoExclusive() ? b->parentWidget() : nullptr;
}

// What Tab stops on once: a control, or a set of options.
const QObject* stopOf(const QWidget* w) { return optionSet(w) ? optionSet(w) : w; }

// The controls of a window that take the focus from the mouse but never from
// Tab: a box the keyboard cannot reach. A box that only shows is no control.
QList<QWidget*> mouseOnly(QWidget* form)
{
    QList<QWidget*> found;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->window() != form->window() || partOfAQtControl(w, form) || !w->isEnabled() || !w->isVisibleTo(form) ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (const auto* e = qobject_cast<const QLineEdit*>(w); e && e->isReadOnly())
            continue;
        // An option not chosen is reached by the arrow keys from the chosen one.
        if (optionSet(w))
            continue;
        const QWidget* taker = w->focusProxy() ? w->focusProxy() : w;
        if ((taker->focusPolicy() & Qt::ClickFocus) && !(taker->focusPolicy() & Qt::TabFocus))
            found << w;
    }
    return found;
}

// The controls of a window that Tab stops on now.
QList<QWidget*> tabStops(QWidget* form)
{
    QList<QWidget*> stops;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->window() != form->window() || partOfAQtControl(w, form) || !w->isEnabled() || !w->isVisibleTo(form))
            continue;
        const QWidget* taker = w->focusProxy() ? w->focusProxy() : w;
        if ((taker->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->objectName().startsWith(QLatin1String("qt_")))
            stops << w;
    }
    return stops;
}

QString names(const QList<QWidget*>& ws)
{
    QStringList n;
    for (const QWidget* w : ws)
        n << nameOf(w);
    return n.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------- the screen's order

// A step of Tab that goes back on the screen but is right, with the reason
// ("*": from wherever the step starts).
struct Exception {
    const char* form;
    const char* from;
    const char* to;
    const char* why;
};

const Exception kExceptions[] = {
    {"frmSelectFile", "File1", "cmdOK",
     "OK and Cancel stand at the top right, above the file list; they take the file chosen in the lists, after them"},
    {"frmMortgageCompanies", "optTwp", "cmdAccept",
     "Accept stands at the right above the pays-to option that reaches under it; it takes the file, check and payor, after them"},
    {"frmMaintainMillagesSchool", "chkPayment1Penalty", "cmdAccept",
     "the buttons stand in a column at the top right; Accept takes every box of the window, the last ones included"},
    {"frmMaintainMillagesTownship", "txtPCTP", "txtTMO",
     "the per capita discount and penalty boxes stand half a row below their tax box, whose row they finish"},
    {"frmMaintainMillagesTownship", "cmdCalcDatesLate", "txtTolerance",
     "the tolerance and certification fee stand at the foot of the window beside the late billing frame's foot; "
     "they are the last boxes filled, before the buttons"},
    {"frmREAdjustTaxBill", "*", "cmdAccept",
     "ACCEPT stands at the top right with the other buttons, yet takes every box of the window: it comes after them"},
};

// Windows whose first box keeps the focus until it names what the window
// works on (leaving it looks that up): Tab cannot walk them empty, so only the
// order they declare is read.
const std::pair<const char*, const char*> kHoldTheFocus[] = {
    {"frmREComments", "the map box looks its account up when left, and stays until it names one"},
};

bool excepted(const QWidget* form, const QWidget* from, const QWidget* to)
{
    return std::any_of(std::begin(kExceptions), std::end(kExceptions), [&](const Exception& e) {
        return form->objectName() == QLatin1String(e.form) &&
               (from->objectName() == QLatin1String(e.from) || QLatin1String(e.from) == QLatin1String("*")) &&
               to->objectName() == QLatin1String(e.to);
    });
}

// Whether b, reached from a, lies on in reading order: to the right in the
// same row, in a row further down, or up at the top of a new column to the
// right. Two places share a row when they overlap by half the lower one's height.
bool readsOn(const QRect& a, const QRect& b)
{
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    if (overlap * 2 >= std::min(a.height(), b.height()))
        return b.center().x() > a.center().x();
    if (b.center().y() > a.center().y())
        return true;
    return b.left() >= a.right() - kTouch;
}

// Whether b, reached from a, is the top of a new column to the right.
bool goesUpToANewColumn(const QRect& a, const QRect& b)
{
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return overlap * 2 < std::min(a.height(), b.height()) && b.center().y() < a.center().y() && b.left() >= a.right() - kTouch;
}

// Whether b stands right under a in a's column: a control of a's size with
// the same left edge, the next row down (a frame across columns is none).
bool standsUnder(const QRect& b, const QRect& a)
{
    return std::abs(b.left() - a.left()) <= kTouch && b.top() > a.bottom() - kTouch && b.top() - a.bottom() <= a.height() &&
           b.height() <= 2 * a.height() && b.width() <= 2 * a.width();
}

// The holder's own piece of the screen that holds w: w itself, or the frame it stands in.
QWidget* pieceOf(QWidget* w, const QWidget* holder)
{
    while (w->parentWidget() != holder)
        w = w->parentWidget();
    return w;
}

// What in a visit of a holder's controls does not read its screen: a frame
// whose controls are not visited together, or a step back. A round of Tab
// ends with one step back, to where it began; a visit of a frame's controls
// takes none.
QStringList readingFaults(QWidget* form, QWidget* holder, QList<QWidget*> visit, bool round)
{
    if (visit.size() < 2)
        return {};
    if (round) {
        // Begin the round where one piece of the screen ends and the next begins.
        for (qsizetype i = 1; i < visit.size(); ++i)
            if (pieceOf(visit[i], holder) != pieceOf(visit[i - 1], holder)) {
                if (pieceOf(visit.first(), holder) == pieceOf(visit.last(), holder))
                    visit = visit.mid(i) + visit.mid(0, i);
                break;
            }
    }
    struct Run {
        QWidget* piece;
        QList<QWidget*> controls;
    };
    QList<Run> runs;
    QStringList faults;
    for (QWidget* w : visit) {
        QWidget* piece = pieceOf(w, holder);
        if (!runs.isEmpty() && runs.last().piece == piece) {
            runs.last().controls << w;
            continue;
        }
        if (std::any_of(runs.begin(), runs.end(), [&](const Run& r) { return r.piece == piece; }))
            faults << QStringLiteral("the controls of %1 are not visited together").arg(nameOf(piece));
        runs << Run{piece, {w}};
    }
    if (!faults.isEmpty())
        return faults;
    QStringList back;
    const qsizetype steps = round ? runs.size() : runs.size() - 1;
    for (qsizetype i = 0; i < steps; ++i) {
        const Run& from = runs[i];
        const Run& to = runs[(i + 1) % runs.size()];
        if (!readsOn(from.piece->geometry(), to.piece->geometry()) && !excepted(form, from.controls.last(), to.controls.first()))
            back << nameOf(from.controls.last()) + QStringLiteral(" -> ") + nameOf(to.controls.first());
        // Going up to the next column leaves nothing of this one for later.
        if (goesUpToANewColumn(from.piece->geometry(), to.piece->geometry()))
            for (qsizetype j = i + 2; j < runs.size(); ++j)
                if (standsUnder(runs[j].piece->geometry(), from.piece->geometry()))
                    faults << QStringLiteral("%1 stands under %2 in its column, yet %3 and what follows come between them")
                                  .arg(nameOf(runs[j].controls.first()), nameOf(from.controls.last()), nameOf(to.controls.first()));
    }
    if (back.size() > (round ? 1 : 0))
        faults << QStringLiteral("steps back: ") + back.join(QStringLiteral(", "));
    for (const Run& r : runs)
        if (r.controls.size() > 1 || r.controls.first() != r.piece)
            faults += readingFaults(form, r.piece, r.controls, round && runs.size() == 1);
    return faults;
}

// ---------------------------------------------------------------- walking with the keys

QWidget* focusedControl(const QWidget* form)
{
    QWidget* f = QApplication::focusWidget();
    return f && form->isAncestorOf(f) ? controlOf(f, form) : nullptr;
}

QList<QWidget*> press(const QWidget* form, Qt::Key key, int times)
{
    QList<QWidget*> reached;
    for (int i = 0; i < times; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f)
            break;
        QTest::keyClick(f, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        reached << focusedControl(form);
    }
    return reached;
}

// Where each control stands, in twips of its holders, for a fault's message.
QStringList places(QWidget* form, const QList<QWidget*>& controls)
{
    QStringList lines;
    for (QWidget* w : controls) {
        QStringList chain;
        for (QWidget* p = w; p != form; p = p->parentWidget())
            chain.prepend(QStringLiteral("%1[%2,%3 %4x%5]").arg(nameOf(p)).arg(p->x() * 15).arg(p->y() * 15).arg(p->width() * 15).arg(p->height() * 15));
        lines << QStringLiteral("    ") + chain.join(" / ");
    }
    return lines;
}

// What is wrong with the order the window declares for the controls that wait
// to be enabled (by a bill on screen, a choice made): the same reading as
// Tab's, over every control that can take the focus, enabled or not. A
// disabled text or list box is left out: it may be a box that only shows.
QStringList declaredFaults(QWidget* form)
{
    QList<QWidget*> chain;
    QSet<const QObject*> sets;
    int guard = 0;
    for (QWidget* w = form->nextInFocusChain(); w && w != form && ++guard < 100000; w = w->nextInFocusChain()) {
        if (!form->isAncestorOf(w) || w->window() != form->window() || partOfAQtControl(w, form) || !w->isVisibleTo(form) ||
            w->objectName().startsWith(QLatin1String("qt_")) || (!w->isEnabled() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))))
            continue;
        if (const QObject* set = optionSet(w)) {
            if (sets.contains(set))
                continue;
            QWidget* chosen = w;
            for (QWidget* o : form->findChildren<QWidget*>())
                if (optionSet(o) == set && static_cast<QAbstractButton*>(o)->isChecked())
                    chosen = o;
            if (chosen != w)
                continue;   // met where the chosen option stands in the chain
            sets << set;
            chain << w;
            continue;
        }
        const QWidget* taker = w->focusProxy() ? w->focusProxy() : w;
        if ((taker->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            chain << w;
    }
    const QStringList reading = readingFaults(form, form, chain, true);
    if (reading.isEmpty())
        return {};
    return QStringList{form->objectName() + QStringLiteral(": the order declared goes %1: %2").arg(names(chain), reading.join(QStringLiteral("; ")))} + places(form, chain);
}

// What is wrong with Tab and Shift+Tab in a window as it stands; empty when nothing.
QStringList tabFaults(QWidget* form, const ScriptedMessages& boxes)
{
    const QString where = form->objectName() + QStringLiteral(": ");
    QSet<const QObject*> stops;
    for (QWidget* w : tabStops(form))
        stops << stopOf(w);
    QStringList faults = declaredFaults(form);
    if (const QList<QWidget*> mouse = mouseOnly(form); !mouse.isEmpty())
        faults << where + QStringLiteral("the mouse reaches what Tab never does: ") + names(mouse);
    const bool holds = std::any_of(std::begin(kHoldTheFocus), std::end(kHoldTheFocus),
                                   [&](const auto& h) { return form->objectName() == QLatin1String(h.first); });
    if (stops.isEmpty() || holds)
        return faults;
    QWidget* start = focusedControl(form);
    if (!start || !stops.contains(stopOf(start)))
        return faults << (where + QStringLiteral("the focus stands on %1, no stop of Tab").arg(start ? nameOf(start) : QStringLiteral("nothing")));
    // Each key's effect runs before the next key (a rule on leaving a box
    // among them): the void date holds a date its rule takes, so the walk is
    // of the order alone.
    if (auto* voidDate = form->findChild<QLineEdit*>(QStringLiteral("txtVDate")))
        voidDate->setText(Clock::today().toString(QStringLiteral("MM/dd/yyyy")));
    const size_t shownBefore = boxes.boxes().size();
    const auto n = int(stops.size());
    // Shift+Tab first, before Tab has passed anything, and back with Tab.
    QWidget* firstBack = press(form, Qt::Key_Backtab, 1).value(0);
    if (press(form, Qt::Key_Tab, 1).value(0) != start) {
        faults << where + QStringLiteral("Shift+Tab and Tab from %1 do not come back to it").arg(nameOf(start));
        start->setFocus(Qt::TabFocusReason);
    }
    const QList<QWidget*> forward = press(form, Qt::Key_Tab, n);
    const QList<QWidget*> back = press(form, Qt::Key_Backtab, n);
    if (boxes.boxes().size() != shownBefore)
        faults << where + QStringLiteral("a message was shown on the way: ") + boxes.texts().mid(int(shownBefore)).join(" / ");
    QList<QWidget*> round{start};
    round += forward.mid(0, n - 1);
    QSet<const QObject*> missed = stops, reached;
    for (QWidget* w : round) {
        missed.remove(stopOf(w));
        reached << stopOf(w);
    }
    if (forward.size() != n || forward.last() != start || !missed.isEmpty() || reached.size() != n) {
        QList<QWidget*> missedControls;
        for (QWidget* w : tabStops(form))
            if (missed.contains(stopOf(w)))
                missedControls << w;
        faults << where + QStringLiteral("Tab goes %1, %2; never reaches: %3").arg(nameOf(start), names(forward), names(missedControls));
        return faults;
    }
    // A box that closes once passed (a date taken) is not met again on the way back.
    QList<QWidget*> expectedBack;
    for (int i = n - 2; i >= 0; --i)
        expectedBack << forward[i];
    expectedBack << start;
    expectedBack.removeIf([](const QWidget* w) { return !w->isEnabled(); });
    if (back.mid(0, expectedBack.size()) != expectedBack)
        faults << where + QStringLiteral("Shift+Tab goes %1 where Tab came %2").arg(names(back), names(round));
    else if (firstBack != back.value(0))
        faults << where + QStringLiteral("Shift+Tab from %1 goes to %2 at first, to %3 once Tab has passed")
                              .arg(nameOf(start), firstBack ? nameOf(firstBack) : QStringLiteral("nothing"), nameOf(back.value(0)));
    for (QWidget* w : round)
        if (const QObject* set = optionSet(w)) {
            QWidget* chosen = nullptr;
            for (QWidget* o : form->findChildren<QWidget*>())
                if (optionSet(o) == set && static_cast<QAbstractButton*>(o)->isChecked())
                    chosen = o;
            if (chosen && chosen != w)
                faults << where + QStringLiteral("Tab stops on %1, not on the chosen %2").arg(nameOf(w), nameOf(chosen));
        }
    const QStringList reading = readingFaults(form, form, round, true);
    if (!reading.isEmpty())
        faults << where + QStringLiteral("Tab goes %1: %2").arg(names(round), reading.join(QStringLiteral("; "))) << places(form, round);
    return faults;
}

// Windows that work on what a box looks up: the action chosen first (by
// Down and Enter in the action list) where the window has one, the number
// typed and the box left with Tab. The focus then stands where the work goes
// on, and Tab and Shift+Tab follow the screen from there over the controls
// the look-up enabled.
struct LookUp {
    const char* form;
    bool action;
    const char* box;
    const char* typed;
    const char* lands;
};

const LookUp kLookUps[] = {
    {"frmREReprintReceipt", false, "txtRecnum", "1001", "cmdPrint"},
    {"frmPCReprintReceipt", false, "txtRecnum", "1001", "cmdPrint"},
    {"frmREVoidReceipt", false, "txtRecnum", "1001", "txtReason"},
    {"frmPCVoidReceipt", false, "txtRecnum", "1001", "txtReason"},
    {"frmREAdjustTaxBill", true, "txtBillNo", "1", "txtAssLand"},
    {"frmPCAdjustTaxBill", true, "txtBillNo", "1", "txtReason"},
    {"frmREAddressChange", false, "txtBillNo", "1", "txtNewName"},
    {"frmPCAddressChange", false, "txtBillNo", "1", "txtNewPrefix"},
    {"frmRECertification", false, "txtBillNo", "1", "txtCheckNo"},
};

class TabOrder : public test::EveryWindowTest {
protected:
    // Before the school bills go out, so that a bill number names the county bill.
    void install() override
    {
        Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
        t.addInstallation();
        t.addPCBill({});
        // Numbers shorter than the box, so that only Tab leaves it.
        test::addReceipt({.recnum = "1001", .rDate = Clock::today()}, TaxKind::RealEstate);
        test::addReceipt({.recnum = "1001", .control = "00002001", .name = "TEST RESIDENT", .rDate = Clock::today()}, TaxKind::PerCapita);
    }

    void TearDown() override
    {
        test::EveryWindowTest::TearDown();
        Clock::setFixed({});
    }

    // Looks up what the window works on, as the collector does, and walks it again.
    void lookUpAndWalk(QWidget* form)
    {
        const auto* l = std::find_if(std::begin(kLookUps), std::end(kLookUps),
                                     [&](const LookUp& e) { return form->objectName() == QLatin1String(e.form); });
        if (l == std::end(kLookUps))
            return;
        const QString where = form->objectName() + QStringLiteral(" after its look-up: ");
        if (l->action) {
            auto* action = form->findChild<QComboBox*>(QStringLiteral("cboAction"));
            action->setFocus();
            QTest::keyClick(action, Qt::Key_Down);
            QTest::keyClick(action, Qt::Key_Return);
        }
        auto* box = form->findChild<QLineEdit*>(QLatin1String(l->box));
        box->setFocus();
        QTest::keyClicks(box, QLatin1String(l->typed));
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::qWait(20);   // a look-up that runs after the focus change
        QWidget* at = focusedControl(form);
        if (!at || at->objectName() != QLatin1String(l->lands)) {
            m_faults << where + QStringLiteral("Tab from %1 lands on %2, not %3")
                                    .arg(QLatin1String(l->box), at ? nameOf(at) : QStringLiteral("nothing"), QLatin1String(l->lands));
            return;
        }
        for (const QString& f : tabFaults(form, boxes))
            m_faults << where + f;
        m_faults << acceptFaults(form, box, where);
    }

    // From the look-up box on, Tab reaches every box the window takes below it
    // before the Accept button, which acts on them.
    static QStringList acceptFaults(QWidget* form, QWidget* box, const QString& where)
    {
        const int below = box->mapTo(form, QPoint(0, box->height())).y();
        QList<QWidget*> later;
        bool accepted = false;
        int guard = 0;
        for (QWidget* w = box->nextInFocusChain(); w && w != box && ++guard < 100000; w = w->nextInFocusChain()) {
            if (!form->isAncestorOf(w) || partOfAQtControl(w, form) || !w->isEnabled() || !w->isVisibleTo(form) ||
                !(w->focusPolicy() & Qt::TabFocus) || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (w->objectName() == QLatin1String("cmdAccept"))
                accepted = true;
            const auto* line = qobject_cast<QLineEdit*>(w);
            const bool takes = (line && !line->isReadOnly()) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w);
            if (accepted && takes && w->mapTo(form, QPoint(0, 0)).y() >= below)
                later << w;
        }
        if (later.isEmpty())
            return {};
        return {where + QStringLiteral("Tab reaches %1 only after cmdAccept").arg(names(later))};
    }

    // Walks a window brought forward as the window system does; one that
    // leaves the focus to its frame is given it there.
    void walk(frmTaxCollector& main, QWidget* form)
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
            if (!main.isActiveWindow()) {
                main.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
            }
            main.mdiArea()->setActiveSubWindow(sub);
        } else if (QApplication::activeWindow() != form) {
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        }
        QCoreApplication::processEvents();
        if (!focusedControl(form))
            form->setFocus(Qt::ActiveWindowFocusReason);
        m_faults << tabFaults(form, boxes);
        lookUpAndWalk(form);
    }

    QStringList m_faults;
};

} // namespace

TEST_F(TabOrder, FollowsTheScreenInEveryWindowOfTheMenuAndTheWindowsTheyOpen)
{
    frmTaxCollector main;
    registerWindows(main);
    const auto unregister = qScopeGuard([] { test::unregisterWindows(); });
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    const int opened = test::visitEveryWindow(main, t, [&](QWidget* w) { walk(main, w); });
    EXPECT_GT(opened, 60);

    m_faults.removeDuplicates();
    EXPECT_TRUE(m_faults.isEmpty()) << m_faults.join(u'\n').toStdString();
}
