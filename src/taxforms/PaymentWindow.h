#pragma once
// The payment window of either tax kind: the header with the bill number and
// its options, the bill's owner block, the bodies' periods and totals, the
// Payment Information frame and the buttons every kind has; the look-up of a
// bill typed, scanned or handed over; the keys and the leave checks of the
// fields; and Accept: the checks and questions in their order, the store and
// what follows it. A kind's window builds its own layout and states what its
// kind does differently: the data in a PaymentKind, the steps as the virtuals
// below.

#include "core/Bodies.h"
#include "core/SharedState.h"
#include "db/Db.h"
#include "taxbill/Installation.h"
#include "taxbill/PaymentAcceptance.h"
#include "taxforms/PaymentForm.h"
#include "taxforms/QueryHandOff.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace taxforms::paymentui {

// What a kind's payment window is, and where the two kinds' windows part ways.
struct PaymentKind {
    TaxKind kind;
    const char* name;                          // the window's objectName
    int outerWidth, outerHeight;               // in twips, frame and title bar included
    QString billNoHint;                        // the tip of the bill number box
    bool SharedState::*fromQuery;              // a query window of the kind is filling the window
    bool SharedState::*queryOpen;              // the kind's query grid is open
    const std::function<void()>* openQuery;    // the window class's hooks for its query grid
    const std::function<void()>* refreshQuery;
    // The date box is open from the start and on the Tab path, so it is
    // entered with the caret after the date: a key typed into the full box is
    // refused by its length instead of replacing the date credited.
    bool dateOpenFromStart = false;
    // Accept on a date changed and not yet left works its periods and amounts
    // out and shows them, and the collector accepts again on what is shown;
    // else the date typed is credited on the amounts shown.
    bool acceptWorksOutChangedDate = false;
    // A bill number not on file stays in the open box for another try; else
    // the screen is cleared.
    bool unfoundNumberStays = false;
};

// A payment prepared for its store: the total due the tender is judged
// against, and the writes of the receipt with the payor's block, the overage
// and the refund the tender questions settled, inside the transaction Accept
// holds.
struct PreparedPayment {
    Money totalDue;
    std::function<taxbill::ReceiptNumbers(const taxbill::ReceiptHeader&, Money overage, Money refund)> write;
};

class PaymentWindow : public QWidget, public PaymentInfoBoxes, public ScannedBillTaker {
    Q_OBJECT
public:
    // Header
    QLabel *lblDate, *lblBillNo, *lblAdjNo;
    QLineEdit *txtDate, *txtBillNo, *txtAdjNo;
    QRadioButton *optCountyBill, *optSchoolBill;
    QPushButton* cmdDate;

    // The bill's owner block, made by the kind's layout
    QLineEdit *txtControl, *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2;
    QComboBox* cboState;

    // The bodies' periods and totals, and the marks of an adjusted bill or a changed address
    QLabel *lblCPeriod, *lblTPeriod, *lblSPeriod;
    QLabel *lblCTotal, *lblTTotal, *lblSTotal, *lblTotal;
    QLineEdit *txtCTotal, *txtTTotal, *txtSTotal, *txtTotal;
    QLabel *lblAdjustment, *lblAddressChange;

    // The Payment Information frame's boxes are those of PaymentInfoBoxes.

    QCheckBox* chkPrintReceipt;
    QPushButton *cmdAccept, *cmdClearScreen, *cmdPrintScreen, *cmdQuery, *cmdExit;

    // What the last lookup found (valid while a bill is on screen).
    const db::Row& masterRow() const { return m_master; }
    bool billOnScreen() const { return m_billShown; }

    // A query window hands a bill over: clears the screen, chooses the bill
    // option (when given), writes the number and looks it up once. While the
    // kind's query mark is set the lookup also matches gSelectedControl.
    void handOverBill(std::optional<bool> schoolBill, const QString& billNo);
    // The scanner hands a bill over: the bill option its number belongs to
    // chosen (when given), the number written and looked up once, narrowed to
    // the scanned bill. A bill left on the screen unpaid is cleared first, so
    // the new number never stands beside it.
    void takeScannedBill(std::optional<bool> schoolBill, const QString& billNo) override;
    bool showsSchoolNumber() const override;

public slots:
    void txtBillNo_LostFocus();
    virtual void cmdClearScreen_Click() = 0;
    void cmdAccept_Click();
    void cmdPaymentInfo_Click();
    void cmdPrevPayor_Click();
    void cmdPrevComments_Click();
    void cmdDate_Click();
    void cmdQuery_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

