// A window closed while its own message box waits: a number not on file typed
// at a scanner's pace and the window's exit key (or Ctrl+F4) right behind it,
// sent as the keyboard sends them, reach the window before its box is in
// front. The window goes off the screen at once, its box still takes Enter,
// and the window is destroyed only after the handler that raised the box has
// returned; the program goes on.
#include "app/Windows.h"
#include "billing/frmRECertification.h"
#include "care/DatabaseFile.h"
#include "core/Clock.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "platform/Messages.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "shell/HandlerWait.h"
#include "shell/frmSelectFile.h"
#include "shell/frmTaxCollector.h"
#include "support/Keyboard.h"
#include "support/MenuWindows.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxbill/RefundRows.h"

#include "shell/ShellTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ClosedUnderItsBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::addBothKindsWithReceipts(t);
        registerWindows(main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(test::boxInFront()); box && !texts.contains(box->text()))
                texts << box->text();
        });
        m_poll.start(5);
    }
    void TearDown() override
    {
        m_poll.stop();
        test::endMenuWindowCase(main);
    }

    // Opens the window from its menu with the keyboard in its box.
    QWidget* openAt(const char* menuItem, const char* formName, const char* boxName, const char* choose)
    {
        return test::openWithFocusIn(main, menuItem, formName, boxName, choose);
    }

    test::TestDatabase t;
    frmTaxCollector main;
    test::Keyboard keys{&main};
    test::WindowManager windowManager{&main};
    QStringList texts;

private:
    QTimer m_poll;
};

// Settings of the test's own that name the live database file, as start-up
// finds it: backup and restore open it again by them.
class LiveFileSettings {
public:
    explicit LiveFileSettings(const care::DatabaseFile& live) : m_old(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        settings::setValue("Database/DataSource", "ClosedUnderItsBoxNoSuchSource");
        settings::setValue("Database/File", live.path());
    }
    ~LiveFileSettings() { m_old.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", m_old); }
    LiveFileSettings(const LiveFileSettings&) = delete;
    LiveFileSettings& operator=(const LiveFileSettings&) = delete;

private:
    QTemporaryDir m_config;
    QByteArray m_old;
};

// Keeps a child window and its frame from being destroyed until answered()
// (they are destroyed when it goes, if closed meanwhile).
class KeptUntilAnswered : public QObject {
public:
    explicit KeptUntilAnswered(QWidget* form) : m_form(form), m_frame(form->parentWidget()) { qApp->installEventFilter(this); }
    ~KeptUntilAnswered() override
    {
        answered();
        if (m_swallowed && m_frame)
            m_frame->deleteLater();
    }
    void answered() const { qApp->removeEventFilter(const_cast<KeptUntilAnswered*>(this)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete || (watched != m_form && watched != m_frame))
            return false;
        m_swallowed = true;
        return true;
    }

private:
    QPointer<QWidget> m_form, m_frame;
    bool m_swallowed = false;
};

QStringList receipts()
{
    QStringList recnums;
    for (const db::Row& r : db::select("SELECT Recnum FROM TCReceipt ORDER BY Recnum"))
        recnums << r.text("Recnum");
    return recnums;
}

// The bytes of a file, to tell whether it was replaced.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The backup Restore offers lacks the last receipt: restoring it would take that receipt away.
void makeBackupLackingALaterReceipt(const care::DatabaseFile& live)
{
    QFile::remove(live.folder + live.backupName());
    db::exec("VACUUM INTO ?", {live.folder + live.backupName()});
    db::exec("DELETE FROM TCReceipt WHERE Recnum = ?", {QStringLiteral("202407150009")});
    test::addReceipt({.recnum = "202407150009", .amounts = {{"County", Money::dollars(1)}}});
}

} // namespace

