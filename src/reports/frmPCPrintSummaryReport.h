#pragma once
// The per capita balance summary: one landscape page per per capita tax
// column with a taxable billed total, on the letter printer; the same pages
// can be drawn in the preview window.

#include "reports/SummaryWindow.h"

class frmPCPrintSummaryReport : public summary::SummaryReportWindow {
    Q_OBJECT
public:
    explicit frmPCPrintSummaryReport(QWidget* parent = nullptr);

    // The print run's pages drawn in the preview window, the first at the
    // top as page 1; the preview's Print prints them through this window.
    // Nothing in the program calls it.
    void PreviewSummaryReport();

protected:
    std::optional<summary::SummaryRun> gather(QString* missing) override;
};
