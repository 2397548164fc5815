#pragma once
// Stores the installation's district and its Millfile tax year as a hand
// might have: in tbl_District, its Millfile row and its tbl_Twpboro row (the
// county's rows, district '00', stay).

#include "db/Db.h"

namespace test {

inline void storeDistrictAndTaxYear(const QString& district, const QString& taxYear)
{
    for (const char* table : {"tbl_District", "Millfile", "tbl_Twpboro"})
        db::exec(QStringLiteral("UPDATE %1 SET District = ? WHERE District <> ?").arg(QLatin1String(table)), {district, QStringLiteral("00")});
    db::exec(QStringLiteral("UPDATE Millfile SET TaxYear = ? WHERE District <> ?"), {taxYear, QStringLiteral("00")});
}

} // namespace test
