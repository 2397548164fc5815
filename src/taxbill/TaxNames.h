#pragma once
// The names printed pages give the installation's municipality and the
// special taxes: read in one place for the receipts and the reports.

#include "db/Db.h"

#include <QString>
#include <array>
#include <optional>

namespace taxbill {

// The installation's tbl_District row and the tbl_Twpboro row of its key.
struct Municipality {
    db::Row district, twpboro;
};
// nullopt when a row is missing; *missing then names its table.
std::optional<Municipality> readMunicipality(QString* missing = nullptr);
// BTFlag 'T' a township, 'B' a borough, any other value a city.
QString municipalityKind(const QString& btFlag);

// The county's rates and special taxes and those of one district-ward key.
struct SpecialTaxes {
    double countySMR = 0, countyS1MR = 0;   // of the county's Millfile row (0 without one)
    QString countyS1TaxName;                // its name for the C1Face tax, trimmed; "" when none
    QString schoolS1TaxName;                // the district's Millfile name for the Sch1Face tax, trimmed; "" when none
    // Slot 0 the county special tax (C2Face); slots 1..count the district's
    // special taxes S1Face.. in TaxKey order. Short names, proper-cased.
    std::array<QString, 7> names{};
    std::array<double, 7> mills{};
    bool countySpecial = false;             // the county has a Spectax row
    int count = 0;                          // district rows read: a sixth has a slot, later ones none
};
SpecialTaxes readSpecialTaxes(const QString& district, const QString& ward);

} // namespace taxbill