    // The checks that run when their field is left; left backwards (not
    // onward, toward Accept), a field refuses nothing and moves no focus.
    void txtDate_LostFocus(bool onward = true);
    void txtAmount_LostFocus(bool onward = true);
    void txtChecknum_LostFocus();
    void txtPayor_LostFocus(bool onward = true);

protected:
    PaymentWindow(const PaymentKind& kind, taxbill::Installation installation, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Building: the header first, then the kind's layout, then watchControls.
    void buildHeader();
    // The handlers of the controls every kind has, the tender boxes, and the
    // watch on leaving, entering and keys of the fields.
    void watchControls();

    // The steps of the kind.
    // The installation's taxes, bodies and calendar; again: after a millage save.
    virtual void showInstallation(bool again) = 0;
    // A bill found: its version's boxes and amounts; its changed address.
    virtual void showBill() = 0;
    virtual void showAddress() = 0;
    virtual QString paymentHistory() const = 0;
    virtual bool billExonerated() const = 0;
    virtual bool billPaidInFull() const = 0;
    // What the collector is told of a bill that can take a payment, before it opens.
    virtual void noticeBill() {}
    virtual bool bodyPayable(Body b) const = 0;
    // Paid or exonerated: the look-up's untick of the body holds for the bills after this one.
    virtual bool bodySettled(Body b) const = 0;
    // The payment fields of a bill are open.
    virtual void billOpened() {}
    virtual void bodyClicked(Body b) = 0;
    virtual void paintBodyFields(Body b) = 0;
    // The date credited changed with a bill on screen: its amounts again.
    virtual void showAmountsAgain() = 0;
    // What Accept stores, or nullopt when the payment cannot be taken (the collector has been told).
    virtual std::optional<PreparedPayment> preparePayment() = 0;
    // The map number a receipt and a refund carry; a per capita bill has none.
    virtual QString billMap() const { return {}; }
    virtual void printReceipt(const QString& recnum) = 0;
    // The buttons whose press with the mouse runs no leave check of the field left.
    virtual QList<const QWidget*> pressButtons() const = 0;

    // Helpers of the kinds' own steps.
    void SetPeriods();
    QDate creditedDate() const;
    // The periods of the installation's calendar, kept for a cleared screen.
    void takeCalendar();
    void readInstallationAgain();
    // Takes the date in the date box, as leaving it does; the periods and
    // amounts are worked out again when it changed.
    void applyDate(const QDate& date, bool changed);
    std::array<bool, kBodies.size()> ticked() const;
    // The bodies the installation taxes shown with their ticks: on a first
    // reading all ticked, read again each keeps the tick the collector left.
    void showBodies(const std::array<bool, kBodies.size()>& taxed, bool again);
    // The ticks are remembered for the bills after this one, but a body this
    // bill owes nothing keeps the tick it had. False while no bill with a
    // name is on screen: there is no amount to work out then.
    bool rememberTicks();
    // The amount boxes of a body's columns: open and green while its box is ticked.
    void paintBody(Body b, std::span<QLineEdit* const> columns) const;
    void showTotals(const taxbill::BodyTotals& totals) const;
    // The payment fields shut: the bodies, the date, the payor block, the tender and its buttons.
    void closePaymentFields(bool dateToo = true);
    // A cleared screen: the ticks remembered from the last bill come back.
    void restoreTicks();
    // A cleared screen: the marks hidden, the periods of the calendar, and the
    // focus in the bill number unless a query window is filling the window.
    void waitForBill();
    bool fromQuery() const { return shared().*m_kind.fromQuery; }
    bool queryAvailable() const { return static_cast<bool>(*m_kind.openQuery); }
    void closeWindow();

    const PaymentKind m_kind;
    taxbill::Installation m_in;
    int m_millfileRead = 0;   // millage saves counted when m_in was read
    db::Row m_master, m_version, m_address;
    bool m_billShown = false;

    std::array<taxbill::PeriodDates, kBodies.size()> m_calendar{}, m_inForce{};
    std::array<taxbill::Period, kBodies.size()> m_periods{};
    QDate m_periodsDate;   // the date credited the periods and amounts shown were worked out for
    std::array<bool, kBodies.size()> m_ticks{};         // the bodies ticked, kept for the next bill
    std::array<bool, kBodies.size()> m_owesNothing{};   // the bill shown owes that body nothing: its box says nothing of the choice
    QString m_validatedDate;

    std::unique_ptr<TenderBoxes> m_tender;   // the payor, check number and amount
    std::unique_ptr<BillNumberBox> m_billNo;
    int m_busy = 0;   // an action of the window is running: leaving a field checks nothing
    bool m_closing = false;

private:
    // The date credited at Accept, checked again unless it passed its check; nullopt after a refusal.
    std::optional<QDate> acceptedDate();

    bool m_placed = false;
};

} // namespace taxforms::paymentui
