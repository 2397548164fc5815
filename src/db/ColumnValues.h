#pragma once
// A row read as its values (db::forEachValues, db::CurrentRowSets), found by
// column name through the places of the list its statement named. A column
// the list lacks is the program's own mistake and stops the run rather than
// read as blank.

#include "core/Money.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariant>

namespace db {

class ColumnValues {
public:
    // Where each column of a list stands in it.
    using Places = QHash<QString, int>;
    static Places placesOf(const QStringList& columns);

    ColumnValues(const QVariantList& values, const Places& places) : m_values(&values), m_places(&places) {}
    // Throws std::logic_error for a column the list lacks.
    const QVariant& value(const QString& column) const;
    int placeOf(const QString& column) const;
    // The value at a place of the list, for readers that find their places once.
    const QVariant& at(int place) const { return m_values->at(place); }
    QString text(const QString& column) const;   // Null reads as ""
    Money money(const QString& column) const;    // Null reads as 0
    QDate date(const QString& column) const;

private:
    const QVariantList* m_values;
    const Places* m_places;
};

} // namespace db
