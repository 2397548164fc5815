#include "shell/frmTaxCollector.h"

#include "shell/ButtonKeys.h"
#include "shell/ChildAccessKeys.h"
#include "shell/InsideMain.h"

#include "core/Settings.h"
#include "db/Db.h"
#include "platform/Messages.h"
#include "platform/Printers.h"
#include "shell/Artwork.h"
#include "shell/BoxKind.h"
#include "shell/FormFocus.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/HandlerWait.h"
#include "shell/MenuTree.h"
#include "shell/MissingTables.h"
#include "shell/AppFilters.h"
#include "shell/OneLineBoxes.h"
#include "shell/ScanOpener.h"
#include "shell/ShellState.h"
#include "db/Schema.h"
#include "db/TaxDatabase.h"
#include "shell/Version.h"
#include "shell/frmAbout.h"
#include "shell/frmVorn.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMap>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QTimer>
#include <QStyleOptionMenuItem>
#include <QUrl>
#include <QWindow>

namespace {

frmTaxCollector* g_instance = nullptr;

QHash<QString, frmTaxCollector::Opener>& registry()
{
    static QHash<QString, frmTaxCollector::Opener> openers;
    return openers;
}

QMap<QString, frmTaxCollector::Opener>& startUpSteps()
{
    static QMap<QString, frmTaxCollector::Opener> steps;
    return steps;
}

const QString kStartUpTitle = QStringLiteral("County Tax Collector System");

// Said once at start, so that the collector learns it before a payment is
// refused rather than at it.
QString readOnlyText(const QString& reason)
{
    // Printing is promised only where it can be done: the built-in PDF
    // printer needs a folder it can write, which a folder that cannot be
    // written often takes from it too.
    QString printing = QStringLiteral("Looking up and printing still work.");
    if (const QString pdf = printing::pdfFolderRefusal(settings::pdfFolder()); !pdf.isEmpty()) {
        const bool onlyPdf = printing::installedPrinters() == QStringList{printing::kBuiltInPdfPrinter};
        printing = onlyPdf ? QStringLiteral("Looking up still works, but printing does not: the built-in PDF printer, the only "
                                            "printer here, cannot write its documents, since %1.")
                                 .arg(pdf)
                           : QStringLiteral("Looking up and printing on the system's printers still work, but the built-in "
                                            "PDF printer cannot write its documents, since %1.")
                                 .arg(pdf);
    }
    return QStringLiteral("The tax database %1 cannot be written: %2.\n\n"
                          "Nothing can be stored until it can: no payment, void, adjustment, refund or distribution "
                          "will be taken. %3")
        .arg(QDir::toNativeSeparators(db::databaseFile()), reason, printing);
}

bool isCommand(const shell::MenuItemDef& def, bool hasChildren)
{
    return !hasChildren && QLatin1String(def.caption) != QLatin1String("-");
}

// The style marks a menu title only while its menu is open; while the menu
// bar has the keyboard (F10, or Alt alone) the title chosen is marked too, so
// the collector sees where the keyboard is.
class MenuBarStyle : public QProxyStyle {
public:
    // A menu bar that takes no input (a modal window stands inside the main
    // window) does not take the keyboard on a lone Alt either.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation && widget && !widget->isEnabled())
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget && widget->hasFocus()) {
            QStyleOptionMenuItem chosen = *item;
            chosen.state |= State_Sunken;
            QProxyStyle::drawControl(element, &chosen, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

frmTaxCollector::frmTaxCollector(QWidget* parent) : QMainWindow(parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("frmTaxCollector"));
    setWindowTitle(QStringLiteral("Quarne County Tax Collector"));
    setWindowIcon(shell::programIcon());

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A window closing hands the keyboard back to the window used before it
    // (the query grid behind Display Amounts), as the desktop does when a
    // window of its own closes, not to the oldest window open.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_mdi);
    m_vorn = new frmVorn(m_mdi->viewport());

    // The shell's own commands.
    setMenuAction(QStringLiteral("mnuUtilitiesVerifyData"), [] {
        if (auto* w = instance())
            w->mnuUtilitiesVerifyData_Click();
    });
    setMenuAction(QStringLiteral("mnuHelpTCManual"), [] {
        if (auto* w = instance())
            w->mnuHelpTCManual_Click();
    });
    setMenuAction(QStringLiteral("mnuHelpAbout"), [] {
        if (auto* w = instance())
            w->mnuHelpAbout_Click();
    });
    buildMenu();
    ui::setDialogParent(this);
    shell::installAppFilter(shell::AppFilterPlace::ChildAccessKeys,
                            new shell::ChildAccessKeys([this] { return activeForm(); }, this));
    shell::installKeyPresses();
    shell::installKeyOrder();
    shell::installOneLineBoxes();
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            &frmTaxCollector::menuBarKeyboard);
    // Ctrl+F4 closes the active child window the way its close box does, so
    // whatever the window checks before closing still runs. A box standing
    // inside the main window (over Scan Data) is answered, never closed by it.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this), &QShortcut::activated, this, [this] {
        if (QWidget* form = activeForm(); form && !shell::isMessageBox(form))
            closeChild(form);
    });
    // A window of its own (Restore, Backup, a refund window, the file
    // picker, About) takes its keys in its own window, which the shortcut
    // above never reaches: each is given the key the first time it has the
    // focus, before any key can reach it.
    connect(qApp, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
        if (now)
            closeWithCtrlF4(now->window());
    });
    auto* barStyle = new MenuBarStyle;
    barStyle->setParent(menuBar());
    menuBar()->setStyle(barStyle);
}

