/*
 * Gives the places, in the order of an index, of the results a callback keeps. On SQLite it makes
 * two passes: the first calls keep in rowid order and notes each result's place, or what it threw;
 * the second walks the index and looks each rowid up in those notes. Any other database sorts the
 * rows itself in one pass.
 */
#include "db/IndexOrder.h"

#include <algorithm>
#include <exception>

namespace db {

std::vector<size_t> keptInIndexOrder(const IndexOrderedSelect& select, const ColumnValues::Places& places,
                                     const std::function<bool(const ColumnValues&)>& keep)
{
    std::vector<size_t> order;
    size_t results = 0;
    if (!isSqlite()) {
        forEachRow(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) ORDER BY %4").arg(select.columns, select.table, select.where, select.order), {},
                   places, [&](const ColumnValues& row) {
                       if (keep(row))
                           order.push_back(results++);
                   });
        return order;
    }
    struct Kept {
        qint64 rowid;
        size_t result;
        std::exception_ptr stopped;
    };
    std::vector<Kept> kept;   // rowid order
    // The search below needs this rowid order. The rowid is selected last, so the places of the
    // caller's columns don't shift.
    forEachRow(QStringLiteral("SELECT %1, rowid FROM %2 WHERE (%3) ORDER BY rowid").arg(select.columns, select.table, select.where), {}, places,
               [&](const ColumnValues& row) {
                   const qint64 rowid = row.at(row.size() - 1).toLongLong();
                   try {
                       if (keep(row))
                           kept.push_back({rowid, results++, nullptr});
                   } catch (...) {
                       // Reading goes on, as a row earlier in the index may throw too.
                       kept.push_back({rowid, 0, std::current_exception()});
                   }
               });
    order.reserve(results);
    // The index alone: no row is looked up in the table.
    forEachRow(QStringLiteral("SELECT rowid FROM %1 ORDER BY %2, rowid").arg(select.table, select.order), {}, {},
               [&](const ColumnValues& row) {
                   const qint64 rowid = row.at(0).toLongLong();
                   // Rowids 3, 5, 9 hold results 0, 1, 2; an index order of 9, 3, 5 gives 2, 0, 1.
                   const auto at = std::lower_bound(kept.cbegin(), kept.cend(), rowid, [](const Kept& k, qint64 id) { return k.rowid < id; });
                   if (at == kept.cend() || at->rowid != rowid)
                       return;
                   if (at->stopped)
                       std::rethrow_exception(at->stopped);
                   order.push_back(at->result);
               });
    return order;
}

} // namespace db
