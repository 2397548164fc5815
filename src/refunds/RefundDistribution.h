#pragma once
// A refund distribution hands the overpayment refunds recorded since the
// last one over under one number: each refund the collector accepts is
// stamped with the run's refund distribution key at once; the others keep
// waiting under the tax year's undistributed key.

#include "core/Bodies.h"
#include "db/Db.h"

#include <vector>

namespace refunds {

// The refunds of the tax year waiting for distribution, receipt by receipt
// and within a receipt in the order the payees were entered. Waiting rows of
// earlier years are not offered.
std::vector<db::Row> waitingRefunds(TaxKind kind, const QString& taxYear);

// Stamps one waiting refund (its receipt number and sequence) with the key,
// in a transaction of its own. False, with nothing written, when the row no
// longer waits. Throws db::Error when the database refuses the change.
bool distributeRefund(TaxKind kind, const QString& recnum, int recnumId, const QString& taxYear, const QString& key);

} // namespace refunds