frmTaxCollector::~frmTaxCollector()
{
    if (g_instance == this)
        g_instance = nullptr;
}

frmTaxCollector* frmTaxCollector::instance() { return g_instance; }

// ---------------------------------------------------------------- start-up

bool frmTaxCollector::MDIForm_Load()
{
    showMaximized();
    setWindowTitle(version::startingCaption());
    shell::clearHandOverValues();
    m_startedUp = true;
    // The frame is to be on the screen, at its maximised size, while the
    // database is opened; the background is sized to it afterwards. A window
    // manager maximises the window by the time it first shows it.
    QElapsedTimer shown;
    shown.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && shown.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    bool heldElsewhere = false;
    QString why;
    if (!db::openTaxDatabase(&why, &heldElsewhere)) {
        if (heldElsewhere) {
            failStartUp(db::heldByAnotherCopyText());
            return false;
        }
        ui::msg(QStringLiteral("Tax Collector Database Not Available\n\n") + why, ui::Buttons::Ok, ui::Icon::None,
                kStartUpTitle);
        m_startedUp = false;
        close();
        return false;
    }

    QString problem;
    const auto facts = db::readCountyFacts(&problem);
    if (!facts) {
        // Without its tax year and county the database is not one the program can work on.
        failStartUp(QStringLiteral("Tax Collector Database Not Available\n\n") + problem);
        return false;
    }
    setWindowTitle(version::runningCaption(facts->taxYear, facts->county));
    shell::setTaxYear(facts->taxYear);
    const QString readOnly = db::readOnlyReason();
    if (!readOnly.isEmpty())
        ui::msg(readOnlyText(readOnly), ui::Buttons::Ok, ui::Icon::Warning, kStartUpTitle);
    shell::addMissingTables();
    db::keepTablesMeasured();

    m_vorn->Form_Load();
    m_vorn->repaint();
    // What a stopped program left half-done is finished by a copy that
    // writes: the work a reader would find may be another copy's, still
    // running, and nothing the reader wrote could be stored anyway.
    if (readOnly.isEmpty())
        for (const Opener& step : std::as_const(startUpSteps()))
            step();
    return true;
}

