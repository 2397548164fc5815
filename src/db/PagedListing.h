#pragma once
// A listing of a whole table in one order, of which the screen shows one page:
// only the page is read, through the index of that order, each read starting
// from the keys of a row already shown (keyset paging). Placing the listing,
// paging it and reading it again so cost the same on a thousand rows as on a
// hundred thousand. What is listed and in which order is the caller's; the
// grids of the query windows each give theirs.

#include "db/Db.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace db {

struct ListingOrder {
    // "SELECT <columns> FROM <table>", without WHERE or ORDER BY. The columns
    // name every key as the key is named below (an alias may change its case).
    QString select;
    // The sort columns, in order. The last one tells any two rows apart and is
    // never Null; the others may be Null, which sorts first. An index on these
    // columns, in this order, keeps every read as short as the page.
    QStringList keys;
};

class PagedListing {
public:
    using Reader = std::function<std::vector<Row>(const QString& sql, const Params& params)>;

    // The reader runs every statement (db::select; a test may watch them).
    explicit PagedListing(int pageSize, Reader reader = select);

    // Places the listing on the first row whose leading key is at or after
    // value (compared as the column compares; a Null value places it on the
    // first row), and reads that row's page: the row at its top and the rows
    // after it, or the listing's last page when it ends sooner. With no row at
    // or after the value the last row is current. Returns whether a row was;
    // an empty listing leaves the page empty. Reading the listing again is
    // placing it again.
    bool place(const ListingOrder& order, const QVariant& value);
    // Places the listing on the first row, in its order, that meets a
    // condition on the listed columns (values bound as params), and reads
    // that row's page as place() does. With no such row the listing is left
    // as it was and false is returned.
    bool placeOn(const ListingOrder& order, const QString& condition, const Params& params);

    // Moves the current row `rows` rows towards the end (positive) or the
    // start (negative), stopping on the last or the first row; the page then
    // starts at the new current row, as far as the listing lets it. The rows
    // passed over beyond the page are read too: a move costs its distance.
    void move(int rows);
    // Moves the current row the same way, but the page only scrolls as far as
    // it must to keep the row on it (the arrow keys of a grid).
    void scroll(int rows);

    // The page as read, the current row's place on it (-1 when empty), and
    // setting that place (a row the user chose on the page).
    const std::vector<Row>& rows() const { return m_rows; }
    int pageSize() const { return m_size; }
    int current() const { return m_current; }
    void setCurrent(int index);
    // Forgets the listing (the grid shows nothing).
    void clear();

private:
    std::vector<QVariant> keyValues(const Row& row) const;
    QString orderBy(bool descending) const;
    // Up to n rows after the anchor row, or before it, nearest last; in listing order.
    std::vector<Row> after(const Row& anchor, int n) const;
    std::vector<Row> before(const Row& anchor, int n) const;
    std::vector<Row> read(const QStringList& where, const Params& params, bool descending, int n) const;
    // The row `rows` away from the current one, stopping at either end.
    Row target(int rows) const;
    // Makes the page of its first row and the rows after it, filled up with
    // the rows before when the listing ends sooner; that first row is current.
    void startPage(std::vector<Row> rows);
    // The page with `row` on it as the top row, or as the bottom row, as far as the listing lets it.
    void pageFrom(const Row& row);
    void pageTo(const Row& row);

    int m_size;
    Reader m_read;
    ListingOrder m_order;
    std::vector<Row> m_rows;
    int m_current = -1;
};

} // namespace db
