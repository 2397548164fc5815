/*
 * Reads the columns of one row by place, either straight from a SQLite statement standing on that
 * row or from a list of values. A Places map turns column names into places once, so that a loop
 * over many rows can read by number. The readers pass their place through column(), which checks
 * it and shifts it to the real column, then branch on m_statement. The statement branch answers
 * common kinds without building a QVariant and leaves the others to the slower general conversion.
 * Nothing is copied from the row beforehand, so a view follows its statement from row to row.
 */
#include "db/ColumnValues.h"
#include "db/Db.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace db {

namespace {

// A column's value as the Qt driver gives it: whole numbers as 64-bit
// integers, reals as doubles, texts as QString, Null as a null text.
QVariant sqliteValue(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL:
        // A null of type QString, so isNull() is true and toString() still gives an empty text.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
    default: {
        // The text as stored (UTF-8), read without SQLite's own conversion.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        // The length is asked for after the text, so it counts the bytes of the UTF-8 form just
        // fetched.
        return QString::fromUtf8(text, sqlite3_column_bytes(s, i));
    }
    }
}

// A column's value taken from the statement in one call: each call of the
// statement locks and checks the connection, and a run reads millions of
// values, each as its kind and then its content. The value is read on the
// thread that steps the statement, while it stands on the row.
sqlite3_value* storedValue(sqlite3_stmt* s, int i) { return sqlite3_column_value(s, i); }

// The stored text of a text value; false when it is another kind of value or
// holds a character beyond ASCII: the flags and blanks a run tests are plain
// ASCII, and anything else is answered through QString.
bool asciiText(sqlite3_value* value, QLatin1StringView* ascii)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return false;
    // The view handed back points into SQLite's own memory and must be used before the statement
    // is stepped or reset. On false, *ascii is left untouched.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    for (int k = 0; k < size; ++k)
        if (static_cast<unsigned char>(text[k]) >= 0x80)
            return false;
    *ascii = QLatin1StringView(text, size);
    return true;
}

bool asciiText(sqlite3_stmt* s, int i, QLatin1StringView* ascii) { return asciiText(storedValue(s, i), ascii); }

// Tab to carriage return plus the blank are the ASCII characters QString::trimmed() strips, so the
// short path and the QString path agree.
bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns a narrower view of the same bytes: " Y " gives from 1, to 2 and so "Y". A text of blanks
// only ends with from equal to to, an empty view.
QLatin1StringView trimmedAscii(QLatin1StringView text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isAsciiSpace(text[from].toLatin1()))
        ++from;
    while (to > from && isAsciiSpace(text[to - 1].toLatin1()))
        --to;
    return text.sliced(from, to - from);
}

} // namespace

ColumnValues::Places ColumnValues::placesOf(const QStringList& columns)
{
    Places places;
    for (qsizetype i = 0; i < columns.size(); ++i)
        places.insert(columns[i], int(i));
    return places;
}

// Only the addresses of the list and the map are kept, so both must outlive the view and neither
// may be a temporary.
ColumnValues::ColumnValues(const QVariantList& values, const Places& places)
    : m_values(&values), m_places(&places), m_count(int(values.size()))
{
}

ColumnValues::ColumnValues(sqlite3_stmt* statement, const Places& places)
    : m_statement(statement), m_places(&places), m_count(sqlite3_column_count(statement))
{
}

// A window on some of this view's columns with its own names. Offsets add up, so parts can be
// nested: part(places, 4, 3) of a view starting at column 2 starts at column 6, and its place 0
// reads that column.
ColumnValues ColumnValues::part(const Places& places, int first, int count) const
{
    if (first < 0 || count < 0 || first + count > m_count)
        throw std::logic_error("a row is read as a list of columns it does not hold");
    ColumnValues p = *this;
    p.m_places = &places;
    p.m_first = m_first + first;
    p.m_count = count;
    return p;
}

int ColumnValues::placeIn(const Places& places, const QString& column)
{
    const auto at = places.constFind(column);
    if (at == places.constEnd())
        throw std::logic_error("a row is read for a column its statement does not select: " + column.toStdString());
    return *at;
}

// The values come in the order of columns, so placesOf() of the same list gives the matching
// places.
QVariantList ColumnValues::valuesOf(const Row& row, const QStringList& columns)
{
    QVariantList values;
    values.reserve(columns.size());
    for (const QString& c : columns)
        values << row.value(c);
    return values;
}

int ColumnValues::placeOf(const QString& column) const
{
    const int at = placeIn(*m_places, column);
    // The map may name more columns than this view holds, for instance on a part with a smaller
    // count, so a name that is found can still lie outside.
    if (at >= m_count)
        throw std::logic_error("a row is read for a column its statement does not select: " + column.toStdString());
    return at;
}

