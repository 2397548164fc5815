#pragma once
// The window in which the collector reverses a per capita payment: a receipt
// number (typed, scanned or handed over) shows the receipt with its account,
// payment, distribution keys, amounts per body and refunds; Accept with a
// reason and a void date voids it through the void both tax kinds share
// (realestate/VoidReceipt.h).

#include "realestate/VoidReceipt.h"

#include <QWidget>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPCVoidReceipt : public QWidget {
    Q_OBJECT
public:
    explicit frmPCVoidReceipt(QWidget* parent = nullptr);
    ~frmPCVoidReceipt() override;

    // The per capita receipt query (its button stays disabled until it exists) and its refresh after a void.
    static std::function<void()> s_openQuery;
    static std::function<void()> s_refreshQuery;

    QLabel *lblRecnum, *lblReason, *lblVDate;
    QLineEdit *txtRecnum, *txtReason, *txtVDate;
    QPushButton *cmdAccept, *cmdQuery, *cmdPrintScreen, *cmdClearScreen, *cmdExit;

    QGroupBox* fraAccountInfo;
    QLineEdit *txtControl, *txtBillNo, *txtSCBillNo, *txtAdjNo, *txtName;

    QGroupBox* fraPaymentInfo;
    QLabel *lblCDisbnum, *lblTDisbnum, *lblSDisbnum, *lblTendered;
    QLineEdit *txtDate, *txtAmount, *txtPayor, *txtChecknum, *txtCDisbnum, *txtTDisbnum, *txtSDisbnum;

    QGroupBox* fraAmounts;
    QLabel *lblCPerCapita, *lblCOccuPation, *lblTPerCapita, *lblTPerCapita2, *lblTOccupation, *lblSPerCapita, *lblSOccupation;
    QLineEdit *txtCPerCapita, *txtCOccupation, *txtTPerCapita, *txtTPerCapita2, *txtTOccupation, *txtSPerCapita, *txtSOccupation;
    QLineEdit *txtCTotal, *txtTTotal, *txtSTotal, *txtTotal;

    // The receipt the last complete look-up put on the screen; Accept acts on it and on nothing else.
    const std::optional<re::VoidLookup>& shownReceipt() const { return m_shown; }

    // The scanner hands a receipt over: written and looked up once.
    void takeScannedReceipt(const QString& recnum);

public slots:
    void cmdClearScreen_Click();
    // The receipt look-up: runs when the box is left, when it holds twelve
    // characters, and when another window hands a receipt over.
    void txtRecnum_LostFocus();
    void cmdAccept_Click();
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
    // Accept is open while the receipt and void date boxes both hold something.
    void applyAcceptRule();

    std::optional<re::VoidLookup> m_shown;
    int m_millfileRead = 0;   // millage saves counted when the rates were read
    int m_busy = 0;   // a handler of the window is running: leaving a field checks nothing
};
