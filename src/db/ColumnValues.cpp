#include "db/ColumnValues.h"
#include "db/Db.h"

#include <stdexcept>

namespace db {

ColumnValues::Places ColumnValues::placesOf(const QStringList& columns)
{
    Places places;
    for (qsizetype i = 0; i < columns.size(); ++i)
        places.insert(columns[i], int(i));
    return places;
}

int ColumnValues::placeOf(const QString& column) const
{
    const auto at = m_places->constFind(column);
    if (at == m_places->constEnd())
        throw std::logic_error("a row is read for a column its statement does not select: " + column.toStdString());
    return *at;
}

const QVariant& ColumnValues::value(const QString& column) const { return m_values->at(placeOf(column)); }

QString ColumnValues::text(const QString& column) const
{
    const QVariant& v = value(column);
    return v.isNull() ? QString() : v.toString();
}

Money ColumnValues::money(const QString& column) const { return Money::fromVariant(value(column)); }

QDate ColumnValues::date(const QString& column) const { return toDate(value(column)); }

} // namespace db
