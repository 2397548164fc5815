#include "shell/ShellState.h"

#include "core/SharedState.h"

namespace shell {
namespace {

QString g_taxYear;
QString g_reportOrder;
HandOverValues g_handOver;

QString fixedWidth(const QString& value, int width) { return value.leftJustified(width, QLatin1Char(' '), true); }

} // namespace

QString taxYear() { return g_taxYear; }
void setTaxYear(const QString& stored)
{
    g_taxYear = fixedWidth(stored, 4);
    shared().gTaxYear = g_taxYear;   // the run's shared state, read by the other windows
}

QString reportOrder() { return g_reportOrder; }
void setReportOrder(const QString& code) { g_reportOrder = fixedWidth(code, 4); }

HandOverValues& handOverValues() { return g_handOver; }

void clearHandOverValues()
{
    g_handOver.reFromQuery = false;
    g_handOver.pcFromQuery = false;
    g_handOver.batchPrint = false;
    g_handOver.lateBillingRun = false;
    g_handOver.scanCallerForm.clear();
    shared().gREFromQuery = false;
    shared().gPCFromQuery = false;
    shared().gBatchPrint = false;
    shared().gLateBillingRun = false;
    shared().gScanCallerForm.clear();
}

} // namespace shell
