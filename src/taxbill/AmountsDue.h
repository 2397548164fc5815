#pragma once
// Periods and amounts due of a real-estate bill for a date credited: each
// body's period (discount, face, penalty, with the interim rule), the amounts
// shown per field and body, the two installment panels, and the amount due
// for what is ticked.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "taxbill/Installation.h"
#include "taxbill/TaxColumns.h"

#include <array>

namespace taxbill {

// On or before the last discount day: discount; else on or after the first
// penalty day: penalty; else face. The discount test comes first.
Period periodFor(const QDate& credited, const PeriodDates& dates);

// An interim bill's discount period ends two months less one day after its
// interim date; its face period runs from two months after it to four months
// less one day after it, and its penalty period begins four months after it.
PeriodDates interimDates(const QDate& interimDate);

// The dates in force for a bill version: the calendar of each body's time
// frame, or the interim dates (CTIntDate for the county and municipality,
// SCIntDate for the school).
std::array<PeriodDates, kBodyCount> datesInForce(const Installation& in, const db::Row& version);
std::array<PeriodDates, kBodyCount> calendarDates(const Installation& in);

// The street-light choice of district 39: which part of the municipal tax is
// paid. "Township Only" leaves out the street-light tax (S3Face); "St. Lt.
// Only" leaves out the municipal millage and specials 1 and 2. Once one part
// is paid (StLtFlag 'T' or 'S'), what remains is exactly the other part.
enum class StreetLight { All, TwpOnly, StLtOnly };
using ColumnSet = std::array<bool, kTaxColumnCount>;
ColumnSet allColumns();
ColumnSet streetLightColumns(StreetLight choice, const QString& stLtFlag);

// The amount a field shows for a body in a period, as stored.
Money fieldAmount(const db::Row& version, int column, Period p);
// A body's total in its period over the columns taken.
Money bodyTotal(const db::Row& version, Body b, Period p, const ColumnSet& columns = allColumns());
// Sum of the body's face amounts in the bill version: zero means nothing to pay.
Money faceSum(const db::Row& version, Body b);

// One installment panel (early or late) as shown for a date credited.
enum class PanelColour { White, Green, Yellow, Red };
struct InstallmentLine {
    Money amount;        // face, or with penalty
    QChar fp = 'F';      // "F/P" box
    QString paidFlag;    // the master's flag as stored
    bool paid() const { return !paidFlag.trimmed().isEmpty(); }
};
struct InstallmentPanel {
    bool hasInstallments = false;    // the three face amounts add up to more than 0
    std::array<InstallmentLine, 3> lines;
    int nextDue = -1;                // first unpaid installment (0-based), -1 when all paid
    PanelColour nextColour = PanelColour::White;
    QString caption;                 // FACE, PENALTY, PAST DATE!, PAID IN FULL
    QDate dueDate;                   // due date of the first unpaid installment
    bool pastDate() const { return nextColour == PanelColour::Red && nextDue == 0; }
};
InstallmentPanel installmentPanel(const Installation& in, TimeFrame f, const db::Row& version,
                                  const db::Row& master, const QDate& credited);

// The amounts of the columns taken; a column left out (a street-light part
// not chosen) counts 0.
std::array<Money, kTaxColumnCount> takenAmounts(const std::array<Money, kTaxColumnCount>& amounts, const ColumnSet& columns);

// The amount the payment window first offers once a bill is shown, per
// frame: a panel with installments and a first installment above 0 offers
// all three while none is paid, else the next unpaid of installments 2 and 3,
// which it ticks (nothing once all are paid); a frame without installments
// offers the totals of its ticked bodies. Each amount counts to the cent.
struct PaymentPrefill {
    Money amount;
    std::array<int, 2> ticked{-1, -1};   // [frame]: the installment ticked (0-based), -1 none
};
PaymentPrefill paymentPrefill(const std::array<InstallmentPanel, 2>& panels, const std::array<Money, kBodyCount>& bodyTotals,
                              const std::array<bool, kBodyCount>& bodyTicked, const std::array<TimeFrame, kBodyCount>& bodyFrame);

} // namespace taxbill
