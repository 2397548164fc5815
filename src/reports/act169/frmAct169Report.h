#pragma once
// "Print DCED (Act 169) Report": the collector's monthly report to a taxing
// district. The collector picks a month, the report (county real estate, the
// municipality's real estate or per capita, or the school's), the accounts,
// and previews it or prints it on the letter printer, optionally followed by
// the month's distribution and adjustment reports.

#include "reports/act169/Act169Report.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmAct169Report : public QWidget {
    Q_OBJECT
public:
    explicit frmAct169Report(QWidget* parent = nullptr);

    QLabel *lblMonth, *lblReportType, *Label1;
    QComboBox *cboMonth, *cboReportType;
    QGroupBox* fraAccounts;
    QRadioButton *optAll, *optRegular, *optInterim;
    QCheckBox *chkPrintDistributionReports, *chkPrintAdjustmentReports;
    QPushButton *cmdPrintPreview, *cmdPrint, *cmdExit;

    // What the window read from the installation when it opened.
    const act169::Names& names() const { return m_names; }
    // The tax year of the report (the district millfile's).
    int taxYear() const { return m_taxYear; }

public slots:
    void Form_Load();
    void cmdPrint_Click();
    void cmdPrintPreview_Click();
    void cmdExit_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Run {
        act169::ReportChoice choice;
        act169::Totals totals;
    };
    // The checks Print and Preview share, the month window and the figures;
    // nothing when a check or the figures stopped the run (after saying why).
    std::optional<Run> prepare();
    reports::AccountSelection accounts() const;

    act169::Names m_names;
    int m_taxYear = 0;
    QStringList m_missing;   // installation rows the report cannot do without
    bool m_placed = false;
};