TEST_F(ClosedUnderItsBox, AWindowClosedWhileItsMessageWaitsGoesOnlyAfterItsHandlerReturns)
{
    const QString bill = QStringLiteral("999999");
    const QString receipt = QStringLiteral("999999999999");
    const QString billNotOnFile = QStringLiteral("Bill Number Not On File");
    const QString receiptNotOnFile = QStringLiteral("Receipt Number Not On File");
    struct Case {
        const char* menuItem;
        const char* form;
        const char* box;            // where the number is typed
        QString typed;
        Qt::Key command;            // an Alt+letter pressed after it (0: the number alone raises the box)
        QString message;
        const char* choose = nullptr;   // an option or the first action chosen before typing
    } cases[] = {
        {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo", bill, Qt::Key(0), billNotOnFile},
        {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "txtBillNo", bill, Qt::Key(0), billNotOnFile},
        {"mnuREPaymentsVoidReceipt", "frmREVoidReceipt", "txtRecnum", receipt, Qt::Key(0), receiptNotOnFile},
        {"mnuPCPaymentsVoidReceipt", "frmPCVoidReceipt", "txtRecnum", receipt, Qt::Key(0), receiptNotOnFile},
        {"mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum", receipt, Qt::Key(0), receiptNotOnFile},
        {"mnuPCPaymentsReprintReceipt", "frmPCReprintReceipt", "txtRecnum", receipt, Qt::Key(0), receiptNotOnFile},
        {"mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "txtBillNo", bill, Qt::Key(0), billNotOnFile, "cboAction"},
        {"mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill", "txtBillNo", bill, Qt::Key(0), billNotOnFile, "cboAction"},
        {"mnuREPaymentsChangeAddress", "frmREAddressChange", "txtBillNo", bill, Qt::Key(0), billNotOnFile},
        {"mnuPCPaymentsChangeAddress", "frmPCAddressChange", "txtBillNo", bill, Qt::Key(0), billNotOnFile},
        {"mnuLienCertification", "frmRECertification", "txtBillNo", bill, Qt::Key(0), billNotOnFile},
        {"mnuREQueryIndividual", "frmREQueryIndividual", "txtBillNo", bill, Qt::Key_S, billNotOnFile, "optBill"},
        {"mnuPCQueryIndividual", "frmPCQueryIndividual", "txtBillNo", bill, Qt::Key_S, billNotOnFile, "optBill"},
        {"mnuREQueryReceipts", "frmREQueryReceipts", "txtDate", bill, Qt::Key_S, QStringLiteral("Invalid Date"), "optDate"},
        {"mnuPCQueryReceipts", "frmPCQueryReceipts", "txtDate", bill, Qt::Key_S, QStringLiteral("Invalid Date"), "optDate"},
    };
    // How one run went: the window closed while its box waited (and was
    // still there, hidden, then), open under its box (the box had the
    // keyboard first and took the key), or closed before any box showed.
    enum class Run { ClosedUnderTheBox, OpenUnderTheBox, ClosedBeforeAnyBox, Failed };
    const auto runOnce = [&](const Case& c, QKeyCombination closing) {
        QPointer<QWidget> form = openAt(c.menuItem, c.form, c.box, c.choose);
        if (!form)
            return Run::Failed;
        texts.clear();
        keys.type(c.typed);
        if (c.command)
            keys.press(c.command, Qt::AltModifier, test::kScannerMs);
        keys.press(closing.key(), closing.keyboardModifiers(), test::kScannerMs);
        // What the last key does (an access key presses its button after the
        // key event) is done a moment after it; then Enter answers the box.
        Run run = Run::ClosedBeforeAnyBox;
        QElapsedTimer sinceLastKey;
        const bool ran = test::Steps()
                             .when("the box, or the window closed",
                                   [&] {
                                       if (!keys.done())
                                           return false;
                                       if (!sinceLastKey.isValid())
                                           sinceLastKey.start();
                                       auto* box = qobject_cast<QMessageBox*>(test::boxInFront());
                                       return sinceLastKey.elapsed() > 100 && !shell::pressesDue() &&
                                              (box ? box->text() == c.message : !main.childForm(QLatin1String(c.form)));
                                   },
                                   [&] {
                                       if (!test::boxInFront())
                                           return;
                                       const bool closed = !main.childForm(QLatin1String(c.form));
                                       run = closed && form && !form->isVisible()   ? Run::ClosedUnderTheBox
                                             : !closed && form && form->isVisible() ? Run::OpenUnderTheBox
                                                                                    : Run::Failed;
                                       keys.press(Qt::Key_Return, Qt::NoModifier, test::kPersonMs);
                                   })
                             .when("the box answered", [&] { return keys.done() && !test::boxInFront(); })
                             .run(4000);
        QTest::qWait(20);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ran);
        EXPECT_EQ(texts.join(u'|').toStdString(), run == Run::ClosedBeforeAnyBox ? std::string() : c.message.toStdString());
        // A closed window is destroyed once its handler has returned; an open one stays as it was.
        EXPECT_EQ(bool(form), run == Run::OpenUnderTheBox) << "the window outlived its handler, or went while open";
        return ran ? run : Run::Failed;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.typed.toStdString());
        // The exit key reaches the window before its box has the keyboard in
        // most runs (as at the counter); a run where the box took it first is tried again.
        Run run = Run::Failed;
        for (int tries = 0; tries < 5 && run != Run::ClosedUnderTheBox && !::testing::Test::HasFailure(); ++tries)
            run = runOnce(c, QKeyCombination(Qt::AltModifier, Qt::Key_X));
        EXPECT_EQ(run, Run::ClosedUnderTheBox) << "Alt+X";
        EXPECT_NE(runOnce(c, QKeyCombination(Qt::ControlModifier, Qt::Key_F4)), Run::Failed) << "Ctrl+F4";
    }
}

