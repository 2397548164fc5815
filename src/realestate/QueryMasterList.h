#pragma once
// The master query grid's listing: every real-estate bill with the totals of
// its current amounts, listed once under its billed name and once more under
// each other owner name its address changes gave it, in the order of a
// search type, read a page at a time around the row a typed value places it on.

#include "db/PagedListing.h"

#include <QString>
#include <QVariant>

namespace re {

enum class MasterSearch { Name, Situs, Map, Control, CTBill, SCBill };

// Where a search places the listing: the first row whose sort column is at or
// after the value (names and streets in capitals, bill numbers as stored).
// A situs search first looks for the whole situs (number and street) and
// places on its first row; only when there is none does it go by the street.
struct MasterFind {
    MasterSearch search = MasterSearch::Name;
    QVariant value;
    QString situs;
};

// The criteria as the grid's boxes hold them.
struct MasterCriteria {
    QString name{}, streetNumber{}, street{}, ctBill{}, scBill{}, map{}, control{};
};
// The find of a search type. The bill search goes by the county/municipal
// number unless only the school number is given.
MasterFind masterFind(MasterSearch search, const MasterCriteria& c);

// The listing with the grid's columns: Control, BillNo, SCBillNo, Name, Map,
// SitusDesc1, Discount, Face, Penalty (the whole bill's amounts of the current
// version in each period), the nine pay flags, AdjFlag, CAddrFlag, HFFlag (of
// the current version), LateHFFlag, and the sort columns SitusStreet,
// SitusStreetNumber and AddrID (0 on the billed row, the first address
// version with that name and map on the others). Names, streets, maps and
// numbers compare case-blind, as their columns do.
db::ListingOrder masterListing(MasterSearch search);

// Places the listing as a search does, and as a refresh does again: on the
// first row that meets the find, else on the last row. Returns whether a row
// met it; an empty listing shows nothing.
bool placeMasterListing(db::PagedListing& listing, const MasterFind& find);

} // namespace re
