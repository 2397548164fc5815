// A key typed right behind a button pressed by Enter, Space or its letter,
// sent through a real X server (XTEST, as xdotool sends them) under a window
// manager: the box the press raises is a window of its own and the keyboard
// moves to it, which the offscreen platform cannot show. A Cancel or Exit
// typed ahead of that box closes the window under it, and the answer given
// the box then writes nothing.
#include "support/Keyboard.h"
#include "support/InterruptedWrites.h"
#include "support/UnderX.h"

#include "billing/frmRECertification.h"
#include "billing/frmRECertificationCompany.h"
#include "files/ExportWindow.h"
#include "refunds/frmPCRefund.h"
#include "refunds/frmRERefund.h"
#include "refunds/frmRERefundPaid.h"
#include "reports/act169/frmAct169Report.h"
#include "shell/InsideMain.h"
#include "shell/frmPrintPreview.h"
#include "care/DatabaseFile.h"
#include "core/Settings.h"
#include "distribution/Run.h"
#include "platform/Printers.h"
#include "shell/HandlerWait.h"
#include "shell/frmAbout.h"
#include "taxbill/PayText.h"
#include "core/Parse.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <memory>
#include <optional>
#include <vector>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

class KeysUnderX : public test::UnderX {
protected:
    // Runs `act` on the modal window named `form` as soon as it is in front
    // with the keyboard: the window waits in an event loop of its own while
    // the keys go through the server.
    void whenInFront(const char* form, std::function<void(QWidget*)> act)
    {
        auto* poll = new QTimer(&main);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, form, act = std::move(act)] {
            QWidget* w = test::inFront();
            if (!w || w->objectName() != QLatin1String(form) || QGuiApplication::focusWindow() != w->window()->windowHandle())
                return;
            poll->deleteLater();
            poll->stop();
            act(w);
        });
        poll->start(5);
    }

    // The same for the box whose text begins so, standing in front with the keyboard.
    void whenBox(const QString& text, std::function<void(QMessageBox*)> act)
    {
        auto* poll = new QTimer(&main);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, text, act = std::move(act)] {
            auto* box = qobject_cast<QMessageBox*>(test::inFront());
            if (!box || !box->isVisible() || !box->text().startsWith(text) || QGuiApplication::focusWindow() != box->window()->windowHandle())
                return;
            poll->deleteLater();
            poll->stop();
            act(box);
        });
        poll->start(5);
    }
};

// Settings of the test's own: the live database file, as start-up finds it
// (restore opens it again by them), and a program folder of its own.
class OwnSettings {
public:
    explicit OwnSettings(const std::optional<care::DatabaseFile>& live = std::nullopt) : m_old(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_config.filePath("config").toUtf8());
        settings::setValue("Folders/ProgramFolder", m_config.filePath("program"));
        QDir().mkpath(m_config.filePath("program"));
        if (live) {
            settings::setValue("Database/DataSource", "PressUnderXNoSuchSource");
            settings::setValue("Database/File", live->path());
        }
    }
    ~OwnSettings() { m_old.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", m_old); }
    OwnSettings(const OwnSettings&) = delete;
    OwnSettings& operator=(const OwnSettings&) = delete;

private:
    QTemporaryDir m_config;
    QByteArray m_old;
};

int companies() { return db::scalar("SELECT COUNT(*) FROM TCCompany").toInt(); }

// The county's real-estate distribution #1 of July 20, with what is owed by
// then (an empty one when nothing is), into the distribution folder.
void distributeCountyOnJuly20()
{
    QDir().mkpath(distribution::distributionFolder());
    QString why;
    const std::optional<distribution::Installation> in = distribution::loadInstallation(&why);
    ASSERT_TRUE(in) << why.toStdString();
    ASSERT_EQ(distribution::runPass(*in, {TaxKind::RealEstate, Body::County, QDate(2024, 7, 20), 1, std::nullopt},
                                     {.distributeEmpty = [] { return true; }, .progress = {}})
                  .outcome,
              distribution::PassResult::Outcome::Distributed);
}

QByteArray sha256(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex() : QByteArray();
}

} // namespace

// Restore, the proposed backup in File Name: RESTORE pressed by Enter in the
// box or by Space on the button, and Alt+C 2 ms behind, take the window off
// the screen under its question; Enter then answers Yes, and the live file is
// as it was. Ctrl+F4 2 ms behind Enter closes the window as it comes, before
// RESTORE's press has run, and nothing is asked or restored. Enter alone,
// then Enter on the question, restores.
TEST_F(KeysUnderX, ACancelTypedBehindRestoreLeavesTheDatabaseAsItWas)
{
    if (!db::isSqlite())
        GTEST_SKIP() << "restore works on the built-in database file";
    const std::optional<care::DatabaseFile> live = care::locateDatabaseFile(nullptr);
    ASSERT_TRUE(live);
    const OwnSettings fileSettings(live);
    struct Case {
        const char* name;
        const char* focus;      // where the keys start
        const char* press;      // RESTORE's key
        const char* behind;     // typed 2 ms behind it ("" for none)
        bool restored;
    } cases[] = {
        {"Enter in File Name, Alt+C", "txtFileName", "Return", "alt+c", false},
        {"Space on RESTORE, Alt+C", "cmdRestore", "space", "alt+c", false},
        {"Enter in File Name, Ctrl+F4", "txtFileName", "Return", "ctrl+F4", false},
        {"Enter in File Name alone", "txtFileName", "Return", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The backup proposed lacks a receipt the live file holds.
        QFile::remove(live->folder + live->backupName());
        db::exec("VACUUM INTO ?", {live->folder + live->backupName()});
        test::addReceipt({.recnum = QStringLiteral("20240715%1").arg(int(&c - cases) + 90, 4, 10, QChar(u'0')),
                          .amounts = {{"County", Money::dollars(1)}}});
        const QByteArray before = sha256(live->path());
        QPointer<QWidget> window;
        whenInFront("frmRestoreData", [&](QWidget* w) {
            window = w;
            w->findChild<QWidget*>(QLatin1String(c.focus))->setFocus();
        });
        QTimer::singleShot(0, &main, [this] { main.chooseMenuItem(QStringLiteral("mnuUtilitiesRestore")); });
        QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2"), QLatin1String(c.press)};
        if (*c.behind)
            keys << QLatin1String(c.behind);
        const Seen seen = xdotool(pause(1.0) + keys + pause(0.8) + UnderX::keys(QStringLiteral("Return")) + pause(0.8) +
                                  UnderX::keys(QStringLiteral("Return")));
        const bool closesAtOnce = QLatin1String(c.behind) == QLatin1String("ctrl+F4");
        if (!closesAtOnce) {
            ASSERT_FALSE(seen.boxes.isEmpty());
        }
        if (!seen.boxes.isEmpty()) {
            EXPECT_TRUE(seen.boxes.first().startsWith(QStringLiteral("Do you want to restore the file named")))
                << seen.boxes.first().toStdString();
        }
        EXPECT_FALSE(window && window->isVisible()) << "the Restore window still stands";
        EXPECT_FALSE(test::inFront());
        if (closesAtOnce) {
            EXPECT_LE(seen.boxes.size(), 1) << seen.boxes.join(" / ").toStdString();
            EXPECT_EQ(sha256(live->path()), before) << "restored: " << seen.boxes.join(" / ").toStdString();
        } else if (c.restored) {
            EXPECT_EQ(seen.boxes.size(), 2) << seen.boxes.join(" / ").toStdString();
            EXPECT_NE(sha256(live->path()), before) << "not restored";
        } else {
            EXPECT_EQ(seen.boxes.size(), 1) << seen.boxes.join(" / ").toStdString();
            EXPECT_EQ(sha256(live->path()), before) << "restored: " << seen.boxes.join(" / ").toStdString();
        }
        ASSERT_TRUE(db::isOpen());
    }
}

// Reverse Distribution, County ticked: Reverse pressed by Space or by its
// letter, and Alt+C 2 ms behind, close the window under its question; Yes
// then reverses nothing.
TEST_F(KeysUnderX, ACancelTypedBehindReverseReversesNothing)
{
    const OwnSettings own;
    distributeCountyOnJuly20();
    for (const char* press : {"space", "alt+r"}) {
        SCOPED_TRACE(press);
        main.closeOtherWindows();
        QPointer<QWidget> form;
        // The warning the window opens with is answered by Enter; then County is ticked.
        auto* poll = new QTimer(&main);
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
            form = main.childForm(QStringLiteral("frmREDistributeReceiptsReversal"));
            if (!form || test::inFront())
                return;
            poll->deleteLater();
            poll->stop();
            form->findChild<QCheckBox*>("chkCounty")->setChecked(true);
            form->findChild<QPushButton*>("cmdDistribute")->setFocus();
        });
        poll->start(5);
        QTimer::singleShot(0, &main, [this] { main.chooseMenuItem(QStringLiteral("mnuREDistributionReverseDistribution")); });
        const Seen seen = xdotool(pause(0.8) + keys(QStringLiteral("Return")) + pause(0.8) +
                                  QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2"), QLatin1String(press),
                                              QStringLiteral("alt+c")} +
                                  pause(0.8) + keys(QStringLiteral("Return")));
        EXPECT_TRUE(seen.boxes.contains(QStringLiteral("Are you sure that you want to REVERSE the last County Distribution?")))
            << seen.boxes.join(" / ").toStdString();
        EXPECT_FALSE(seen.boxes.contains(QStringLiteral("Distibution Reversal Complete."))) << seen.boxes.join(" / ").toStdString();
        EXPECT_FALSE(main.childForm(QStringLiteral("frmREDistributeReceiptsReversal"))) << "the window still stands";
        const auto last = distribution::lastDistribution(TaxKind::RealEstate, Body::County);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->number, 1);
    }
}

