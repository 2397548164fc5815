/*
 * Finds a bill's master row, gathers its stored address versions, checks a new name and address,
 * and writes the change as a further version. Both finders hand the row they get to withVersions,
 * which also works out the next version number; that number and the same master row are what
 * recordAddressChange takes. The checks touch no database: each returns a refusal naming the field
 * to go back to, or nothing when the value passes. The writer runs none of them, so
 * checkAddressEntry has to come first.
 */
#include "taxbill/AddressChange.h"

#include "core/FixedText.h"
#include "core/Parse.h"
#include "db/CurrentValues.h"
#include "taxbill/BillLookup.h"

namespace taxbill {

namespace {

bool blank(const QString& t) { return t.trimmed().isEmpty(); }


Refusal warning(const char* text, const char* title, const char* focus)
{
    return {QLatin1String(text), QLatin1String(title), ui::Icon::Warning, QLatin1String(focus)};
}

// Counts every character, blanks included, so "1234 " has the right length for five but fails at
// the blank.
bool digits(const QString& t, int count)
{
    if (t.size() != count)
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

// The versions of a bill, by the rule every reader of them follows.
std::vector<db::Row> addressRows(const db::Row& master)
{
    const db::BillRows rows = db::rowsOfBill(master);
    return db::select(QStringLiteral("SELECT * FROM TCAddress WHERE %1 ORDER BY AddrID").arg(rows.where), rows.params);
}

AddressBill withVersions(db::Row master)
{
    AddressBill bill;
    bill.outcome = AddressBill::Outcome::Found;
    bill.master = std::move(master);
    // Blanks and case are ignored here, so a stored "a " also counts as changed.
    bill.changed = bill.master.text("CAddrFlag").trimmed().toUpper() == QStringLiteral("A");
    std::vector<db::Row> rows = addressRows(bill.master);
    // Numbers already taken are never given again, whatever the flag says.
    for (const db::Row& r : rows)
        bill.nextAddrId = std::max<int>(bill.nextAddrId, int(r.integer("AddrID")) + 1);
    // With rows 1 and 2 stored but no flag, versions stays empty while nextAddrId is 3. With the
    // flag and no rows, incomplete() is true and the number stays 1.
    if (bill.changed)
        bill.versions = std::move(rows);
    return bill;
}

} // namespace

AddressBill findAddressBill(const QString& billNo, bool schoolBill, const std::optional<QString>& selectedControl)
{
    if (auto master = masterByBillNumber(billNo, schoolBill, selectedControl))
        return withVersions(std::move(*master));
    // A default AddressBill already says NotOnFile.
    return {};
}

AddressBill findAddressBillByControl(const QString& typed)
{
    // One typed number can have several stored forms; they are tried in order and the first that
    // finds a row wins.
    for (const QString& control : ControlNumberTexts(typed))
        if (auto master = db::selectOne(QStringLiteral("SELECT * FROM TCMaster WHERE Control = ?"), {control}))
            return withVersions(std::move(*master));
    return {};
}

std::optional<Refusal> checkNewName(const QString& name)
{
    if (blank(name))
        return warning("Name Must Be Specified", "Enter Name", "txtNewName");
    return std::nullopt;
}

std::optional<Refusal> checkNewCity(const QString& city)
{
    if (blank(city))
        return warning("City Must Be Specified", "Enter City", "txtNewCity");
    return std::nullopt;
}

std::optional<Refusal> checkNewState(const QString& state, const QStringList& states)
{
    // The text is not trimmed, so a lone blank is not empty and passes only if the list holds it.
    if (state.isEmpty() || states.contains(state, Qt::CaseSensitive))
        return std::nullopt;
    return warning("Invalid State", "Enter State", "cboNewState");
}

std::optional<Refusal> checkNewZipCode(const QString& zipCode)
{
    if (blank(zipCode))
        return warning("Zip Code Must Be Specified", "Enter Zip Code", "txtNewZipCode");
    // Comes before the digit count so that text which is no number gets its own message; "1234" is
    // a number and is refused below for its length.
    if (!ParseNumber(zipCode))
        return warning("Zip Code Must Be Numeric", "Enter Zip Code", "txtNewZipCode");
    if (!digits(zipCode, 5))
        return warning("Invalid Zip Code", "Enter Zip Code", "txtNewZipCode");
    return std::nullopt;
}

std::optional<Refusal> checkNewZipCode2(const QString& zipCode2)
{
    if (blank(zipCode2))
        return std::nullopt;
    if (!ParseNumber(zipCode2))
        return warning("Zip Code Extension Must Be Numeric", "Enter Zip Code Extension", "txtNewZipCode2");
    if (!digits(zipCode2, 4))
        return warning("Invalid Zip Code Extension", "Enter Zip Code Extension", "txtNewZipCode2");
    return std::nullopt;
}

std::optional<Refusal> checkAddressEntry(const AddressEntry& e, const QStringList& states)
{
    if (auto r = checkNewName(e.name))
        return r;
    if (auto r = checkNewCity(e.city))
        return r;
    if (auto r = checkNewState(e.state, states))
        return r;
    if (auto r = checkNewZipCode(e.zipCode))
        return r;
    if (auto r = checkNewZipCode2(e.zipCode2))
        return r;
    return checkReason(e.reason);
}

QString uspsReason(const QString& reason)
{
    // The mark is 20 characters with its leading blank, so a reason of up to 30 keeps it whole;
    // one of 40 makes 60 and loses the last ten. The outer trim drops the leading blank when the
    // reason is empty.
    return (reason.trimmed() + QStringLiteral(" USPS Address Change")).trimmed().left(50);
}

void recordAddressChange(const db::Row& master, int addrId, const AddressEntry& e, const QDate& on)
{
    // The same three values pick the master row and key the new one, so both writes concern one
    // bill. Exactly one master row must match, or the throw leaves before the insert.
    const db::Params key{master.text("Control"), master.text("BillNo"), master.text("SCBillNo")};
    db::Transaction tx;
    // The flag first: a reader that finds it set looks for the row.
    if (db::exec(QStringLiteral("UPDATE TCMaster SET CAddrFlag = 'A' WHERE Control = ? AND BillNo = ? AND SCBillNo = ?"), key) != 1)
        throw db::Error(QStringLiteral("The bill is no longer on file."));
    // Map comes from the master, not from the entry, and Addr3 is stored with empty text since the
    // entry has no third line.
    db::insert(QStringLiteral("TCAddress"),
               {{"Control", key[0]}, {"BillNo", key[1]}, {"SCBillNo", key[2]}, {"AddrID", addrId},
                {"Name", db::textParam(e.name)}, {"Map", db::textParam(master.text("Map").trimmed())}, {"CoOwner", db::textParam(e.coOwner)},
                {"Addr1", db::textParam(e.addr1)}, {"Addr2", db::textParam(e.addr2)}, {"Addr3", db::textParam({})}, {"City", db::textParam(e.city)},
                {"State", db::textParam(e.state)}, {"ZipCode", db::textParam(e.zipCode)}, {"ZipCode2", db::textParam(e.zipCode2)},
                {"ADate", db::dateParam(on)}, {"Reason", db::textParam(e.reason)},
                {"Reportable", e.reportable ? 1 : 0}, {"USPS", e.usps ? 1 : 0}});
    tx.commit();
}

} // namespace taxbill
