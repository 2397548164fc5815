#pragma once
// Which row holds a bill's current amounts and its current address.
// A master row keeps the bill as billed; an adjustment or address change adds
// a numbered row and sets the master's flag first. A flag without rows is an
// interrupted write and is reported, never guessed around.

#include "core/Bodies.h"
#include "db/ColumnValues.h"
#include "db/Db.h"

#include <array>

#include <functional>
#include <optional>

namespace db {

enum class IntegrityError { None, IncompleteAdjustment, IncompleteAddress };

inline const QString kIntegrityErrorTitle = QStringLiteral("Database Integrity Error");
// The message of an integrity error; the void look-up has its own wording of
// the adjustment one.
QString integrityErrorText(IntegrityError error, bool voidWording = false);
// A bill named for the collector: its control number and those of its bill
// numbers that are not blank ("Control #: 00001234   CT Bill #: 1   SC Bill #: 200001").
QString billNamed(const QString& control, const QString& billNo, const QString& scBillNo);
// The message of a run over many bills that stops at one: the message, then
// that bill, named as above.
QString integrityStopText(IntegrityError error, const QString& control, const QString& billNo, const QString& scBillNo);
// The same, the numbers read from a row of the bill (Control, BillNo, SCBillNo).
QString integrityStopText(IntegrityError error, const Row& bill);

struct CurrentRow {
    std::optional<Row> row;               // the current version (or the master row itself)
    IntegrityError error = IntegrityError::None;
    bool ok() const { return error == IntegrityError::None && row.has_value(); }
};

// The master row's table and its adjustment and address tables.
QString masterTable(TaxKind kind);
QString adjustTable(TaxKind kind);
QString addressTable(TaxKind kind);

// The rows of a bill's adjustment and address tables: a row belongs to the
// bill when its Control equals the bill's and it carries at least one of the
// bill's non-blank bill numbers (rows written before a bill got its second
// number hold only the first). Blank numbers never match each other, so a
// bill without numbers owns no rows.
struct BillRows {
    QString where;    // a condition on the detail table's own columns
    Params params;
};
BillRows rowsOfBill(const Row& bill);
// The same rule as a condition between a detail alias and a master alias.
QString rowBelongsToBill(const QString& rowAlias, const QString& masterAlias);

// Whether an AdjFlag or CAddrFlag says a numbered row is current ('A').
bool isFlagSet(const QString& flag);

// The current bill version: the adjustment row with the highest AdjNo while
// the master's AdjFlag is 'A', else the master row.
CurrentRow currentBillVersion(TaxKind kind, const Row& master);
// The current name and address: the address row with the highest AddrID while
// CAddrFlag is 'A', else the master row.
CurrentRow currentAddress(TaxKind kind, const Row& master);

// The same rule for grids and reports, as a join onto the master alias: the
// adjustment alias is Null for bills without a current adjustment row.
QString currentVersionJoin(TaxKind kind, const QString& masterAlias, const QString& adjustAlias);

// A body counts as unpaid when its pay flag is blank, or when it is 'I' and an
// installment of the body's own billing time frame is still blank.
bool isBodyUnpaid(const Row& bill, Body body, TimeFrame frame);
// The same, the bill's columns read through text.
bool isBodyUnpaid(const std::function<QString(const QString&)>& text, Body body, TimeFrame frame);
// The same on a row of a run, by the places of the body's flags in its list.
struct UnpaidFlagPlaces {
    int payFlag = 0;
    std::array<int, 3> installmentFlags{};
};
UnpaidFlagPlaces unpaidFlagPlaces(const ColumnValues::Places& list, Body body, TimeFrame frame);
bool isBodyUnpaid(const ColumnValues& bill, const UnpaidFlagPlaces& flags);
// The same test as a condition on a bill alias, for selections.
QString unpaidCondition(Body body, TimeFrame frame, const QString& alias = {});

} // namespace db