// Lien Certification, a bill on the screen and a company not on file: Add/Edit
// or Print pressed by Space, and Alt+X 2 ms behind, close the window under the
// company window; Enter there then stores no company.
TEST_F(KeysUnderX, AnExitTypedBehindAddEditOrPrintStoresNoCompany)
{
    for (const char* button : {"cmdAddEdit", "cmdPrint"}) {
        SCOPED_TRACE(button);
        auto* form = qobject_cast<frmRECertification*>(test::openWithFocusIn(main, "mnuLienCertification", "frmRECertification", "txtBillNo"));
        ASSERT_TRUE(form);
        QPointer<QWidget> guard(form);
        xdotool(typed(QStringLiteral("1")) + keys(QStringLiteral("Tab")));
        ASSERT_TRUE(waitUntil([&] { return form->cmdPrint->isEnabled(); })) << "the bill did not load";
        // The company typed and the button reached by keys, as the collector does.
        xdotool(clickOn(form->cboCompany) + pause(0.2) + keys(QStringLiteral("ctrl+a")) + typed(QStringLiteral("NEW TITLE")));
        ASSERT_EQ(form->cboCompany->currentText().toStdString(), "NEW TITLE");
        auto* press = form->findChild<QPushButton*>(QLatin1String(button));
        for (int i = 0; i < 20 && QApplication::focusWidget() != press && !test::inFront(); ++i)
            xdotool(keys(QStringLiteral("Tab")));
        ASSERT_EQ(QApplication::focusWidget(), press) << test::focusName().toStdString();
        const Seen seen = xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2"), QStringLiteral("space"),
                                              QStringLiteral("alt+x")} +
                                  pause(0.8) + keys(QStringLiteral("Return")));
        EXPECT_FALSE(guard) << "the window still stands";
        EXPECT_FALSE(test::inFront());
        EXPECT_EQ(companies(), 0) << seen.boxes.join(" / ").toStdString();
    }
}

namespace {

using test::kPayor;

// Bills of the cases below: the number typed in Bill # "2070NN", control "000070NN".
void addTypedAheadBills(test::TestDatabase& t, int count)
{
    for (int i = 1; i <= count; ++i)
        t.addBill({.control = QStringLiteral("000070%1").arg(i, 2, 10, QChar(u'0')), .billNo = QStringLiteral("7000%1").arg(i, 2, 10, QChar(u'0')),
                   .scBillNo = QStringLiteral("2070%1").arg(i, 2, 10, QChar(u'0')), .faces = {{"County", Money::dollars(30)}}});
}

QString control(int i) { return QStringLiteral("000070%1").arg(i, 2, 10, QChar(u'0')); }
QString billNumber(int i) { return QStringLiteral("2070%1").arg(i, 2, 10, QChar(u'0')); }
// The bill's code as the scanner reads it.
QString billCode(int i) { return QStringLiteral("202024") + control(i).right(6); }

// Eight processes that keep every processor busy while they live.
class CpuLoad {
public:
    CpuLoad()
    {
        for (int i = 0; i < 8; ++i) {
            auto* p = new QProcess;
            p->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            m_loops.push_back(std::unique_ptr<QProcess>(p));
        }
    }
    ~CpuLoad()
    {
        for (auto& p : m_loops) {
            p->kill();
            p->waitForFinished(2000);
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_loops;
};

} // namespace

// Keys typed right behind a press go, in order, to what stands once the
// press has acted: the next bill number behind Enter on "Payment Received"
// goes into Bill #, and a "y" behind Alt+A answers the question it raised.
TEST_F(KeysUnderX, KeysTypedBehindAPaymentGoToWhatThePaymentLeft)
{
    addTypedAheadBills(t, 3);
    auto* w = openPayment();
    ASSERT_TRUE(w);
    // The bill by its number, the payor, Check # "1234", Alt+A and "y" 50 ms behind it.
    xdotool(typed(billNumber(1), 60));
    ASSERT_TRUE(waitUntil([&] { return w->txtControl->text() == control(1); })) << w->txtControl->text().toStdString();
    xdotool(typed(kPayor));
    tabToCheckNumber(w);
    const Seen asked = xdotool(typed(QStringLiteral("1234")) + keys(QStringLiteral("alt+a")) + pause(0.05) + keys(QStringLiteral("y")) +
                               pause(0.8) + keys(QStringLiteral("Return")) + pause(0.05) + typed(billNumber(2), 150));
    EXPECT_TRUE(asked.boxes.contains(QStringLiteral("Payment Received"))) << asked.boxes.join(u'|').toStdString();
    const auto stored = db::selectOne(QStringLiteral("SELECT Checknum, Payor FROM TCReceipt WHERE Control = ?"), {control(1)});
    ASSERT_TRUE(stored) << "no receipt for the first bill";
    EXPECT_EQ(stored->text("Checknum").trimmed().toStdString(), "1234");
    // The next bill number typed 50 ms behind Enter on "Payment Received" opens that bill.
    ASSERT_TRUE(waitUntil([&] { return w->txtControl->text() == control(2); }))
        << "Bill # " << w->txtBillNo->text().toStdString() << ", control " << w->txtControl->text().toStdString();
    EXPECT_FALSE(test::inFront());
    // Enter in Amount, and Enter 2 ms behind it for Yes to the question.
    xdotool(typed(kPayor));
    tabToCheckNumber(w);
    const Seen paid = xdotool(typed(QStringLiteral("CASH")) + keys(QStringLiteral("alt+a")) + QStringList{QStringLiteral("sleep"), QStringLiteral("0.002")} +
                              keys(QStringLiteral("Return")) + pause(0.8) + keys(QStringLiteral("Return")));
    EXPECT_TRUE(paid.boxes.contains(QStringLiteral("Payment Received"))) << paid.boxes.join(u'|').toStdString();
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control(2), kPayor), 1);
}