// Restore and Backup are modal windows of their own: RESTORE (or BACKUP) and
// Cancel 2 ms apart, as a fast typist's keys, take the window off the screen
// while the box its button raised stays; Enter then answers it. The question
// of a closed Restore answered Yes restores nothing: the live database keeps
// its rows and no safety copy is made; no box follows.
TEST_F(ClosedUnderItsBox, AModalCareWindowClosedUnderItsBoxWritesNothing)
{
    if (!db::isSqlite())
        GTEST_SKIP() << "backup and restore work on the built-in database file";
    // As a window manager does, the box raised takes the keyboard a moment
    // after it shows, however long the work before it took: the closing key
    // right behind reaches the window under it.
    windowManager.setShownModalWindowDelay(50);
    const std::optional<care::DatabaseFile> live = care::locateDatabaseFile(nullptr);
    ASSERT_TRUE(live);
    const LiveFileSettings fileSettings(*live);
    const auto files = [&] { return QDir(live->folder).entryList(QDir::Files, QDir::Name); };
    struct Case {
        const char* menuItem;
        const char* form;
        Qt::Key button;
        QString message;   // the box the button raises (its start)
    } cases[] = {
        {"mnuUtilitiesRestore", "frmRestoreData", Qt::Key_R, QStringLiteral("Do you want to restore the file named")},
        {"mnuUtilitiesBackup", "frmBackupData", Qt::Key_B, QStringLiteral("Your data has been backed up successfully!")},
    };
    enum class Run { ClosedUnderTheBox, OpenUnderTheBox, Failed };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Run run = Run::Failed;
        for (int tries = 0; tries < 5 && run != Run::ClosedUnderTheBox && !::testing::Test::HasFailure(); ++tries) {
            makeBackupLackingALaterReceipt(*live);
            const QStringList receiptsBefore = receipts();
            const QStringList filesBefore = files();
            texts.clear();
            bool over = false;
            QTimer::singleShot(0, &main, [&] {
                main.chooseMenuItem(QLatin1String(c.menuItem));
                over = true;
            });
            QPointer<QWidget> window;
            bool turnAway = false;
            QElapsedTimer sinceLastKey;
            run = Run::Failed;
            const bool ran =
                test::Steps()
                    .when("the window",
                          [&] {
                              window = test::boxInFront();
                              return window && window->objectName() == QLatin1String(c.form) &&
                                     QGuiApplication::focusWindow() == window->window()->windowHandle();
                          },
                          [&] {
                              keys.press(c.button, Qt::AltModifier, 0);
                              keys.press(Qt::Key_C, Qt::AltModifier, test::kScannerMs);
                          })
                    .when("the box",
                          [&] {
                              if (!keys.done())
                                  return false;
                              if (!sinceLastKey.isValid())
                                  sinceLastKey.start();
                              auto* box = qobject_cast<QMessageBox*>(test::boxInFront());
                              return sinceLastKey.elapsed() > 100 && !shell::pressesDue() && box && box->text().startsWith(c.message);
                          },
                          [&] {
                              auto* box = qobject_cast<QMessageBox*>(test::boxInFront());
                              run = window && !window->isVisible() ? Run::ClosedUnderTheBox : Run::OpenUnderTheBox;
                              if (run == Run::ClosedUnderTheBox || !box->button(QMessageBox::No)) {
                                  keys.press(Qt::Key_Return, Qt::NoModifier, test::kPersonMs);
                              } else {
                                  // The box took the key first: nothing is restored, and the case is tried again.
                                  box->button(QMessageBox::No)->click();
                                  turnAway = true;
                              }
                          })
                    .when("the window's run over",
                          [&] {
                              if (turnAway && keys.done()) {
                                  if (auto* d = qobject_cast<QDialog*>(test::boxInFront()))
                                      d->reject();
                              }
                              return over && keys.done();
                          })
                    .run(6000);
            EXPECT_TRUE(ran) << "waiting for " << (ran ? "" : "a step");
            EXPECT_TRUE(db::isOpen());
            if (run != Run::ClosedUnderTheBox)
                continue;
            // Only the box that was up when the window closed; nothing after it.
            ASSERT_EQ(texts.size(), 1) << texts.join(" / ").toStdString();
            EXPECT_TRUE(texts.first().startsWith(c.message));
            if (QLatin1String(c.form) == QLatin1String("frmRestoreData")) {
                EXPECT_EQ(receipts(), receiptsBefore);
                EXPECT_EQ(files(), filesBefore);
            }
        }
        EXPECT_EQ(run, Run::ClosedUnderTheBox) << "Alt+C";
    }
}

