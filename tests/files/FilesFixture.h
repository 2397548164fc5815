/*
 * Gives each test its own settings, desktop folder, database and scripted answers to message
 * boxes. SetUp points XDG_CONFIG_HOME into the temporary folder before it writes the first
 * setting, so the user's own settings are not touched; that order must stay. TearDown puts the
 * variable back for the tests that follow in the same process.
 */
#pragma once
// A test installation (district 14, ward 1, tax year 2024, township) with a
// private settings file whose desktop and home folders are temporary folders.

#include "core/Settings.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test {

inline Money m(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// A row in memory with the stated columns.
inline db::Row row(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    db::Row r;
    for (const auto& [c, v] : values)
        r.set(QLatin1String(c), v);
    return r;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Remembered separately, because qgetenv gives an empty array for an unset variable and
        // for an empty one.
        m_hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        QDir().mkpath(desktop());
        settings::setValue("Folders/Desktop", desktop());
        t.addInstallation();
    }
    void TearDown() override
    {
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    QString desktop() const { return m_dir.filePath("desktop"); }
    QString folder(const QString& name) const
    {
        QDir().mkpath(m_dir.filePath(name));
        return m_dir.filePath(name);
    }
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty, so a test that must tell the two apart
        // checks for the file itself.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeAll(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir m_dir;
    test::TestDatabase t;
    ScriptedMessages msgs;

private:
    bool m_hadConfig = false;
    QByteArray m_oldConfig;
};

} // namespace test