void frmTaxCollector::setStartUpStep(const QString& name, Opener step) { startUpSteps().insert(name, std::move(step)); }

void frmTaxCollector::clearStartUpSteps() { startUpSteps().clear(); }

void frmTaxCollector::failStartUp(const QString& text)
{
    ui::msg(text, ui::Buttons::Ok, ui::Icon::Critical, kStartUpTitle);
    m_startedUp = false;
    close();
}

bool frmTaxCollector::refreshTaxYearCaption()
{
    QString problem;
    const auto facts = db::readCountyFacts(&problem);
    if (!facts) {
        ui::msg(problem, ui::Buttons::Ok, ui::Icon::Critical, kStartUpTitle);
        return false;
    }
    shell::setTaxYear(facts->taxYear);
    setWindowTitle(version::runningCaption(facts->taxYear, facts->county));
    return true;
}

// ---------------------------------------------------------------- exit

void frmTaxCollector::closeEvent(QCloseEvent* event)
{
    // The exit cannot be cancelled, and it runs once.
    event->accept();
    if (m_exited)
        return;
    m_exited = true;

    closeOtherWindows();
    if (m_startedUp) {
        const ui::Answer answer = ui::msg(
            QStringLiteral("It is recommended that you back up your data to avoid any accidentalal data loss. "
                           "Would you like to backup your data now?"),
            ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Backup Data"));
        if (answer == ui::Answer::Yes)
            runBackupAtExit();
    }
    db::closeTaxDatabase();
    if (m_vorn)
        m_vorn->hide();
    emit exited();
}

void frmTaxCollector::runBackupAtExit()
{
    // The backup window is the one behind Utilities > Backup Database; it is shown modally.
    const Opener backup = registry().value(QStringLiteral("mnuUtilitiesBackup"));
    if (backup)
        backup();
    else
        ui::msg(QStringLiteral("The backup window is not available."), ui::Buttons::Ok, ui::Icon::Warning,
                QStringLiteral("Backup Data"));
}

// ---------------------------------------------------------------- menu

void frmTaxCollector::buildMenu()
{
    const auto& tree = shell::menuTree();
    QMenu* lists[8] = {};
    for (size_t i = 0; i < tree.size(); ++i) {
        const shell::MenuItemDef& def = tree[i];
        const bool hasChildren = i + 1 < tree.size() && tree[i + 1].level > def.level;
        const QString name = QLatin1String(def.name);
        const QString caption = QString::fromLatin1(def.caption);
        QMenu* parentList = def.level > 1 ? lists[def.level - 1] : nullptr;
        QAction* action = nullptr;
        if (hasChildren) {
            QMenu* list = parentList ? parentList->addMenu(caption) : menuBar()->addMenu(caption);
            list->setObjectName(name);
            lists[def.level] = list;
            action = list->menuAction();
        } else if (caption == QLatin1String("-")) {
            action = parentList->addSeparator();
        } else {
            action = new QAction(caption, this);
            if (parentList)
                parentList->addAction(action);
            else
                menuBar()->addAction(action);
            if (*def.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut)));
            connect(action, &QAction::triggered, this, [this, name] { chooseMenuItem(name); });
        }
        action->setObjectName(name);
        if (def.hidden)
            action->setVisible(false);
        if (def.disabled)
            action->setEnabled(false);
        m_items.insert(name, action);
        m_defs.insert(name, &def);
        if (isCommand(def, hasChildren))
            applyRegistration(name);
    }
}

void frmTaxCollector::applyRegistration(const QString& item)
{
    QAction* action = m_items.value(item);
    const shell::MenuItemDef* def = m_defs.value(item);
    if (!action || !def || action->menu() || action->isSeparator())
        return;
    action->setEnabled(!def->disabled && static_cast<bool>(registry().value(item)));
}

void frmTaxCollector::setMenuAction(const QString& item, Opener opener)
{
    registry().insert(item, std::move(opener));
    if (g_instance)
        g_instance->applyRegistration(item);
}