// Ctrl+F4 closes Restore as its close box does, also 2 ms behind Enter on
// RESTORE, as a fast typist's keys: the window leaves at once, and Enter on
// whatever box stands then restores nothing. The live database file is as
// it was, it keeps its rows, no safety copy is made, and nothing is said
// after the question, if it was asked at all.
TEST_F(ClosedUnderItsBox, RestoreClosedByCtrlF4RightBehindRestoreRestoresNothing)
{
    if (!db::isSqlite())
        GTEST_SKIP() << "backup and restore work on the built-in database file";
    windowManager.setShownModalWindowDelay(50);
    const std::optional<care::DatabaseFile> live = care::locateDatabaseFile(nullptr);
    ASSERT_TRUE(live);
    const LiveFileSettings fileSettings(*live);
    makeBackupLackingALaterReceipt(*live);
    const QStringList receiptsBefore = receipts();
    const QStringList filesBefore = QDir(live->folder).entryList(QDir::Files, QDir::Name);
    const QByteArray bytesBefore = fileBytes(live->path());
    bool over = false;
    QTimer::singleShot(0, &main, [&] {
        main.chooseMenuItem(QStringLiteral("mnuUtilitiesRestore"));
        over = true;
    });
    QPointer<QWidget> window;
    QPointer<QWidget> answered;
    test::Steps steps;
    steps
        .when("the window",
              [&] {
                  window = test::boxInFront();
                  return window && window->objectName() == QLatin1String("frmRestoreData") &&
                         QGuiApplication::focusWindow() == window->window()->windowHandle();
              },
              [&] {
                  window->findChild<QPushButton*>(QStringLiteral("cmdRestore"))->setFocus();
                  keys.press(Qt::Key_Return, Qt::NoModifier, 0);
                  keys.press(Qt::Key_F4, Qt::ControlModifier, test::kScannerMs);
              })
        // Enter answers each box once it has the keyboard (Yes to the question).
        .when("the run over", [&] {
            QWidget* box = test::boxInFront();
            if (qobject_cast<QMessageBox*>(box) && box != answered && keys.done() &&
                QGuiApplication::focusWindow() == box->window()->windowHandle()) {
                answered = box;
                keys.press(Qt::Key_Return, Qt::NoModifier, test::kPersonMs);
            }
            return over && keys.done() && !shell::pressesDue();
        });
    EXPECT_TRUE(steps.run(6000)) << "waiting for " << steps.waitingFor();
    EXPECT_TRUE(!window || !window->isVisible()) << "Restore stayed open";
    EXPECT_TRUE(fileBytes(live->path()) == bytesBefore) << "the live database file was replaced";
    EXPECT_EQ(receipts(), receiptsBefore);
    EXPECT_EQ(QDir(live->folder).entryList(QDir::Files, QDir::Name), filesBefore);
    EXPECT_TRUE(db::isOpen());
    EXPECT_TRUE(texts.isEmpty() || (texts.size() == 1 && texts.first().startsWith("Do you want to restore the file named")))
        << texts.join(" / ").toStdString();
}

