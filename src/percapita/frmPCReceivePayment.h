#pragma once
// The collector's counter for per capita bills: find a bill by its county or
// school bill number, see per taxing body what is due for the date credited,
// take the payor and the tender, and store the payment with its receipt.
//
// The money rules live in percapita/ logic (PCAmountsDue, PCPaymentAcceptance)
// and the rules both kinds share (bill lookup, periods, tolerance, receipt
// numbers) in taxbill/; what both kinds' payment windows share is
// taxforms/PaymentWindow. This window lays out the per capita bill and states
// the per capita steps.

#include "percapita/PCAmountsDue.h"
#include "taxbill/ReceiptLayout.h"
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

class frmPCReceivePayment : public taxforms::paymentui::PaymentWindow {
    Q_OBJECT
public:
    // Reads the installation; nullptr (the user told why) when its rows are missing.
    static frmPCReceivePayment* create(QWidget* parent = nullptr);

    // Windows of later subsystems plug in here: the per capita query grid
    // (its button stays disabled until then) and its refresh after a payment.
    static std::function<void()> s_openQuery;
    static std::function<void()> s_refreshQuery;

    // The header, the owner block, the bodies' periods and totals, the
    // Payment Information frame and the buttons are those of PaymentWindow.

    // The bill's own data
    QGroupBox* fraAddress;
    QLineEdit *txtOccuCode, *txtOccuDesc, *txtOccuValue, *txtBirthdate;

    // Amounts due
    QGroupBox* fraAmounts;
    QLineEdit *txtCPerCapita, *txtCOccupation, *txtTPerCapita, *txtTPerCapita2, *txtTOccupation, *txtSPerCapita, *txtSOccupation;
    std::array<QLineEdit*, pc::kTaxColumns.size()> amountFields{};   // in tax-column order
    std::array<QLabel*, pc::kTaxColumns.size()> amountLabels{};
    QLabel *lblCPerCapita, *lblCOccuPation, *lblTPerCapita, *lblTPerCapita2, *lblTOccupation, *lblSPerCapita, *lblSOccupation;

    // What the receipt prints of this window: the payor, the owner, the
    // check number, the control and bill numbers as the boxes hold them.
    taxbill::ReceiptForm receiptForm() const;

public slots:
    void cmdClearScreen_Click() override;

private:
    explicit frmPCReceivePayment(taxbill::Installation installation, QWidget* parent);
    void buildControls();
    void formLoad();

    // The per capita steps of the payment window
    void showInstallation(bool again) override;
    void showBill() override { FillBillFields(); }
    void showAddress() override { FillAddressFields(); }
    QString paymentHistory() const override;
    bool billExonerated() const override;
    bool billPaidInFull() const override;
    bool bodyPayable(Body b) const override;
    bool bodySettled(Body b) const override;
    void billOpened() override { ComputePaymentAmount(); }
    void bodyClicked(Body b) override;
    void paintBodyFields(Body b) override;
    void showAmountsAgain() override;
    std::optional<taxforms::paymentui::PreparedPayment> preparePayment() override;
    void printReceipt(const QString& recnum) override;
    QList<const QWidget*> pressButtons() const override;

    void FillBillFields();
    void FillAddressFields();
    void ShowAmountsDue();
    void ComputePaymentAmount();

    pc::Levied m_levied;
};
