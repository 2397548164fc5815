#pragma once
// The per capita adjustment window: changes or exonerates a per capita bill
// (stored as its next numbered version) or adds a new bill to the duplicate.
// The rates, amounts, lookup, checks and writes live in percapita/PCAdjust
// and the name composition in percapita/PCNames; the window gathers input,
// runs the reactions of its fields and shows results.
//
// Reactions follow the fields: a change of a text runs its Change handler, a
// tick its Click handler, whether typed or written by the program; leaving a
// field runs its LostFocus handler unless the focus went to one of the
// window's command buttons under the mouse. mSuppress stands the reactions
// still while the program writes fields.

#include "percapita/PCAdjust.h"
#include "taxbill/PaidRefund.h"
#include "taxforms/AdjustWindowKit.h"
#include "taxforms/QueryHandOff.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPCAdjustTaxBill : public QWidget, public taxforms::ScannedBillTaker {
    Q_OBJECT
public:
    explicit frmPCAdjustTaxBill(pc::AdjustRates rates, QWidget* parent = nullptr);
    // Reads the installation's rates; nullptr (the user has been told which
    // row is missing) when one is.
    static frmPCAdjustTaxBill* create(QWidget* parent = nullptr);

    // The per capita query grid and tax-bill window plug in here: Query
    // opens the grid, a stored adjustment refreshes it while it is open, and
    // "Print A New Tax Bill" leaves the bill in the tax-bill window.
    static std::function<void()> s_openQuery;
    static std::function<void()> s_refreshQuery;
    static std::function<void(const QString& billNo, bool early)> s_printNewBill;

    // --- Controls, named as the system names them ---
    QComboBox* cboAction;
    QRadioButton *optCountyBill, *optSchoolBill;
    QLabel *lblBill, *lblAdjNo;
    QLineEdit *txtBillNo, *txtAdjNo;

    QGroupBox* fraAddress;
    QLineEdit *txtControl, *txtName, *txtPrefix, *txtFName, *txtMName, *txtLName, *txtSuffix, *txtPrintName,
        *txtRelationship, *txtAddr1, *txtStreetNumber, *txtStreetName, *txtAddr2, *txtZipCode, *txtZipCode2,
        *txtOccuDesc, *txtOccuValue, *txtBirthdate, *txtReason;
    QComboBox *cboCity, *cboState, *cboOccuCode;
    QCheckBox *chkReportable, *chkUSPS, *chkPrintBill;

    QGroupBox *fraExonerations, *fraAdjustCTS;
    QCheckBox *chkExoneration, *chkCounty, *chkTwp, *chkSchool;

    QGroupBox* fraAmounts;
    QLabel *lblCounty, *lblTwp, *lblSchool;
    // The seven amount boxes in tax-column order, and their labels.
    std::array<QLineEdit*, pc::kTaxColumnCount> txtAmount{};
    std::array<QLabel*, pc::kTaxColumnCount> lblAmount{};
    QLineEdit *txtCPerCapita, *txtCOccupation, *txtTPerCapita, *txtTPerCapita2, *txtTOccupation, *txtSPerCapita,
        *txtSOccupation;
    QLabel *lblCTotal, *lblTTotal, *lblSTotal, *lblTotal;
    QLineEdit *txtCTotal, *txtTTotal, *txtSTotal, *txtTotal;

    QGroupBox *fraCountyInterim, *fraSchoolInterim;
    QLineEdit *txtCTIntDate, *txtCTTaxYear, *txtSCIntDate, *txtSCTaxYear;
    QPushButton *cmdCTCalculate, *cmdSCCalculate;

    QPushButton *cmdAccept, *cmdClearScreen, *cmdPrintScreen, *cmdQuery, *cmdExit, *cmdPaymentInfo;

    // What the last lookup loaded (tests read them).
    int nextAdjNo() const { return mNextAdjNo; }
    bool paidRefund() const { return mPaidRefund; }
    const pc::Versions& versions() const { return m_versions; }

    // A query window hands a bill over (with gPCFromQuery set): the screen is
    // cleared, "Adjust An Existing Tax Bill" chosen, the bill option set
    // (when given) and the number looked up once.
    void handOverBill(std::optional<bool> schoolBill, const QString& billNo);
    // The scanner hands a bill over: the adjust action, the bill option its
    // number belongs to (when given), the number looked up once, narrowed to
    // the scanned bill.
    void takeScannedBill(std::optional<bool> schoolBill, const QString& billNo) override;
    bool showsSchoolNumber() const override;

public slots:
    void cmdClearScreen_Click();
    void txtBillNo_LostFocus();
    void cboAction_Click();
    void cmdAccept_Click();
    void cmdQuery_Click();
    void cmdPaymentInfo_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();
    void cmdCTCalculate_Click();
    void cmdSCCalculate_Click();
    void amount_LostFocus(int column, bool backward = false);

signals:
    void adjustmentRecorded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Suppress;
    // A blank amount box shows the "$.00" it counts as.
    void showBlankAsNone(QLineEdit* amount);

    void buildControls();
    void connectReactions();
    void Form_Load();
    void closeWindow();

    bool adding() const;
    bool shown(QWidget* w) const;
    QCheckBox* bodyBox(Body b) const;
    void showRefusal(const taxbill::Refusal& r);

    void FillFromBillRow(const db::Row& r, bool adjustment);
    void FillFromAddressRow(const db::Row& r);
    void fillNameAndAddress(const db::Row& r);
    void FillAmounts(const db::Row& r);
    void ComposeNames();
    void ComposePrintAddr();
    pc::Sheet sheet() const;
    void putSheet(const pc::Sheet& s);
    // False when the amounts could not be worked out (the user has been told).
    bool ComputeDiscountPenalty();
    void ShowTotals();
    void fillYearly(Body b);
    // A ticked body's boxes (only those shown, when asked) take its flat
    // yearly taxes; false, the user told and no box changed, when they
    // cannot be worked out.
    bool putYearly(Body b, bool onlyShown);
    void enableBody(Body b, bool on);
    void enableInterim();

    void txtBillNo_Change();
    void body_Click(Body b);
    void interimCalculate(bool school);
    void lookupForAdding();
    void dropOtherKind();
    void lookupForAdjusting();

    pc::AdjustEntry entry() const;
    // The refund of the paid portions the collector applies, not yet written.
    std::optional<taxbill::RefundPaidRow> refundPaidPortions();
    taxbill::RefundPaidBill refundBill() const;

    pc::AdjustRates m_rates;
    pc::Versions m_versions;
    std::optional<db::Row> m_master;   // the bill loaded in adjust mode
    db::Row m_current;                 // its current version, as loaded
    int mNextAdjNo = 1;
    bool mSuppress = false;
    bool mAccepting = false;
    taxforms::adjustkit::Unheld m_amountsUnheld;   // the last tax procedures could not work their amounts out
    bool mPaidRefund = false, mCountyRefund = false, mTwpRefund = false, mSchoolRefund = false;
    QPointer<QObject> m_focus;
    bool m_placed = false;
};