// Distribute Refunds pressed by the key of its focused button (Space or
// Enter, handled as the key reaches the main window) and Cancel 2 ms behind
// it, before the question has the keyboard: the window leaves, the question
// stays, and Yes then distributes nothing and says nothing more. The refund
// still waits, the window opens again, and the program goes on.
TEST_F(ClosedUnderItsBox, DistributeRefundsClosedUnderItsQuestionDistributesNothing)
{
    windowManager.setShownModalWindowDelay(50);
    const QString question = QStringLiteral("Do you want to distribute this refund?");
    const QString waiting = taxbill::undistributedKey(shared().gTaxYear);
    for (const TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita})
        test::addWaitingRefund(kind);
    const auto disbNums = [](TaxKind kind) {
        QStringList keys;
        for (const db::Row& row : db::select("SELECT DisbNum FROM " + taxbill::refundTable(kind)))
            keys << row.text("DisbNum");
        return keys;
    };
    struct Case {
        TaxKind kind;
        const char* menuItem;
        const char* form;
    } cases[] = {
        {TaxKind::RealEstate, "mnuREDistributionRefunds", "frmREDistributeRefunds"},
        {TaxKind::PerCapita, "mnuPCDistributionRefunds", "frmPCDistributeRefunds"},
    };
    enum class Run { ClosedUnderTheBox, OpenUnderTheBox, Failed };
    for (const Case& c : cases)
    for (const Qt::Key press : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(std::string(c.form) + (press == Qt::Key_Space ? " Space" : " Enter"));
        Run run = Run::Failed;
        for (int tries = 0; tries < 5 && run != Run::ClosedUnderTheBox && !::testing::Test::HasFailure(); ++tries) {
            QPointer<QWidget> form = openAt(c.menuItem, c.form, "cmDistributeRefunds", nullptr);
            ASSERT_TRUE(form);
            // Until the question is answered the window is kept whatever closes
            // it, so that a handler resuming in a window it did not hold fails
            // here rather than ending the run.
            const KeptUntilAnswered kept(form);
            texts.clear();
            keys.press(press, Qt::NoModifier, 0);
            keys.press(Qt::Key_C, Qt::AltModifier, test::kScannerMs);
            QElapsedTimer sinceLastKey;
            run = Run::Failed;
            const bool ran = test::Steps()
                                 .when("the question",
                                       [&] {
                                           if (!keys.done())
                                               return false;
                                           if (!sinceLastKey.isValid())
                                               sinceLastKey.start();
                                           auto* box = qobject_cast<QMessageBox*>(test::boxInFront());
                                           return sinceLastKey.elapsed() > 100 && !shell::pressesDue() && box && box->text() == question;
                                       },
                                       [&] {
                                           run = form && !form->isVisible() ? Run::ClosedUnderTheBox : Run::OpenUnderTheBox;
                                           if (run == Run::ClosedUnderTheBox) {
                                               EXPECT_TRUE(shell::closedWhileWaiting(form)) << "the question did not hold its window";
                                           }
                                           kept.answered();
                                           if (run == Run::ClosedUnderTheBox) {
                                               keys.press(Qt::Key_Return, Qt::NoModifier, test::kPersonMs);
                                           } else {
                                               // The question took Alt+C first: Cancel, and the case is tried again.
                                               if (auto* box = qobject_cast<QMessageBox*>(test::boxInFront()))
                                                   box->button(QMessageBox::Cancel)->click();
                                           }
                                       })
                                 .when("the run over", [&] { return keys.done() && !test::inFront() && !main.childForm(QLatin1String(c.form)); })
                                 .run(4000);
            QTest::qWait(50);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(ran) << "waiting for a step";
            if (run != Run::ClosedUnderTheBox)
                continue;
            EXPECT_EQ(texts.join(u'|').toStdString(), question.toStdString());
            EXPECT_FALSE(form) << "the window outlived its handler";
            EXPECT_EQ(disbNums(c.kind).join(u'|').toStdString(), waiting.toStdString());
        }
        EXPECT_EQ(run, Run::ClosedUnderTheBox) << "Alt+C";
        // The refund waits as it did, and the window opens again.
        QPointer<QWidget> again = openAt(c.menuItem, c.form, "cmDistributeRefunds", nullptr);
        ASSERT_TRUE(again);
        EXPECT_EQ(disbNums(c.kind).join(u'|').toStdString(), waiting.toStdString());
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(main.isVisible());
}

