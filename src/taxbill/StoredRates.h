#pragma once
// The rates as stored (Millfile's county and district rows, the special
// taxes of Spectax), held against the bound a rate box keeps (ParseRate). A
// rate put there by hand or by an older program may lie beyond it; an action
// that would work with such a rate refuses in these words and stores nothing,
// rather than work out amounts the program cannot hold.

#include "db/Db.h"

#include <QString>
#include <optional>

namespace taxbill {

// The first stored rate of the installation beyond the bound, named in words
// with where to mend it; nullopt when every rate is one a box could take.
// Reads the county row, the installation's district row and both sets of
// special taxes. Throws db::Error when they cannot be read.
std::optional<QString> storedRateRefusal();

// The same test on a Millfile row already read (the county row or a district row).
std::optional<QString> millfileRateRefusal(const db::Row& millfile);

// The words of such a refusal: the rate's name, its stored value, where to mend it.
QString storedRateText(const QString& name, double value, const QString& mendWhere);

// What an action says when an amount it works out lies beyond what the
// program holds (MoneyOverflow, or more than the largest amount a box shows).
QString amountNotHeldText();

} // namespace taxbill
