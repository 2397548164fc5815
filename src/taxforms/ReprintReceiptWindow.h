#pragma once
// The reprint window both tax kinds share: it finds a stored receipt by its
// number, shows it with the bill's current name and address, and prints it
// again as a duplicate. Each kind adds what its bill shows beside the
// address, its amount boxes and their captions, and its receipt print.

#include "core/Bodies.h"
#include "db/Db.h"
#include "taxbill/ReceiptLayout.h"
#include "taxbill/ReceiptPrint.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace taxforms::receiptui {

class ReprintReceiptWindow : public QWidget {
    Q_OBJECT
public:
    ~ReprintReceiptWindow() override;

    QLineEdit *txtRecnum, *txtBillNo, *txtCPayFlag, *txtTPayFlag, *txtSPayFlag;
    QPushButton *cmdQuery, *cmdPrint, *cmdPrintScreen, *cmdClearScreen, *cmdExit;

    QGroupBox* fraAccountInfo;
    QLineEdit *txtControl, *txtCTBillNo, *txtSCBillNo;
    QLineEdit* txtMap = nullptr;   // real-estate receipts only
    QLabel* lblTwpBoro;

    QGroupBox* fraAddress;
    QLineEdit *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2;
    QLineEdit* txtCoOwner = nullptr;   // real-estate receipts only
    QComboBox* cboState;

    QGroupBox* fraPaymentInfo;
    QLineEdit *txtPayor, *txtPAddr1, *txtPAddr2, *txtPCity, *txtPZipCode, *txtPZipCode2, *txtCDisbnum, *txtTDisbnum, *txtSDisbnum,
        *txtChecknum, *txtAmount;
    QComboBox* cboPState;
    QLabel* lblTDisbNum;

    QGroupBox* fraAmounts;

    // The receipt on the screen ("" when none).
    const QString& shownRecnum() const { return m_shownRecnum; }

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
    // How the two kinds' windows differ beyond their hooks: sizes and places
    // in twips, and the names and captions of the distribution labels.
    struct Traits {
        TaxKind kind;
        const char* objectName;
        int outerHeight;
        bool queryFirst;            // Query heads the buttons; otherwise PRINT does
        bool mapBox;                // the account frame shows the map number
        bool coOwner;               // the owner block has a co-owner line
        int addressHeight;
        int paymentTop, paymentBoxLeft;
        int amountsTop, amountsHeight;
        const char* disbLabels[kBodyCount];   // object names of the county, municipal and school labels
        const char* tDisbCaption;
        // The title of "Receipt Number Not On File".
        const char* lookupTitle;
    };
    ReprintReceiptWindow(const Traits& traits, QWidget* parent);
    // Builds the controls and reads the captions; the subclass's constructor
    // calls it once its own part is set up.
    void setUp();

    // What the bill shows beside the owner's address, in fraAddress.
    virtual void buildAddressExtras(QWidget* frame) = 0;
    virtual void buildAmounts(QWidget* frame) = 0;
    // Captions and shown boxes as the window opens or the rates change.
    virtual void captionAmounts() = 0;
    // Captions a look-up renews.
    virtual void captionForReceipt() = 0;
    // The bill number a receipt is known by.
    virtual QString billNumber(const db::Row& receipt) const = 0;
    // What the bill row shows beside the address; an empty row when the bill is gone.
    virtual void showBill(const db::Row& master) = 0;
    // The amounts of the receipt found, txtTotal among them.
    virtual void showAmounts(const db::Row& receipt) = 0;
    virtual QLineEdit* totalBox() const = 0;
    // Prints the receipt shown once.
    virtual taxbill::ReceiptPrintResult printReceipt() const = 0;
    // The receipt query of the kind: whether there is one, and opening it.
    virtual bool hasQuery() const = 0;
    virtual void openQuery() = 0;

    void focusInEvent(QFocusEvent* event) override;
    // The payor and owner boxes, check number and bill number as a receipt prints them.
    void fillReceiptForm(taxbill::ReceiptForm& form) const;

    db::Row m_receipt, m_master, m_municipality;   // what Print hands on: the receipt, its bill, the installation's municipality

private:
    void buildControls();
    void formLoad();
    // Twelve characters typed or scanned: PRINT opens and takes the focus.
    void txtRecnum_Complete();
    // Empties what the receipt shown filled, the receipt number aside; no
    // receipt is shown then and PRINT waits for one.
    void clearShownReceipt();

    const Traits m_traits;
    QString m_shownRecnum;
    int m_busy = 0;
    int m_millfileRead = 0;   // millage saves counted when the captions were read
};

} // namespace taxforms::receiptui
