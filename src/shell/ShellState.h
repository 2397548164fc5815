#pragma once
// The few shared values the shell sets and reads, kept behind these functions
// so that the shell has one place that talks to the program's shared state.

#include <QString>

namespace shell {

// gTaxYear: four characters, a longer value cut, a shorter one padded with blanks.
QString taxYear();
void setTaxYear(const QString& stored);

// gReportOrder: "RECN", "BILL", "DATE" or "NAME".
QString reportOrder();
void setReportOrder(const QString& code);

// gREFromQuery, gPCFromQuery, gBatchPrint and gLateBillingRun false, gScanCallerForm "".
void clearHandOverValues();

} // namespace shell