// A paid bill's refund window, opened by ACCEPT of either adjustment window:
// the window's Exit key 2 ms behind ACCEPT's, while the window manager has
// not yet handed the refund window the keyboard, closes the window under it;
// the refund window stays and takes what is typed, and the refund applied
// there counts as closed: neither the adjustment nor its refund is stored,
// and the window says nothing more. (Ctrl+F4 goes to the modal window in
// front and closes nothing, as with a box.)
TEST_F(ClosedUnderItsBox, AWindowClosedUnderItsModalWindowStoresNothingOfIt)
{
    windowManager.setShownModalWindowDelay(20);
    ScriptedMessages boxes;   // the questions before the refund window answer Yes; what the window says after is recorded
    boxes.answerUnplannedWithDefault();
    db::exec("UPDATE TCMaster SET CPayFlag = 'D', DCounty = 98, PCounty = 110");
    db::exec("UPDATE TCReceipt SET CPayFlag = 'D'");
    db::exec("UPDATE PCMaster SET CPayFlag = 'D'");
    db::exec("UPDATE PCReceipt SET CPayFlag = 'D'");
    const auto rowsOf = [](const QStringList& tables) {
        QStringList rows;
        for (const QString& table : tables)
            for (const db::Row& r : db::select(QStringLiteral("SELECT * FROM %1").arg(table))) {
                QStringList values{table};
                for (int i = 0; i < r.record().count(); ++i)
                    values << r.record().value(i).toString();
                rows << values.join(u'|');
            }
        // In no engine's own order: the same rows, whatever their order.
        rows.sort();
        return rows;
    };
    const auto edit = [](QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QLatin1String(name)); };
    struct Case {
        const char* menuItem;
        const char* form;
        const char* box;
        const char* choose;
        std::function<void(QWidget*)> ready;   // the bill on the screen, the window one key from its modal window
        Qt::Key opening;                       // pressed with Alt
        const char* modal;
        const char* reasonBox;                 // what the modal window is given, and the button Enter presses
        QString reason;
        const char* button;
        QStringList tables;                    // unchanged by the case
        Qt::KeyboardModifiers openingModifiers = Qt::AltModifier;
    } cases[] = {
        {"mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "txtBillNo", "cboAction",
         [](QWidget* w) {
             auto* f = qobject_cast<frmREAdjustTaxBill*>(w);
             f->optCountyBill->setChecked(true);
             f->txtBillNo->setText("1");
             f->txtBillNo_LostFocus();
             f->chkCounty->setChecked(true);
             f->txtCounty->setText("80");
             f->face_LostFocus(taxbill::FCounty);
             f->txtReason->setText("APPEAL");
             f->txtReason->setFocus();
         },
         Qt::Key_A, "frmRERefundPaid", "txtDesc1", "BILL LOWERED", "cmdApplyRefund",
         {"TCMaster", "TCAdjust", "TCRefundPaid"}},
        {"mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill", "txtBillNo", "cboAction",
         [](QWidget* w) {
             auto* f = qobject_cast<frmPCAdjustTaxBill*>(w);
             f->optCountyBill->setChecked(true);
             f->txtBillNo->setText("1");
             f->txtBillNo_LostFocus();
             f->txtCPerCapita->setText("2");
             f->amount_LostFocus(0);
             f->txtReason->setText("APPEAL");
             f->txtReason->setFocus();
         },
         Qt::Key_A, "frmPCRefundPaid", "txtDesc1", "BILL LOWERED", "cmdApplyRefund",
         {"PCMaster", "PCAdjust", "PCRefundPaid"}},
        // Space on Add/Edit opens the company window; the company accepted there is not stored.
        {"mnuLienCertification", "frmRECertification", "txtBillNo", nullptr,
         [](QWidget* w) {
             auto* f = qobject_cast<frmRECertification*>(w);
             f->txtBillNo->setFocus();
             QTest::keyClicks(f->txtBillNo, "1");
             QTest::keyClick(f->txtBillNo, Qt::Key_Tab);
             f->cboCompany->setEditText("ABBEY TITLE");
             f->cmdAddEdit->setFocus();
         },
         Qt::Key_Space, "frmRECertificationCompany", "txtAddr1", "1 MAIN ST", "cmdAccept", {"TCCompany"}, Qt::NoModifier},
    };
    const QKeyCombination closing(Qt::AltModifier, Qt::Key_X);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        QPointer<QWidget> form = openAt(c.menuItem, c.form, c.box, c.choose);
        ASSERT_TRUE(form);
        c.ready(form);
        QApplication::processEvents();
        const QStringList before = rowsOf(c.tables);
        boxes.clear();
        keys.press(c.opening, c.openingModifiers, 0);
        keys.press(closing.key(), closing.keyboardModifiers(), test::kScannerMs);
        QPointer<QWidget> modal;
        QElapsedTimer sinceLastKey;
        bool closedUnderIt = false;
        test::Steps steps;
        const bool ran =
            steps
                .when("the modal window",
                      [&] {
                          if (!keys.done())
                              return false;
                          if (!sinceLastKey.isValid())
                              sinceLastKey.start();
                          modal = test::boxInFront();
                          return sinceLastKey.elapsed() > 100 && !shell::pressesDue() && modal &&
                                 modal->objectName() == QLatin1String(c.modal);
                      },
                      [&] {
                          closedUnderIt = !main.childForm(QLatin1String(c.form)) && form && !form->isVisible();
                          edit(modal, c.reasonBox)->setFocus();
                          keys.type(c.reason, test::kPersonMs);
                      })
                .when("the reason typed", [&] { return keys.done(); },
                      [&] {
                          modal->findChild<QPushButton*>(QLatin1String(c.button))->setFocus();
                          keys.press(Qt::Key_Return, Qt::NoModifier, test::kPersonMs);
                      })
                .when("the modal window answered", [&] { return keys.done() && !test::boxInFront(); })
                .run(6000);
        QTest::qWait(20);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ran) << "waiting for " << steps.waitingFor() << "; said " << boxes.texts().join(" / ").toStdString();
        EXPECT_TRUE(closedUnderIt) << "the Exit key did not close the window under its modal window";
        EXPECT_FALSE(form) << "the window outlived its handler";
        EXPECT_EQ(rowsOf(c.tables).join(u'\n').toStdString(), before.join(u'\n').toStdString());
        for (const QString& said : {QStringLiteral("The refund has been applied."), QStringLiteral("Adjustment Recorded")})
            EXPECT_FALSE(boxes.texts().contains(said)) << boxes.texts().join(" / ").toStdString();
    }
}

