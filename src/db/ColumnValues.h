#pragma once
// A row read as its values (db::forEachRow, db::forEachValues,
// db::CurrentRowSets), in the order of the list of columns its statement
// named. A run over the whole duplicate finds the places of the columns its
// rules read once and reads them by place; a column found by name must be on
// the list: one it lacks is the program's own mistake and stops the run
// rather than read as blank, as does a place past the list.
//
// A row of SQLite is read from the statement as each column is asked for:
// a run reads a few of a wide row's values as numbers and flags, and turning
// every one of them into a QVariant first cost more than the run's rules.

#include "core/Money.h"
#include "db/Db.h"

#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>

struct sqlite3_stmt;

namespace db {

class ColumnValues {
public:
    // Where each column of a list stands in it.
    using Places = QHash<QString, int>;
    static Places placesOf(const QStringList& columns);
    // A column's place in a list; throws std::logic_error for one it lacks.
    static int placeIn(const Places& places, const QString& column);
    // The values of a row read whole, in the order of a list (a column the
    // row lacks reads as Null): the rules of a run applied to a row read alone.
    static QVariantList valuesOf(const Row& row, const QStringList& columns);

    ColumnValues(const QVariantList& values, const Places& places);
    // The row a statement stands on, valid until it steps on.
    ColumnValues(sqlite3_stmt* statement, const Places& places);

    // The columns of another list (places), which stand in this row as its
    // `count` places from `first` on: a master read with its version's
    // columns, read as that version.
    ColumnValues part(const Places& places, int first, int count) const;

    int size() const { return m_count; }
    // Throws std::logic_error for a column the list lacks.
    int placeOf(const QString& column) const;
    QVariant value(const QString& column) const { return at(placeOf(column)); }
    QString text(const QString& column) const { return text(placeOf(column)); }
    Money money(const QString& column) const { return money(placeOf(column)); }
    QDate date(const QString& column) const { return date(placeOf(column)); }

    // By place; each throws std::logic_error for a place past the list.
    QVariant at(int place) const;
    bool isNull(int place) const;
    QString text(int place) const;     // Null reads as ""
    Money money(int place) const;      // Null reads as 0
    double number(int place) const;    // Null reads as 0
    QDate date(int place) const;
    // A value as SQLite holds it, for a writer that turns millions of them
    // into text itself: the text is UTF-8 as stored and valid until the
    // statement steps on. Other: a value of another kind, or a row read
    // through the driver; read it by at().
    struct Stored {
        enum Kind { Null, Integer, Real, Text, Other } kind = Other;
        qint64 integer = 0;
        double real = 0;
        QByteArrayView text;
    };
    Stored stored(int place) const;
    // The text is empty once trimmed (Null too).
    bool isBlank(int place) const;
    // The text trimmed is the one letter, either case (upper given).
    bool isFlag(int place, char upper) const;

private:
    int column(int place) const;
    const QVariantList* m_values = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    const Places* m_places;
    int m_first = 0, m_count = 0;
};

// Runs a query and hands on each row, read by the places of its list of
// columns (places may be empty for rows read by place alone). Throws
// db::Error, also when reading stops part-way.
void forEachRow(const QString& sql, const Params& params, const ColumnValues::Places& places,
                const std::function<void(const ColumnValues&)>& each);

} // namespace db
