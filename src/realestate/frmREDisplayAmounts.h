#pragma once
// The amounts of one real-estate bill at a glance: its taxes in the
// discount, face and penalty frames (realestate/AmountPanel), with the
// installment and exclusion amounts of both billings, as billed or as last
// adjusted. A window of its own beside the main window; it only reads.

#include "realestate/AmountPanelView.h"
#include "taxbill/Installation.h"
#include "taxforms/QueryHandOff.h"

#include <QWidget>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmREDisplayAmounts : public QWidget {
    Q_OBJECT
public:
    // The query grid's Display Amounts: the window (opened when it is not
    // open) shows the bill of the grid's current row, each time it is asked.
    static frmREDisplayAmounts* showBill(const taxforms::QueryBill& bill);

    QLabel* lblTwpBoro;
    QLineEdit *txtName, *txtMap, *txtControl, *txtCTBillNo, *txtSCBillNo;
    QPushButton *cmdMaster, *cmdAdjust, *cmdExit;
    QGroupBox *fraDAmounts, *fraAmounts, *fraPAmounts;
    QGroupBox *fraInstallments, *fraInstallmentsPenalty, *fraExclusion, *fraLateInstallments, *fraLateInstallmentsPenalty, *Frame2;
    std::array<QLineEdit*, 3> txtPayment{}, txtPenPayment{}, txtLatePayment{}, txtLatePenPayment{};
    QLineEdit *txtHSExclusion, *txtFSExclusion, *txtExcFace, *txtlateHSExclusion, *txtlateFSExclusion, *txtlateExcFace;

    // The panels of the three frames: discount, face, penalty.
    const re::AmountPanelView& panel(taxbill::Period p) const { return *m_panels[size_t(int(p))]; }
    bool showingAdjusted() const { return m_onScreen == &m_adjusted; }

    // Reads the bill and shows its current version; false (the user told why,
    // the window closed) when it cannot.
    bool loadBill(const taxforms::QueryBill& bill);

public slots:
    void cmdMaster_Click();
    void cmdAdjust_Click();
    void cmdExit_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    explicit frmREDisplayAmounts(taxbill::Installation installation, QWidget* parent);
    void buildControls();
    void ShowAmounts();
    void markVersion();

    taxbill::Installation m_in;
    std::array<std::unique_ptr<re::AmountPanelView>, 3> m_panels;
    db::Row m_billed, m_adjusted;
    const db::Row* m_onScreen = &m_billed;
    bool m_placed = false;
};
