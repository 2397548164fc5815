/*
 * Supplies tests with databases on a PostgreSQL cluster over ODBC, and with triggers that refuse
 * writes on either engine. Creating, dropping and renaming go through a short-lived Admin
 * connection, while tests work through the program's own connection behind db::. A new database is
 * a copy of a template that holds the schema, so the schema is built at first need and then only
 * copied. The trigger helpers act on whatever database db:: has open, and remember each server
 * trigger's table for the later drop.
 */
#include "support/TestEngine.h"

#include "db/Db.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <stdexcept>

namespace test {

namespace {

constexpr const char* kAdmin = "taxtest-admin";
const QString kTemplate = QStringLiteral("taxtemplate");

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

QString dataSource()
{
    const QString dsn = qEnvironmentVariable("TAX_TEST_ODBC");
    if (dsn.isEmpty())
        fail("the server-database run needs a PostgreSQL cluster: run the tests through scripts/test, "
             "or eval \"$(scripts/pgcluster start)\" first");
    return dsn;
}

// Runs statements on the cluster's maintenance database, outside the program's connection.
class Admin {
public:
    // Admins share one connection name, and addDatabase replaces a connection of the same name, so
    // only one may live at a time. That is why helpers take an Admin& instead of making their own.
    Admin()
    {
        QSqlDatabase d = QSqlDatabase::addDatabase("QODBC", kAdmin);
        d.setDatabaseName(dataSource());
        if (!d.open())
            fail("cannot reach the test cluster: " + d.lastError().text());
    }
    ~Admin()
    {
        {
            // The handle must go out of scope before removeDatabase, or Qt reports the connection
            // as still in use.
            QSqlDatabase d = QSqlDatabase::database(kAdmin, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(kAdmin);
    }
    QSqlQuery run(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(kAdmin, false));
        if (!q.exec(sql))
            fail(sql + ": " + q.lastError().text());
        return q;
    }
};

void openDatabase(const QString& name)
{
    QString error;
    if (!db::openOdbc(serverConnectionString(name), QString(), &error))
        fail("cannot open the server database " + name + ": " + error);
}

// The template every test database is copied from, made once per cluster
// from the schema file. Test processes run in parallel; an advisory lock lets
// one of them make it while the others wait.
void ensureTemplate(Admin& admin)
{
    static bool made = false;
    if (made)
        return;
    // The lock belongs to the session: if a step below throws, closing the Admin's connection
    // releases it. The look for the template comes after the lock, so a process that waited finds
    // the template already there.
    admin.run("SELECT pg_advisory_lock(730001)");
    QSqlQuery q = admin.run("SELECT count(*) FROM pg_database WHERE datname = '" + kTemplate + "'");
    const bool exists = q.next() && q.value(0).toInt() > 0;
    // Lets go of the count's result, so that it is no longer open on this connection when CREATE
    // DATABASE runs.
    q = QSqlQuery();
    if (!exists) {
        admin.run("CREATE DATABASE " + kTemplate + " TEMPLATE template0");
        openDatabase(kTemplate);
        db::createSchema();
        // PostgreSQL refuses to copy a database while another session is connected to it, so this
        // must close before copyTemplate goes on.
        db::close();
    }
    admin.run("SELECT pg_advisory_unlock(730001)");
    made = true;
}

void copyTemplate(Admin& admin, const QString& name)
{
    ensureTemplate(admin);
    admin.run("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    admin.run("CREATE DATABASE " + name + " TEMPLATE " + kTemplate);
}

QHash<QString, QString>& triggerTables()
{
    static QHash<QString, QString> tables;
    return tables;
}

} // namespace

bool onServer()
{
    static const bool server = qEnvironmentVariable("TAX_TEST_ENGINE").compare("postgresql", Qt::CaseInsensitive) == 0;
    return server;
}

QString openNewServerDatabase()
{
    static std::atomic<int> serial{0};
    // Process 4321 gets t4321_1, then t4321_2. The leading letter and lower case let the name
    // stand unquoted in SQL.
    const QString name = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
    {
        Admin admin;
        copyTemplate(admin, name);
    }
    openDatabase(name);
    return name;
}

void dropServerDatabase(const QString& name)
{
    db::close();
    Admin admin;
    admin.run("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
}

void renameServerDatabase(const QString& from, const QString& to)
{
    // RENAME fails if the new name is taken or if anyone is connected to the old one, so the
    // target is dropped first and the caller must have closed the source.
    Admin admin;
    admin.run("DROP DATABASE IF EXISTS " + to + " WITH (FORCE)");
    admin.run("ALTER DATABASE " + from + " RENAME TO " + to);
}

void createRefusingTrigger(const QString& sqliteTrigger)
{
    if (db::isSqlite()) {
        db::exec(sqliteTrigger);
        return;
    }
    // Blanks inside quoted values count (bill numbers are padded), so the
    // form is matched on the text as written.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*CREATE TRIGGER\s+(\w+)\s+(BEFORE|AFTER)\s+(INSERT|DELETE|UPDATE(?:\s+OF\s+[\w, ]+?)?)\s+ON\s+(\w+))"
                       R"((?:\s+WHEN\s+(.+?))?\s+BEGIN\s+SELECT\s+RAISE\(ABORT,\s*'([^']*)'\);\s*END\s*$)"),
        QRegularExpression::DotMatchesEverythingOption);
    // "CREATE TRIGGER refuse BEFORE INSERT ON TCAddress BEGIN SELECT RAISE(ABORT, 'disk full');
    // END" yields refuse, BEFORE, INSERT, TCAddress, no condition and disk full. Keywords match in
    // capitals only.
    const auto m = form.match(sqliteTrigger);
    if (!m.hasMatch())
        fail("not a refusing trigger this helper knows: " + sqliteTrigger);
    const QString name = m.captured(1), table = m.captured(4);
    const QString condition = m.captured(5).isEmpty() ? QStringLiteral("true") : m.captured(5);
    // A BEFORE trigger that returns null skips the row silently, and NEW is null in a DELETE.
    // Returning OLD there lets rows outside the condition be deleted as usual.
    const QString row = m.captured(3) == "DELETE" ? QStringLiteral("OLD") : QStringLiteral("NEW");
    // A trigger's WHEN may not hold a sub-query on the server; the function's IF may.
    db::exec(QStringLiteral("CREATE FUNCTION %1_refuses() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                            "IF %2 THEN RAISE EXCEPTION '%3'; END IF; RETURN %4; END $body$")
                 .arg(name, condition, m.captured(6), row));
    db::exec(QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4 FOR EACH ROW EXECUTE FUNCTION %1_refuses()")
                 .arg(name, m.captured(2), m.captured(3), table));
    triggerTables().insert(name, table);
}

void dropRefusingTrigger(const QString& name)
{
    if (db::isSqlite()) {
        db::exec("DROP TRIGGER " + name);
        return;
    }
    // PostgreSQL names a trigger together with its table, so the name must come from
    // createRefusingTrigger in this same process. The trigger goes before its function, which
    // cannot be dropped while the trigger depends on it.
    db::exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, triggerTables().value(name)));
    db::exec(QStringLiteral("DROP FUNCTION %1_refuses()").arg(name));
}

QString programDataSource() { return QStringLiteral("QuarneTaxServer"); }
QString programDatabase() { return QStringLiteral("taxprogram"); }
QString movedDataSource() { return QStringLiteral("QuarneTaxMoved"); }
QString movedDatabase() { return QStringLiteral("taxmoved"); }

// Qt passes a string holding "SERVER=" to the driver manager as it stands, so
// the data source's settings are kept and only the database is replaced.
QString serverConnectionString(const QString& database)
{
    return QStringLiteral("DSN=%1;Server=127.0.0.1;Database=%2").arg(dataSource(), database);
}

void createEmptyServerDatabase(const QString& name)
{
    Admin admin;
    admin.run("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    admin.run("CREATE DATABASE " + name + " TEMPLATE template0");
}

} // namespace test
