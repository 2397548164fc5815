/*
 * Builds a temporary SQLite file with two billing tables and fills it row by row. The column list
 * from columns() drives both the CREATE TABLE in the constructor and the INSERT in add(), so the
 * two cannot drift apart. Methods look the connection up by its name, and release() removes that
 * name, so rows must be added and tables dropped before it.
 */
#include "support/SchoolBillingSource.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <stdexcept>

namespace test {

namespace {

const QStringList kFaces{"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face", "School", "Sch1Face"};

QStringList columns(bool school)
{
    QStringList c{"District", "Ward", "Control", "Map", "BillNo", "SCBillNo", "Payment1", "Payment2", "Payment3",
                  "PenPayment1", "PenPayment2", "PenPayment3"};
    // Adds each face column and its "P" twin, such as County and PCounty: 12 + 2 x 11 = 34
    // columns, and 44 with the ten school ones.
    for (const QString& f : kFaces)
        c << f << "P" + f;
    if (school)
        c << "Assland" << "AssImpr" << "HSExclusion" << "FSExclusion" << "ExcFace" << "DExcFace" << "PExcFace"
          << "HFFlag" << "HomesteadFlag" << "FarmsteadFlag";
    return c;
}

// Decides both the declared type and the default in add(). TEXT matters for numbers with leading
// zeros: under NUMERIC, SQLite would store "000123" as 123.
bool isText(const QString& c)
{
    return QStringList{"District", "Ward", "Control", "Map", "BillNo", "SCBillNo", "HFFlag", "HomesteadFlag", "FarmsteadFlag"}.contains(c);
}

// Only ever grows, so fixtures alive together get different connection names; addDatabase() with a
// name in use would replace the earlier connection.
int counter = 0;

} // namespace

SchoolBillingSource::SchoolBillingSource()
{
    m_file = m_dir.filePath(QStringLiteral("schoolbilling.db"));
    m_name = QStringLiteral("schoolBillingFixture%1").arg(++counter);
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    c.setDatabaseName(m_file);
    if (!c.open())
        throw std::runtime_error("cannot create the school billing source");
    for (bool school : {false, true}) {
        QStringList defs;
        for (const QString& col : columns(school))
            defs << col + (isText(col) ? " TEXT" : " NUMERIC");
        QSqlQuery q(c);
        if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(school ? "SchoolBillRE" : "RealBillRE", defs.join(", "))))
            throw std::runtime_error(q.lastError().text().toStdString());
    }
}

SchoolBillingSource::~SchoolBillingSource() { release(); }

// The false keeps the lookup from opening the connection. Callers must drop their copies before
// release().
QSqlDatabase SchoolBillingSource::connection() const { return QSqlDatabase::database(m_name, false); }

void SchoolBillingSource::release()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        // The inner scope destroys this handle before removeDatabase(), which Qt requires to be
        // called with no handle left.
        QSqlDatabase c = QSqlDatabase::database(m_name, false);
        c.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void SchoolBillingSource::dropTable(const QString& table)
{
    QSqlQuery q(connection());
    q.exec(QStringLiteral("DROP TABLE %1").arg(table));
}

void SchoolBillingSource::add(const QString& table, const SourceRow& row)
{
    const QStringList all = columns(table == "SchoolBillRE");
    QStringList names, marks;
    for (const QString& c : all) {
        names << c;
        marks << "?";
    }
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")));
    for (const QString& c : all) {
        // An entry holding a null QVariant is found and bound as NULL; only an absent column gets
        // the default: "1" for Ward, a space for flags, "" for other text and 0 for numbers.
        const auto it = row.find(c);
        if (it != row.end())
            q.addBindValue(it->second);
        else
            q.addBindValue(isText(c) ? QVariant(c == "Ward" ? "1" : c.endsWith("Flag") ? " " : "") : QVariant(0));
    }
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
}

// Bill "123" gets Control "C123" and Map "14-123". The amounts go in last, so one named Payment1
// replaces the argument.
SourceRow sourceBill(const QString& district, const QString& billNo, Money payment1, Money payment2, Money payment3,
                     const std::map<QString, Money>& amounts)
{
    SourceRow r{{"District", district}, {"BillNo", billNo}, {"SCBillNo", billNo}, {"Control", "C" + billNo},
                {"Map", "14-" + billNo}, {"Payment1", payment1.toVariant()}, {"Payment2", payment2.toVariant()},
                {"Payment3", payment3.toVariant()}};
    for (const auto& [c, m] : amounts)
        r[c] = m.toVariant();
    return r;
}

} // namespace test
