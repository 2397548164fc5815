#pragma once
// A small tax database file in a temporary folder (every table, empty but for
// the county row, the county and one table of notes), with the settings
// pointing at it the way start-up finds it, and the main connection open on it.

#include "core/Clock.h"
#include "core/Settings.h"
#include "db/Db.h"
#include "db/Schema.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class CareFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        m_hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir("config").toUtf8());
        QDir().mkpath(dir("data"));
        QDir().mkpath(dir("desktop"));
        m_dbPath = dir("data") + "/Taxcoll2018.db";
        settings::setValue("Database/DataSource", "CareTestNoSuchSource");
        settings::setValue("Database/File", m_dbPath);
        settings::setValue("Folders/Desktop", dir("desktop"));
        makeTaxDatabase(m_dbPath, "2018", "Ostvale");
        ASSERT_TRUE(db::openSqliteFile(m_dbPath));
    }

    void TearDown() override
    {
        db::close();
        Clock::setFixed({});
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    QString dir(const QString& name) const { return m_tmp.path() + "/" + name; }
    QString dbPath() const { return m_dbPath; }

    // Writes a database with every table, the county row, the county and one
    // table of notes. Every table is there, as in the program's own files, so
    // that opening it again adds none.
    static void makeTaxDatabase(const QString& path, const QString& taxYear, const QString& county,
                                bool withMillfile = true)
    {
        {
            QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "care-maker");
            d.setDatabaseName(path);
            ASSERT_TRUE(d.open());
            QSqlQuery q(d);
            for (const QString& statement : db::schemaStatements())
                if (!statement.contains(" Millfile ") && !statement.contains(" tbl_County ")) {
                    ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
                }
            ASSERT_TRUE(q.exec("CREATE TABLE tbl_County (County TEXT)"));
            if (withMillfile) {
                ASSERT_TRUE(q.exec("CREATE TABLE Millfile (District TEXT, Ward TEXT, TaxYear TEXT)"));
                ASSERT_TRUE(q.exec("INSERT INTO Millfile VALUES ('01', '1', '1999')"));
                q.prepare("INSERT INTO Millfile VALUES ('00', '0', ?)");
                q.addBindValue(taxYear);
                ASSERT_TRUE(q.exec());
            }
            q.prepare("INSERT INTO tbl_County VALUES (?)");
            q.addBindValue(county);
            ASSERT_TRUE(q.exec());
            ASSERT_TRUE(q.exec("CREATE TABLE Notes (Id INTEGER, Note TEXT)"));
            ASSERT_TRUE(q.exec("INSERT INTO Notes VALUES (1, 'before the backup')"));
            q = QSqlQuery();
            d.close();
        }
        QSqlDatabase::removeDatabase("care-maker");
    }

    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    static long long noteCount() { return db::scalar("SELECT count(*) FROM Notes").toLongLong(); }
    static void addNote(const QString& text) { db::exec("INSERT INTO Notes VALUES (2, ?)", {text}); }

private:
    QTemporaryDir m_tmp;
    QByteArray m_oldConfig;
    bool m_hadConfig = false;
    QString m_dbPath;
};
