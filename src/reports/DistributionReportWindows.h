#pragma once
// The six distribution report windows (Real Estate and Per Capita >
// Distribution > Print County / Twp/Boro/City / School Distribution): the
// body's last distribution shown, a number typed (and, for the real-estate
// Twp/Boro/City and school reports, the accounts chosen), the report printed
// on the letter printer in as many copies as asked.
//
// The Act 169 report prints them unattended through printForBatch: one copy,
// no copies prompt, gBatchPrint set only for the call.

#include "reports/AccountSelection.h"
#include "reports/DistributionReport.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace reports {

class DistributionReportWindow : public QWidget {
    Q_OBJECT
public:
    const distrep::ReportSpec& spec() const { return m_spec; }

    QLineEdit *txtDisbDate, *txtDisbNum, *txtPrintDisbNum;
    QLineEdit *txtRecnum, *txtVoid, *txtControl, *txtMap = nullptr, *txtName;
    QPushButton *cmdPrint, *cmdExit;   // the county window names its Exit button cmdCancel
    QRadioButton *optAll = nullptr, *optRegular = nullptr, *optInterim = nullptr;

public slots:
    // The whole run; true when the report printed (0 copies included).
    bool cmdPrint_Click();
    void cmdExit_Click();

protected:
    DistributionReportWindow(distrep::Report report, QWidget* parent);
    // Shows the window, fills the number and the accounts, and prints under
    // gBatchPrint, which is cleared on every way out.
    bool batchPrint(int disbNum, AccountSelection accounts);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    AccountSelection accounts() const;
    bool printCopies(const distrep::Installation& in, const distrep::NumberCheck& number, const distrep::Period& period, int copies);
    void showRow(const db::Row& row, bool isVoid);
    void closeWindow();

    const distrep::ReportSpec& m_spec;
    bool m_noDistributions = false;   // as the register stood at load
    bool m_closing = false;
    QList<QWidget*> m_progress;
};

} // namespace reports

class frmREPrintDistributionCounty : public reports::DistributionReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintDistributionCounty(QWidget* parent = nullptr);
    bool printForBatch(int disbNum);
};

class frmREPrintDistributionTwp : public reports::DistributionReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintDistributionTwp(QWidget* parent = nullptr);
    // None prints All Accounts.
    bool printForBatch(int disbNum, reports::AccountSelection accounts);
};

class frmREPrintDistributionSchool : public reports::DistributionReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintDistributionSchool(QWidget* parent = nullptr);
    bool printForBatch(int disbNum, reports::AccountSelection accounts);
};

class frmPCPrintDistributionCounty : public reports::DistributionReportWindow {
    Q_OBJECT
public:
    explicit frmPCPrintDistributionCounty(QWidget* parent = nullptr);
    bool printForBatch(int disbNum);
};

class frmPCPrintDistributionTwp : public reports::DistributionReportWindow {
    Q_OBJECT
public:
    explicit frmPCPrintDistributionTwp(QWidget* parent = nullptr);
    bool printForBatch(int disbNum);
};

class frmPCPrintDistributionSchool : public reports::DistributionReportWindow {
    Q_OBJECT
public:
    explicit frmPCPrintDistributionSchool(QWidget* parent = nullptr);
    bool printForBatch(int disbNum);
};

namespace reports {
// The six menu items open their windows.
void registerDistributionReportWindows();
} // namespace reports
