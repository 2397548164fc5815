/*
 * Checks the rates and flat taxes stored in the database before they are used, and words the
 * refusal when one is out of range. The check reads the county's Millfile row, then the row of the
 * district in tbl_District, then the special taxes of both, and stops at the first bad value. An
 * empty optional means nothing was refused. The same limit on amounts is applied to worked-out
 * results, where passing it throws.
 */
#include "taxbill/StoredRates.h"

#include "core/Parse.h"
#include "platform/Messages.h"

namespace taxbill {

namespace {

// A null name means the column is not checked on that kind of row: LMR has no district name, so it
// is looked at on the county row only.
struct RateColumn {
    const char* column;
    const char* county;    // as the county row names it
    const char* district;  // as the district row names it
    bool flat = false;     // a per capita or occupation tax: an amount in dollars, not a rate
};

// The order matters, as the first column out of range is the one reported. Prefixes matter too:
// "PC" marks per capita percentages, and a leading "T" or "PCT" marks the township columns when
// the message says where to correct the value.
constexpr RateColumn kRateColumns[] = {
    {"SMR", "County Real Estate Millage Rate", "School Real Estate Millage Rate"},
    {"S1MR", "County Special Millage Rate", "School Special Millage Rate"},
    {"LMR", "County Library Millage Rate", nullptr},
    {"SD", "County Real Estate Discount Rate", "School Real Estate Discount Rate"},
    {"SP", "County Real Estate Penalty Rate", "School Real Estate Penalty Rate"},
    {"PCSD", "County Per Capita Discount Rate", "School Per Capita Discount Rate"},
    {"PCSP", "County Per Capita Penalty Rate", "School Per Capita Penalty Rate"},
    {"TMR", nullptr, "Twp/Boro/City Real Estate Millage Rate"},
    {"TD", nullptr, "Twp/Boro/City Real Estate Discount Rate"},
    {"TP", nullptr, "Twp/Boro/City Real Estate Penalty Rate"},
    {"PCTD", nullptr, "Twp/Boro/City Per Capita Discount Rate"},
    {"PCTP", nullptr, "Twp/Boro/City Per Capita Penalty Rate"},
    {"SPC", "County Per Capita Rate", "School Per Capita Rate", true},
    {"SMO", "County Occupation Rate", "School Occupation Rate", true},
    {"TPC", nullptr, "Twp/Boro/City Per Capita Rate", true},
    {"TPC2", nullptr, "Twp/Boro/City Per Capita 2 Rate", true},
    {"TMO", nullptr, "Twp/Boro/City Occupation Rate", true},
};

// A flat tax a box could take: a number of at least $0.00 and at most kLargestTypedAmount.
bool flatAmountHeld(double value) { return value >= 0 && value <= kLargestTypedAmount.toDouble(); }

QString flatAmountText(const QString& name, double value, const QString& mendWhere)
{
    return QStringLiteral("The %1 stored in the tax database (%2) is not an amount the program can work with: it is at "
                          "least $0.00 and at most $999,999,999.99. Correct it in %3 first; nothing was stored.")
        .arg(name, QString::number(value, 'g', 15), mendWhere);
}

} // namespace

QString storedRateText(const QString& name, double value, const QString& mendWhere)
{
    // All three texts go in through one arg call, so a percent sign inside a name taken from the
    // database is not treated as a further placeholder.
    return QStringLiteral("The %1 stored in the tax database (%2) is not a rate the program can work with: a rate is at "
                          "least 0 and at most 999.999999. Correct it in %3 first; nothing was stored.")
        .arg(name, QString::number(value, 'g', 15), mendWhere);
}

RatesUsed ratesOfReceipt(TaxKind kind) { return kind == TaxKind::PerCapita ? RatesUsed::PerCapitaAmounts : RatesUsed::RealEstate; }

std::optional<QString> millfileRateRefusal(const db::Row& row, RatesUsed used)
{
    // District "00" is the county row; any other district takes the district names.
    const bool county = row.text("District").trimmed() == QStringLiteral("00");
    for (const RateColumn& c : kRateColumns) {
        const char* name = county ? c.county : c.district;
        // The per capita discount and penalty percentages serve per capita bills only.
        const bool perCapita = c.flat || QLatin1String(c.column).startsWith(QLatin1String("PC"));
        // PerCapitaAmounts leaves just the flat taxes, RealEstate drops those and the PC
        // percentages, and any other value of used checks each column that has a name for this
        // row.
        if (!name || (used == RatesUsed::PerCapitaAmounts && !c.flat) || (used == RatesUsed::RealEstate && perCapita))
            continue;
        const double v = row.number(QLatin1String(c.column));
        if (c.flat ? flatAmountHeld(v) : RateHeld(v))
            continue;
        // On a district row TMR and PCTD point to the township window, while SMR and PCSD fall
        // through to the school one.
        const QString where = county ? QStringLiteral("Maintain County Millages")
                              : QLatin1String(c.column).startsWith(u'T') || QLatin1String(c.column).startsWith(QLatin1String("PCT"))
                                  ? QStringLiteral("Maintain Township/Borough/City Millages")
                                  : QStringLiteral("Maintain School Millages");
        return c.flat ? flatAmountText(QLatin1String(name), v, where) : storedRateText(QLatin1String(name), v, where);
    }
    return std::nullopt;
}

std::optional<QString> storedRateRefusal(RatesUsed used)
{
    // A row that is not found is simply not checked and causes no refusal. The county row goes
    // first, so its faults are reported before the district's.
    std::vector<db::Row> rows;
    if (auto county = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'")))
        rows.push_back(*county);
    const auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (district)
        if (auto mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"),
                                      {district->text("District"), district->text("Ward")}))
            rows.push_back(*mill);
    for (const db::Row& r : rows)
        if (auto refused = millfileRateRefusal(r, used))
            return refused;
    if (used == RatesUsed::PerCapitaAmounts)
        return std::nullopt;   // the special taxes are real-estate millages

    // The keys must stay in the order of the question marks: the county pair, then the district
    // pair if there is a district. The parentheses keep each District tied to its own Ward across
    // the OR.
    db::Params keys{QStringLiteral("00"), QStringLiteral("0")};
    QString where = QStringLiteral("(District = ? AND Ward = ?)");
    if (district) {
        where += QStringLiteral(" OR (District = ? AND Ward = ?)");
        keys.push_back(district->text("District"));
        keys.push_back(district->text("Ward"));
    }
    for (const db::Row& s : db::select(QStringLiteral("SELECT * FROM Spectax WHERE ") + where + QStringLiteral(" ORDER BY TaxKey"), keys))
        for (const char* column : {"Mill", "Discount", "Penalty"}) {
            const double v = s.number(QLatin1String(column));
            if (!RateHeld(v))
                return storedRateText(QStringLiteral("%1 of the special tax %2").arg(QLatin1String(column), s.text("TaxName").trimmed()), v,
                               QStringLiteral("the special taxes"));
        }
    return std::nullopt;
}

QString amountNotHeldText()
{
    return QStringLiteral("An amount worked out is too large for the program to hold: an amount cannot be more than "
                          "$999,999,999.99. Nothing was stored.");
}

Money heldAmount(Money amount)
{
    // The limit holds in both directions: 999,999,999.99 and its negative pass unchanged, and one
    // cent beyond either throws.
    if (amount > kLargestTypedAmount || amount < -kLargestTypedAmount)
        throw MoneyOverflow();
    return amount;
}

// True tells the caller to stop, and the user has already been told why. A failed database read
// also gives true, so rates that could not be read never count as accepted. The notDone text is
// joined on directly, so it must bring its own leading space.
bool storedRatesStop(const QString& title, const QString& notDone, RatesUsed used)
{
    try {
        if (const std::optional<QString> refused = storedRateRefusal(used)) {
            ui::warn(*refused + notDone, title);
            return true;
        }
    } catch (const db::Error& e) {
        ui::error(e.message(), title);
        return true;
    }
    return false;
}

void tellAmountNotHeld(const QString& title, const QString& notDone) { ui::warn(amountNotHeldText() + notDone, title); }

} // namespace taxbill
