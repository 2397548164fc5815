/*
 * Reads the rows behind the names that printed pages show. Both readers go to the database on each
 * call and keep nothing between calls. The district row supplies the District and Ward by which
 * the municipality's row is found, while the special taxes are read for a key the caller passes,
 * next to the county's fixed key.
 */
#include "taxbill/TaxNames.h"

#include "core/Procedures.h"

namespace taxbill {

std::optional<Municipality> readMunicipality(QString* missing)
{
    auto fail = [missing](const char* table) -> std::optional<Municipality> {
        // The caller may pass no pointer, so it is tested first. On success the string is left
        // untouched, so only a nullopt result gives it meaning.
        if (missing)
            *missing = QLatin1String(table);
        return std::nullopt;
    };
    Municipality m;
    auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district)
        return fail("tbl_District");
    m.district = *district;
    auto twpboro = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                                 {m.district.text("District"), m.district.text("Ward")});
    if (!twpboro)
        return fail("tbl_Twpboro");
    m.twpboro = *twpboro;
    return m;
}

QString municipalityKind(const QString& btFlag)
{
    // Blanks around the flag are ignored, but case counts: "T " is a township, while "t" or an
    // empty flag falls through to City.
    const QString flag = btFlag.trimmed();
    return flag == QLatin1String("T") ? QStringLiteral("Township") : flag == QLatin1String("B") ? QStringLiteral("Borough")
                                                                                                 : QStringLiteral("City");
}

SpecialTaxes readSpecialTaxes(const QString& district, const QString& ward)
{
    SpecialTaxes t;
    if (const auto countyMill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {"00", "0"})) {
        t.countySMR = countyMill->number("SMR");
        t.countyS1MR = countyMill->number("S1MR");
        t.countyS1TaxName = countyMill->text("S1TaxName").trimmed();
    }
    if (const auto districtMill = db::selectOne(QStringLiteral("SELECT S1TaxName FROM Millfile WHERE District = ? AND Ward = ?"), {district, ward}))
        t.schoolS1TaxName = districtMill->text("S1TaxName").trimmed();
    auto special = [](const QString& d, const QString& w) {
        return db::select(QStringLiteral("SELECT ShortDesc1, Mill FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"), {d, w});
    };
    const auto countySpecial = special("00", "0");
    // Only the first county row by TaxKey is used; slot 0 stays empty without one.
    if (!countySpecial.empty()) {
        t.countySpecial = true;
        t.names[0] = ProperCase(countySpecial.front().text("ShortDesc1")).trimmed();
        t.mills[0] = countySpecial.front().number("Mill");
    }
    for (const db::Row& r : special(district, ward)) {
        // Tested before the count goes up, so the highest slot written is 6, the last of the
        // seven. A seventh row ends the loop with count still 6.
        if (t.count == 6)
            break;
        ++t.count;
        t.names[t.count] = ProperCase(r.text("ShortDesc1")).trimmed();
        t.mills[t.count] = r.number("Mill");
    }
    return t;
}

} // namespace taxbill
