#pragma once
// The window in which the collector reverses a real-estate payment: a receipt
// number (typed, scanned or handed over by the receipt query window) shows
// the receipt with its bill, amounts, distribution keys and refunds; Accept
// with a reason and a void date voids it (realestate/VoidReceipt.h).

#include "realestate/VoidReceipt.h"

#include <QWidget>
#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmREVoidReceipt : public QWidget {
    Q_OBJECT
public:
    explicit frmREVoidReceipt(QWidget* parent = nullptr);
    ~frmREVoidReceipt() override;

    QLabel *lblRecnum, *lblReason, *lblVDate;
    QLineEdit *txtRecnum, *txtReason, *txtVDate;
    QPushButton *cmdAccept, *cmdQuery, *cmdPrintScreen, *cmdClearScreen, *cmdExit;

    QGroupBox* fraAccountInfo;
    QLabel *lblControl, *lblBillNo, *lblAdjNo, *lblMap, *lblSCBillNo, *lblName;
    QLineEdit *txtControl, *txtBillNo, *txtAdjNo, *txtMap, *txtSCBillNo, *txtName;

    QGroupBox* fraPaymentInfo;
    QLabel *lblDateReceived, *lblCheckCash, *lblCDisbnum, *lblAmount, *lblTendered, *lblTDisbnum, *lblPayor, *lblSDisbnum;
    QLineEdit *txtDate, *txtChecknum, *txtCDisbnum, *txtAmount, *txtTDisbnum, *txtPayor, *txtSDisbnum;

    QGroupBox* fraAmounts;
    QLabel *lblCounty, *lblC1Face, *lblC2Face, *lblCTotal, *lblTwp, *lblTTotal, *lblSchool, *lblSch1Face, *lblSTotal, *lblTotal;
    QLineEdit *txtCounty, *txtC1Face, *txtC2Face, *txtCTotal, *txtTwp, *txtTTotal, *txtSchool, *txtSch1Face, *txtSTotal, *txtTotal;
    std::array<QLabel*, 6> lblSpecFace{};      // [1] to [5]
    std::array<QLineEdit*, 6> txtSpecFace{};   // [1] to [5]

    // The receipt the last complete look-up put on the screen; Accept acts on
    // it and on nothing else.
    const std::optional<re::VoidLookup>& shownReceipt() const { return m_shown; }

public slots:
    void cmdClearScreen_Click();
    // The receipt look-up: runs when the box is left, when it holds twelve
    // characters, and when another window hands a receipt over.
    void txtRecnum_LostFocus();
    void cmdAccept_Click();
    // The scanner hands a receipt over: written and looked up once.
    void takeScannedReceipt(const QString& recnum);
    void cmdQuery_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();
    void txtVDate_LostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void buildControls();
    void formLoad();
    void showReceipt(const re::VoidLookup& found);

    std::optional<re::VoidLookup> m_shown;
    int m_busy = 0;
    int m_millfileRead = 0;   // millage saves counted when the captions were read   // a handler of the window is running: leaving a field checks nothing
};
