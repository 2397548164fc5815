/*
 * Gathers the per capita balance summary and can draw it in the preview window. gather overrides a
 * hook of SummaryReportWindow and only collects data; drawing works from the finished SummaryRun,
 * so the database reads are over before the first page is drawn.
 */
#include "reports/frmPCPrintSummaryReport.h"

#include "core/Clock.h"
#include "db/Db.h"
#include "platform/PreviewSurface.h"
#include "reports/PCSummary.h"
#include "reports/RESummary.h"
#include "shell/FormKit.h"
#include "shell/frmPrintPreview.h"

frmPCPrintSummaryReport::frmPCPrintSummaryReport(QWidget* parent)
    : SummaryReportWindow(QStringLiteral("frmPCPrintSummaryReport"), 1200, 2640, parent)
{
    formkit::paintPerCapita(this);
}

// Fills missing only when it returns nullopt, naming the row that was not found.
std::optional<summary::SummaryRun> frmPCPrintSummaryReport::gather(QString* missing)
{
    const auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district) {
        *missing = QStringLiteral("tbl_District row");
        return std::nullopt;
    }
    // The district row must come first: its District and Ward together pick the municipality.
    const auto twpboro = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                                       {district->text(QStringLiteral("District")), district->text(QStringLiteral("Ward"))});
    if (!twpboro) {
        *missing = QStringLiteral("tbl_Twpboro row");
        return std::nullopt;
    }
    summary::SummaryRun run;
    run.heading = {district->text(QStringLiteral("District")), twpboro->text(QStringLiteral("Twpboro")), Clock::today()};
    // The kind derived from BTFlag is passed into the gathering, so the pages depend on the
    // municipality row as well.
    run.pages = summary::gatherPerCapita(summary::municipalKind(twpboro->text(QStringLiteral("BTFlag"))));
    return run;
}

void frmPCPrintSummaryReport::PreviewSummaryReport()
{
    // An empty run ends here, before a preview window is begun.
    const auto run = gatherRun();
    if (!run)
        return;
    // The surface is the paper the run prints on, whatever the current printer.
    const QSizeF paper = printing::paperTwips(printing::PaperSize::Letter, printing::Orientation::Landscape);
    printing::PreviewSurface& surface = frmPrintPreview::begin(this, windowTitle(), paper);
    // Page setup has to precede the drawing, which relies on the surface being prepared.
    summary::setUpSummaryPage(surface);
    summary::drawSummaryPages(surface, run->heading, run->pages);
    surface.endDoc();
}
