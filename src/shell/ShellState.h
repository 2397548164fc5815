#pragma once
// The shared values the shell sets and reads: the run's tax year, the report
// order chosen in the menu and the hand-over flags cleared at start-up.
// Kept behind these few functions so that the shell has one place that talks
// to the program's shared state.

#include <QString>

namespace shell {

// gTaxYear: four characters, a longer value cut, a shorter one padded with blanks.
QString taxYear();
void setTaxYear(const QString& stored);

// gReportOrder: four characters ("RECN", "BILL", "DATE", "NAME"); empty before
// the first report-order item is chosen.
QString reportOrder();
void setReportOrder(const QString& code);

// gREFromQuery, gPCFromQuery, gBatchPrint and gLateBillingRun false, gScanCallerForm "".
void clearHandOverValues();

struct HandOverValues {
    bool reFromQuery = false;
    bool pcFromQuery = false;
    bool batchPrint = false;
    bool lateBillingRun = false;
    QString scanCallerForm;
};
HandOverValues& handOverValues();

} // namespace shell
