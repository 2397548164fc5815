#pragma once
// The receipt query's listing: every receipt of a tax kind, live and voided, in
// the order of a search type, read a page at a time around the row a typed
// value places it on.

#include "core/Bodies.h"
#include "db/PagedListing.h"

#include <QVariant>

namespace taxbill {

enum class ReceiptSearch { RecNum, Date, Name, Control, Map, CTBill, SCBill };

// The position condition of a search: its sort column and the value typed
// (a date for the date search, upper case for the name search, six
// characters for the bill searches).
struct FindCriterion {
    ReceiptSearch search = ReceiptSearch::RecNum;
    QVariant value;
};

// The receipts with the grid's columns (Control, BillNo, SCBillNo, Name, Map,
// RecNum, Total, RDate, VDate, the pay flags, Pay1Flag-Pay3Flag) in the
// search type's order, the receipt number breaking ties. Total is the tax
// paid: the 33 amount columns. Names, maps, controls and bill numbers sort
// and compare case-blind, as their columns do. Per capita receipts have no
// map or installments, and their Total is the 21 per capita amount columns.
db::ListingOrder receiptListing(ReceiptSearch search, TaxKind kind = TaxKind::RealEstate);

} // namespace taxbill
