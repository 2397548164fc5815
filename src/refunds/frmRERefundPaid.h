#pragma once
// Records the refund of a paid real-estate bill that an adjustment lowered:
// shows the refund per tax column and a payee block filled with the payor of
// the bill's last receipt, and on "APPLY REFUND" writes one TCRefundPaid row
// and closes. Opened modally by the adjustment window after the adjustment is
// stored; the amounts and the payor come from the shared hand-over values.

#include "refunds/PaidRefund.h"

#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRERefundPaid : public QDialog {
    Q_OBJECT
public:
    explicit frmRERefundPaid(const refunds::RefundPaidBill& bill, QWidget* parent = nullptr);

    QLabel *lblControl, *lblMap, *lblBillNo, *lblAdjNo;
    QLineEdit *txtControl, *txtMap, *txtBillNo, *txtAdjNo;
    QGroupBox* fraRefundInfo;
    QLabel *lblRefund, *lblName, *lblAddr1, *lblAddr2, *lblCity, *lblState, *lblZipCode, *lblZipDash, *lblDesc1;
    QLineEdit *txtRefund, *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtDesc1;
    QComboBox* cboState;
    QPushButton *cmdDisplayOwnersAddress, *cmdDisplayPayorsAddress, *cmdApplyRefund;

    QGroupBox* fraAmounts;
    // In bill order: County, C1Face, C2Face, Twp, SpecFace1 to 5, School,
    // Sch1Face, then CTotal, TTotal, STotal and Total.
    std::array<QLabel*, 15> amountLabels{};
    std::array<QLineEdit*, 15> amountBoxes{};

    bool applied() const { return m_rowCounter > 0; }

public slots:
    void cmdApplyRefund_Click();
    void cmdDisplayOwnersAddress_Click();
    void cmdDisplayPayorsAddress_Click();

protected:
    // No cancel button: Esc does nothing; the close box closes without a row.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();

    refunds::RefundPaidBill m_bill;
    int m_rowCounter = 0;
};
