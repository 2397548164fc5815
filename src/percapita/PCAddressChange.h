#pragma once
// A per capita taxpayer's new name and address, stored as the bill's next
// numbered address version: the master's CAddrFlag first, then the PCAddress
// row, in one transaction, both by the bill's own numbers and control
// number. The bill and its earlier versions are found by pc::findBill and
// pc::findBillByControl (percapita/PCAdjust.h).

#include "db/Db.h"

#include <QDate>
#include <QString>

namespace pc {

inline const QString kAddressTitle = QStringLiteral("Change Address");

struct AddressEntry {
    QString name, prefix, fName, mName, lName, suffix, relationship;
    QString addr1, addr2, streetNumber, streetName, streetSuffix, city, state, zipCode, zipCode2;
    QString reason;
    bool reportable = false, usps = false;
};

// Returns the AddrID written: one more than the bill's last.
int recordAddressChange(const db::Row& master, const AddressEntry& e, const QDate& on);

} // namespace pc
