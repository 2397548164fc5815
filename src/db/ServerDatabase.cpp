#include "db/ServerDatabase.h"

#include "db/Db.h"
#include "db/Schema.h"
#include "db/TaxDatabase.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <optional>

namespace db {

namespace {

constexpr const char* kSourceConnection = "taxsource";

// Values bound into one INSERT of many rows, so that a whole duplicate goes
// over in thousands of statements rather than a round trip a row. Kept well
// below where PostgreSQL's ODBC driver loses step with the server (a
// statement of some eight thousand values).
constexpr int kValuesPerStatement = 1000;

QString listed(QStringList names)
{
    constexpr int kShown = 8;
    if (names.size() > kShown) {
        const qsizetype more = names.size() - kShown;
        names = names.mid(0, kShown);
        names << QStringLiteral("and %1 more").arg(more);
    }
    return names.join(QStringLiteral(", "));
}

// The collector's SQLite file, opened read-only beside the program's
// connection. One read transaction holds it still from the first row read
// to the last check, even with the program at work on it.
class SourceFile {
public:
    explicit SourceFile(const QString& file) : m_file(QFileInfo(file).absoluteFilePath())
    {
        // A missing file is refused, never made as a new empty database.
        if (!QFileInfo(m_file).isFile())
            throw Error(QStringLiteral("The SQLite file %1 does not exist.").arg(m_file));
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kSourceConnection));
        d.setDatabaseName(m_file);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!d.open() || !d.transaction())
            throw unreadable(d.lastError().text());
        query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    ~SourceFile()
    {
        {
            QSqlDatabase d = database();
            if (d.isOpen()) {
                d.rollback();
                d.close();
            }
        }
        QSqlDatabase::removeDatabase(QLatin1String(kSourceConnection));
    }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    const QString& file() const { return m_file; }
    QSqlDatabase database() const { return QSqlDatabase::database(QLatin1String(kSourceConnection), false); }

    QSqlQuery query(const QString& sql) const
    {
        QSqlQuery q(database());
        q.setForwardOnly(true);
        if (!q.exec(sql))
            throw unreadable(q.lastError().text() + QStringLiteral(" [") + sql + QStringLiteral("]"));
        return q;
    }

    // Tables or columns the schema lacks would be left behind, and missing
    // ones would come over as defaults nobody wrote: either way the file is
    // not the database the program keeps, so it is not copied.
    void checkShape() const
    {
        QStringList unknown;
        const QStringList missing = missingTablesAndColumns(database(), &unknown);
        if (!unknown.isEmpty())
            throw Error(QStringLiteral("The SQLite file %1 holds tables or columns the program does not know (%2); "
                                       "they would be left behind, so nothing was copied.")
                            .arg(m_file, listed(unknown)));
        if (!missing.isEmpty())
            throw Error(QStringLiteral("The SQLite file %1 lacks tables or columns of the tax database (%2); "
                                       "nothing was copied.")
                            .arg(m_file, listed(missing)));
    }

    Error unreadable(const QString& detail) const
    {
        return Error(QStringLiteral("The SQLite file %1 could not be read as a tax database.").arg(m_file), detail);
    }

private:
    QString m_file;
};

bool isKind(const ColumnDef& c, const char* type) { return qstrcmp(c.type, type) == 0; }

// A Null of the kind the column is bound as.
QVariant nullFor(const ColumnDef& c)
{
    if (isKind(c, "INTEGER"))
        return QVariant(QMetaType::fromType<qlonglong>());
    if (isKind(c, "REAL"))
        return QVariant(QMetaType::fromType<double>());
    return QVariant(QMetaType::fromType<QString>());
}

