#pragma once
// The owner name and mailing address of a real-estate bill, changed as the
// bill's next numbered address version: finding the bill by its bill or
// control number with its earlier versions and the number the next one
// takes, the checks of the new name and address, and the writer that stores
// a change. The master row keeps the name and address as billed.

#include "db/Db.h"
#include "taxbill/AdjustRecord.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace taxbill {

inline const QString kAddressTitle = QStringLiteral("Change Address");

struct AddressBill {
    enum class Outcome { Found, NotOnFile };
    Outcome outcome = Outcome::NotOnFile;
    db::Row master;                  // as billed
    bool changed = false;            // CAddrFlag 'A': the bill has address versions
    std::vector<db::Row> versions;   // its TCAddress rows in AddrID order (read while changed);
                                     // none while changed is an interrupted write
    int nextAddrId = 1;              // the number the next change takes
    bool incomplete() const { return changed && versions.empty(); }
};

// By bill number as the box holds it (six characters, right-aligned), as the
// county/municipal (BillNo) or the school number (SCBillNo). While a query
// window hands a bill over, selectedControl is the control number of the row
// picked; it is matched without its padding blanks, as are stored numbers.
AddressBill findAddressBill(const QString& billNo, bool schoolBill, const std::optional<QString>& selectedControl = std::nullopt);
// By control number as typed, through the control-number rule (core/FixedText.h).
AddressBill findAddressBillByControl(const QString& typed);

// The new name and address as the window holds them when Accept is pressed.
struct AddressEntry {
    QString name{}, coOwner{}, addr1{}, addr2{}, city{}, state{}, zipCode{}, zipCode2{}, reason{};
    bool reportable = false, usps = false;
};

// The checks of the new name and address, each as leaving its field runs it.
std::optional<Refusal> checkNewName(const QString& name);
std::optional<Refusal> checkNewCity(const QString& city);
// Passes a code of the list (exactly, case and all) or an empty text.
std::optional<Refusal> checkNewState(const QString& state, const QStringList& states);
// Five digits, no more and no fewer.
std::optional<Refusal> checkNewZipCode(const QString& zipCode);
// Empty, or four digits.
std::optional<Refusal> checkNewZipCode2(const QString& zipCode2);
// What Accept checks before it writes: the five in screen order, then the
// reason. The first that fails is the answer.
std::optional<Refusal> checkAddressEntry(const AddressEntry& e, const QStringList& states);

// The reason with the USPS mark appended, as ticking "USPS Address Change"
// writes it (cut to the reason's fifty characters).
QString uspsReason(const QString& reason);

// Stores the change as the bill's version addrId, dated `on`: the master's
// CAddrFlag first, then the TCAddress row, in one transaction. Throws
// db::Error, and then nothing has changed.
void recordAddressChange(const db::Row& master, int addrId, const AddressEntry& e, const QDate& on);

} // namespace taxbill
