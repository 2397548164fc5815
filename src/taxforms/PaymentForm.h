#pragma once
// What the payment windows of both tax kinds share around the bill itself:
// the payor block, the check number and the amount tendered with their leave
// checks and the checks Accept makes again, the payor and check number the
// collector last confirmed, the tender questions, the store with its failure
// messages, the payment history box, and the keys of the bill number box.

#include "core/FixedText.h"
#include "core/Money.h"
#include "refunds/frmRERefund.h"
#include "taxbill/PaymentAcceptance.h"
#include "taxbill/ReceiptLayout.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace taxforms::paymentui {

inline const QString kTitle = QStringLiteral("Receive Payment");
// The title of the boxes that say a bill takes no payment.
inline const QString kTitleA = QStringLiteral("Receive A Payment");

// Holds a window's busy count up while it runs: leaving a field checks nothing then.
struct Busy {
    explicit Busy(int& n) : n(n) { ++n; }
    ~Busy() { --n; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    int& n;
};

// A name and address block of a window: the payor's boxes, or the owner's.
struct AddressBoxes {
    QLineEdit *name = nullptr, *addr1 = nullptr, *addr2 = nullptr, *city = nullptr;
    QComboBox* state = nullptr;
    QLineEdit *zip = nullptr, *zip2 = nullptr;

    RefundSource::Block block() const;
    // The block's boxes take these texts.
    void fill(const RefundSource::Block& b) const;
};

// A stored receipt's payor block (Payor, PAddr1, ... PZipCode2), and a bill
// version's or address row's name and address (Name, Addr1, ... ZipCode2).
RefundSource::Block payorOf(const db::Row& receipt);
RefundSource::Block addressOf(const db::Row& row);

// The payor, check number and amount of a payment window.
class TenderBoxes {
public:
    // busy: the window's count of running actions.
    TenderBoxes(AddressBoxes payor, AddressBoxes owner, QLineEdit* checknum, QLineEdit* amount, int& busy);

    // The leave checks; onward is false when the field is left backwards.
    // A payor of "O" (either case, blanks around it) is the owner, whose name
    // and address fill the payor block, and going onward the focus goes on to
    // the check number. "C", "CH" and "MO" stand for their words. An amount
    // above zero is written "$###,###,##0.00"; any other is refused going
    // onward, the focus back in its box, and left as it stands going back.
    void payorLeft(bool onward = true);
    void checknumLeft();
    void amountLeft(bool onward = true);

    // Accept's checks of the payor, the check number and the amount, each made
    // again only when its text is empty or changed since its leave check took
    // it. The tender when all pass; nullopt after a refusal (shown, the focus
    // in the box).
    std::optional<Money> acceptChecks();

    // The receipt's payor block and check number, as the boxes hold them.
    taxbill::ReceiptHeader receiptHeader() const;
    // The payor and check number of a payment the collector confirmed.
    void rememberPayor();
    // "Previous Payor Info" and "Previous Check #".
    void previousPayor();
    void previousChecknum();
    // A cleared screen checks every field again.
    void forgetChecked();

