/*
 * Passes values straight to and from the fields of shared() and keeps no copy, so what a setter
 * stores, cut or padded, is what the next read returns.
 */
#include "shell/ShellState.h"

#include "core/SharedState.h"

namespace shell {

QString taxYear() { return shared().gTaxYear.text(); }
void setTaxYear(const QString& stored) { shared().gTaxYear = stored; }

QString reportOrder() { return shared().gReportOrder.text(); }
void setReportOrder(const QString& code) { shared().gReportOrder = code; }

void clearHandOverValues()
{
    SharedState& s = shared();
    s.gREFromQuery = false;
    s.gPCFromQuery = false;
    s.gBatchPrint = false;
    s.gLateBillingRun = false;
    s.gScanCallerForm.clear();
}

} // namespace shell
