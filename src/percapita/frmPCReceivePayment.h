#pragma once
// The collector's counter for per capita bills: find a bill by its county or
// school bill number, see per taxing body what is due for the date credited,
// take the payor and the tender, and store the payment with its receipt.
//
// The money rules live in percapita/ logic (PCAmountsDue, PCPaymentAcceptance)
// and the rules both kinds share (bill lookup, periods, tolerance, receipt
// numbers) in realestate/; this window gathers input, shows results and asks
// the questions.

#include "core/Money.h"
#include "db/Db.h"
#include "percapita/PCAmountsDue.h"
#include "taxbill/Installation.h"
#include "taxbill/ReceiptLayout.h"
#include "taxforms/PaymentForm.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPCReceivePayment : public QWidget, public taxforms::paymentui::PaymentInfoBoxes {
    Q_OBJECT
public:
    // Reads the installation; nullptr (the user told why) when its rows are missing.
    static frmPCReceivePayment* create(QWidget* parent = nullptr);

    // Windows of later subsystems plug in here: the per capita query grid
    // (its button stays disabled until then) and its refresh after a payment.
    static std::function<void()> s_openQuery;
    static std::function<void()> s_refreshQuery;

    // Header
    QLabel *lblDate, *lblBillNo, *lblAdjNo;
    QLineEdit *txtDate, *txtBillNo, *txtAdjNo;
    QRadioButton *optCountyBill, *optSchoolBill;
    QPushButton* cmdDate;
    QCheckBox* chkPrintReceipt;

    // The bill's own data
    QGroupBox* fraAddress;
    QLineEdit *txtControl, *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtOccuCode, *txtOccuDesc,
        *txtOccuValue, *txtBirthdate;
    QComboBox* cboState;

    // Amounts due
    QGroupBox* fraAmounts;
    QLineEdit *txtCPerCapita, *txtCOccupation, *txtTPerCapita, *txtTPerCapita2, *txtTOccupation, *txtSPerCapita, *txtSOccupation;
    std::array<QLineEdit*, pc::kTaxColumns.size()> amountFields{};   // in tax-column order
    std::array<QLabel*, pc::kTaxColumns.size()> amountLabels{};
    QLabel *lblCPerCapita, *lblCOccuPation, *lblTPerCapita, *lblTPerCapita2, *lblTOccupation, *lblSPerCapita, *lblSOccupation;
    QLabel *lblCPeriod, *lblTPeriod, *lblSPeriod;
    QLabel *lblCTotal, *lblTTotal, *lblSTotal, *lblTotal;
    QLineEdit *txtCTotal, *txtTTotal, *txtSTotal, *txtTotal;
    QLabel *lblAdjustment, *lblAddressChange;

    // The Payment Information frame's boxes are those of PaymentInfoBoxes.

    QPushButton *cmdAccept, *cmdClearScreen, *cmdQuery, *cmdPrintScreen, *cmdExit;

    // What the last lookup found (valid while a bill is on screen).
    const db::Row& masterRow() const { return m_master; }
    bool billOnScreen() const { return m_billShown; }

    // A query window hands a bill over: clears the screen, chooses the bill
    // option (when given), writes the number and looks it up once. While
    // gPCFromQuery is set the lookup also matches gSelectedControl.
    void handOverBill(std::optional<bool> schoolBill, const QString& billNo);
    // The scanner hands a bill over: a bill on the screen gives way, the bill
    // option its number belongs to is chosen (when given), the number written
    // and looked up once, narrowed to the scanned bill.
    void takeScannedBill(std::optional<bool> schoolBill, const QString& billNo);

    // What the receipt prints of this window: the payor, the owner, the
    // check number, the control and bill numbers as the boxes hold them.
    taxbill::ReceiptForm receiptForm() const;

public slots:
    void txtBillNo_LostFocus();
    void cmdClearScreen_Click();
    void cmdAccept_Click();
    void cmdPaymentInfo_Click();
    void cmdPrevPayor_Click();
    void cmdPrevComments_Click();
    void cmdDate_Click();
    void cmdQuery_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

    // The checks that run when their field is left.
    void txtDate_LostFocus();
    void txtAmount_LostFocus();
    void txtChecknum_LostFocus();
    void txtPayor_LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    explicit frmPCReceivePayment(taxbill::Installation installation, QWidget* parent);
    void buildControls();
    void formLoad();
    // The installation's taxes, bodies and calendar; again: after a millage save.
    void showInstallation(bool again);
    void readInstallationAgain();

    void txtBillNo_Change();
    void FillBillFields();
    void FillAddressFields();
    void SetPeriods();
    void ShowAmountsDue();
    void ComputePaymentAmount();
    void bodyClicked(Body b);
    void paintBodyFields(Body b);
    // Takes the date in the date box, as leaving it does; the periods and
    // amounts are worked out again when it changed.
    void applyDate(const QDate& date, bool changed = true);
    void printReceipt(const QString& recnum);
    void closeWindow();

    std::array<bool, kBodies.size()> ticked() const;
    QDate creditedDate() const;

    taxbill::Installation m_in;
    pc::Levied m_levied;
    db::Row m_master, m_version, m_address;
    bool m_billShown = false;

    std::array<taxbill::PeriodDates, kBodies.size()> m_calendar{}, m_inForce{};
    std::array<taxbill::Period, kBodies.size()> m_periods{}, m_loadPeriods{};
    QDate m_periodsDate;                       // the date credited the periods and amounts shown were worked out for
    std::array<bool, kBodies.size()> m_selected{};      // countySelected, twpSelected, schoolSelected
    std::array<bool, kBodies.size()> m_owesNothing{};   // the bill shown owes that body nothing: its box says nothing of the choice

    QString m_validatedDate;
    std::unique_ptr<taxforms::paymentui::TenderBoxes> m_tender;   // the payor, check number and amount

    std::unique_ptr<taxforms::paymentui::BillNumberBox> m_billNo;
    int m_busy = 0;              // an action of the window is running: leaving a field checks nothing
    bool m_closing = false;
    bool m_placed = false;
    int m_millfileRead = 0;      // millage saves counted when m_in was read
};
