#pragma once
// The real-estate balance summary: one landscape page per real-estate tax
// column on the letter printer, from the duplicate as billed to what is
// still to be disbursed.

#include "reports/SummaryWindow.h"

class frmREPrintSummaryReport : public summary::SummaryReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintSummaryReport(QWidget* parent = nullptr);

protected:
    std::optional<summary::SummaryRun> gather(QString* missing) override;
};