// Reprint: Enter on PRINT and "3" 80 ms behind it put three copies in the
// copies box, and Enter prints them: three pages through the built-in PDF
// printer. Alt+X then Alt+P close the window and open the main window's Per
// Capita menu.
TEST_F(KeysUnderX, KeysTypedBehindPrintAndExitGoToTheBoxAndTheMenu)
{
    REQUIRE_TOOLS("pdfinfo");
    const OwnSettings own;
    QTemporaryDir pdf;
    settings::setValue("Folders/PdfFolder", pdf.path());
    printing::setCupsPrintersForTesting(QStringList{});
    const auto cups = qScopeGuard([] { printing::setCupsPrintersForTesting(std::nullopt); });
    db::insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    auto* form = test::openWithFocusIn(main, "mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum");
    ASSERT_TRUE(form);
    auto* recnum = form->findChild<QLineEdit*>(QStringLiteral("txtRecnum"));
    xdotool(typed(QStringLiteral("202407150001"), 60));
    ASSERT_TRUE(waitUntil([&] { return recnum->text() == QLatin1String("202407150001") && test::focusName() == QLatin1String("cmdPrint"); }))
        << test::focusName().toStdString();
    QString copies;
    QTimer read;
    QObject::connect(&read, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QInputDialog*>(test::boxInFront()))
            copies = box->textValue();
    });
    read.start(1);
    // "3" right behind Enter goes into the copies box, over its "1"; Enter
    // then prints, and Enter answers "Receipt Printed".
    const Seen printed = xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("Return"),
                                             QStringLiteral("3")} +
                                 pause(0.5) + keys(QStringLiteral("Return")) + pause(0.8) + keys(QStringLiteral("Return")));
    read.stop();
    EXPECT_EQ(copies.toStdString(), "3");
    EXPECT_TRUE(printed.boxes.contains(QStringLiteral("Receipt Printed"))) << printed.boxes.join(u'|').toStdString();
    ASSERT_FALSE(test::inFront());
    const QStringList files = QDir(pdf.path()).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(files.size(), 1) << files.join(u'|').toStdString();
    const QString info = test::runTool(QStringLiteral("pdfinfo"), {QDir(pdf.path()).filePath(files.first())});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();

    QPointer<QWidget> window = test::openWithFocusIn(main, "mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo");
    ASSERT_TRUE(window);
    bool perCapitaOpened = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu->title().contains(QStringLiteral("Per Capita")))
            perCapitaOpened = true;
    });
    watch.start(5);
    xdotool(keys(QStringLiteral("alt+x alt+p")) + pause(0.5));
    watch.stop();
    EXPECT_FALSE(window) << "Alt+X left the window standing";
    EXPECT_TRUE(perCapitaOpened) << "Alt+P behind Alt+X opened no Per Capita menu";
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

namespace {

// The CPU time of this process (all its threads) in seconds, as the kernel counts it.
double cpuSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i)
        if (i >= 12)
            ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// The program's own boxes, watched: a box asked once the window `form` has
// closed is counted, and one still asked 4 s after the first such box is a
// question asking again for ever; it is then answered ("0", Yes, Ok) so that
// the case fails rather than hangs.
class ClosedWindowAsks : public ui::MessageService {
public:
    explicit ClosedWindowAsks(const QWidget* form) : m_qt(ui::messages()), m_form(form) { ui::setMessageService(this); }
    ~ClosedWindowAsks() override { ui::setMessageService(nullptr); }
    int asks() const { return m_asks; }
    bool endless() const { return m_endless; }

    ui::Answer ask(const ui::Box& box) override
    {
        if (afterTheClose())
            return box.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
        return m_qt.ask(box);
    }
    std::optional<QString> input(const ui::Box& box) override
    {
        if (afterTheClose())
            return QStringLiteral("0");
        return m_qt.input(box);
    }
    int custom(const ui::Box& box, int defaultButton, bool showDontAsk, bool* dontAsk) override
    {
        if (afterTheClose())
            return 1;
        return m_qt.custom(box, defaultButton, showDontAsk, dontAsk);
    }

private:
    // Counts a box asked of the closed window; true once asking has gone on too long.
    bool afterTheClose()
    {
        if (shell::standing(m_form))
            return false;
        if (++m_asks == 1)
            m_since.start();
        m_endless = m_endless || m_since.elapsed() > 4000;
        return m_endless;
    }

    ui::MessageService& m_qt;
    QPointer<const QWidget> m_form;
    int m_asks = 0;
    bool m_endless = false;
    QElapsedTimer m_since;
};

} // namespace

// Reprint: Enter on PRINT, Ctrl+F4 under the copies box (the window closes
// under it), then Enter on the box if it still stands. The question ends
// there: the program does not spin (its CPU time over 2.5 s from then is a
// small part of that time), nothing more is asked or printed, and the next
// payment is then taken by keys.
TEST_F(KeysUnderX, TheCopiesBoxAnsweredAfterItsWindowClosedEndsAndTheNextPaymentIsTaken)
{
    const OwnSettings own;
    QTemporaryDir pdf;
    settings::setValue("Folders/PdfFolder", pdf.path());
    printing::setCupsPrintersForTesting(QStringList{});
    const auto cups = qScopeGuard([] { printing::setCupsPrintersForTesting(std::nullopt); });
    db::insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    addTypedAheadBills(t, 1);

    QPointer<QWidget> form = test::openWithFocusIn(main, "mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum");
    ASSERT_TRUE(form);
    auto* recnum = form->findChild<QLineEdit*>(QStringLiteral("txtRecnum"));
    xdotool(typed(QStringLiteral("202407150001"), 60));
    ASSERT_TRUE(waitUntil([&] { return recnum->text() == QLatin1String("202407150001") && test::focusName() == QLatin1String("cmdPrint"); }))
        << test::focusName().toStdString();
    const ClosedWindowAsks watched(form);
    // The program's CPU time is measured from another thread over 2.5 s
    // from a moment after the last key: a handler that spins holds up the
    // event loop the keys are sent from.
    std::atomic<double> share{-1};
    std::thread measure([&share] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1800));
        const double before = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        share = (cpuSeconds() - before) / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    // Enter on PRINT, Ctrl+F4 under the copies box, and Enter for the box
    // if it still stands (a box goes with its window in this program).
    QString boxUnderCtrlF4;
    QTimer read;
    QObject::connect(&read, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QInputDialog*>(test::boxInFront()))
            boxUnderCtrlF4 = box->labelText();
    });
    read.start(5);
    xdotool(keys(QStringLiteral("Return")) + pause(0.6) + keys(QStringLiteral("ctrl+F4")) + pause(0.5) + keys(QStringLiteral("Return")));
    read.stop();
    waitUntil([&] { return share.load() >= 0; }, 6000);
    measure.join();
    EXPECT_EQ(boxUnderCtrlF4.toStdString(), "Enter the number of receipts to print:");
    EXPECT_LT(share.load(), 0.5) << "the program spun after the copies box was answered";
    EXPECT_FALSE(watched.endless()) << "the copies box asked again for ever";
    EXPECT_EQ(watched.asks(), 0) << "boxes asked of the closed window";
    EXPECT_FALSE(test::inFront());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form) << "Reprint outlived its handler";
    EXPECT_TRUE(QDir(pdf.path()).entryList(QDir::Files).isEmpty()) << "printed after the window closed";

    // The next payment, by keys.
    auto* w = openPayment();
    ASSERT_TRUE(w);
    xdotool(typed(billNumber(1), 60));
    ASSERT_TRUE(waitUntil([&] { return w->txtControl->text() == control(1); })) << w->txtControl->text().toStdString();
    xdotool(typed(kPayor));
    finishPaymentByKeys(w);
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control(1), kPayor), 1);
}

// A second code 0.06 to 0.18 s after the first's Enter, the first bill just
// opened and the focus in Payor with nothing typed, beside eight processes
// that keep the processors busy: the second bill opens, and the payment then
// finished by keys stores the payor as typed, never a scan code.
TEST_F(KeysUnderX, ASecondCodeRightBehindTheFirstIsAScanEvenUnderLoad)
{
    const double gaps[] = {0.06, 0.09, 0.12, 0.18};
    addTypedAheadBills(t, 2 * int(std::size(gaps)));
    const CpuLoad load;
    int pair = 0;
    for (double gap : gaps) {
        SCOPED_TRACE("second code " + std::to_string(gap) + " s behind");
        const int first = 2 * pair + 1, second = 2 * pair + 2;
        ++pair;
        auto* w = openPayment();
        ASSERT_TRUE(w);
        const Seen seen = xdotool(scan({billCode(first)}) + pause(gap) + scan({billCode(second)}) + pause(0.6));
        ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == control(second); }))
            << "control " << w->txtControl->text().toStdString() << "; " << seen.boxes.join(u'|').toStdString();
        EXPECT_EQ(w->txtPayor->text().toStdString(), "");
        xdotool(typed(kPayor));
        finishPaymentByKeys(w);
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control(second), kPayor), 1);
    }
    EXPECT_EQ(db::selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM TCReceipt WHERE Payor LIKE '%*%'"))->integer("n"), 0);
}

