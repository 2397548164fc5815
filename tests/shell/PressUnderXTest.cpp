// A key typed right behind a button pressed by Enter, Space or its letter,
// sent through a real X server (XTEST, as xdotool sends them) under a window
// manager: the box the press raises is a window of its own and the keyboard
// moves to it, which the offscreen platform cannot show. A Cancel or Exit
// typed ahead of that box closes the window under it, and the answer given
// the box then writes nothing.
#include "support/UnderX.h"

#include "billing/frmRECertification.h"
#include "care/DatabaseFile.h"
#include "core/Settings.h"
#include "distribution/Run.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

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
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->objectName() != QLatin1String(form) || QGuiApplication::focusWindow() != w->windowHandle())
                return;
            poll->deleteLater();
            poll->stop();
            act(w);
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
    QDir().mkpath(distribution::distributionFolder());
    QString why;
    const std::optional<distribution::Installation> in = distribution::loadInstallation(&why);
    ASSERT_TRUE(in) << why.toStdString();
    ASSERT_EQ(distribution::runPass(*in, {TaxKind::RealEstate, Body::County, QDate(2024, 7, 20), 1, std::nullopt},
                                     {.distributeEmpty = [] { return true; }, .progress = {}})
                  .outcome,
              distribution::PassResult::Outcome::Distributed);
    for (const char* press : {"space", "alt+r"}) {
        SCOPED_TRACE(press);
        main.closeOtherWindows();
        QPointer<QWidget> form;
        // The warning the window opens with is answered by Enter; then County is ticked.
        auto* poll = new QTimer(&main);
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
            form = main.childForm(QStringLiteral("frmREDistributeReceiptsReversal"));
            if (!form || QApplication::activeModalWidget())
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
        form->cboCompany->setEditText(QStringLiteral("NEW TITLE"));
        form->findChild<QPushButton*>(QLatin1String(button))->setFocus();
        const Seen seen = xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2"), QStringLiteral("space"),
                                              QStringLiteral("alt+x")} +
                                  pause(0.8) + keys(QStringLiteral("Return")));
        EXPECT_FALSE(guard) << "the window still stands";
        EXPECT_FALSE(test::inFront());
        EXPECT_EQ(companies(), 0) << seen.boxes.join(" / ").toStdString();
    }
}
