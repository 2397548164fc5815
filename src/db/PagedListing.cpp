/*
 * Holds one page of rows and the place of the current row on it, and reads its neighbours by
 * comparing with the keys of a row already held. Placing sets the order and the first page; moving
 * and scrolling then find a target row and build a page around it. Each statement is made from the
 * stored order, so the page held and that order must belong together. Clearing empties the page,
 * after which moves do nothing until the listing is placed again.
 */
#include "db/PagedListing.h"

#include <algorithm>

namespace db {

namespace {

void append(std::vector<Row>& to, std::vector<Row> rows)
{
    to.insert(to.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

// The condition that the keys before `level` equal the anchor's.
void sameKeys(const QStringList& keys, const std::vector<QVariant>& anchor, int level, QStringList& where, Params& params)
{
    // A Null needs IS NULL, since "= ?" never matches one. It binds nothing, so placeholders and
    // params stay in step.
    for (int k = 0; k < level; ++k) {
        if (anchor[size_t(k)].isNull()) {
            where << keys[k] + QStringLiteral(" IS NULL");
        } else {
            where << keys[k] + QStringLiteral(" = ?");
            params.push_back(anchor[size_t(k)]);
        }
    }
}

} // namespace

// With at least one row a page, the m_size - 1 asked for around a row is never negative; at 0 the
// loops below read nothing.
PagedListing::PagedListing(int pageSize, Reader reader) : m_size(std::max(1, pageSize)), m_read(std::move(reader)) {}

std::vector<QVariant> PagedListing::keyValues(const Row& row) const
{
    std::vector<QVariant> values;
    for (const QString& key : m_order.keys) {
        if (!row.has(key))
            throw Error(QStringLiteral("The listing's rows lack their key ") + key);
        values.push_back(row.value(key));
    }
    return values;
}

QString PagedListing::orderBy(bool descending) const
{
    // Nulls first, as SQLite sorts them unasked and other databases are told to.
    QStringList parts;
    // Descending has to be the exact reverse of ascending, Nulls included, because before() reads
    // backwards and then turns the rows round.
    for (const QString& key : m_order.keys)
        parts << key + (descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
    return parts.join(QStringLiteral(", "));
}

std::vector<Row> PagedListing::read(const QStringList& where, const Params& params, bool descending, int n) const
{
    QString sql = m_order.select;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + orderBy(descending) + QStringLiteral(" LIMIT ?");
    Params bound = params;
    // LIMIT is the last placeholder, so its value is bound after those of the conditions.
    bound.push_back(n);
    return m_read(sql, bound);
}

// The rows after an anchor are, nearest first: those equal to it in every key
// but the last and after it in that one; then those equal in every key but the
// last two and after it in the last but one; and so on up to the first key.
// Each group is one range of the index. Rows before it mirror this, with each
// key's Nulls (which sort first) read after its smaller values.
std::vector<Row> PagedListing::after(const Row& anchor, int n) const
{
    const std::vector<QVariant> a = keyValues(anchor);
    std::vector<Row> found;
    // With keys name, id and an anchor of B, 7 this reads name = B AND id > 7, then name > B if
    // rows are still wanted.
    for (int level = int(a.size()) - 1; level >= 0 && int(found.size()) < n; --level) {
        QStringList where;
        Params params;
        sameKeys(m_order.keys, a, level, where, params);
        // Nulls sort first, so every value that isn't Null comes after a Null anchor.
        if (a[level].isNull()) {
            where << m_order.keys[level] + QStringLiteral(" IS NOT NULL");
        } else {
            where << m_order.keys[level] + QStringLiteral(" > ?");
            params.push_back(a[level]);
        }
        append(found, read(where, params, false, n - int(found.size())));
    }
    return found;
}

std::vector<Row> PagedListing::before(const Row& anchor, int n) const
{
    const std::vector<QVariant> a = keyValues(anchor);
    const int last = int(a.size()) - 1;
    std::vector<Row> found;   // nearest first
    for (int level = last; level >= 0 && int(found.size()) < n; --level) {
        if (a[level].isNull())
            continue;   // nothing sorts before a Null
        QStringList where;
        Params params;
        sameKeys(m_order.keys, a, level, where, params);
        // A copy, because the IS NULL read below binds the equal keys alone.
        Params smaller = params;
        smaller.push_back(a[level]);
        append(found, read(where + QStringList{m_order.keys[level] + QStringLiteral(" < ?")}, smaller, true, n - int(found.size())));
        // Skipped for the last key, which is never Null. For the others the Nulls lie farther from
        // the anchor than the smaller values, so they are read second.
        if (level < last && int(found.size()) < n)
            append(found, read(where + QStringList{m_order.keys[level] + QStringLiteral(" IS NULL")}, params, true, n - int(found.size())));
    }
    std::reverse(found.begin(), found.end());
    return found;
}

bool PagedListing::place(const ListingOrder& order, const QVariant& value)
{
    m_order = order;
    QStringList where;
    Params params;
    // A Null value sets no condition, so reading starts at the very first row, Nulls included.
    if (!value.isNull()) {
        where << order.keys.front() + QStringLiteral(" >= ?");
        params.push_back(value);
    }
    std::vector<Row> from = read(where, params, false, m_size);
    if (!from.empty()) {
        startPage(std::move(from));
        return true;
    }
    // Nothing at or after the value: the last page, on its last row.
    m_rows = read({}, {}, true, m_size);
    std::reverse(m_rows.begin(), m_rows.end());
    // Gives -1 when the listing is empty.
    m_current = int(m_rows.size()) - 1;
    return false;
}

bool PagedListing::placeOn(const ListingOrder& order, const QString& condition, const Params& params)
{
    const ListingOrder before = m_order;
    m_order = order;
    const std::vector<Row> first = read({condition}, params, false, 1);
    if (first.empty()) {
        // The page still held was read in the former order, and later moves take their keys from
        // its rows by that order.
        m_order = before;
        return false;
    }
    pageFrom(first.front());
    return true;
}

// Needs at least one row, as the first is the anchor. With a page of 10 and 3 rows given, 7
// earlier ones are put in front and the current place becomes 7; if only 4 exist, the page has 7
// rows and the place is 4.
void PagedListing::startPage(std::vector<Row> rows)
{
    m_current = 0;
    if (int(rows.size()) < m_size) {
        std::vector<Row> earlier = before(rows.front(), m_size - int(rows.size()));
        m_current = int(earlier.size());
        append(earlier, std::move(rows));
        rows = std::move(earlier);
    }
    m_rows = std::move(rows);
}

Row PagedListing::target(int rows) const
{
    const int index = m_current + rows;
    if (index >= 0 && index < int(m_rows.size()))
        return m_rows[size_t(index)];
    if (rows > 0) {
        // On a full page of 10 with place 4, moving 8 gives index 12, so 3 rows past the end are
        // read and the last is the target. When fewer come back, the last of them is the listing's
        // end.
        const std::vector<Row> further = after(m_rows.back(), index - int(m_rows.size()) + 1);
        return further.empty() ? m_rows.back() : further.back();
    }
    // Index -3 asks for 3 earlier rows; they come in listing order, so the farthest is at the
    // front.
    const std::vector<Row> further = before(m_rows.front(), -index);
    return further.empty() ? m_rows.front() : further.front();
}

void PagedListing::pageFrom(const Row& row)
{
    std::vector<Row> rows{row};
    append(rows, after(row, m_size - 1));
    startPage(std::move(rows));
}

void PagedListing::pageTo(const Row& row)
{
    std::vector<Row> rows = before(row, m_size - 1);
    // The row's place is the number of rows found before it, which is less than m_size - 1 near
    // the listing's start; rows after it then fill the page.
    const int at = int(rows.size());
    rows.push_back(row);
    if (int(rows.size()) < m_size)
        append(rows, after(row, m_size - int(rows.size())));
    m_rows = std::move(rows);
    m_current = at;
}

void PagedListing::move(int rows)
{
    if (m_rows.empty() || rows == 0)
        return;
    // The page is read anew even when the target is already on it, since the target has to become
    // the top row where enough rows follow.
    pageFrom(target(rows));
}

void PagedListing::scroll(int rows)
{
    if (m_rows.empty() || rows == 0)
        return;
    const int index = m_current + rows;
    if (index >= 0 && index < int(m_rows.size())) {
        // A target already on the page needs no statement.
        m_current = index;
        return;
    }
    const Row row = target(rows);
    // Going down, the new row enters at the bottom; going up, at the top.
    if (rows > 0)
        pageTo(row);
    else
        pageFrom(row);
}

void PagedListing::setCurrent(int index)
{
    // An index off the page is ignored, so an empty page keeps its -1.
    if (index >= 0 && index < int(m_rows.size()))
        m_current = index;
}

void PagedListing::clear()
{
    m_rows.clear();
    m_current = -1;
}

} // namespace db
