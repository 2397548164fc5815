#pragma once
// Takes the refund of a paid bill that an adjustment lowers: shows the refund
// per tax column and a payee block filled with the payor of the bill's last
// receipt, and on "APPLY REFUND" takes one TCRefundPaid row (a per capita
// bill: PCRefundPaid, with the credit-disallowed mark) and closes. Opened
// modally by the adjustment window of the bill's tax kind during ACCEPT,
// which then writes the adjustment and the row in one transaction, so that
// neither stands without the other. The amounts and the payor come from the
// shared hand-over values, the tax kind and the columns shown from the bill.

#include "taxbill/PaidRefund.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRERefundPaid : public QDialog {
    Q_OBJECT
public:
    explicit frmRERefundPaid(const taxbill::RefundPaidBill& bill, QWidget* parent = nullptr);

    QLabel *lblControl, *lblMap = nullptr, *lblBillNo, *lblAdjNo;
    QLineEdit *txtControl, *txtMap = nullptr, *txtBillNo, *txtAdjNo;   // no map for per capita
    QCheckBox* chkCDA = nullptr;                                     // per capita only
    QGroupBox* fraRefundInfo;
    QLabel *lblRefund, *lblName, *lblAddr1, *lblAddr2, *lblCity, *lblState, *lblZipCode, *lblZipDash, *lblDesc1;
    QLineEdit *txtRefund, *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtDesc1;
    QComboBox* cboState;
    QPushButton *cmdDisplayOwnersAddress, *cmdDisplayPayorsAddress, *cmdApplyRefund;

    QGroupBox* fraAmounts;
    // In the slots of RefundPaidBill::columns, then the grand total. Real
    // estate: County, C1Face, C2Face, Twp, SpecFace1 to 5, School, Sch1Face,
    // CTotal, TTotal, STotal, Total. Per capita: the seven tax columns, the
    // three headings (labels without boxes), an empty slot, the totals.
    std::array<QLabel*, 15> amountLabels{};
    std::array<QLineEdit*, 15> amountBoxes{};

    // The row "APPLY REFUND" took; none when the window was closed without.
    const std::optional<taxbill::RefundPaidRow>& refund() const { return m_refund; }
    // What the collector is told once the row is written.
    static void tellApplied();

public slots:
    void cmdApplyRefund_Click();
    void cmdDisplayOwnersAddress_Click();
    void cmdDisplayPayorsAddress_Click();

protected:
    // No cancel button: Esc does nothing; the close box closes without a row.

private:
    void Form_Load();

    taxbill::RefundPaidBill m_bill;
    std::optional<taxbill::RefundPaidRow> m_refund;
};

// The per capita twin, opened by the per capita adjustment window.
class frmPCRefundPaid : public frmRERefundPaid {
    Q_OBJECT
public:
    explicit frmPCRefundPaid(taxbill::RefundPaidBill bill, QWidget* parent = nullptr)
        : frmRERefundPaid((bill.kind = TaxKind::PerCapita, bill), parent) {}
};
