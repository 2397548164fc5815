#pragma once
// A run over many masters that wants them in the order of an index.
//
// SQLite gives an index's order by walking the index and looking every row up
// in the table, which costs more than most runs' own rules. There the rows are
// read in the table's own order instead, what each row gave (or what stopped
// it) kept by its rowid, and the results put in the order of the index read
// alone: the walk's own order, ties by rowid, each column by its collation.
// The run stops on what the first row in that order stopped on, as the walk
// would. Other databases keep the ordered walk.

#include "db/ColumnValues.h"

#include <functional>
#include <optional>
#include <vector>

namespace db {

// SELECT columns FROM table WHERE where ORDER BY order, order naming the
// columns of one index in its order (on SQLite the ties go by rowid).
struct IndexOrderedSelect {
    QString columns, table, where, order;
};

// Calls keep for every row selected (read by places), in no set order; keep
// returns whether it kept a result of that row at the end of its own list.
// Returns the places in that list of the results, in the select's order. What
// keep throws for the first row in that order that threw is thrown again.
std::vector<size_t> keptInIndexOrder(const IndexOrderedSelect& select, const ColumnValues::Places& places,
                                     const std::function<bool(const ColumnValues&)>& keep);

// The results each gives for the rows selected, in the select's order.
template <class Result>
std::vector<Result> inIndexOrder(const IndexOrderedSelect& select, const ColumnValues::Places& places,
                                 const std::function<std::optional<Result>(const ColumnValues&)>& each)
{
    std::vector<Result> read;
    const std::vector<size_t> order = keptInIndexOrder(select, places, [&](const ColumnValues& row) {
        std::optional<Result> result = each(row);
        if (!result)
            return false;
        read.push_back(std::move(*result));
        return true;
    });
    std::vector<Result> placed;
    placed.reserve(order.size());
    for (size_t at : order)
        placed.push_back(std::move(read[at]));
    return placed;
}

} // namespace db
