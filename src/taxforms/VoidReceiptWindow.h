#pragma once
// The void window both tax kinds share: a receipt number (typed, scanned or
// handed over by a receipt query) shows the receipt with its account,
// payment and distribution keys; Accept with a reason and a void date voids
// it (taxbill/VoidReceipt.h). Each kind adds its amount boxes, their
// captions and how a receipt fills them.

#include "core/Bodies.h"
#include "taxbill/VoidReceipt.h"

#include <QWidget>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace taxforms::receiptui {

class VoidReceiptWindow : public QWidget {
    Q_OBJECT
public:
    ~VoidReceiptWindow() override;

    QLabel *lblRecnum, *lblReason, *lblVDate;
    QLineEdit *txtRecnum, *txtReason, *txtVDate;
    QPushButton *cmdAccept, *cmdQuery, *cmdPrintScreen, *cmdClearScreen, *cmdExit;

    QGroupBox* fraAccountInfo;
    QLabel *lblControl, *lblBillNo, *lblAdjNo, *lblSCBillNo, *lblName;
    QLineEdit *txtControl, *txtBillNo, *txtAdjNo, *txtSCBillNo, *txtName;
    QLabel* lblMap = nullptr;      // real-estate receipts only
    QLineEdit* txtMap = nullptr;

    QGroupBox* fraPaymentInfo;
    QLabel *lblDateReceived, *lblCheckCash, *lblCDisbnum, *lblAmount, *lblTendered, *lblTDisbnum, *lblPayor, *lblSDisbnum;
    QLineEdit *txtDate, *txtChecknum, *txtCDisbnum, *txtAmount, *txtTDisbnum, *txtPayor, *txtSDisbnum;

    QGroupBox* fraAmounts;

    // The receipt the last complete look-up put on the screen; Accept acts on
    // it and on nothing else.
    const std::optional<taxbill::VoidLookup>& shownReceipt() const { return m_shown; }

public slots:
    void cmdClearScreen_Click();
    // The receipt look-up: runs when the box is left, when it holds twelve
    // characters, and when another window hands a receipt over.
    void txtRecnum_LostFocus();
    void cmdAccept_Click();
    // The scanner or a receipt query hands a receipt over: written and
    // looked up once, Accept open on it.
    void takeScannedReceipt(const QString& recnum);
    void cmdQuery_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();
    void txtVDate_LostFocus(bool onward = true);

protected:
    // How the two kinds' windows differ beyond their amounts.
    struct Traits {
        TaxKind kind;
        const char* objectName;
        int outerHeight;           // twips
        int amountsHeight;         // of the amounts frame, twips
        double acceptPointSize;    // 0: the window's own size
        bool mapBox;               // the account frame shows the map number
        int checkLeft, checkWidth; // the check number box
        // The refusal of a voided receipt says "voided" (tellVoidLookup).
        bool voidWording;
        // Accept opens as a receipt shows; otherwise only when the void date
        // box held something before the look-up wrote today's date into it.
        // A receipt another window hands over opens it in both.
        bool acceptOpensOnLookUp;
        // A void date left is written back in the program's form.
        bool rewritesVoidDate;
    };
    VoidReceiptWindow(const Traits& traits, QWidget* parent);
    // Builds the controls and reads the captions; the subclass's constructor
    // calls it once its own part is set up.
    void setUp();

    // The amounts frame's boxes, placed in fraAmounts.
    virtual void buildAmounts(QWidget* frame) = 0;
    // Captions and shown boxes from the installation and the rates.
    virtual void captionAmounts(const db::Row& municipality) = 0;
    // The amounts of a receipt found, txtAmount included.
    virtual void showAmounts(const db::Row& receipt) = 0;
    // The receipt query of the kind: whether there is one, opening it, and
    // refreshing it after a void.
    virtual bool hasQuery() const = 0;
    virtual void openQuery() = 0;
    virtual void refreshQuery() = 0;
    // A receipt query handed the receipt over: the focus stays where it is.
    virtual bool fromQuery() const { return false; }

    void focusInEvent(QFocusEvent* event) override;

private:
    void buildControls();
    void formLoad();
    void showReceipt(const taxbill::VoidLookup& found);
    // Empties what the receipt shown filled (the receipt number, the reason
    // and the void date stay); no receipt is shown then.
    void clearShownReceipt();
    void applyAcceptRule();
    // The date credited of the receipt shown; none while no receipt is shown.
    QDate creditedOn() const;

    const Traits m_traits;
    std::optional<taxbill::VoidLookup> m_shown;
    int m_busy = 0;           // a handler of the window is running: leaving a field checks nothing
    int m_millfileRead = 0;   // millage saves counted when the captions were read
};

} // namespace taxforms::receiptui