    const AddressBoxes payor, owner;
    QLineEdit* const checknum;
    QLineEdit* const amount;

private:
    int& m_busy;
    QString m_checkedPayor, m_checkedChecknum, m_checkedAmount;
    FixedText<50> m_prevPayor, m_prevPAddr1, m_prevPAddr2;
    FixedText<35> m_prevPCity;
    FixedText<2> m_prevPState;
    FixedText<5> m_prevPZipCode;
    FixedText<4> m_prevPZipCode2;
    FixedText<80> m_prevChecknum;
};

// Why the date credited typed cannot be taken: not a date, or outside the
// range a date credited lies in; nothing when it can.
std::optional<QString> dateReceivedRefusal(const QString& text);

// The leave check of the date credited: a date is written MM/dd/yyyy and
// taken by apply, told whether it differs from the date the amounts on screen
// were worked out for. Only a changed date works them out again, so passing
// through the box keeps a tender typed since. Anything else is refused, the
// focus back in the box, when the box is left onward; left backwards it
// stays open as it stands.
void dateLeft(QLineEdit* date, int& busy, const QDate& workedOutFor, const std::function<void(const QDate&, bool changed)>& apply,
              bool onward = true);

// What a receipt prints of a window's payor and owner blocks and check number.
taxbill::ReceiptForm receiptParties(const AddressBoxes& payor, const AddressBoxes& owner, const QLineEdit* checknum);

// A refusal of a field: the message, then the field open and in the focus.
void refuseField(QWidget* field, const QString& text, const QString& title);

// The tender against the due under the tolerance: a refund, an overage or
// an underage is asked about; a tender out of the tolerance is refused.
// False when the payment stops (the collector has been told); else overage
// and refund hold what the receipt stores.
bool settleTender(const taxbill::TenderOutcome& outcome, Money& overage, Money& refund);

// Runs a payment's store. When it fails (a counter at its limit, a database
// error) the collector is told that nothing was received, and nullopt comes back.
std::optional<taxbill::ReceiptNumbers> storeOrTell(const std::function<taxbill::ReceiptNumbers()>& store);

// A refund taken from a stored payment: the refund window of the bill's tax
// kind, modal, until every dollar of it has a payee.
void takeRefund(TaxKind kind, const QString& recnum, Money refund, const RefundSource& source, QWidget* parent);

// "Payment Info": the payment history text of the bill, or that there is none.
void showPaymentHistory(const QString& info);

// The header of a payment window: the date credited and its Change Date
// button, the bill number with its two options, and the adjustment number.
struct Header {
    QLabel *lblDate, *lblBillNo, *lblAdjNo;
    QLineEdit *txtDate, *txtBillNo, *txtAdjNo;
    QPushButton* cmdDate;
    QRadioButton *optCountyBill, *optSchoolBill;
};
Header buildHeader(QWidget* window, const QString& billNoHint);

// The Payment Information frame of a payment window: the bodies paid, the
// payor block, the check number and amount tendered, and the payor buttons.
// A window holds it as a part of itself, so its boxes go by their own names.
struct PaymentInfoBoxes {
    QGroupBox* fraPaymentInfo;
    QCheckBox *chkCounty, *chkTwp, *chkSchool;
    QLineEdit *txtPayor, *txtPAddr1, *txtPAddr2, *txtPCity, *txtPZipCode, *txtPZipCode2, *txtChecknum, *txtAmount;
    QComboBox* cboPState;
    QLabel* lblPaymentReceived;
    QPushButton *cmdPaymentInfo, *cmdPrevPayor, *cmdPrevComments;

    // Where the two kinds' windows place the frame and its columns, in twips.
    struct Places {
        int left, top, width, height;          // the frame in the window
        int bodyLeft, bodyWidth;               // the body boxes
        int payorLabelLeft, payorLeft, payorWidth, cityWidth, stateLabelWidth;
        int tenderLeft, checknumWidth;         // the check number and amount labels, their boxes 1320 further
        int receivedTop, receivedWidth;
        int buttonsTop, infoWidth, prevLeft, prevWidth;
        bool addressHints;                     // the payor's address boxes say what they take
    };
    void buildPaymentInfo(QWidget* window, const Places& at);
};

// The bill number box of a payment window.
class BillNumberBox {
public:
    explicit BillNumberBox(const Header& header);

    // Its keys: Enter is swallowed, and then no number looks itself up until
    // another key is typed; "*" in an empty box opens the scanner; letters
    // arrive in capitals. True when the key was dealt with here.
    bool key(const QKeyEvent* key);
    // The text changed: a number typed or scanned to its sixth character is looked up at once.
    bool complete() const;
    // There is something to look up: the box is open and not blank, and Enter was not the last key.
    bool ready() const;
    // The start of a look-up: false when it is not ready; else the number is
    // rewritten six characters right-aligned, and false when that is blank.
    bool rewrite();
    // A query window hands a bill over: the option it names (when it names
    // one) and the number as given, written so that it is looked up once.
    void handOver(std::optional<bool> schoolBill, const QString& billNo);
    bool schoolBill() const;

private:
    Header m_header;
    int m_lastKey = 0;
    bool m_rewriting = false;
};

} // namespace taxforms::paymentui