// A code scanned while the State combo has the focus opens the scanned bill
// and leaves State as it was; a payor typed by hand at 15 ms a key with stars
// among its keys is the collector's text, and the receipt carries it whole:
// "A*B1*C", and "*A1*" and "*123*", which begin and end as a code does but
// hold no code's prefix.
TEST_F(KeysUnderX, ACodeIntoAComboIsAScanAndAPersonsStarsAreText)
{
    addTypedAheadBills(t, 4);
    auto* w = openPayment();
    ASSERT_TRUE(w);
    xdotool(scan({billCode(1)}));
    ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == control(1); }));
    const QString stateBefore = w->cboPState->currentText();
    for (int i = 0; i < 12 && !(QApplication::focusWidget() == w->cboPState || w->cboPState->isAncestorOf(QApplication::focusWidget())); ++i)
        xdotool(keys(QStringLiteral("Tab")));
    ASSERT_TRUE(QApplication::focusWidget() == w->cboPState || w->cboPState->isAncestorOf(QApplication::focusWidget()))
        << test::focusName().toStdString();
    const Seen seen = xdotool(scan({billCode(2)}) + pause(0.6));
    ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == control(2); }))
        << "control " << w->txtControl->text().toStdString() << "; " << seen.boxes.join(u'|').toStdString();
    EXPECT_FALSE(w->cboPState->currentText().contains(u'*')) << w->cboPState->currentText().toStdString();
    EXPECT_EQ(w->cboPState->currentText(), stateBefore);

    // The payor typed by hand at 15 ms a key, stars among its letters.
    const auto payStarry = [&](int bill, const QString& payor) {
        SCOPED_TRACE(payor.toStdString());
        QStringList starry{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("15")};
        for (QChar c : payor)
            starry << (c == u'*' ? QStringLiteral("asterisk") : QString(c));
        xdotool(starry + pause(0.3));
        EXPECT_EQ(w->txtPayor->text(), payor);
        finishPaymentByKeys(w);
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control(bill), payor), 1);
    };
    payStarry(2, QStringLiteral("A*B1*C"));
    for (const int bill : {3, 4}) {
        xdotool(scan({billCode(bill)}));
        ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == control(bill); }))
            << "control " << w->txtControl->text().toStdString();
        payStarry(bill, bill == 3 ? QStringLiteral("*A1*") : QStringLiteral("*123*"));
    }
}

// A scanner set to a slower pace, 45 and 55 ms a key, with a bill open and
// the focus in an empty Payor: each code is a scan that opens its bill, and
// Payor holds nothing of it.
TEST_F(KeysUnderX, ASlowerScannersCodeIntoPayorOpensItsBill)
{
    addTypedAheadBills(t, 3);
    auto* w = openPayment();
    ASSERT_TRUE(w);
    xdotool(scan({billCode(1)}));
    ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == control(1); }));
    int bill = 1;
    for (const int msPerKey : {45, 55}) {
        SCOPED_TRACE(std::to_string(msPerKey) + " ms a key");
        ++bill;
        ASSERT_EQ(QApplication::focusWidget(), w->txtPayor) << test::focusName().toStdString();
        ASSERT_EQ(w->txtPayor->text().toStdString(), "");
        const Seen seen = xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(msPerKey)} +
                                  test::scannerKeys(billCode(bill)) + pause(0.6));
        ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == control(bill); }))
            << "control " << w->txtControl->text().toStdString() << "; " << seen.boxes.join(u'|').toStdString();
        EXPECT_EQ(w->txtPayor->text().toStdString(), "");
    }
    xdotool(typed(kPayor));
    finishPaymentByKeys(w);
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control(bill), kPayor), 1);
}

// Alt+R P A, Down (Adjust Tax Bill's action list shows "Adjust An Existing
// Tax Bill") and the school bill's number, all at 140 ms a key and typed
// ahead of the window: the first digit gives the entry shown its effect, and
// the number lands whole in Bill # and shows the bill.
TEST_F(KeysUnderX, ABillNumberTypedBehindAnArrowInAdjustsActionListShowsTheBill)
{
    QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("140"), QStringLiteral("alt+r"),
                     QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("Down")};
    for (QChar c : QStringLiteral("200001"))
        args << QString(c);
    const Seen seen = xdotool(args + pause(0.5));
    QWidget* adjust = main.childForm(QStringLiteral("frmREAdjustTaxBill"));
    ASSERT_TRUE(adjust);
    auto* billNo = adjust->findChild<QLineEdit*>(QStringLiteral("txtBillNo"));
    auto* control = adjust->findChild<QLineEdit*>(QStringLiteral("txtControl"));
    auto* action = adjust->findChild<QComboBox*>(QStringLiteral("cboAction"));
    EXPECT_TRUE(waitUntil([&] { return control->text() == QLatin1String("00001001"); }))
        << "control " << control->text().toStdString() << ", focus " << test::focusName().toStdString();
    EXPECT_EQ(billNo->text().toStdString(), "200001");
    EXPECT_EQ(action->currentIndex(), 0);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_TRUE(seen.boxes.isEmpty()) << seen.boxes.join(u'|').toStdString();
}

// RE Void Receipt, a receipt on the screen and a void date it refuses: Tab
// leaves the date, and the refusal it brings, raised once the focus has
// moved, is what Enter 2 ms behind answers, also when the program was busy
// as both keys came and takes them at once. Nothing is voided, and the
// focus is back in the date.
TEST_F(KeysUnderX, EnterTypedBehindTheTabThatLeavesARefusedDateAnswersTheRefusal)
{
    auto* form = test::openWithFocusIn(main, "mnuREPaymentsVoidReceipt", "frmREVoidReceipt", "txtRecnum");
    ASSERT_TRUE(form);
    auto* vdate = form->findChild<QLineEdit*>(QStringLiteral("txtVDate"));
    auto* reason = form->findChild<QLineEdit*>(QStringLiteral("txtReason"));
    xdotool(typed(QStringLiteral("202407150001"), 60));
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == reason; })) << test::focusName().toStdString();
    xdotool(typed(QStringLiteral("WRONG BILL")) + keys(QStringLiteral("Tab")));
    ASSERT_EQ(QApplication::focusWidget(), vdate) << test::focusName().toStdString();
    vdate->setText(QStringLiteral("99/99/9999"));
    // The program busy while Tab and Enter come 2 ms apart; a box still
    // standing 1.5 s later was left unanswered (the fixture turns it away).
    QTimer::singleShot(100, [] { QThread::msleep(600); });
    bool leftStanding = false;
    QElapsedTimer since;
    since.start();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (since.elapsed() > 2000 && test::inFront())
            leftStanding = true;
    });
    watch.start(50);
    // Every box as it shows: one answered at once by the Enter behind it may
    // come and go between two looks of a watch.
    class ShownBoxes : public QObject {
    public:
        QStringList texts;
        ShownBoxes() { qApp->installEventFilter(this); }
        ~ShownBoxes() override { qApp->removeEventFilter(this); }
        ShownBoxes(const ShownBoxes&) = delete;
        ShownBoxes& operator=(const ShownBoxes&) = delete;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                if (auto* box = qobject_cast<QMessageBox*>(watched))
                    texts << box->text();
            return false;
        }
    } shown;
    xdotool(pause(0.3) + QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2"), QStringLiteral("Tab"),
                                     QStringLiteral("Return")} +
            pause(0.5));
    EXPECT_EQ(shown.texts, QStringList{QStringLiteral("Invalid Date Voided")});
    EXPECT_FALSE(leftStanding) << "Enter answered no box: " << shown.texts.join(u'|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), vdate) << test::focusName().toStdString();
    EXPECT_EQ(db::scalar("SELECT COUNT(*) FROM TCReceipt WHERE Recnum = '202407150001' AND VDate IS NOT NULL").toInt(), 0);
}

