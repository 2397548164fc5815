#pragma once
// What a per capita bill owes for a date credited: its seven tax columns (a
// per capita and an occupation tax of the county, two per capita taxes and an
// occupation tax of the municipality, a per capita and an occupation tax of
// the school), which of them the installation levies, whether the bill can
// take a payment, and the amounts and period differences of each body.
//
// The periods themselves follow the real-estate rules on the same calendar
// (taxbill::periodFor, taxbill::datesInForce): an interim bill's CTIntDate moves the
// county and municipal dates, its SCIntDate the school's.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "taxbill/Installation.h"
#include "taxbill/PCTaxColumns.h"
#include "taxbill/TaxColumns.h"

#include <array>

namespace pc {

// The seven columns, as the shared floor states them for the reports too.
using taxbill::percapita::columnCount;
using taxbill::percapita::firstColumn;
using taxbill::percapita::kTaxColumnCount;
using taxbill::percapita::kTaxColumns;
using taxbill::percapita::TaxColumn;

using Columns = std::array<Money, kTaxColumnCount>;

// The rate of a column (a Null rate reads as 0).
double columnRate(const taxbill::Installation& in, int column);

// The columns the installation levies: a column is shown when its rate is not
// zero, and a body is taxed when one of its columns is shown. A body that is
// not taxed has no boxes, and the refusals of the look-up leave it out.
struct Levied {
    std::array<bool, kTaxColumnCount> column{};
    bool taxed(Body b) const;
};
Levied leviedColumns(const taxbill::Installation& in);
// The same from the county and the district Millfile rows themselves (an
// empty row levies nothing).
Levied leviedColumns(const db::Row& countyMill, const db::Row& districtMill);

// A body is settled when it is not taxed or its pay flag on the bill is set
// (D, F, P or X). Every taxed body 'X': exonerated; every one settled: paid in full.
bool bodySettled(const Levied& levied, const db::Row& master, Body b);
bool exonerated(const Levied& levied, const db::Row& master);
bool paidInFull(const Levied& levied, const db::Row& master);
// Sum of the body's face amounts in the bill version.
Money faceSum(const db::Row& version, Body b);
// A body can take a payment: taxed, unpaid, and a face amount to pay.
bool bodyPayable(const Levied& levied, const db::Row& master, const db::Row& version, Body b);
// The bill version is an exoneration (ExonFlag 'E') that took the body off
// the bill (its change flag 'A'). The pay flags say nothing of it.
bool exoneratedBy(const db::Row& version, Body b);
// Settled on the bill or exonerated by its version: the payment window's
// untick of such a body holds for the bills after this one.
bool bodyClosed(const Levied& levied, const db::Row& master, const db::Row& version, Body b);

// The whole amount due of a column in a period, as the bill version holds it.
Money fieldAmount(const db::Row& version, int column, taxbill::Period p);
// Every column in its body's period.
Columns amountsDue(const db::Row& version, const std::array<taxbill::Period, kBodyCount>& periods);
using taxbill::percapita::bodyTotals;

// What a payment in the body's period adds to the face of each column: the
// discount difference (the D twin less the face, zero or negative) in the
// discount period, the penalty difference (the P twin less the face, zero or
// positive) in the penalty period; nothing at face.
struct PeriodDifferences {
    Columns discount{}, penalty{};
};
PeriodDifferences periodDifferences(const db::Row& version, const std::array<taxbill::Period, kBodyCount>& periods);

// The amount the window offers: the totals of the ticked bodies the bill has
// not paid yet, each in its period.
Money paymentAmount(const db::Row& version, const db::Row& master, const std::array<taxbill::Period, kBodyCount>& periods,
                    const std::array<bool, kBodyCount>& ticked);

} // namespace pc
