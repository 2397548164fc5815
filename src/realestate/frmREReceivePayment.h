#pragma once
// The collector's counter for real-estate bills: find a bill, see what is due
// for the date credited per body and installment, choose what is paid, take
// the payor and the tender, and store the payment with its receipt.
//
// The money rules live in taxbill/ (AmountsDue, PaymentSelection, BillLookup,
// PaymentAcceptance) and what both kinds' payment windows share in
// taxforms/PaymentWindow; this window lays out the real-estate bill, its
// installments and street-light parts, and states the real-estate steps.

#include "core/Money.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/PaymentSelection.h"
#include "taxbill/TaxColumns.h"
#include "taxforms/PaymentWindow.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmREReceivePayment : public taxforms::paymentui::PaymentWindow {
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

    // The header, the owner block, the bodies' periods and totals, the
    // Payment Information frame and the buttons both kinds have are those of
    // PaymentWindow.

    // Property description
    QGroupBox* fraAddress;
    QLineEdit *txtMap, *txtCoOwner, *txtDesc1, *txtDesc2, *txtDesc3, *txtDeedBook, *txtDeedPage, *txtAcreage, *txtAssLand, *txtAssImpr,
        *txtAssTotal, *txtHSExclusion, *txtFSExclusion;
    QComboBox* cboLandUse;
    QCheckBox* chkHFFlag;
    QGroupBox* fraExclusion;
    QLineEdit* txtExcFace;

    // Amounts
    QGroupBox* fraAmounts;
    QLineEdit *txtCounty, *txtC1Face, *txtC2Face, *txtTwp, *txtSchool, *txtSch1Face;
    std::array<QLineEdit*, 6> txtSpecFace{};   // [1] to [5]; [0] unused
    std::array<QLineEdit*, taxbill::kTaxColumns.size()> amountFields{};   // in tax-column order
    std::array<QLabel*, taxbill::kTaxColumns.size()> amountLabels{};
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

    QPushButton* cmdComments;

public slots:
    void cmdClearScreen_Click() override;
    void cmdComments_Click();

private:
    explicit frmREReceivePayment(taxbill::Installation installation, QWidget* parent);
    void buildControls();
    void formLoad();

    // The real-estate steps of the payment window
    void showInstallation(bool again) override;
    void showBill() override { ShowBillVersion(); }
    void showAddress() override { ShowAddressVersion(); }
    QString paymentHistory() const override;
    bool billExonerated() const override;
    bool billPaidInFull() const override;
    void noticeBill() override;
    bool bodyPayable(Body b) const override;
    bool bodySettled(Body b) const override;
    void billOpened() override;
    void bodyClicked(Body b) override;
    void paintBodyFields(Body b) override;
    void showAmountsAgain() override;
    std::optional<taxforms::paymentui::PreparedPayment> preparePayment() override;
    QString billMap() const override;
    void printReceipt(const QString& recnum) override;
    QList<const QWidget*> pressButtons() const override;

    // Periods and amounts
    void ShowBillVersion();
    void ShowAddressVersion();
    void ShowAmounts();
    void ShowTotals();
    void CalcAmountDue();

    // Selection
    void installmentClicked();
    void streetLightChosen(taxbill::StreetLight choice);
    taxbill::Selection selection() const;
    void applySelection(const taxbill::Selection& s);

    taxbill::StreetLight streetLightChoice() const;
    taxbill::ColumnSet municipalColumns() const;

    std::array<Money, taxbill::kTaxColumns.size()> m_shown{};   // the amount fields as filled
    std::array<Money, kBodies.size()> m_bodyTotal{};
    std::array<taxbill::InstallmentPanel, 2> m_panels;
    bool m_settling = false;    // the selection rules are writing the ticks back
};