// A "*" typed into a box and a click on another box right behind it, while
// the order still judges whether the "*" begins a scanner's code: the "*"
// stays in the box it was typed into, and the key typed after the click goes
// where the click put the focus; so also with 0.3 s before the click, when the
// "*" has gone already, and beside eight busy processes. The receipt finished
// by keys stores each box as typed.
TEST_F(KeysUnderX, AStarTypedRightBeforeAClickStaysInTheBoxItWasTypedInto)
{
    struct Case {
        const char* name;
        bool perCapita;
        bool payorFirst;   // typed into Payor, then Address 1 clicked; else the other way round
        const char* first;
        const char* second;
        double beforeClick;
        bool load;
    } cases[] = {
        {"RE, Address 1 then Payor at once", false, false, "J*", "K", 0, false},
        {"RE, Address 1 then Payor 0.3 s later", false, false, "J*", "K", 0.3, false},
        {"PC, Payor then Address 1 at once", true, true, "Q*", "R", 0, false},
        {"RE, Address 1 then Payor at once, busy processes", false, false, "J*", "K", 0, true},
    };
    addTypedAheadBills(t, int(std::size(cases)));
    for (int i = 1; i <= int(std::size(cases)); ++i)
        t.addPCBill({.control = QStringLiteral("000090%1").arg(i, 2, 10, QChar(u'0')), .billNo = QStringLiteral("9000%1").arg(i, 2, 10, QChar(u'0')),
                     .scBillNo = QStringLiteral("2090%1").arg(i, 2, 10, QChar(u'0')), .faces = {{"CPerCapita", Money::dollars(5)}}});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString billControl = c.perCapita ? QStringLiteral("000090%1").arg(n, 2, 10, QChar(u'0')) : control(n);
        auto* w = c.perCapita ? openPayment("mnuPCPaymentsReceivePayments", "frmPCReceivePayment") : openPayment();
        ASSERT_TRUE(w);
        xdotool(scan({(c.perCapita ? QStringLiteral("212024") : QStringLiteral("202024")) + billControl.right(6)}));
        ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == billControl; }))
            << "control " << w->txtControl->text().toStdString();
        QLineEdit* firstBox = c.payorFirst ? w->txtPayor : w->txtPAddr1;
        QLineEdit* secondBox = c.payorFirst ? w->txtPAddr1 : w->txtPayor;
        QStringList first = typed(QString::fromLatin1(c.first), 80);
        first.replaceInStrings(QStringLiteral("*"), QStringLiteral("asterisk"));
        QStringList args = clickOn(firstBox) + pause(0.3) + first;
        if (c.beforeClick > 0)
            args += pause(c.beforeClick);
        args += clickOn(secondBox) + typed(QString::fromLatin1(c.second), 80) + pause(0.3);
        {
            std::optional<CpuLoad> load;
            if (c.load)
                load.emplace();
            xdotool(args);
        }
        EXPECT_EQ(firstBox->text().toStdString(), c.first);
        EXPECT_EQ(secondBox->text().toStdString(), c.second);
        const Seen paid = finishPaymentByKeys(w);
        EXPECT_TRUE(paid.boxes.contains(QStringLiteral("Payment Received"))) << paid.boxes.join(u'|').toStdString();
        const auto stored = db::selectOne(QStringLiteral("SELECT Payor, PAddr1 FROM %1 WHERE Control = ?")
                                              .arg(c.perCapita ? QStringLiteral("PCReceipt") : QStringLiteral("TCReceipt")),
                                          {billControl});
        ASSERT_TRUE(stored) << "no receipt";
        EXPECT_EQ(stored->text("Payor").trimmed().toStdString(), c.payorFirst ? c.first : c.second);
        EXPECT_EQ(stored->text("PAddr1").trimmed().toStdString(), c.payorFirst ? c.second : c.first);
    }
}

namespace {

// A payment $5.00 over what the bill on the screen asks.
QString fiveDollarsOver(const taxforms::paymentui::PaymentWindow* w)
{
    return taxbill::dollars(ParseAmount(w->txtTotal->text()).value_or(Money()) + Money::dollars(5));
}

// The refund rows of the first typed-ahead bill, in the order applied.
QStringList refundRows(const QString& table = QStringLiteral("TCRefund"))
{
    QStringList rows;
    for (const db::Row& r : db::select(QStringLiteral("SELECT Refund, Name FROM %1 ORDER BY RecNumID").arg(table)))
        rows << taxbill::dollars(r.money("Refund")) + u' ' + r.text("Name").trimmed();
    return rows;
}

} // namespace

// Apply Refunds after a payment $5.00 over: 2.00 to one payee, Enter on APPLY
// REFUND, and the next amount typed 30 or 50 ms behind it at a person's pace:
// the press runs at its key's turn and every key behind it reaches Refund
// Amount once the press has cleared it, so the second row holds 3.00. The
// refund window stands inside the main window: the keyboard never moves.
TEST_F(KeysUnderX, TheNextRefundAmountTypedBehindApplyRefundIsWhole)
{
    addTypedAheadBills(t, 2);
    for (const double behind : {0.03, 0.05}) {
        SCOPED_TRACE(behind);
        const int bill = behind < 0.04 ? 1 : 2;
        db::exec("DELETE FROM TCRefund");
        auto* w = openPayment();
        ASSERT_TRUE(w);
        xdotool(typed(billNumber(bill), 60));
        ASSERT_TRUE(waitUntil([&] { return w->txtControl->text() == control(bill); }));
        xdotool(typed(kPayor));
        tabToCheckNumber(w);
        w->txtAmount->setText(fiveDollarsOver(w));
        // The refund window waits in an event loop of its own: it is worked
        // from there, each step's keys through the server.
        bool refundSeen = false, answered = false;
        QString second;
        whenInFront("frmRERefund", [&](QWidget* refund) {
            refundSeen = true;
            auto* amount = refund->findChild<QLineEdit*>(QStringLiteral("txtRefund"));
            const auto payee = [&](const char* name) {
                refund->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QLatin1String(name));
                refund->findChild<QLineEdit*>(QStringLiteral("txtDesc1"))->setText(QStringLiteral("OVERPAID"));
                refund->findChild<QPushButton*>(QStringLiteral("cmdApplyRefund"))->setFocus();
            };
            // Typed over the $5.00 the window put there, as the collector types it.
            xdotool(typed(QStringLiteral("2.00")));
            payee("FIRST PAYEE");
            const Seen applied = xdotool(keys(QStringLiteral("Return")) + pause(behind) + typed(QStringLiteral("3.00"), 100));
            second = amount->text();
            EXPECT_EQ(refundRows().size(), 1) << applied.boxes.join(" / ").toStdString() << "; focus " << test::focusName().toStdString();
            payee("SECOND PAYEE");
            // APPLY REFUND, and Enter on "The total amount of the refund has been applied."
            xdotool(keys(QStringLiteral("Return")) + pause(0.6) + keys(QStringLiteral("Return")));
        });
        whenBox(QStringLiteral("Payment Received"), [&](QMessageBox* box) {
            xdotool(keys(QStringLiteral("Return")));
            answered = !box->isVisible();
        });
        const Seen seen = xdotool(typed(QStringLiteral("CASH")) + keys(QStringLiteral("alt+a")) + pause(0.6) + keys(QStringLiteral("Return")) +
                                  pause(0.6) + keys(QStringLiteral("Return")) + pause(0.5));
        ASSERT_TRUE(waitUntil([&] { return answered; }, 10000))
            << seen.boxes.join(" / ").toStdString() << "; refund window " << refundSeen << ", amount " << w->txtAmount->text().toStdString()
            << ", check " << w->txtChecknum->text().toStdString() << ", focus " << test::focusName().toStdString();
        EXPECT_TRUE(refundSeen);
        EXPECT_EQ(second.toStdString(), "3.00");
        EXPECT_EQ(refundRows().join(" / ").toStdString(), "$2.00 FIRST PAYEE / $3.00 SECOND PAYEE");
        EXPECT_FALSE(test::inFront());
        frmTaxCollector::closeChild(w);
        QTest::qWait(100);
    }
}

