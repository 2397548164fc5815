#pragma once
// What the two balance summary windows share: their size and place over the
// main window, the Print and Exit buttons, and the print run on the letter
// printer: every figure gathered first, then the pages drawn in one document,
// "Printing Complete." and the window closes.

#include "reports/SummaryPage.h"

#include <QWidget>
#include <optional>

class QPushButton;

namespace summary {

// What a run prints: the heading the pages share and the pages in order.
struct SummaryRun {
    SummaryHeading heading;
    std::vector<PageModel> pages;
};

class SummaryReportWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("Print Tax Summary Report");

    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void cmdPrint_Click();
    void cmdExit_Click();

protected:
    SummaryReportWindow(const QString& name, int printLeft, int exitLeft, QWidget* parent);

    // The run's pages; nullopt after telling the user why nothing is printed.
    std::optional<SummaryRun> gatherRun();
    // The tax kind's own gathering. Throws db::Error or MissingMaster; nullopt
    // (with the name of the row) when a row the run needs is missing.
    virtual std::optional<SummaryRun> gather(QString* missing) = 0;
    void closeWindow();
};

} // namespace summary
