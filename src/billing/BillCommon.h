#pragma once
// What the real-estate and the per capita bill runs share: which taxing
// bodies bill in the chosen time frame, the dates a bill prints, and the rule
// that decides which bills the late-billing run sends out again.

#include "core/Bodies.h"
#include "db/Db.h"
#include "platform/PageRoom.h"

#include <QDate>
#include <QString>

namespace billing {

// The bodies that bill in a time frame: a body whose BillCounty, BillTwp or
// BillSchool is 'E' bills with the early (county and municipal) bill, 'L'
// with the late (school) bill; anything else, Null included, bills in neither.
struct BodiesBilled {
    bool county = false, twp = false, school = false;
    bool any() const { return county || twp || school; }
    bool countyOrTwp() const { return county || twp; }
    bool of(Body b) const { return b == Body::County ? county : b == Body::Twp ? twp : school; }
};
BodiesBilled bodiesBilled(const db::Row& districtMillfile, TimeFrame frame);

// "There are no Early (Late) Billing municipalities for this district and tax year."
QString noBodiesText(TimeFrame frame);

// The city line of the per capita bill's and the second notice's address
// blocks: City without its trailing blanks, State, two blanks, ZipCode, a
// blank and ZipCode2.
printing::CityLine addressCityLine(const db::Row& address);

// The dates a bill prints.
struct PrintedDates {
    QDate mail, discountEnd, faceStart, faceEnd, penaltyStart, lastPay, taxClaim;
};

// The calendar of a time frame from the district's Millfile row: the early
// columns, or their Late twins.
PrintedDates calendarDates(const db::Row& districtMillfile, TimeFrame frame);
// An interim date as a bill version holds it: set, and a date.
bool hasInterimDate(const db::Row& version, const char* column);

// The late-billing run sends a bill out again when it is an added bill (its
// number in the run's time frame begins with "A"), or when its address
// changed since late billing under the same name: the current name equals
// the name of its late-billing address row exactly (a Null on either side
// differs), and at least one of Addr1, Addr2, City, State and ZipCode differs
// once blanks at both ends are gone (a Null on either side is no difference).
// A bill with a changed address but no late-billing row is sent: the change
// is on record and nothing shows the taxpayer already has the bill.
bool lateBillingPrints(TaxKind kind, const db::Row& master, const QString& frameBillNo, const db::Row& address);

} // namespace billing