// Per capita Apply Refunds, 3.00 to one payee: APPLY REFUND says what is
// left in a box, and "2.00" typed 50 ms behind Enter on its OK goes whole
// into Refund Amount once the box has gone, so the second row holds 2.00.
TEST_F(KeysUnderX, TheNextPerCapitaRefundAmountTypedBehindWhatIsLeftIsWhole)
{
    const QString control = QStringLiteral("00007301");
    t.addPCBill({.control = control, .billNo = control.right(6), .scBillNo = QStringLiteral("2") + control.right(5),
                 .faces = {{"CPerCapita", Money::dollars(5)}}});
    auto* w = openPayment("mnuPCPaymentsReceivePayments", "frmPCReceivePayment");
    ASSERT_TRUE(w);
    xdotool(scan({QStringLiteral("212024") + control.right(6)}));
    ASSERT_TRUE(waitUntil([&] { return !test::inFront() && w->txtControl->text() == control; })) << w->txtControl->text().toStdString();
    xdotool(typed(kPayor));
    tabToCheckNumber(w);
    w->txtAmount->setText(fiveDollarsOver(w));
    bool refundSeen = false, answered = false;
    QString second;
    QStringList boxes;
    whenInFront("frmPCRefund", [&](QWidget* refund) {
        refundSeen = true;
        auto* amount = refund->findChild<QLineEdit*>(QStringLiteral("txtRefund"));
        const auto payee = [&](const char* name) {
            refund->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QLatin1String(name));
            refund->findChild<QLineEdit*>(QStringLiteral("txtDesc1"))->setText(QStringLiteral("OVERPAID"));
            refund->findChild<QPushButton*>(QStringLiteral("cmdApplyRefund"))->setFocus();
        };
        xdotool(typed(QStringLiteral("3.00")));
        payee("FIRST PAYEE");
        // APPLY REFUND, then Enter on "There is still $2.00 left ..." with the amount 50 ms behind it.
        const Seen left = xdotool(keys(QStringLiteral("Return")) + pause(0.8) + keys(QStringLiteral("Return")) + pause(0.05) +
                                  typed(QStringLiteral("2.00"), 100));
        boxes = left.boxes;
        second = amount->text();
        payee("SECOND PAYEE");
        xdotool(keys(QStringLiteral("Return")) + pause(0.6) + keys(QStringLiteral("Return")));
    });
    whenBox(QStringLiteral("Payment Received"), [&](QMessageBox* box) {
        xdotool(keys(QStringLiteral("Return")));
        answered = !box->isVisible();
    });
    const Seen seen = xdotool(typed(QStringLiteral("CASH")) + keys(QStringLiteral("alt+a")) + pause(0.6) + keys(QStringLiteral("Return")) +
                              pause(0.6) + keys(QStringLiteral("Return")) + pause(0.5));
    ASSERT_TRUE(waitUntil([&] { return answered; }, 10000)) << seen.boxes.join(" / ").toStdString();
    EXPECT_TRUE(refundSeen);
    EXPECT_TRUE(boxes.contains(QStringLiteral("There is still $2.00 left to refund. Please continue."))) << boxes.join(" / ").toStdString();
    EXPECT_EQ(second.toStdString(), "2.00");
    EXPECT_EQ(refundRows(QStringLiteral("PCRefund")).join(" / ").toStdString(), "$3.00 FIRST PAYEE / $2.00 SECOND PAYEE");
    EXPECT_FALSE(test::inFront());
}

// Backup, Enter on BACKUP and Ctrl+F4 or Alt+C 2 or 30 ms behind it: one
// order whichever key: the backup is made and said, then the window closes
// under the box that says so (the key typed for the window under it).
TEST_F(KeysUnderX, AClosingKeyBehindBackupWaitsItsTurn)
{
    if (!db::isSqlite())
        GTEST_SKIP() << "backup works on the built-in database file";
    const std::optional<care::DatabaseFile> live = care::locateDatabaseFile(nullptr);
    ASSERT_TRUE(live);
    const OwnSettings fileSettings(live);
    const QString backup = live->folder + live->backupName();
    for (const char* behind : {"ctrl+F4", "alt+c"})
    for (const char* gap : {"0.002", "0.03"}) {
        SCOPED_TRACE(std::string(behind) + " " + gap + " s behind");
        QFile::remove(backup);
        QPointer<QWidget> window;
        whenInFront("frmBackupData", [&](QWidget* w) {
            window = w;
            w->findChild<QWidget*>(QStringLiteral("cmdBackup"))->setFocus();
        });
        QTimer::singleShot(0, &main, [this] { main.chooseMenuItem(QStringLiteral("mnuUtilitiesBackup")); });
        const Seen seen = xdotool(pause(1.0) + keys(QStringLiteral("Return")) + QStringList{QStringLiteral("sleep"), QLatin1String(gap)} +
                                  keys(QLatin1String(behind)) + pause(1.0) + keys(QStringLiteral("Return")) + pause(0.5));
        EXPECT_TRUE(seen.boxes.contains(QStringLiteral("Your data has been backed up successfully!"))) << seen.boxes.join(" / ").toStdString();
        EXPECT_TRUE(QFile::exists(backup)) << "no backup";
        EXPECT_FALSE(window && window->isVisible()) << "the Backup window still stands";
        EXPECT_FALSE(test::inFront());
        ASSERT_TRUE(db::isOpen());
    }
}

// Six overpayments in a row finished by keys alone beside eight busy
// processes: when Apply Refunds closes, the keyboard stays in the program
// (no window of its own closes, so the window manager hands it nowhere), and
// "Payment Received" is answered by Enter each time.
TEST_F(KeysUnderX, TheKeyboardStaysInTheProgramWhenApplyRefundsCloses)
{
    addTypedAheadBills(t, 6);
    const CpuLoad load;
    auto* w = openPayment();
    ASSERT_TRUE(w);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        xdotool(typed(billNumber(i), 60));
        ASSERT_TRUE(waitUntil([&] { return w->txtControl->text() == control(i); }, 6000));
        xdotool(typed(kPayor));
        tabToCheckNumber(w);
        w->txtAmount->setText(fiveDollarsOver(w));
        bool refundSeen = false, answered = false;
        QString focusedWindow;
        whenInFront("frmRERefund", [&](QWidget* r) {
            refundSeen = true;
            r->findChild<QWidget*>(QStringLiteral("txtDesc1"))->setFocus();
            // The reason, Tab to APPLY REFUND, Enter; Enter on "The total
            // amount of the refund has been applied."
            xdotool(typed(QStringLiteral("OVERPAID")) + keys(QStringLiteral("Tab Tab Return")) + pause(0.8) + keys(QStringLiteral("Return")));
        });
        whenBox(QStringLiteral("Payment Received"), [&](QMessageBox* box) {
            QProcess name;
            name.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")});
            name.waitForFinished(5000);
            focusedWindow = QString::fromUtf8(name.readAllStandardOutput()).trimmed();
            xdotool(keys(QStringLiteral("Return")));
            answered = !box->isVisible();
        });
        const Seen seen = xdotool(typed(QStringLiteral("CASH")) + keys(QStringLiteral("alt+a")) + pause(0.8) + keys(QStringLiteral("Return")) +
                                  pause(0.8) + keys(QStringLiteral("Return")) + pause(0.5));
        ASSERT_TRUE(waitUntil([&] { return answered; }, 15000)) << "\"Payment Received\" took no Enter; " << seen.boxes.join(" / ").toStdString();
        EXPECT_TRUE(refundSeen);
        EXPECT_EQ(focusedWindow.toStdString(), main.windowTitle().toStdString()) << "the keyboard left the program";
        EXPECT_EQ(QGuiApplication::focusWindow(), main.windowHandle()) << "the keyboard left the program";
        EXPECT_FALSE(test::inFront());
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control(i)), 1);
        ASSERT_FALSE(::testing::Test::HasFailure());
    }
    EXPECT_EQ(db::scalar("SELECT COUNT(*) FROM TCRefund").toInt(), 6);
}

