#pragma once
// Splits an overpayment refund among payees: each "APPLY REFUND" writes one
// payee's refund row (TCRefund, or PCRefund for the per capita twin
// frmPCRefund) for the receipt named in gRefundRecnum, in a transaction of
// its own, and lowers the amount left; when nothing is left the window
// closes. It cannot be closed before: the receipt's refund must all reach
// payees, or it is never paid out. Opened modally by the payment window after
// the receipt is stored, and by start-up on a receipt whose refund a stopped
// program left short (refunds/UnfinishedRefunds.h).

#include "core/Bodies.h"
#include "core/Money.h"
#include "refunds/RefundSource.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRERefund : public QDialog {
    Q_OBJECT
public:
    frmRERefund(const RefundSource& source, QWidget* parent = nullptr);

    QLineEdit *txtControl, *txtMap, *txtBillNo, *txtAdjNo, *txtRecnum;
    QLabel *lblControl, *lblMap, *lblBillNo, *lblAdjNo, *lblRecnum;
    QGroupBox* fraRefundInfo;
    QLabel *lblRefund, *lblRefundLeft, *lblName, *lblAddr1, *lblAddr2, *lblCity, *lblState, *lblZipCode, *lblZipDash, *lblDesc1;
    QLineEdit *txtRefund, *txtRefundLeft, *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtDesc1;
    QComboBox* cboState;
    QPushButton *cmdDisplayOwnersAddress, *cmdApplyRefund;

    int rowsWritten() const { return m_rowCounter; }

public slots:
    void cmdApplyRefund_Click();
    void cmdDisplayOwnersAddress_Click();

protected:
    // The twin of a tax kind: the per capita one has no map box, its own
    // captions, limits and places, light cyan colours, and says how much is
    // left after each payee.
    frmRERefund(TaxKind kind, const RefundSource& source, QWidget* parent);
    // There is no cancel button: Esc does nothing; the close box asks to go on
    // while an amount is left.
    void reject() override;

private:
    void fillPayee(const RefundSource::Block& b);
    void sayWhatIsLeft();
    TaxKind m_kind;
    RefundSource m_source;
    int m_rowCounter = 0;
};

// Shows the refund window of the tax kind modally on the receipt's refund
// (or what is left of it).
void openRefundWindow(TaxKind kind, const QString& recnum, Money amount, const RefundSource& source, QWidget* parent);

// Tells the collector of every receipt whose refund a stopped program left
// short of its payees, and opens the refund window on each to finish it.
void finishUnfinishedRefunds(QWidget* parent);
