#pragma once
// The taxpayer browser: the real-estate bills at or after a typed name, bill,
// control or map number, shown one at a time (realestate/TaxpayerBrowse)
// with their flags and the amounts of their current version per tax line in
// the discount, face or penalty period (realestate/AmountPanel). The bill
// shown goes to the payment, adjustment or address window from here
// (taxforms/QueryHandOff). The window only reads.

#include "realestate/AmountPanelView.h"
#include "realestate/TaxpayerBrowse.h"
#include "taxbill/Installation.h"
#include "taxforms/QueryParts.h"

#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmREQueryIndividual : public QWidget {
    Q_OBJECT
public:
    // Reads the installation; nullptr (the user told why) when its rows are missing.
    static frmREQueryIndividual* create(QWidget* parent = nullptr);

    QGroupBox *fraSearchType, *fraName, *fraBill, *fraControl, *fraMap;
    QRadioButton *optName, *optBill, *optControl, *optMap;
    QLineEdit *txtName, *txtBillNo, *txtControl, *txtMap;
    QPushButton *cmdSearch, *cmdBackward, *cmdForward, *cmdClearScreen, *cmdPrintScreen, *cmdExit;
    QLineEdit* txtSearch;
    QLabel* txtSearching;
    QPushButton *cmdPayment, *cmdAdjust, *cmdAddress, *cmdPrintTaxBill, *cmdPaymentInfo;

    QGroupBox *fraPropertyDescription, *fraPayments, *frmPayPeriod, *fraAmounts;
    QLineEdit *txtPControl, *txtPName, *txtPMap, *txtPBillNo, *txtPSCBillNo;
    QCheckBox* chkHFFlag;
    QLineEdit *txtCPayFlag, *txtTPayFlag, *txtSPayFlag, *txtPayment1, *txtPayment2, *txtPayment3, *txtAdjFlag, *txtCAddrFlag;
    QRadioButton *optDiscount, *optFace, *optPenalty;
    const re::AmountPanelView& panel() const { return *m_panel; }

    // A bill is on screen (the hand-off buttons work on it).
    bool billShown() const { return m_version.has_value(); }

public slots:
    void cmdSearch_Click();
    void cmdForward_Click();
    void cmdBackward_Click();
    void cmdClearScreen_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();
    void cmdPayment_Click();
    void cmdAdjust_Click();
    void cmdAddress_Click();
    void cmdPrintTaxBill_Click();
    void cmdPaymentInfo_Click();
    void txtBillNo_LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    frmREQueryIndividual(taxbill::Installation installation, QWidget* parent);
    void buildControls();
    void buildBillDisplay();
    void periodChosen(taxbill::Period period);
    taxbill::Period defaultPeriod() const;
    void ShowCurrentBill();
    void ShowPeriodAmounts();
    // The bill shown read again, as the grid reads its rows again: a payment,
    // an adjustment or an address change made from here since shows.
    void rereadShownBill();
    // A step of the browse, then the bill it lands on; a read that fails says so and shows nothing new.
    void moveAndShow(void (re::TaxpayerBrowse::*move)());
    void setBillButtons(bool on);
    void closeWindow();

    taxforms::SearchTypes m_types;
    taxbill::Installation m_in;
    std::unique_ptr<re::AmountPanelView> m_panel;
    re::TaxpayerBrowse m_browse;
    std::optional<db::Row> m_version;      // the current version of the bill shown
    taxbill::Period m_period = taxbill::Period::Face;
    bool m_placed = false;
    bool m_closing = false;
};