// About stands inside the main window, as every window does: keys typed
// right behind each other as it opens and closes all reach the program, and
// a menu letter right behind its OK opens that menu.
TEST_F(KeysUnderX, KeysTypedAsAboutOpensAndClosesAreNeverLost)
{
    for (const char* gap : {"0.002", "0.03"}) {
        SCOPED_TRACE(std::string(gap) + " s between the keys");
        bool aboutSeen = false, realEstateOpened = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* about = main.findChild<frmAbout*>(); about && about->isVisible())
                aboutSeen = true;
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu->title().contains(QStringLiteral("Real Estate")))
                realEstateOpened = true;
        });
        watch.start(2);
        const QStringList between{QStringLiteral("sleep"), QLatin1String(gap)};
        xdotool(keys(QStringLiteral("alt+h")) + between + keys(QStringLiteral("a")) + between + keys(QStringLiteral("Return")) + between +
                keys(QStringLiteral("alt+r")) + pause(0.5));
        watch.stop();
        EXPECT_TRUE(aboutSeen) << "About never opened";
        EXPECT_TRUE(waitUntil([&] { return !main.findChild<frmAbout*>(); })) << "Enter left About standing";
        EXPECT_TRUE(realEstateOpened) << "Alt+R behind About's OK opened no Real Estate menu";
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}

// What a window standing inside the main window put in the box it gives the
// focus to as it opens is typed over by the collector's first keys, as it was
// when the window was one of its own: Apply Refunds' amount (also once one of
// its boxes has been answered), the paid refund's Name, the company's Name,
// the export's proposed file name. The company window's form is drawn in its
// frame and a company typed there by keys is stored.
TEST_F(KeysUnderX, WhatAWindowPutInTheBoxItOpensOnIsTypedOver)
{
    shared().gRefundAmount = Money::dollars(5);
    shared().gRefundPayor = "WEXLER LORRAINE C";
    RefundSource source;
    source.payor.name = QStringLiteral("WEXLER LORRAINE C");
    taxbill::RefundPaidBill paid;
    paid.name = QStringLiteral("WEXLER LORRAINE C");
    QTemporaryDir folder;
    struct Case {
        const char* name;
        std::function<QDialog*()> make;
        QString before;   // keys before the text (a box of the window's own answered)
        QString text;
        QString box;      // the box the typing goes into
    };
    const std::vector<Case> cases{
        {"RE Apply Refunds", [&] { return new frmRERefund(source); }, {}, QStringLiteral("2.00"), QStringLiteral("txtRefund")},
        {"PC Apply Refunds", [&] { return new frmPCRefund(source); }, {}, QStringLiteral("2.00"), QStringLiteral("txtRefund")},
        // Ctrl+F4, and Enter on "There is still $5.00 left to refund. Please continue."
        {"RE Apply Refunds after its box", [&] { return new frmRERefund(source); }, QStringLiteral("ctrl+F4"), QStringLiteral("2.00"),
         QStringLiteral("txtRefund")},
        {"RE Apply Refunds for Paid Reciepts", [&] { return new frmRERefundPaid(paid); }, {}, QStringLiteral("NEW PAYEE"), QStringLiteral("txtName")},
        {"PC Apply Refunds for Paid Reciepts", [&] {
             taxbill::RefundPaidBill pc = paid;
             pc.kind = TaxKind::PerCapita;
             return new frmPCRefundPaid(pc);
         }, {}, QStringLiteral("NEW PAYEE"), QStringLiteral("txtName")},
        {"Add/Edit Company", [] { return new frmRECertificationCompany(QStringLiteral("ACME TITLE")); }, {}, QStringLiteral("ZENITH ABSTRACT"),
         QStringLiteral("txtName")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> d(c.make());
        QString inBox;
        int colours = 0;
        QTimer::singleShot(0, &main, [&] {
            ASSERT_TRUE(waitUntil([&] { return shell::dialogInsideMain() == d.get() && d->isVisible(); }));
            QTest::qWait(200);
            // The form drawn inside its frame: a square at its middle holds more than the background.
            const QImage drawn = d->parentWidget()->grab().toImage();
            QSet<QRgb> seen;
            const QPoint middle = drawn.rect().center();
            for (int y = middle.y() - 100; y < middle.y() + 100; ++y)
                for (int x = middle.x() - 100; x < middle.x() + 100; ++x)
                    if (drawn.valid(x, y))
                        seen.insert(drawn.pixel(x, y));
            colours = int(seen.size());
            if (!c.before.isEmpty()) {
                xdotool(keys(c.before) + pause(0.6) + keys(QStringLiteral("Return")) + pause(0.4));
                ASSERT_TRUE(waitUntil([&] { return shell::dialogInsideMain() == d.get(); }));
            }
            xdotool(typed(c.text));
            auto* box = d->findChild<QLineEdit*>(c.box);
            inBox = box ? box->text() : QStringLiteral("no box ") + c.box;
            if (QString(c.name) == QLatin1String("Add/Edit Company")) {
                // Tab through the address to Accept, and Space.
                xdotool(keys(QStringLiteral("Tab Tab Tab Tab Tab Tab Tab Tab Tab space")) + pause(0.5));
            }
            if (d->isVisible())
                d->done(QDialog::Rejected);
        });
        shell::runModal(nullptr, *d);
        EXPECT_EQ(inBox.toStdString(), c.text.toStdString());
        EXPECT_GT(colours, 20) << "the form is not drawn inside its frame";
    }
    EXPECT_EQ(db::scalar("SELECT COUNT(*) FROM TCCompany WHERE Name = 'ZENITH ABSTRACT'").toInt(), 1);
}

// The export's Save As: the proposed name typed over, and Enter saves it.
TEST_F(KeysUnderX, SaveAsTakesTheNameTypedOverTheOneItProposes)
{
    QTemporaryDir folder;

    std::optional<files::SaveChoice> chosen;
    QTimer::singleShot(0, &main, [&] {
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<QFileDialog*>(shell::dialogInsideMain()) != nullptr; }));
        QTest::qWait(200);
        const Seen saved = xdotool(typed(QStringLiteral("MYEXPORT")) + keys(QStringLiteral("Return")) + pause(0.3));
        if (QDialog* d = shell::dialogInsideMain(); d && d->isVisible()) {
            ADD_FAILURE() << "Save As still stands: " << saved.boxes.join(" / ").toStdString() << "; focus " << test::focusName().toStdString()
                          << " " << (qobject_cast<QLineEdit*>(QApplication::focusWidget()) ? qobject_cast<QLineEdit*>(QApplication::focusWidget())->text().toStdString() : "");
            d->done(QDialog::Rejected);
        }
    });
    chosen = files::ExportWindow::s_chooseFile({folder.path(), QStringLiteral("RETaxBills2026.csv"),
                                                {QStringLiteral("Comma-Separated Value File (*.csv)")}, nullptr});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QFileInfo(chosen->path).fileName().toStdString(), "MYEXPORT");
}

// Receive Payment open, Act 169 over it, its preview, the preview's Close
// and Act 169's Exit by keys: Receive Payment is the active window again and
// the next payment is taken by keys.
TEST_F(KeysUnderX, AfterAReportsPreviewTheWindowUnderItTakesThePaymentByKeys)
{
    addTypedAheadBills(t, 1);
    db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    auto* w = openPayment();
    ASSERT_TRUE(w);
    xdotool(keys(QStringLiteral("alt+1")) + pause(1.0));
    auto* report = qobject_cast<frmAct169Report*>(main.childForm(QStringLiteral("frmAct169Report")));
    ASSERT_TRUE(report);
    ASSERT_TRUE(waitUntil([&] { return report->cboMonth->hasFocus(); })) << test::focusName().toStdString();
    // A month, the report for the first body, All Accounts, Preview.
    const Seen previewed = xdotool(keys(QStringLiteral("Down Tab Down Tab space alt+v")) + pause(2.0));
    ASSERT_TRUE(waitUntil([] { return frmPrintPreview::instance()->isVisible(); }, 5000))
        << previewed.boxes.join(" / ").toStdString() << "; focus " << test::focusName().toStdString();
    xdotool(keys(QStringLiteral("alt+c")) + pause(0.8) + keys(QStringLiteral("alt+x")) + pause(0.8));
    ASSERT_FALSE(main.childForm(QStringLiteral("frmAct169Report")));
    ASSERT_TRUE(main.mdiArea()->activeSubWindow());
    EXPECT_EQ(main.mdiArea()->activeSubWindow()->widget(), w);
    // The keyboard is back where the collector left it.
    ASSERT_TRUE(waitUntil([&] { return w->txtBillNo->hasFocus(); })) << test::focusName().toStdString();
    xdotool(typed(billNumber(1), 60));
    ASSERT_TRUE(waitUntil([&] { return w->txtControl->text() == control(1); })) << w->txtControl->text().toStdString();
    xdotool(typed(kPayor));
    finishPaymentByKeys(w);
    EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control(1), kPayor), 1);
}

