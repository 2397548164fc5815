#pragma once
// A fictional county and municipality for trying the program, for its first
// start and for benchmarks: Quarne County, Millbrook Township, with the rates,
// calendar and a given number of real-estate and per capita bills.

#include "core/Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace db {

// The billing calendar the sample writes, worked out from "today" so that
// the sample can always be paid: today lies in the face period of the early
// (county and municipal) billing and in the discount period of the late
// (school) billing.
struct SampleCalendar {
    QString taxYear;            // today's calendar year
    QDate mailDate, discDate, faceDate1, faceDate2, penDate, lastDate, taxDate;
    QDate payment1Date, payment2Date, payment3Date;
    QDate lateMailDate, lateDiscDate, lateFaceDate1, lateFaceDate2, latePenDate, lateLastDate, lateTaxDate;
    QDate latePayment1Date, latePayment2Date, latePayment3Date;
    // One line for people: which period today is in.
    QString describeToday() const;
};
SampleCalendar sampleCalendar(const QDate& today);

inline constexpr const char* kSampleDistrict = "14";
inline constexpr const char* kSampleWard = "1";

// Creates the schema on the open (empty) connection, then writes the sample
// in one transaction: `bills` real-estate bills and as many per capita bills.
// The same date and count always give the same database. Throws db::Error.
void writeSampleDatabase(int bills, const QDate& today);

// The arithmetic of bill amounts, shared by the sample and the test fixture.
namespace amounts {

// Face less the percentage of it, to the cent, halves away from zero.
Money discounted(Money face, double percent);
// Face plus the percentage of it, to the cent, halves away from zero.
Money withPenalty(Money face, double percent);
// Assessed value times the millage over 1,000, for `months` of twelve, to the cent.
Money taxOn(long long assessed, double millage, int months = 12);

// The three installments of a body's total and their split over the tax
// columns of its time frame, the way every window works them out.
// Payments: a third of the total cut to the cent, the cents left over going
// to the first and then the second installment. Penalty amounts: none on the
// first installment (it falls due at face only), the others their payment
// with the body's penalty percentage. Split: each column's third to the cent,
// brought to the installment's amount a cent a column in column order; the
// last installment's faces are what is left of each column; the first has no
// penalty parts, the others the thirds of each column's penalty amount
// brought to their penalty amount the same way.
struct InstallmentPlan {
    std::array<Money, 3> payment{};
    std::array<Money, 3> penPayment{};
    std::vector<std::array<Money, 3>> face;     // per column, per installment
    std::vector<std::array<Money, 3>> penalty;  // per column, per installment
};
InstallmentPlan planInstallments(const std::vector<Money>& columnFaces, const std::vector<Money>& columnPenalties,
                                 double penaltyPercent);

} // namespace amounts

} // namespace db
