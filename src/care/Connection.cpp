#include "care/Connection.h"

#include "core/Settings.h"
#include "db/Db.h"

#include <QLibrary>
#include <QSqlDatabase>

#include <sql.h>
#include <sqlext.h>

namespace care {

namespace {

// The driver manager is loaded only to list its data sources, so the program
// runs on machines without unixODBC and nothing extra is linked.
struct OdbcApi {
    using AllocHandle = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
    using SetEnvAttr = SQLRETURN (*)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    using DataSources = SQLRETURN (*)(SQLHENV, SQLUSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*,
                                      SQLCHAR*, SQLSMALLINT, SQLSMALLINT*);
    using FreeHandle = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE);

    QLibrary lib{QStringLiteral("odbc"), 2};
    AllocHandle alloc = nullptr;
    SetEnvAttr setAttr = nullptr;
    DataSources sources = nullptr;
    FreeHandle freeHandle = nullptr;

    bool load()
    {
        if (!lib.load())
            return false;
        alloc = reinterpret_cast<AllocHandle>(lib.resolve("SQLAllocHandle"));
        setAttr = reinterpret_cast<SetEnvAttr>(lib.resolve("SQLSetEnvAttr"));
        sources = reinterpret_cast<DataSources>(lib.resolve("SQLDataSources"));
        freeHandle = reinterpret_cast<FreeHandle>(lib.resolve("SQLFreeHandle"));
        return alloc && setAttr && sources && freeHandle;
    }
};

} // namespace

bool odbcKnowsDataSource(const QString& name)
{
    if (name.trimmed().isEmpty() || !QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        return false;
    OdbcApi api;
    if (!api.load())
        return false;
    SQLHANDLE env = SQL_NULL_HANDLE;
    if (!SQL_SUCCEEDED(api.alloc(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return false;
    api.setAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    bool found = false;
    SQLCHAR dsn[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[512];
    SQLSMALLINT dsnLength = 0, descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (!found && SQL_SUCCEEDED(api.sources(env, direction, dsn, sizeof dsn, &dsnLength,
                                               description, sizeof description, &descriptionLength))) {
        found = QString::fromLocal8Bit(reinterpret_cast<const char*>(dsn)).compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        direction = SQL_FETCH_NEXT;
    }
    api.freeHandle(SQL_HANDLE_ENV, env);
    return found;
}

bool reopenConnection(QString* error)
{
    const QString source = settings::dataSource();
    if (odbcKnowsDataSource(source))
        return db::openOdbc(source, settings::password(), error);
    return db::openSqliteFile(settings::databaseFile(), error);
}

TaxYearInfo readTaxYear()
{
    const auto county = db::selectOne(QStringLiteral("SELECT TaxYear FROM Millfile WHERE District = ? AND Ward = ?"),
                                      {QStringLiteral("00"), QStringLiteral("0")});
    if (!county)
        throw db::Error(QStringLiteral("Millfile has no county row."));
    if (county->isNull(QStringLiteral("TaxYear")))
        throw db::Error(QStringLiteral("The county row of Millfile has no tax year."));
    TaxYearInfo info;
    info.taxYear = county->text(QStringLiteral("TaxYear"));
    if (const auto name = db::selectOne(QStringLiteral("SELECT County FROM tbl_County")))
        info.county = name->text(QStringLiteral("County"));
    return info;
}

QString mainCaption(const TaxYearInfo& info, const QString& version)
{
    return info.taxYear + QLatin1Char(' ') + info.county + QStringLiteral(" Tax Collector     Version ") + version;
}

TaxYearInfo refreshTaxYearCaption(const ShellHooks& hooks)
{
    TaxYearInfo info = readTaxYear();
    if (hooks.refreshTaxYearCaption)
        hooks.refreshTaxYearCaption(info);
    return info;
}

} // namespace care
