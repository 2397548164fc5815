#pragma once
// The jobs of the school bill update tool, apart from its window: loading the
// late (school) billing, writing the installment schedules the payment window
// splits installment payments by, rebuilding the bills' version flags,
// repairing installment receipts and adjustment copies, and checking a
// servicer's payment list.
//
// Each job is one transaction on the tax database: a stop (one of the job's
// own messages, a database error) rolls back everything the job wrote and
// says so. The school billing source is read only, through its own named
// connection.

#include "core/Money.h"
#include "db/Db.h"
#include "platform/Messages.h"
#include "taxbill/TaxColumns.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <functional>

namespace batch {

// --- The installment amount split -------------------------------------------------

// One installment's share of each of the eleven tax columns (kTaxColumns
// order): a third of each active column to the cent, then single cents
// moved in column order (up while a part is below its column, down while a
// part is not zero) until the parts reach the target. Inactive columns stay 0.
struct InstallmentSplit {
    std::array<Money, taxbill::kTaxColumnCount> parts{};
    bool balanced = false;
};
InstallmentSplit splitInstallmentAmount(const std::array<Money, taxbill::kTaxColumnCount>& amounts,
                                        const std::array<bool, taxbill::kTaxColumnCount>& active, Money target);

// --- The school billing source ------------------------------------------------------

inline constexpr const char* kSchoolBillingConnection = "cnSchoolBilling";

// Opens (or hands back, when already open) the named read-only connection to
// the school billing source: SchoolBilling/DataSource when unixODBC knows it,
// else the SQLite file SchoolBilling/File. On failure *error names the setting.
bool openSchoolBilling(QString* error = nullptr);
QSqlDatabase schoolBilling();
void closeSchoolBilling();

// --- Jobs ------------------------------------------------------------------------------

// The window's five counter boxes.
enum class Counter { Count, Count1, Count2, Count3, Count4 };
// Shows a counter's new value (the window writes the box and repaints it).
using CounterSink = std::function<void(Counter, int)>;

// Where a build takes its bills from.
enum class BillSource { SchoolBilling, Master };

// The four installment buttons: the three TCInstallments rows of every bill
// of the source that has none yet and whose installments do not add up to 0.
// The source connection is needed only for BillSource::SchoolBilling.
bool buildInstallments(BillSource source, bool early, const QSqlDatabase& schoolSource, const CounterSink& count,
                       ui::MessageService& messages);

// "Update": the late school billing copied into the installation's bills,
// then the flag rebuild, in one transaction.
bool copyLateSchoolBilling(const QSqlDatabase& schoolSource, const CounterSink& count, ui::MessageService& messages);

// "Update Flags Only": missing bill numbers of adjustment and address rows
// completed, the bills' AdjFlag and CAddrFlag rebuilt from the rows.
bool rebuildBillFlags(const CounterSink& count, ui::MessageService& messages);

// "Fix Halvik Pay1": municipal first-installment receipts spread over Twp,
// S1Face and S2Face by the bill's installment 1 row; then the receipts of the
// bill UpdateSchool/FixHalvikBill that paid installments 1 and 2 together.
bool fixHalvikPayments(const QString& fixedBill, const CounterSink& count, ui::MessageService& messages);
// The bill of the second pass, in bill-number form; empty when not set.
QString fixHalvikBill();

// "Fix SC Payments": school installment receipts written as late installment 1 paid at face.
bool fixSchoolPayments(const CounterSink& count, ui::MessageService& messages);

// "Update Voided Receipts": the installments of every adjustment row split
// anew (paid installments kept) and the early exclusion values copied onto
// rows whose late twins are all empty.
bool splitAdjustmentInstallments(const CounterSink& count, ui::MessageService& messages);

// "CoreLogic": every servicer list row without the servicer's receipt marked 'N' with a reason.
bool reconcileServicerList(const CounterSink& count, ui::MessageService& messages);

} // namespace batch
