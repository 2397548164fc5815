/*
 * Gathers the content of the balance summary from a newly loaded installation. When that load
 * fails nothing is gathered and nullopt goes back; otherwise the heading carries today's date
 * above the real-estate pages.
 */
#include "reports/frmREPrintSummaryReport.h"

#include "core/Clock.h"
#include "reports/RESummary.h"
#include "taxbill/Installation.h"

frmREPrintSummaryReport::frmREPrintSummaryReport(QWidget* parent)
    : SummaryReportWindow(QStringLiteral("frmREPrintSummaryReport"), 1080, 2520, parent)
{
}

std::optional<summary::SummaryRun> frmREPrintSummaryReport::gather(QString* missing)
{
    const auto in = taxbill::Installation::load(missing);
    if (!in)
        return std::nullopt;
    summary::SummaryRun run;
    run.heading = {in->district(), in->twpboro().text(QStringLiteral("Twpboro")), Clock::today()};
    run.pages = summary::gatherRealEstate(*in);
    return run;
}
