#pragma once
// The main window: the frame that holds every child window, the menu tree
// from which every window is reached, start-up and exit.

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class frmVorn;

namespace shell {
struct MenuItemDef;
}

class frmTaxCollector : public QMainWindow {
    Q_OBJECT
public:
    using Opener = std::function<void()>;
    using FormFactory = std::function<QWidget*()>;

    explicit frmTaxCollector(QWidget* parent = nullptr);
    ~frmTaxCollector() override;

    // The main window of the run (nullptr before it exists and after it is gone).
    static frmTaxCollector* instance();

    // Start-up: shows the frame, opens the tax database, reads the tax year and
    // the county, titles the frame and shows the background. False when the
    // program is to end: the user has been told and the window has closed.
    bool MDIForm_Load();
    // True from a successful connection until the end; the exit asks the backup question only then.
    bool startedUp() const { return m_startedUp; }

    // Menu items: an item whose window exists is made to work by registering
    // its opener, which also enables it. Items stored hidden stay hidden and
    // items stored disabled stay disabled. Registrations made before the main
    // window exists are kept and applied when it is built.
    static void setMenuAction(const QString& item, Opener opener);
    // Shorthand: the item opens the child window formName the standard way (openChild).
    static void setMenuWindow(const QString& item, const QString& formName, FormFactory factory);
    static void clearMenuAction(const QString& item);
    // Work that start-up does once the database is open and the frame shown:
    // a subsystem finishing what a program stopped in the middle left behind.
    // Kept by name like the menu registrations (registering a name again
    // replaces its step); run in the order of the names, and only by a copy
    // that can write the database.
    static void setStartUpStep(const QString& name, Opener step);
    static void clearStartUpSteps();
    static bool hasMenuAction(const QString& item);
    QAction* menuItem(const QString& item) const;
    // Runs an item as choosing it does (report order first, then its opener); nothing when it cannot be chosen.
    void chooseMenuItem(const QString& item);
    // F10: the menu bar takes the keyboard (its first title highlighted, the
    // titles' letters open their menus without Alt), or gives it back when it has it.
    void menuBarKeyboard();

    // Child windows.
    QMdiArea* mdiArea() const { return m_mdi; }
    frmVorn* vorn() const { return m_vorn; }
    // Opens a child window the standard way: an open one is brought to the
    // front unchanged; otherwise the factory makes it, it is added to the frame,
    // centred over the main window, shown, and given the focus (shell::giveFocus).
    QWidget* openChild(const QString& formName, const FormFactory& factory);
    // Adds a window to the frame, centred over the main window, and shows it.
    QMdiSubWindow* addChild(QWidget* form);
    // The open child window of that name, or nullptr.
    QWidget* childForm(const QString& formName) const;
    // The active child window, or nullptr.
    QWidget* activeForm() const;
    // The one rule for the keyboard once a box has ended or a window has gone
    // (closed, or destroyed after closing under a box): unless a box or a
    // window of its own stands, the child window in front (the active one,
    // else the one used last of those on the screen) is active, drawn so,
    // and has the keyboard in the control it had last.
    void keyboardToFront();
    // Closes every other window of the program, each through its own close
    // handling: the child windows and the free-standing ones (About, the
    // preview). Modal windows stay: the window asking, and any box awaiting
    // an answer.
    void closeOtherWindows();
    // The same for a child window that asks (it stays open with its frame).
    void closeOtherWindows(QWidget* asking);
    // Closes a window with its frame: a child window closed on its own would
    // leave its empty frame in the main window. A window standing alone closes.
    static void closeChild(QWidget* form);
    // Ctrl+F4 closes a window of its own that has a close box (a modal one
    // such as Restore, or About), which the main window's Ctrl+F4 cannot
    // reach, as its close box does. Done for every such window the first
    // time it has the focus; a box (message, question, input) takes none.
    static void closeWithCtrlF4(QWidget* window);

    // Reads the tax year and the county again (after the connection was
    // reopened), keeps the tax year and rewrites the caption. On a database
    // that lacks them, tells the user and returns false, changing nothing.
    bool refreshTaxYearCaption();

public slots:
    void mnuUtilitiesVerifyData_Click();
    void mnuHelpTCManual_Click();
    void mnuHelpAbout_Click();

signals:
    // The exit steps have run; the program ends.
    void exited();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void applyRegistration(const QString& item);
    void failStartUp(const QString& text);
    void runBackupAtExit();

    QMdiArea* m_mdi = nullptr;
    frmVorn* m_vorn = nullptr;
    QHash<QString, QAction*> m_items;
    QHash<QString, const shell::MenuItemDef*> m_defs;
    bool m_startedUp = false;
    bool m_exited = false;
};
