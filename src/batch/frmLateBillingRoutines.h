#pragma once
// The late billing run: for an installation whose municipality or school
// district bills late, one press runs the ticked steps in a fixed order: the
// year's adjustment reports, the late-billed taxes of added bills, the
// exoneration routines, the day's adjustment reports and the bills with
// address changes, driving the report and bill windows under the shared
// late-billing flag. Its menu item stays hidden.

#include "batch/LateBilling.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

class frmLateBillingRoutines : public QWidget {
    Q_OBJECT
public:
    // Reads the installation's late-billing settings and makes the window;
    // nullptr (the user has been told) when a row it needs is missing.
    static frmLateBillingRoutines* create(QWidget* parent = nullptr);
    explicit frmLateBillingRoutines(batch::LateBillingSettings settings, QWidget* parent = nullptr);

    QCheckBox *chkREPrintExonerations, *chkPCPrintExonerations, *chkREUpdateAdds, *chkPCUpdateAdds;
    QCheckBox *chkREExonerations, *chkREPrintExonerations2, *chkPCExonerations, *chkPCPrintExonerations2;
    QCheckBox *chkREPrintTaxBills, *chkPCPrintTaxBills;
    QPushButton* cmdRunRoutines;
    QLineEdit *txtFileName, *txtCount;

    const batch::LateBillingSettings& settings() const { return m_settings; }

    // The windows the run drives: each is shown, given what the run would
    // type and pressed; true when it did its work.
    struct Drivers {
        std::function<bool(const QDate& start, const QDate& end)> reAdjustments, pcAdjustments;
        std::function<bool()> reTaxBills, pcTaxBills;
    };
    // The real windows unless a test puts others in.
    static Drivers& drivers();
    static Drivers windowDrivers();

public slots:
    void cmdRunRoutines_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Activate();
    void showProgress(const QString& step, int count);

    batch::LateBillingSettings m_settings;
    bool m_running = false;
    bool m_closed = false;
    friend struct LateBillingRunScope;
};