// The same rule for every wait (a question, a file picker, a modal window)
// and every way a child window closes, on a window of the test's own whose
// handler asks, then writes on Yes and says so: closed while it waits, the
// window stays until the handler returns, the answer given after counts as
// closed (nothing is written), and the handler's next box never shows. The
// handler is the window's own also when it runs deferred while another window
// has the keyboard: the window it belongs to is held, not the one in front.
TEST(ClosedUnderItsWait, WhatAClosedWindowsHandlerWasAnsweredWritesNothingAndItAsksNoMore)
{
    frmTaxCollector main;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const std::pair<const char*, std::function<void(QWidget*)>> closings[] = {
        {"its Exit (closeChild)", [](QWidget* form) { frmTaxCollector::closeChild(form); }},
        {"its frame's close box", [](QWidget* form) { static_cast<QWidget*>(form->parentWidget())->close(); }},
        {"the main window closing the others", [&main](QWidget*) { main.closeOtherWindows(); }},
    };
    enum class Wait { Question, Picker, ModalWindow };
    for (const Wait kind : {Wait::Question, Wait::Picker, Wait::ModalWindow})
    for (const bool focusElsewhere : {false, true}) {
        for (const auto& [how, close] : closings) {
            const bool picker = kind == Wait::Picker;
            SCOPED_TRACE(std::string(kind == Wait::Question ? "question, " : picker ? "picker, " : "modal window, ") + how +
                         (focusElsewhere ? ", run deferred with another window in front" : ""));
            QPointer<QLineEdit> elsewhere;
            if (focusElsewhere) {
                auto* other = new QWidget;
                other->setObjectName("frmInFront");
                other->setAttribute(Qt::WA_DeleteOnClose);
                elsewhere = new QLineEdit(other);
                main.openChild(other->objectName(), [other] { return other; });
            }
            auto* form = new QWidget;
            form->setObjectName("frmWaiting");
            form->setAttribute(Qt::WA_DeleteOnClose);   // as most windows do, to go when standing alone
            auto* file = new QLineEdit(form);
            auto* store = new QPushButton("&Store", form);
            int writes = 0;
            bool returned = false;
            QStringList shown;
            QPointer<QDialog> modal;
            QObject::connect(store, &QPushButton::clicked, form, [&, form, file] {
                bool yes = false;
                if (kind == Wait::Picker) {
                    frmSelectFile::selectInto(file, form);
                    yes = !file->text().isEmpty();
                } else if (kind == Wait::ModalWindow) {
                    QDialog window(form);
                    window.setObjectName("frmModal");
                    modal = &window;
                    yes = shell::runModal(form, window) == QDialog::Accepted;
                } else {
                    yes = ui::confirm("Store it?");
                }
                if (yes)
                    ++writes;
                ui::inform("Stored.");
                form->setWindowTitle("Stored");   // the handler goes on in its window
                returned = true;
            });
            main.openChild(form->objectName(), [form] { return form; });
            QPointer<QWidget> alive = form;
            if (focusElsewhere) {
                // Deferred, as a leave rule's look-up is: the keyboard is in the other window meanwhile.
                shell::later(form, [store] { store->click(); });
                main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(elsewhere->parentWidget()->parentWidget()));
                elsewhere->setFocus();
            } else {
                QTimer::singleShot(0, store, &QPushButton::click);
            }
            bool heldWhileWaiting = false;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(test::boxInFront()); box && !shown.contains(box->text()))
                    shown << box->text();
            });
            watch.start(5);
            const auto waiting = [&] {
                QWidget* w = test::boxInFront();
                switch (kind) {
                case Wait::Picker: return qobject_cast<frmSelectFile*>(w) != nullptr;
                case Wait::ModalWindow: return w && w == modal;
                case Wait::Question: break;
                }
                return qobject_cast<QMessageBox*>(w) != nullptr;
            };
            const bool ran = test::Steps()
                                 .when("the wait", waiting, [&] { close(form); })
                                 .when("the window closed", [&] { return !main.childForm("frmWaiting"); },
                                       [&] {
                                           heldWhileWaiting = alive && !alive->isVisible();
                                           if (auto* box = qobject_cast<QMessageBox*>(test::boxInFront()))
                                               box->button(QMessageBox::Yes)->click();
                                           else if (auto* p = qobject_cast<frmSelectFile*>(test::boxInFront()))
                                               p->cmdOK_Click();
                                           else if (modal)
                                               modal->accept();
                                       })
                                 .when("the handler returned", [&] { return returned; })
                                 .run(4000);
            EXPECT_TRUE(ran);
            EXPECT_TRUE(heldWhileWaiting);
            EXPECT_EQ(writes, 0);
            EXPECT_EQ(shown.join(u'|').toStdString(), kind == Wait::Question ? "Store it?" : "");
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(alive);
            main.closeOtherWindows();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
        }
    }
    main.close();
}

