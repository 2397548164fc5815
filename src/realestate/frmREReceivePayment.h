#pragma once
// The collector's counter for real-estate bills: find a bill, see what is due
// for the date credited per body and installment, choose what is paid, take
// the payor and the tender, and store the payment with its receipt.
//
// The money rules live in realestate/ logic (AmountsDue, PaymentSelection,
// BillLookup, PaymentAcceptance); this window gathers input, shows results and
// asks the questions.

#include "core/FixedText.h"
#include "core/Money.h"
#include "db/Db.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/Installation.h"
#include "taxbill/PaymentSelection.h"
#include "taxbill/TaxColumns.h"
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

class frmREReceivePayment : public QWidget, public taxforms::paymentui::PaymentInfoBoxes {
    Q_OBJECT
public:
    // Reads the installation; nullptr (the user told why) when its rows are missing.
    static frmREReceivePayment* create(QWidget* parent = nullptr);

    // Windows of later subsystems plug in here: the query grid and the caller
    // log (their buttons stay disabled until then), the receipt printing after
    // a payment, and the refresh of an open query grid.
    static std::function<void()> s_openQuery;
    static std::function<void(const QString& name, const QString& control, const QString& map)> s_openComments;
    static std::function<void(frmREReceivePayment*, const QString& recnum)> s_printReceipt;
    static std::function<void()> s_refreshQuery;

    // Header
    QLabel *lblDate, *lblBillNo, *lblAdjNo;
    QLineEdit *txtDate, *txtBillNo, *txtAdjNo;
    QRadioButton *optCountyBill, *optSchoolBill;
    QPushButton* cmdDate;

    // Property description
    QGroupBox* fraAddress;
    QLineEdit *txtControl, *txtMap, *txtName, *txtCoOwner, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2,
        *txtDesc1, *txtDesc2, *txtDesc3, *txtDeedBook, *txtDeedPage, *txtAcreage, *txtAssLand, *txtAssImpr, *txtAssTotal,
        *txtHSExclusion, *txtFSExclusion;
    QComboBox *cboState, *cboLandUse;
    QCheckBox* chkHFFlag;
    QGroupBox* fraExclusion;
    QLineEdit* txtExcFace;

    // Amounts
    QGroupBox* fraAmounts;
    QLabel *lblCPeriod, *lblTPeriod, *lblSPeriod;
    QLineEdit *txtCounty, *txtC1Face, *txtC2Face, *txtTwp, *txtSchool, *txtSch1Face;
    std::array<QLineEdit*, 6> txtSpecFace{};   // [1] to [5]; [0] unused
    std::array<QLineEdit*, taxbill::kTaxColumns.size()> amountFields{};   // in tax-column order
    std::array<QLabel*, taxbill::kTaxColumns.size()> amountLabels{};
    QLabel *lblCTotal, *lblTTotal, *lblSTotal, *lblTotal;
    QLineEdit *txtCTotal, *txtTTotal, *txtSTotal, *txtTotal;
    QLabel *lblAdjustment, *lblAddressChange;
    QGroupBox* fraStLt;
    QRadioButton *optAll, *optTwpOnly, *optStLtOnly;

    // Installment panels: [0] early, [1] late
    struct Panel {
        QGroupBox* frame = nullptr;
        std::array<QCheckBox*, 3> pay{};
        std::array<QLineEdit*, 3> amount{}, dfp{}, paid{};
        QLabel* period = nullptr;
        QLineEdit* dueDate = nullptr;
    };
    std::array<Panel, 2> panels;
    QGroupBox *fraInstallments, *fraLateInstallments;
    QCheckBox *chkPay1, *chkPay2, *chkPay3, *chkLatePay1, *chkLatePay2, *chkLatePay3;

    // The Payment Information frame's boxes are those of PaymentInfoBoxes.

    QCheckBox* chkPrintReceipt;
    QPushButton *cmdComments, *cmdAccept, *cmdClearScreen, *cmdPrintScreen, *cmdQuery, *cmdExit;

    // What the last lookup found (valid while a bill is on screen).
    const db::Row& masterRow() const { return m_master; }
    bool billOnScreen() const { return m_billShown; }

    // A query window hands a bill over: clears the screen, chooses the bill
    // option (when given), writes the number and looks it up once. While
    // gREFromQuery is set the lookup also matches gSelectedControl.
    void handOverBill(std::optional<bool> schoolBill, const QString& billNo);
    // The scanner hands a bill over: the bill option its number belongs to
    // chosen (when given), the number written and looked up once, narrowed to
    // the scanned bill. A bill left on the screen unpaid is cleared first, so
    // the new number never stands beside it.
    void takeScannedBill(std::optional<bool> schoolBill, const QString& billNo);

public slots:
    void txtBillNo_LostFocus();
    void cmdClearScreen_Click();
    void cmdAccept_Click();
    void cmdPaymentInfo_Click();
    void cmdPrevPayor_Click();
    void cmdPrevComments_Click();
    void cmdDate_Click();
    void cmdQuery_Click();
    void cmdComments_Click();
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
    explicit frmREReceivePayment(taxbill::Installation installation, QWidget* parent);
    void buildControls();
    void formLoad();
    // The installation's amount fields, bodies and calendar; again: after a millage save.
    void showInstallation(bool again);
    void readInstallationAgain();

    // Field rules
    void txtBillNo_Change();

    // Periods and amounts
    void SetPeriods();
    void ShowBillVersion();
    void ShowAddressVersion();
    void ShowAmounts();
    void ShowTotals();
    void CalcAmountDue();

    // Selection
    void bodyClicked(Body b);
    void installmentClicked();
    void streetLightChosen(taxbill::StreetLight choice);
    taxbill::Selection selection() const;
    void applySelection(const taxbill::Selection& s);
    void paintBodyFields(Body b);

    bool leaveCheckSkipped(QObject* field, QEvent* event) const;
    QDate creditedDate() const;
    taxbill::StreetLight streetLightChoice() const;
    taxbill::ColumnSet municipalColumns() const;
    void closeWindow();

    taxbill::Installation m_in;
    int m_millfileRead = 0;     // millage saves counted when m_in was read
    db::Row m_master, m_version, m_address;
    bool m_billShown = false;

    std::array<taxbill::PeriodDates, kBodies.size()> m_calendar{}, m_inForce{};
    std::array<taxbill::Period, kBodies.size()> m_dfp{}, m_loadDfp{};
    std::array<bool, kBodies.size()> m_check{};         // CountyCheck, TwpCheck, SchoolCheck
    std::array<bool, kBodies.size()> m_owesNothing{};   // the bill on screen owes that body nothing: its box says nothing of the choice
    std::array<Money, taxbill::kTaxColumns.size()> m_shown{};   // the amount fields as filled
    std::array<Money, kBodies.size()> m_bodyTotal{};
    std::array<taxbill::InstallmentPanel, 2> m_panels;

    QString m_lastDate;
    QDate m_periodsDate;   // the date credited the periods and amounts shown were worked out for
    std::unique_ptr<taxforms::paymentui::TenderBoxes> m_tender;   // the payor, check number and amount

    std::unique_ptr<taxforms::paymentui::BillNumberBox> m_billNo;
    int m_busy = 0;             // an action of the window is running: leaving a field checks nothing
    bool m_settling = false;    // the selection rules are writing the ticks back
    bool m_closing = false;
    bool m_placed = false;
};
