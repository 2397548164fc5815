#pragma once
// Helpers of the shell tests: a settings file of their own, a small tax
// database with just the tables start-up reads, waiting for the event loop,
// and a key held down as the keyboard sends it.

#include "db/Db.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace shelltest {

// Points the settings file at a temporary folder for the life of the object.
class TempSettings {
public:
    TempSettings()
    {
        m_old = qgetenv("XDG_CONFIG_HOME");
        m_hadOld = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    }
    ~TempSettings()
    {
        if (m_hadOld)
            qputenv("XDG_CONFIG_HOME", m_old);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    QString folder() const { return m_dir.path(); }
private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_hadOld = false;
};

struct CountyFixture {
    bool millfile = true;          // the Millfile table exists
    bool countyTable = true;       // the tbl_County table exists
    bool countyRow = true;         // the county row of Millfile exists
    std::optional<QString> taxYear = QStringLiteral("2024"); // nullopt: Null
    std::optional<QString> county = QStringLiteral("Quarne"); // nullopt: no tbl_County row
};

// Writes a SQLite file with Millfile (a district row and, if asked, the county row) and tbl_County.
inline void writeCountyDatabase(const QString& file, const CountyFixture& f)
{
    {
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "shell-fixture");
        d.setDatabaseName(file);
        ASSERT_TRUE(d.open());
        QSqlQuery q(d);
        if (f.millfile) {
            ASSERT_TRUE(q.exec("CREATE TABLE Millfile (District TEXT, Ward TEXT, TaxYear TEXT, SMR REAL)"));
            q.prepare("INSERT INTO Millfile (District, Ward, TaxYear, SMR) VALUES (?, ?, ?, ?)");
            q.addBindValue("12");
            q.addBindValue("1");
            q.addBindValue("1999");
            q.addBindValue(1.5);
            ASSERT_TRUE(q.exec());
            if (f.countyRow) {
                q.prepare("INSERT INTO Millfile (District, Ward, TaxYear, SMR) VALUES (?, ?, ?, ?)");
                q.addBindValue("00");
                q.addBindValue("0");
                q.addBindValue(f.taxYear ? QVariant(*f.taxYear) : QVariant(QMetaType(QMetaType::QString)));
                q.addBindValue(2.25);
                ASSERT_TRUE(q.exec());
            }
        }
        if (f.countyTable) {
            ASSERT_TRUE(q.exec("CREATE TABLE tbl_County (County TEXT, TCName TEXT)"));
            if (f.county) {
                q.prepare("INSERT INTO tbl_County (County, TCName) VALUES (?, ?)");
                q.addBindValue(*f.county);
                q.addBindValue("Pat Collector");
                ASSERT_TRUE(q.exec());
            }
        }
        d.close();
    }
    QSqlDatabase::removeDatabase("shell-fixture");
}

inline QByteArray fileHash(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

template <class Condition>
bool waitFor(Condition condition, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// A key event as the keyboard sends it to the widget that has the focus, at
// a moment in milliseconds; markedRepeat is Qt's mark of a held key's repeat.
inline void sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text, bool markedRepeat,
                    quint64 at)
{
    QWidget* to = QApplication::focusWidget();
    if (!to)
        return;
    if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(to, at, key, modifiers, text, markedRepeat))
        return;
    QKeyEvent e(type, key, modifiers, text, markedRepeat);
    e.setTimestamp(at);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(to, &e);
    QApplication::processEvents();
}

// The moment of the keyboard, moved on by the keys sent.
inline quint64& keyClock()
{
    static quint64 now = 1000;
    return now;
}

// The repeats of a key held down, as the X server sends them: every 40 ms a
// release and a press of the same moment, which Qt marks as repeats only some
// of the time (here every other one).
inline void repeatKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text, int repeats)
{
    for (int i = 0; i < repeats; ++i) {
        keyClock() += 40;
        sendKey(QEvent::KeyRelease, key, modifiers, text, i % 2 == 0, keyClock());
        sendKey(QEvent::KeyPress, key, modifiers, text, i % 2 == 0, keyClock());
    }
}

// One repeat of a held key exactly as the X server sends it: a release and a
// press of one moment, neither marked as a repeat; the first comes 660 ms
// after the press, the next ones every 40 ms.
inline void xRepeat(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text, bool first)
{
    keyClock() += first ? 660 : 40;
    sendKey(QEvent::KeyRelease, key, modifiers, text, false, keyClock());
    sendKey(QEvent::KeyPress, key, modifiers, text, false, keyClock());
}

// A key held down on the widget that has the focus: its press, its repeats
// and its release.
inline void holdKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text, int repeats = 4)
{
    keyClock() += 1000;
    sendKey(QEvent::KeyPress, key, modifiers, text, false, keyClock());
    repeatKey(key, modifiers, text, repeats);
    keyClock() += 40;
    sendKey(QEvent::KeyRelease, key, modifiers, text, false, keyClock());
}

} // namespace shelltest
