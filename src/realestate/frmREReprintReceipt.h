#pragma once
// The window that finds a stored real-estate receipt by its number, shows it
// with the owner's current address, and prints it again as a duplicate.

#include "db/Db.h"
#include "realestate/ReceiptPage.h"

#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmREReprintReceipt : public QWidget {
    Q_OBJECT
public:
    explicit frmREReprintReceipt(QWidget* parent = nullptr);
    ~frmREReprintReceipt() override;

    QLineEdit *txtRecnum, *txtBillNo, *txtCPayFlag, *txtTPayFlag, *txtSPayFlag;
    QPushButton *cmdQuery, *cmdPrint, *cmdPrintScreen, *cmdClearScreen, *cmdExit;

    QGroupBox* fraAccountInfo;
    QLineEdit *txtControl, *txtMap, *txtCTBillNo, *txtSCBillNo;
    QLabel* lblTwpBoro;

    QGroupBox* fraAddress;
    QLineEdit *txtName, *txtCoOwner, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtDesc1, *txtDesc2, *txtDesc3,
        *txtAssLand, *txtAssImpr;
    QComboBox* cboState;

    QGroupBox* fraPaymentInfo;
    QLineEdit *txtPayor, *txtPAddr1, *txtPAddr2, *txtPCity, *txtPZipCode, *txtPZipCode2, *txtCDisbnum, *txtTDisbnum, *txtSDisbnum,
        *txtChecknum, *txtAmount;
    QComboBox* cboPState;

    QGroupBox* fraAmounts;
    QLabel *lblCounty, *lblC1Face, *lblC2Face, *lblCTotal, *lblTwp, *lblTTotal, *lblTotal, *lblSchool, *lblSch1Face, *lblSTotal;
    QLineEdit *txtCounty, *txtC1Face, *txtC2Face, *txtCTotal, *txtTwp, *txtTTotal, *txtTotal, *txtSchool, *txtSch1Face, *txtSTotal;
    std::array<QLabel*, 6> lblSpecFace{};      // [1] to [5]
    std::array<QLineEdit*, 6> txtSpecFace{};   // [1] to [5]

    // What the receipt prints of this window: the boxes as they stand, marked as a duplicate.
    re::REReceiptForm receiptForm() const;

public slots:
    // The receipt look-up.
    void txtRecnum_LostFocus();
    // The scanner hands a receipt over: written and looked up once.
    void takeScannedReceipt(const QString& recnum);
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
    void captionSpecialTaxes();
    // Twelve characters typed or scanned: PRINT opens and takes the focus.
    void txtRecnum_Complete();

    db::Row mReceiptRow, mMasterRow, mMunicipalityRow;
    QString m_district, m_ward;
    QString m_shownRecnum;   // the receipt on the screen ("" when none)
    int m_busy = 0;
    int m_millfileRead = 0;   // millage saves counted when the captions were read
    void captionTaxColumns();
};
