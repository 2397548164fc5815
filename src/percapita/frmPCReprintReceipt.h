#pragma once
// The window that finds a stored per capita receipt by its number, shows it
// with the bill's current name and address, and prints it again as a
// duplicate through PrintPCReceipt.

#include "db/Db.h"
#include "realestate/ReceiptLayout.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPCReprintReceipt : public QWidget {
    Q_OBJECT
public:
    explicit frmPCReprintReceipt(QWidget* parent = nullptr);
    ~frmPCReprintReceipt() override;

    // The per capita receipt query; its button stays disabled until it exists.
    static std::function<void()> s_openQuery;

    QLineEdit *txtRecnum, *txtBillNo, *txtCPayFlag, *txtTPayFlag, *txtSPayFlag;
    QPushButton *cmdPrint, *cmdPrintScreen, *cmdQuery, *cmdClearScreen, *cmdExit;

    QGroupBox* fraAccountInfo;
    QLineEdit *txtControl, *txtCTBillNo, *txtSCBillNo;
    QLabel* lblTwpBoro;

    QGroupBox* fraAddress;
    QLineEdit *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtOccuCode, *txtOccuDesc, *txtOccuValue;
    QComboBox* cboState;

    QGroupBox* fraPaymentInfo;
    QLineEdit *txtPayor, *txtPAddr1, *txtPAddr2, *txtPCity, *txtPZipCode, *txtPZipCode2, *txtChecknum, *txtAmount, *txtCDisbnum,
        *txtTDisbnum, *txtSDisbnum;
    QComboBox* cboPState;
    QLabel* lblTDisbNum;

    QGroupBox* fraAmounts;
    QLabel *lblTwp, *lblCPerCapita, *lblCOccuPation, *lblTPerCapita, *lblTPerCapita2, *lblTOccupation, *lblSPerCapita, *lblSOccupation;
    QLineEdit *txtCPerCapita, *txtCOccupation, *txtTPerCapita, *txtTPerCapita2, *txtTOccupation, *txtSPerCapita, *txtSOccupation;
    QLineEdit *txtCTotal, *txtTTotal, *txtSTotal, *txtTotal;

    // What the receipt prints of this window: the boxes as they stand, marked as a duplicate.
    re::ReceiptForm receiptForm() const;
    // The receipt on the screen ("" when none).
    const QString& shownRecnum() const { return m_shownRecnum; }

    // The scanner hands a receipt over: written and looked up once.
    void takeScannedReceipt(const QString& recnum);

public slots:
    // The receipt look-up.
    void txtRecnum_LostFocus();
    void cmdClearScreen_Click();
    void cmdPrint_Click();
    void cmdPrintScreen_Click();
    void cmdQuery_Click();
    void cmdExit_Click();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void buildControls();
    void formLoad();
    // Twelve characters typed or scanned: PRINT opens and takes the focus.
    void txtRecnum_Complete();

    db::Row m_receipt, m_master, m_municipality;   // what Print hands on: the receipt, its bill, the installation's municipality
    QString m_shownRecnum;
    int m_millfileRead = 0;   // millage saves counted when the rates were read
    int m_busy = 0;
};