// The refund start-up brings back after a stop: Enter on the box that says
// so, and the amount typed at once replaces what is left, as in the window
// a payment opens.
TEST_F(KeysUnderX, TheRefundStartUpBringsBackTakesTheAmountTypedOverWhatIsLeft)
{
    const QString recnum = db::scalar("SELECT MIN(Recnum) FROM TCReceipt").toString();
    ASSERT_FALSE(recnum.isEmpty());
    db::exec("UPDATE TCReceipt SET Refund = 5 WHERE Recnum = ?", {recnum});
    db::exec("DELETE FROM TCRefund");
    QString inBox;
    bool boxSeen = false;
    whenBox(QStringLiteral("The program stopped before the refund of receipt # ") + recnum, [&](QMessageBox*) {
        boxSeen = true;
        QTimer::singleShot(0, &main, [&] { xdotool(keys(QStringLiteral("Return"))); });
    });
    whenInFront("frmRERefund", [&](QWidget* w) {
        xdotool(typed(QStringLiteral("2.00")));
        inBox = w->findChild<QLineEdit*>(QStringLiteral("txtRefund"))->text();
        static_cast<QDialog*>(w)->done(QDialog::Rejected);
    });
    finishUnfinishedRefunds(&main);
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(inBox.toStdString(), "2.00");
}

// Act 169 prints its support documents through the report windows it opens:
// Ctrl+F4 under the "Printing complete." box a report window raises closes
// that window under it, and Return answers the box. The program goes on, the
// report window goes, nothing is written, and with Receive Payment under
// Act 169 the next payment is taken by keys. Once with the adjustment
// reports, once with the distribution reports of a distribution in July.
TEST_F(KeysUnderX, AnAct169SupportDocumentClosedUnderItsBoxLeavesTheProgramGoingOn)
{
    const OwnSettings own;
    // A county payment in July, distributed then.
    test::addReceipt({.recnum = "202407160001", .rDate = QDate(2024, 7, 16), .amounts = {{"County", Money::dollars(10)}},
                      .flags = {{"CPayFlag", "F"}}});
    distributeCountyOnJuly20();
    db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    addTypedAheadBills(t, 2);
    struct Case {
        const char* what;
        bool distributions;
        const char* report;   // the support document's window
    } cases[] = {{"adjustment reports", false, "frmREPrintAdjustmentReport"},
                 {"distribution reports", true, "frmREPrintDistributionCounty"}};
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* w = openPayment();
        ASSERT_TRUE(w);
        xdotool(keys(QStringLiteral("alt+1")) + pause(1.0));
        auto* report = qobject_cast<frmAct169Report*>(main.childForm(QStringLiteral("frmAct169Report")));
        ASSERT_TRUE(report);
        // July, the county's real estate report, All Accounts, and the one kind of support document.
        report->cboMonth->setCurrentIndex(report->cboMonth->findText(QStringLiteral("July"), Qt::MatchStartsWith));
        report->cboReportType->setCurrentIndex(0);
        report->optAll->setChecked(true);
        report->chkPrintDistributionReports->setChecked(c.distributions);
        report->chkPrintAdjustmentReports->setChecked(!c.distributions);
        const QStringList before = test::databaseContents();
        QPointer<QWidget> under;
        bool closedUnder = false;
        QStringList open;
        whenBox(QStringLiteral("Printing"), [&](QMessageBox* box) {
            under = main.childForm(QLatin1String(c.report));
            open << box->text() << box->windowTitle();
            for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
                open << sub->widget()->objectName();
            QTimer::singleShot(0, &main, [&] {
                xdotool(keys(QStringLiteral("ctrl+F4")) + pause(0.6));
                closedUnder = under && !under->isVisible();
                xdotool(keys(QStringLiteral("Return")) + pause(0.6));
            });
        });
        const Seen printed = xdotool(keys(QStringLiteral("alt+p")) + pause(1.0));
        ASSERT_TRUE(waitUntil([&] { return closedUnder && !test::inFront() && !main.childForm(QStringLiteral("frmAct169Report")); }, 20000))
            << printed.boxes.join(u'|').toStdString() << " " << open.join(u'|').toStdString();
        ASSERT_TRUE(main.isVisible());
        EXPECT_FALSE(under) << "the report window outlived its print";
        EXPECT_EQ(test::databaseContents().join(u'\n').toStdString(), before.join(u'\n').toStdString());
        // The keyboard is back in Receive Payment, and the next payment is taken by keys.
        ASSERT_TRUE(waitUntil([&] { return w->txtBillNo->hasFocus(); })) << test::focusName().toStdString();
        ++next;
        xdotool(typed(billNumber(next), 60));
        ASSERT_TRUE(waitUntil([&] { return w->txtControl->text() == control(next); })) << w->txtControl->text().toStdString();
        xdotool(typed(kPayor));
        finishPaymentByKeys(w);
        EXPECT_EQ(receiptsOn(QStringLiteral("TCReceipt"), control(next), kPayor), 1);
    }
}

// Maintain School Millages (or County Millages, or About), F12, a bill's
// code: Receive Payment opens on it over that window; a misread code, whose
// box stands over Receive Payment; Ctrl+F4 closes Receive Payment under the
// box, and Esc answers it. The window left in front is active and takes its
// own keys: Alt+X (About: Ctrl+F4) closes it.
TEST_F(KeysUnderX, AWindowLeftInFrontWhenABoxOutlivesTheOneItStoodOverHasTheKeyboard)
{
    addTypedAheadBills(t, 1);
    struct Case {
        const char* menuItem;
        const char* form;
        const char* closing;
        double gap;   // seconds between the steps
    } cases[] = {{"mnuUtilitiesMillagesSchool", "frmMaintainMillagesSchool", "alt+x", 0.02},
                 {"mnuUtilitiesMillagesSchool", "frmMaintainMillagesSchool", "alt+x", 1.0},
                 {"mnuUtilitiesMillagesCounty", "frmMaintainMillagesCounty", "alt+x", 0.3},
                 {"mnuHelpAbout", "frmAbout", "ctrl+F4", 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.gap));
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.chooseMenuItem(QLatin1String(c.menuItem));
        QPointer<QWidget> under = main.childForm(QLatin1String(c.form));
        ASSERT_TRUE(under);
        QStringList args = keys(QStringLiteral("F12")) + pause(0.6);
        args << QStringLiteral("key") << QStringLiteral("--delay") << QStringLiteral("4") << QStringLiteral("asterisk");
        for (QChar digit : billCode(1))
            args << QString(digit);
        args << QStringLiteral("asterisk") << QStringLiteral("Return");
        args += pause(1.0);
        args << QStringLiteral("key") << QStringLiteral("--delay") << QStringLiteral("4") << QStringLiteral("asterisk") << "2" << "0" << "2"
             << "4" << "1" << "2" << "3" << QStringLiteral("asterisk") << QStringLiteral("Return");
        args += pause(0.8) + keys(QStringLiteral("ctrl+F4")) + pause(c.gap) + keys(QStringLiteral("Escape")) + pause(std::max(c.gap, 0.4));
        const Seen seen = xdotool(args);
        EXPECT_TRUE(seen.boxes.contains(QStringLiteral("Invalid Scan - Please Retry"))) << seen.boxes.join(u'|').toStdString();
        ASSERT_FALSE(test::inFront()) << "the box still stands";
        ASSERT_FALSE(main.childForm(QStringLiteral("frmREReceivePayment"))) << "Receive Payment did not close under the box";
        QMdiSubWindow* front = main.mdiArea()->activeSubWindow();
        ASSERT_TRUE(front);
        EXPECT_EQ(front->widget(), under.data());
        EXPECT_TRUE(front->windowState() & Qt::WindowActive) << "drawn inactive";
        xdotool(keys(QLatin1String(c.closing)) + pause(0.6));
        EXPECT_FALSE(under) << c.closing << " did not reach the window in front; focus " << test::focusName().toStdString();
    }
}
