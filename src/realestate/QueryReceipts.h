#pragma once
// The receipt query's listing: every real-estate receipt, live and voided, in
// the order of a search type, and the row a typed value places the listing on.

#include "core/Money.h"
#include "db/Db.h"

#include <QVariant>
#include <vector>

namespace re {

enum class ReceiptSearch { RecNum, Date, Name, Control, Map, CTBill, SCBill };

// The position condition of a search: its sort column and the value typed
// (a date for the date search, upper case for the name search, six
// characters for the bill searches).
struct FindCriterion {
    ReceiptSearch search = ReceiptSearch::RecNum;
    QVariant value;
};

// Every receipt with the grid's columns (Control, BillNo, SCBillNo, Name,
// Map, RecNum, Total, RDate, VDate, the pay flags, Pay1Flag-Pay3Flag), in the
// search type's order. Total is the tax paid: the 33 amount columns.
std::vector<db::Row> listReceipts(ReceiptSearch search);

// Where a criterion places the listing: the first row whose sort column is at
// or after the value, compared as the listing is sorted. found is false when
// no row is, and the last row is taken.
struct Placement {
    int row = -1;         // -1 when there are no rows
    bool found = false;
};
Placement placeReceipts(const FindCriterion& criterion, int rowCount);

} // namespace re
