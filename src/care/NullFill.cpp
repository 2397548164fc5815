/*
 * Replaces the Nulls in the connection's tables, the kind of each column deciding what goes in.
 * fillTables gathers the tables and columns first, from SQLite's own catalogue or, for another
 * driver, from what Qt reports; both routes end in the same FillTable list. fillNulls then walks
 * that list inside one transaction, column by column, repeating a statement that fails. A column
 * that keeps failing ends the walk before the commit, so the fill is all or nothing.
 */
#include "care/NullFill.h"

#include "care/IntegrityChecks.h"
#include "db/Db.h"
#include "platform/Messages.h"

#include <QSqlField>
#include <QSqlRecord>

namespace care {

namespace {

bool passedOver(const QString& table) { return table.contains(QLatin1String("msys"), Qt::CaseInsensitive); }

bool columnPassedOver(const QString& column)
{
    // Both marks count anywhere in the name, not only at its start: s_GUID and Gen_Notes are
    // passed over, and so is Notes_Old.
    return column.contains(QLatin1String("s_"), Qt::CaseInsensitive) || column.contains(QLatin1String("gen_"), Qt::CaseInsensitive);
}

// Names cannot be bound as parameters, so they go into the statement text as quoted identifiers.
// An inner quote is doubled to keep the name in one piece: a"b becomes "a""b".
QString quoted(const QString& name) { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// A data source reached through ODBC tells a column's kind by the value type its driver reads.
FillKind fillKindOf(const QSqlField& field)
{
    switch (field.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return FillKind::Text;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return FillKind::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return FillKind::Date;
    default:
        return FillKind::Other;
    }
}

}  // namespace

FillKind fillKindOfDeclared(const QString& declaredType)
{
    // The whole type is compared, after trimming and upper-casing: " text " is Text, while
    // VARCHAR(20) or a column declared without a type matches nothing and ends as Other.
    const QString t = declaredType.trimmed().toUpper();
    if (t == QLatin1String("TEXT"))
        return FillKind::Text;
    if (t == QLatin1String("INTEGER") || t == QLatin1String("REAL") || t == QLatin1String("NUMERIC"))
        return FillKind::Number;
    if (t == QLatin1String("DATE"))
        return FillKind::Date;
    return FillKind::Other;
}

std::vector<FillTable> fillTables()
{
    std::vector<FillTable> tables;
    if (db::isSqlite()) {
        // The escape makes the underscore literal. A bare _ in LIKE stands for any character and
        // would also leave out a table named sqliteX.
        const auto names = db::select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE ? ESCAPE '!' ORDER BY rowid"),
                                      {QStringLiteral("table"), QStringLiteral("sqlite!_%")});
        for (const db::Row& n : names) {
            FillTable t{n.text("name"), {}};
            if (passedOver(t.name))
                continue;
            for (const db::Row& c : db::select(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {t.name}))
                if (!columnPassedOver(c.text("name")))
                    t.columns.push_back({c.text("name"), fillKindOfDeclared(c.text("type"))});
            tables.push_back(std::move(t));
        }
        return tables;
    }
    const QSqlDatabase d = db::connection();
    for (const QString& name : d.tables(QSql::Tables)) {
        if (passedOver(name))
            continue;
        FillTable t{name, {}};
        const QSqlRecord record = d.record(name);
        for (int i = 0; i < record.count(); ++i)
            if (!columnPassedOver(record.fieldName(i)))
                t.columns.push_back({record.fieldName(i), fillKindOf(record.field(i))});
        tables.push_back(std::move(t));
    }
    return tables;
}

NullFillResult fillNulls(CheckProgress& progress, int attemptsPerColumn)
{
    NullFillResult result;
    const std::vector<FillTable> tables = fillTables();
    progress.startNullFill();
    db::Transaction tx;
    for (const FillTable& t : tables) {
        progress.nullFillTable(t.name);
        for (const FillColumn& c : t.columns) {
            progress.nullFillColumn(c.name);
            if (c.kind == FillKind::Date)
                continue;
            if (c.kind == FillKind::Other) {
                ui::msg(QStringLiteral("Invalid Field Type"));
                continue;
            }
            const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(quoted(t.name), quoted(c.name));
            // A default-constructed QString is null, and Qt would bind it as NULL again; one built
            // from a literal is not null.
            const QVariant value = c.kind == FillKind::Text ? QVariant(QString(QLatin1String(""))) : QVariant(0);
            for (int attempt = 1;; ++attempt) {
                try {
                    db::exec(sql, {value});
                    break;
                } catch (const db::Error& e) {
                    // With a limit of 3, two failures go round again with the same statement and
                    // the third returns. A limit of 0 or less still allows one attempt.
                    if (attempt >= attemptsPerColumn) {
                        result.table = t.name;
                        result.column = c.name;
                        result.detail = e.detail();
                        return result;   // the transaction takes every fill back
                    }
                }
            }
        }
    }
    tx.commit();
    result.filled = true;
    return result;
}

}  // namespace care
