#include "intake/MortgageSetup.h"

#include "db/Db.h"

namespace intake {

MortgageSetup loadMortgageSetup()
{
    MortgageSetup s;
    const db::Row district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District")).value_or(db::Row());
    const QString d = district.text("District"), w = district.text("Ward");
    s.heading.intNo = int(district.integer("IntNo"));

    const db::Row county =
        db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'")).value_or(db::Row());
    if (county.number("S1MR") != 0)
        s.c1Caption = county.text("S1TaxName").trimmed() + QLatin1Char(':');
    if (const auto debt = db::selectOne(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey")))
        s.c2Caption = debt->text("Desc1").trimmed() + QLatin1Char(':');

    const db::Row twpboro =
        db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {d, w}).value_or(db::Row());
    s.heading.municipality = twpboro.text("Twpboro").leftJustified(30, u' ', true);
    const bool township = twpboro.text("BTFlag") == QLatin1String("T");
    s.twpCaption = township ? QStringLiteral("Twp:") : QStringLiteral("Boro:");
    s.heading.kind = township ? QStringLiteral("Township") : QStringLiteral("Borough");

    // The window has a place for each of the five municipal special taxes a bill carries.
    for (const db::Row& r : db::select(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"), {d, w}))
        if (s.specialCaptions.size() < 5)
            s.specialCaptions << r.text("Desc1").trimmed() + QLatin1Char(':');
    return s;
}

} // namespace intake
