/*
 * Stores a changed per capita name and address as a further row of PCAddress beside the earlier
 * ones and hands its number back; the flag on the master row and the new row are committed
 * together.
 */
#include "percapita/PCAddressChange.h"

#include "db/CurrentValues.h"

namespace pc {

int recordAddressChange(const db::Row& master, const AddressEntry& e, const QDate& on)
{
    // The order is that of the UPDATE's placeholders; the insert below picks the same texts by
    // index, so key[2] is the control number.
    const db::Params key{master.text("BillNo"), master.text("SCBillNo"), master.text("Control")};
    db::Transaction tx;
    // The flag first: a reader that finds it set looks for the row.
    if (db::exec(QStringLiteral("UPDATE PCMaster SET CAddrFlag = 'A' WHERE BillNo = ? AND SCBillNo = ? AND Control = ?"), key) < 1)
        throw db::Error(QStringLiteral("The bill is no longer on file."));
    const db::BillRows rows = db::rowsOfBill(master);
    // A bill without versions gives max() nothing to return, so coalesce makes its first number 1;
    // a bill whose highest is 3 gets 4.
    const int addrId = db::scalar(QStringLiteral("SELECT coalesce(max(AddrID), 0) + 1 FROM PCAddress WHERE ") + rows.where,
                                  rows.params).toInt();
    db::Fields f{{"Control", key[2]}, {"BillNo", key[0]}, {"SCBillNo", key[1]}, {"AddrID", addrId}};
    // The braced list needs one type for its pairs, a column name and a pointer to a text, which
    // is why each text is given by address and read through textParam below.
    for (auto [name, value] : {std::pair{"Name", &e.name}, std::pair{"Prefix", &e.prefix}, std::pair{"LName", &e.lName},
                               std::pair{"FName", &e.fName}, std::pair{"MName", &e.mName}, std::pair{"Suffix", &e.suffix},
                               std::pair{"Relationship", &e.relationship}, std::pair{"Addr1", &e.addr1},
                               std::pair{"Addr2", &e.addr2}, std::pair{"StreetNumber", &e.streetNumber},
                               std::pair{"StreetName", &e.streetName}, std::pair{"StreetSuffix", &e.streetSuffix},
                               std::pair{"City", &e.city}, std::pair{"State", &e.state}, std::pair{"ZipCode", &e.zipCode},
                               std::pair{"ZipCode2", &e.zipCode2}})
        f.emplace_back(QLatin1String(name), db::textParam(*value));
    f.emplace_back("ADate", db::dateParam(on));
    f.emplace_back("Reason", db::textParam(e.reason));
    f.emplace_back("Reportable", e.reportable ? 1 : 0);
    f.emplace_back("USPS", e.usps ? 1 : 0);
    db::insert(QStringLiteral("PCAddress"), f);
    tx.commit();
    return addrId;
}

} // namespace pc