// Restore and Backup, each a modal window of its own, closed by their Cancel,
// their close box or their Ctrl+F4 while a box their button raised waits,
// count as closed, as a child window does: the box stays until it is
// answered, Yes then restores nothing (the live database file is as it was),
// and the window says nothing more (a backup already made stays made, and
// its success is not told).
TEST(ClosedUnderItsWait, AModalWindowClosedUnderItsOwnQuestionWritesNothing)
{
    test::TestDatabase t;
    if (!db::isSqlite())
        GTEST_SKIP() << "backup and restore work on the built-in database file";
    test::addBothKindsWithReceipts(t);
    frmTaxCollector main;
    registerWindows(main);
    const auto endCase = qScopeGuard([&] { test::endMenuWindowCase(main); });
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const std::optional<care::DatabaseFile> live = care::locateDatabaseFile(nullptr);
    ASSERT_TRUE(live);
    const LiveFileSettings fileSettings(*live);
    // The desktop copy of a backup fails, and the backup says so before its success.
    QTemporaryDir desktop;
    settings::setValue("Folders/Desktop", desktop.filePath("gone/deeper"));
    // The window stands inside the main window: its keys reach it as the
    // keyboard sends them, and a box in front passes on those that close it.
    test::Keyboard keys(&main);
    const std::pair<const char*, std::function<void(QDialog&)>> closings[] = {
        {"its Cancel's letter", [&keys](QDialog&) { keys.press(Qt::Key_C, Qt::AltModifier, 0); }},
        {"its close box", [](QDialog& w) { w.close(); }},
        {"its Ctrl+F4", [&keys](QDialog&) { keys.press(Qt::Key_F4, Qt::ControlModifier, 0); }},
    };
    struct Case {
        const char* menuItem;
        const char* form;
        const char* button;
        QString box;   // the start of the box the button raises
    } cases[] = {
        {"mnuUtilitiesRestore", "frmRestoreData", "cmdRestore", QStringLiteral("Do you want to restore the file named")},
        {"mnuUtilitiesBackup", "frmBackupData", "cmdBackup", QStringLiteral("The backup was made, but")},
    };
    for (const Case& c : cases)
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(std::string(c.form) + ", " + how);
        makeBackupLackingALaterReceipt(*live);
        const QStringList receiptsBefore = receipts();
        const QByteArray bytesBefore = fileBytes(live->path());
        QStringList shown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(test::boxInFront()); box && !shown.contains(box->text()))
                shown << box->text();
        });
        watch.start(5);
        bool over = false;
        QTimer::singleShot(0, &main, [&] {
            main.chooseMenuItem(QLatin1String(c.menuItem));
            over = true;
        });
        QPointer<QDialog> window;
        bool boxStayed = false;
        const auto boxUp = [&] {
            auto* box = qobject_cast<QMessageBox*>(test::boxInFront());
            return box && box->text().startsWith(c.box) ? box : nullptr;
        };
        const bool ran =
            test::Steps()
                .when("the window",
                      [&] {
                          window = qobject_cast<QDialog*>(test::boxInFront());
                          return window && window->objectName() == QLatin1String(c.form);
                      },
                      [&] {
                          if (QLatin1String(c.form) == QLatin1String("frmBackupData"))
                              window->findChild<QCheckBox*>("chkDesktop")->setChecked(true);
                          QTimer::singleShot(0, window->findChild<QPushButton*>(QLatin1String(c.button)), &QPushButton::click);
                      })
                .when("the box", [&] { return boxUp() != nullptr; }, [&] { close(*window); })
                .when("the window gone", [&] { return window && !window->isVisible(); },
                      [&] {
                          QMessageBox* box = boxUp();
                          boxStayed = box && box->isVisible();
                          if (box)
                              (box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok))->click();
                      })
                .when("the window's run over", [&] { return over; })
                .run(6000);
        EXPECT_TRUE(ran);
        EXPECT_TRUE(boxStayed);
        ASSERT_EQ(shown.size(), 1) << shown.join(" / ").toStdString();
        EXPECT_TRUE(shown.first().startsWith(c.box));
        EXPECT_EQ(receipts(), receiptsBefore);
        if (QLatin1String(c.form) == QLatin1String("frmRestoreData")) {
            EXPECT_TRUE(fileBytes(live->path()) == bytesBefore) << "the live database file was replaced";
        }
        EXPECT_TRUE(db::isOpen());
    }
}
