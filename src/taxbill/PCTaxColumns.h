#pragma once
// The seven tax columns of a per capita bill (a per capita and an occupation
// tax of the county, two per capita taxes and an occupation tax of the
// municipality, a per capita and an occupation tax of the school), the body
// each belongs to, and which bodies levy something on a bill: what the per
// capita windows and the reports read alike.

#include "core/Bodies.h"
#include "db/Db.h"
#include "taxbill/TaxColumns.h"

#include <array>
#include <limits>
#include <span>

namespace taxbill::percapita {

struct TaxColumn {
    const char* face;     // the face column: CPerCapita, ...
    Body body;
    const char* rate;     // its rate in Millfile: the county row's for the county, else the district row's
};

inline constexpr int kTaxColumnCount = 7;

inline constexpr std::array<TaxColumn, kTaxColumnCount> kTaxColumns{{
    {"CPerCapita", Body::County, "SPC"}, {"COccupation", Body::County, "SMO"},
    {"TPerCapita", Body::Twp, "TPC"},    {"TPerCapita2", Body::Twp, "TPC2"}, {"TOccupation", Body::Twp, "TMO"},
    {"SPerCapita", Body::School, "SPC"}, {"SOccupation", Body::School, "SMO"},
}};

// Index range of a body's columns in kTaxColumns.
inline int firstColumn(Body b) { return b == Body::County ? 0 : b == Body::Twp ? 2 : 5; }
inline int columnCount(Body b) { return b == Body::County ? 2 : b == Body::Twp ? 3 : 2; }

// Each body's total of amounts given per column, in kTaxColumns order.
BodyTotals bodyTotals(std::span<const Money, kTaxColumnCount> columns);

// The bodies that levy something on a bill: a face amount other than zero in
// one of the body's columns, on the bill as billed or on one of its versions
// up to upToAdjNo. bill is any row of the bill (its Control, BillNo and
// SCBillNo). A body that levies nothing on a bill cannot be exonerated on it.
std::array<bool, kBodyCount> leviedBodies(const db::Row& bill, int upToAdjNo = std::numeric_limits<int>::max());

} // namespace taxbill::percapita