int ColumnValues::column(int place) const
{
    // SQLite leaves the result of an out-of-range column index undefined, so the check must come
    // before the statement is touched. It tests against this view's count, which keeps a part from
    // reading its neighbours' columns.
    if (place < 0 || place >= m_count)
        throw std::logic_error("a row is read past the columns its statement selects");
    return m_first + place;
}

QVariant ColumnValues::at(int place) const
{
    const int i = column(place);
    return m_statement ? sqliteValue(m_statement, i) : m_values->at(i);
}

bool ColumnValues::isNull(int place) const
{
    const int i = column(place);
    return m_statement ? sqlite3_column_type(m_statement, i) == SQLITE_NULL : m_values->at(i).isNull();
}

QString ColumnValues::text(int place) const
{
    const int i = column(place);
    if (m_statement) {
        sqlite3_value* const value = storedValue(m_statement, i);
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
        default:
            // Numbers and blobs take their text from QVariant, the same conversion a list value
            // gets.
            return sqliteValue(m_statement, i).toString();
        }
    }
    const QVariant& v = m_values->at(i);
    return v.isNull() ? QString() : v.toString();
}

Money ColumnValues::money(int place) const
{
    const int i = column(place);
    if (m_statement) {
        sqlite3_value* const value = storedValue(m_statement, i);
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            // A whole number in the database counts dollars, not cents: a stored 12 is $12.00.
            return Money::dollars(sqlite3_value_int64(value));
        case SQLITE_FLOAT:
            return Money::fromDouble(sqlite3_value_double(value));
        default:
            return Money::fromVariant(sqliteValue(m_statement, i));
        }
    }
    return Money::fromVariant(m_values->at(i));
}

double ColumnValues::number(int place) const
{
    if (m_statement) {
        const int i = column(place);
        switch (sqlite3_column_type(m_statement, i)) {
        case SQLITE_NULL:
            return 0.0;
        case SQLITE_INTEGER:
            return double(sqlite3_column_int64(m_statement, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, i);
        default:
            // A whole number stored as its plain digits (fewer than 16, which
            // a double holds exactly) reads as those digits' value.
            if (QLatin1StringView ascii; asciiText(m_statement, i, &ascii) && !ascii.isEmpty() && ascii.size() < 16 &&
                                         std::all_of(ascii.begin(), ascii.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                // Builds the value digit by digit: "205" goes 2, 20, 205, and leading zeros do no
                // harm. The limit of 15 digits also keeps the sum far inside qint64.
                qint64 whole = 0;
                for (char c : ascii)
                    whole = whole * 10 + (c - '0');
                return double(whole);
            }
            break;
        }
    }
    const QVariant v = at(place);
    return v.isNull() ? 0.0 : v.toDouble();
}

// Gives the value in its stored kind without converting it. A view on a list, and a blob, return
// Stored just as it is constructed. A text is a view into SQLite's memory, good only while the
// statement stays on this row.
ColumnValues::Stored ColumnValues::stored(int place) const
{
    const int i = column(place);
    Stored v;
    if (!m_statement)
        return v;
    sqlite3_value* const value = storedValue(m_statement, i);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        v.kind = Stored::Null;
        break;
    case SQLITE_INTEGER:
        v.kind = Stored::Integer;
        v.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        v.kind = Stored::Real;
        v.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
        v.kind = Stored::Text;
        v.text = QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
        break;
    default:
        break;
    }
    return v;
}

QDate ColumnValues::date(int place) const { return toDate(at(place)); }

bool ColumnValues::isBlank(int place) const
{
    const int i = column(place);
    if (m_statement) {
        sqlite3_value* const value = storedValue(m_statement, i);
        if (sqlite3_value_type(value) == SQLITE_NULL)
            return true;
        if (QLatin1StringView ascii; asciiText(value, &ascii))
            return trimmedAscii(ascii).isEmpty();
    }
    // Numbers, list values and texts beyond ASCII are judged here: a stored 0 reads "0" and is not
    // blank, while a lone no-break space is trimmed away and is.
    return text(place).trimmed().isEmpty();
}

// Only the stored side is upper-cased, so upper must be passed as a capital. With 'Y', " y "
// matches, while "YES", an empty text and a Null do not.
bool ColumnValues::isFlag(int place, char upper) const
{
    const int i = column(place);
    if (m_statement) {
        sqlite3_value* const value = storedValue(m_statement, i);
        if (sqlite3_value_type(value) == SQLITE_NULL)
            return false;
        if (QLatin1StringView ascii; asciiText(value, &ascii)) {
            const QLatin1StringView flag = trimmedAscii(ascii);
            return flag.size() == 1 && QChar(flag[0]).toUpper() == QLatin1Char(upper);
        }
    }
    return text(place).trimmed().toUpper() == QString(QLatin1Char(upper));
}

} // namespace db
