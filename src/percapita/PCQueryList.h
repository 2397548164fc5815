#pragma once
// The per capita master query grid's listing: every per capita bill under its
// billed name, and once more under each other name its address versions
// gave it, with the totals of its latest adjustment (the highest AdjNo of the
// bill's own rows, whatever AdjFlag says; the master's where it has none),
// in the order of a search type, read a page at a time around the row the
// typed value places it on.

#include "db/PagedListing.h"

#include <QString>
#include <QVariant>

namespace pc {

enum class MasterSearch { Name, Street, CTBill, SCBill, Control };

struct MasterFind {
    MasterSearch search = MasterSearch::Name;
    QVariant value;
};

struct MasterCriteria {
    QString name{}, street{}, ctBill{}, scBill{}, control{};
};
// The find of a search type: names and streets in capitals, bill numbers as
// stored (the county/municipal number unless only the school one is given),
// control numbers as typed.
MasterFind masterFind(MasterSearch search, const MasterCriteria& c);

// Columns: Control, BillNo, SCBillNo, Name, Addr2, Street, StreetName,
// Discount, Face, Penalty, CPayFlag, TPayFlag, SPayFlag, AdjFlag, CAddrFlag,
// ExonFlag, UName, UStreetName, AddrID (0 on the billed row).
db::ListingOrder masterListing(MasterSearch search);
// On the first row at or after the find, else on the last row.
bool placeMasterListing(db::PagedListing& listing, const MasterFind& find);

} // namespace pc