void frmTaxCollector::setMenuWindow(const QString& item, const QString& formName, FormFactory factory)
{
    setMenuAction(item, [formName, factory = std::move(factory)] {
        if (auto* w = instance())
            w->openChild(formName, factory);
    });
}

void frmTaxCollector::clearMenuAction(const QString& item)
{
    registry().remove(item);
    if (g_instance)
        g_instance->applyRegistration(item);
}

bool frmTaxCollector::hasMenuAction(const QString& item) { return static_cast<bool>(registry().value(item)); }

QAction* frmTaxCollector::menuItem(const QString& item) const { return m_items.value(item); }

void frmTaxCollector::chooseMenuItem(const QString& item)
{
    QAction* action = m_items.value(item);
    const shell::MenuItemDef* def = m_defs.value(item);
    if (!action || !def || action->menu() || action->isSeparator())
        return;
    // An item stored hidden is never shown (and so never enabled), yet a
    // registered one still runs when chosen directly.
    if (action->isVisible() ? !action->isEnabled() : def->disabled)
        return;
    const Opener opener = registry().value(item);
    if (!opener)
        return;
    if (*def->reportOrder)
        shell::setReportOrder(QLatin1String(def->reportOrder));
    opener();
}

void frmTaxCollector::menuBarKeyboard()
{
    if (!menuBar()->isEnabled())
        return;
    // Qt's menu bar takes the keyboard on a lone Alt, pressed and let go, and
    // gives it back on the next; F10 plays that keystroke to it. (The press of
    // Alt itself reports Alt among its modifiers on its own.)
    QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &altDown);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &altUp);
}

void frmTaxCollector::mnuUtilitiesVerifyData_Click()
{
    ui::msg(QStringLiteral("VERIFY DATA IS UNAVAILABLE AT THIS TIME"), ui::Buttons::Ok, ui::Icon::Warning,
            QStringLiteral("Verfify Data"));
}

void frmTaxCollector::mnuHelpTCManual_Click()
{
    const QString path = QDir(settings::programFolder()).filePath(QStringLiteral("Quarne Software Manual.pdf"));
    const QString title = QStringLiteral("Tax Collector Manual");
    if (!QFileInfo(path).isFile()) {
        ui::msg(QStringLiteral("The manual was not found:\n") + QDir::toNativeSeparators(path), ui::Buttons::Ok,
                ui::Icon::Warning, title);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ui::msg(QStringLiteral("No program is set up to open the manual:\n") + QDir::toNativeSeparators(path),
                ui::Buttons::Ok, ui::Icon::Warning, title);
}

void frmTaxCollector::mnuHelpAbout_Click()
{
    // Inside the main window, as every window of the program is, so the
    // keyboard never passes to a window of its own and back.
    openChild(QStringLiteral("frmAbout"), [] { return new frmAbout; });
}

// ---------------------------------------------------------------- child windows

QWidget* frmTaxCollector::childForm(const QString& formName) const
{
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == formName)
            return sub->widget();
    }
    return nullptr;
}

QWidget* frmTaxCollector::activeForm() const
{
    // A modal window inside the main window is the active one while it stands.
    if (QDialog* inside = shell::dialogInsideMain())
        return inside;
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

void frmTaxCollector::keyboardToFront()
{
    if (!isVisible() || !isActiveWindow() || shell::dialogInsideMain())
        return;
    const auto inFront = [](const QMdiSubWindow* sub) {
        return sub && sub->isVisible() && !sub->isMinimized() && sub->widget() && !shell::closedWhileWaiting(sub->widget());
    };
    QMdiSubWindow* front = m_mdi->activeSubWindow();
    if (!inFront(front)) {
        front = nullptr;
        const QList<QMdiSubWindow*> used = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = used.crbegin(); it != used.crend() && !front; ++it)
            if (inFront(*it))
                front = *it;
    }
    if (!front)
        return;
    const QWidget* focus = QApplication::focusWidget();
    if (m_mdi->activeSubWindow() == front && focus && front->isAncestorOf(focus))
        return;
    // The work area gives an activated window the control it had last, and
    // draws it active; it does nothing for the window it thinks active
    // already, so that one is made active anew.
    if (m_mdi->activeSubWindow() == front)
        m_mdi->setActiveSubWindow(nullptr);
    m_mdi->setActiveSubWindow(front);
    focus = QApplication::focusWidget();
    if (!focus || !front->isAncestorOf(focus))
        shell::giveFocus(front->widget());
}