// A value of the file as the server takes it, keeping what the program
// reads: amounts exact (SQLite keeps an amount with a fraction as a double,
// which the program has always read to the fourth decimal; it goes over as
// that decimal text), dates as dates, whole numbers whole. A value of
// another kind stops the copy: carried over, it would read differently.
QVariant carried(const TableDef& t, const ColumnDef& c, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return nullFor(c);
    const auto refuse = [&](const char* kind) {
        return Error(QStringLiteral("The value '%1' in column %2 of table %3 of the SQLite file is not %4; "
                                    "nothing was copied.")
                         .arg(v.toString().left(40), QLatin1String(c.name), QLatin1String(t.name), QLatin1String(kind)));
    };
    const int type = v.typeId();
    const bool fromText = type == QMetaType::QString || type == QMetaType::QByteArray;
    if (isKind(c, "NUMERIC")) {
        try {
            if (!fromText)
                return Money::fromVariant(v).toVariant();
        } catch (const MoneyOverflow&) {
            throw refuse("an amount");
        }
        const auto m = Money::fromDecimalText(v.toString());
        if (!m)
            throw refuse("an amount");
        return m->toVariant();
    }
    if (isKind(c, "DATE")) {
        if (fromText && v.toString().trimmed().isEmpty())
            return nullFor(c); // what the program reads as no date
        const QDate d = toDate(v);
        if (!d.isValid())
            throw refuse("a date");
        return dateParam(d);
    }
    if (isKind(c, "INTEGER")) {
        bool ok = false;
        qlonglong n = 0;
        if (type == QMetaType::Double) {
            const double x = v.toDouble();
            ok = std::trunc(x) == x && std::fabs(x) < 9.0e15;
            n = qlonglong(x);
        } else {
            n = fromText ? v.toString().trimmed().toLongLong(&ok) : v.toLongLong(&ok);
        }
        if (!ok)
            throw refuse("a whole number");
        return n;
    }
    if (isKind(c, "REAL")) {
        bool ok = false;
        const double x = fromText ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        if (!ok)
            throw refuse("a number");
        return x;
    }
    return v.toString();
}

// Copies one table's rows, many to a statement; returns how many.
long long copyTable(const SourceFile& source, const TableDef& t)
{
    const QStringList names = t.columnNames();
    QSqlQuery q = source.query(QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), t.name));
    const int perStatement = std::max(1, kValuesPerStatement / int(names.size()));
    const QString rowMarks = QStringLiteral("(") + QStringList(names.size(), QStringLiteral("?")).join(',') + QStringLiteral(")");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(t.name, names.join(','));
    Params values;
    values.reserve(size_t(perStatement) * size_t(names.size()));
    int waiting = 0;
    long long copied = 0;
    const auto write = [&] {
        if (waiting == 0)
            return;
        try {
            exec(insert + QStringList(waiting, rowMarks).join(','), values);
        } catch (const Error& e) {
            throw Error(QStringLiteral("The server database refused rows of table %1; nothing was copied.").arg(t.name), e.detail());
        }
        copied += waiting;
        values.clear();
        waiting = 0;
    };
    while (q.next()) {
        for (int i = 0; i < int(names.size()); ++i)
            values.push_back(carried(t, t.columns[size_t(i)], q.value(i)));
        if (++waiting == perStatement)
            write();
    }
    if (q.lastError().isValid())
        throw source.unreadable(q.lastError().text());
    write();
    return copied;
}

// A table's row count and, for each money column, the exact sum of its
// amounts in ten-thousandths, as text: the same statement on both engines.
QString tallyStatement(const TableDef& t)
{
    QStringList parts{QStringLiteral("CAST(count(*) AS TEXT)")};
    for (const ColumnDef& c : t.columns)
        if (isKind(c, "NUMERIC"))
            parts << QStringLiteral("CAST(sum(CAST(round(%1 * 10000) AS BIGINT)) AS TEXT)").arg(QLatin1String(c.name));
    return QStringLiteral("SELECT %1 FROM %2").arg(parts.join(QStringLiteral(", ")), t.name);
}

QStringList tallies(const QVariantList& values)
{
    QStringList out;
    for (const QVariant& v : values)
        out << (v.isNull() ? QStringLiteral("0") : v.toString().trimmed());
    return out;
}

