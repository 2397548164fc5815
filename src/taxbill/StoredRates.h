#pragma once
// The rates as stored (Millfile's county and district rows, the special
// taxes of Spectax), held against the bound a rate box keeps (ParseRate). A
// rate put there by hand or by an older program may lie beyond it; an action
// that would work with such a rate refuses in these words and stores nothing,
// rather than work out amounts the program cannot hold.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"

#include <QString>
#include <optional>

namespace taxbill {

// Which stored rates an action works with: every rate of the installation,
// only the flat per capita and occupation amounts a per capita receipt
// prints, or only the real-estate rates (millages, their discount and penalty
// percentages, the special taxes) a real-estate payment works with. A payment,
// a receipt or a servicer's posting is refused for a rate it uses, never for
// one of the other kind.
enum class RatesUsed { All, PerCapitaAmounts, RealEstate };
// The rates a receipt of the kind uses.
RatesUsed ratesOfReceipt(TaxKind kind);

// The first stored rate of the installation beyond the bound, named in words
// with where to mend it; nullopt when every rate is one a box could take.
// Reads the county row, the installation's district row and both sets of
// special taxes. Throws db::Error when they cannot be read.
std::optional<QString> storedRateRefusal(RatesUsed used = RatesUsed::All);

// The same test on a Millfile row already read (the county row or a district row).
std::optional<QString> millfileRateRefusal(const db::Row& millfile, RatesUsed used = RatesUsed::All);

// The words of such a refusal: the rate's name, its stored value, where to mend it.
QString storedRateText(const QString& name, double value, const QString& mendWhere);

// What an action says when an amount it works out lies beyond what the
// program holds (MoneyOverflow, or more than the largest amount a box shows).
QString amountNotHeldText();

// An amount worked out that the boxes, the columns and the pages cannot hold
// (beyond kLargestTypedAmount either way) throws MoneyOverflow, so that it is
// refused rather than shown as $.00 or stored as 0; one within is returned.
Money heldAmount(Money amount);

// The start of a window action that works with the stored rates: a rate
// beyond the bound is told in words (or the database's trouble reading them),
// `notDone` after it, and true is returned: the action goes no further.
bool storedRatesStop(const QString& title, const QString& notDone = {}, RatesUsed used = RatesUsed::All);

// An action that met an amount beyond what the program holds (MoneyOverflow)
// tells it in words, `notDone` after it; what it wrote rolls back with it.
void tellAmountNotHeld(const QString& title, const QString& notDone = {});

} // namespace taxbill