QMdiSubWindow* frmTaxCollector::addChild(QWidget* form)
{
    // A form that names its own title-bar buttons (About: a close box only;
    // the preview: none) keeps them inside the main window.
    const Qt::WindowFlags own = form->windowFlags();
    Qt::WindowFlags frame;
    if (own & Qt::CustomizeWindowHint)
        frame = Qt::SubWindow | (own & (Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                        Qt::WindowCloseButtonHint));
    QMdiSubWindow* sub = m_mdi->addSubWindow(form, frame);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    shell::holdWhileHandlersWait(sub);
    // The work area may pass the keyboard on to a window it has hidden (the
    // print preview, closed but kept for its report) and so to none; the
    // window used last of those still on the screen takes it instead.
    connect(sub, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { keyboardToFront(); }); });
    sub->setWindowIcon(form->windowIcon().isNull() ? windowIcon() : form->windowIcon());
    // Ctrl+F4 is the main window's; the frame's own menu binds it on some
    // platforms only, and a key bound twice runs neither.
    if (QMenu* menu = sub->systemMenu()) {
        for (QAction* a : menu->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)))
                a->setShortcuts(keys);
        }
    }
    sub->adjustSize();
    shell::centreOverMain(sub, twips::fromPixels(sub->width()), twips::fromPixels(sub->height()));
    sub->show();
    return sub;
}

QWidget* frmTaxCollector::openChild(const QString& formName, const FormFactory& factory)
{
    QWidget* form = childForm(formName);
    if (!form) {
        form = factory ? factory() : nullptr;
        if (!form)
            return nullptr;
        if (form->objectName().isEmpty())
            form->setObjectName(formName);
        addChild(form);
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (sub) {
        sub->show();
        sub->raise();
        m_mdi->setActiveSubWindow(sub);
    }
    form->repaint();
    shell::giveFocus(form);
    return form;
}

void frmTaxCollector::closeOtherWindows() { closeOtherWindows(nullptr); }

void frmTaxCollector::closeOtherWindows(QWidget* asking)
{
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (!asking || sub->widget() != asking)
            sub->close();
    // Free-standing windows (About, the preview) go as the children do. A
    // modal one is the window asking (backup, restore) or a box awaiting its
    // answer, and stays; so do menus and tips, which are no windows of ours.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w != this && w->isVisible() && !w->isModal() && (type == Qt::Window || type == Qt::Dialog))
            w->close();
    }
}

void frmTaxCollector::closeChild(QWidget* form) { formkit::closeForm(form); }

namespace {

// A window the window manager draws a close box on: a window or dialog
// whose title bar was not set up without one.
bool hasCloseBox(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    const Qt::WindowFlags flags = w->windowFlags();
    return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowCloseButtonHint);
}

constexpr char kClosesByCtrlF4[] = "closesByCtrlF4";

} // namespace

void frmTaxCollector::closeWithCtrlF4(QWidget* window)
{
    if (!window || !window->isWindow() || qobject_cast<frmTaxCollector*>(window) || !hasCloseBox(window) ||
        shell::isMessageBox(window) || window->property(kClosesByCtrlF4).toBool())
        return;
    window->setProperty(kClosesByCtrlF4, true);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), window), &QShortcut::activated, window,
            [window] { closeChild(window); });
}