// Compares the copy with the file, table by table, before anything is
// committed.
void checkCopy(const SourceFile& source, const QString& dataSource)
{
    for (const TableDef& t : tables()) {
        const QString sql = tallyStatement(t);
        QSqlQuery q = source.query(sql);
        QVariantList fromFile;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                fromFile << q.value(i);
        QVariantList fromServer;
        forEachValues(sql, {}, [&](const QVariantList& row) { fromServer = row; });
        const QStringList file = tallies(fromFile), server = tallies(fromServer);
        QStringList measures{QStringLiteral("the number of rows")};
        for (const ColumnDef& c : t.columns)
            if (isKind(c, "NUMERIC"))
                measures << QStringLiteral("the sum of %1").arg(QLatin1String(c.name));
        for (qsizetype i = 0; i < measures.size(); ++i) {
            const QString a = file.value(i), b = server.value(i);
            if (a == b)
                continue;
            const auto shown = [i](const QString& tally) {
                return i == 0 ? tally : Money::fromRaw(tally.toLongLong()).toDecimalText();
            };
            throw Error(QStringLiteral("After the copy, %1 in table %2 is %3 in data source %4 but %5 in the SQLite file; "
                                       "nothing was copied.")
                            .arg(measures.at(i), QLatin1String(t.name), shown(b), dataSource, shown(a)));
        }
    }
}

void openServer(const QString& dataSource, const QString& password)
{
    QString error;
    if (openOdbc(dataSource, password, &error))
        return;
    // The setup makes tables, never the database itself: that is the server's
    // administrator's to make, with its owner and its place.
    static const QRegularExpression missing(QStringLiteral("database \"([^\"]+)\" does not exist"));
    if (const QRegularExpressionMatch m = missing.match(error); m.hasMatch())
        throw Error(QStringLiteral("The database %1 that data source %2 names does not exist on its server. Make it, empty, "
                                   "with the server's own tools first; serverdb then makes the tax database's tables in it.")
                        .arg(m.captured(1), dataSource),
                    error);
    if (!isOdbcDataSource(dataSource))
        throw Error(QStringLiteral("The data source %1 is not one that unixODBC knows (odbc.ini).").arg(dataSource), error);
    throw Error(QStringLiteral("The database of data source %1 could not be opened.").arg(dataSource), error);
}

// A copy goes only into a database that holds nothing of its own but the
// row every database is made with: rows already there would be mixed with
// the file's (two counter rows, two installations).
void refuseRowsAlreadyThere(const QString& dataSource)
{
    QStringList holding;
    bool bills = false;
    for (const TableDef& t : tables()) {
        if (qstrcmp(t.name, kTableWithItsOwnRow) == 0)
            continue;
        if (scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t.name))).toLongLong() > 0) {
            holding << QString::fromLatin1(t.name);
            bills = bills || qstrcmp(t.name, "TCMaster") == 0 || qstrcmp(t.name, "PCMaster") == 0;
        }
    }
    if (bills)
        throw Error(QStringLiteral("The database of data source %1 already holds bills; the SQLite file was not copied into it.")
                        .arg(dataSource));
    if (!holding.isEmpty())
        throw Error(QStringLiteral("The database of data source %1 already holds rows (in %2); the SQLite file was not copied into it.")
                        .arg(dataSource, listed(holding)));
}

} // namespace

ServerSetup setUpServerDatabase(const QString& dataSource, const QString& password, const QString& sqliteFile)
{
    ServerSetup result;
    std::optional<SourceFile> source;
    if (!sqliteFile.isEmpty()) {
        source.emplace(sqliteFile);
        source->checkShape();
    }
    openServer(dataSource, password);
    struct Closing {
        ~Closing() { close(); }
    } closing;

    const QStringList missing = missingTablesAndColumns();
    const bool none = missing.filter(QStringLiteral(".")).isEmpty() && missing.size() == qsizetype(tables().size());
    if (!none && !missing.isEmpty())
        throw Error(QStringLiteral("The database of data source %1 holds some of the tax database's tables but lacks others (%2); "
                                   "it was left as it was.")
                        .arg(dataSource, listed(missing)));
    if (!source) {
        if (none) {
            createSchema();
            result.tablesMade = true;
        }
        return result;
    }

    if (!none)
        refuseRowsAlreadyThere(dataSource);
    Transaction tx;
    if (none) {
        writeSchema();
        result.tablesMade = true;
    }
    exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(kTableWithItsOwnRow)));
    for (const TableDef& t : tables())
        result.copied.push_back({QString::fromLatin1(t.name), copyTable(*source, t)});
    checkCopy(*source, dataSource);
    tx.commit();
    return result;
}

} // namespace db
