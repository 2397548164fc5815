#pragma once
// The adjustment window: changes a real-estate bill of the duplicate (stored
// as the bill's next numbered version) or adds a new bill to it. The taxes
// are worked out by taxbill/AdjustTaxes, the rows written by
// taxbill/AdjustRecord; the window gathers the input, runs the reactions
// of its fields and shows the results.
//
// Reactions follow the fields: a change of a text runs its Change handler, a
// tick its Click handler, whether typed or written by the program; leaving a
// field runs its LostFocus handler unless the focus went to one of the
// window's command buttons under the mouse. mSuppressEvents stands the
// reactions still while the program itself writes fields.

#include "taxbill/PaidRefund.h"
#include "taxbill/AdjustRecord.h"
#include "taxforms/AdjustWindowKit.h"
#include "taxforms/QueryHandOff.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmREAdjustTaxBill : public QWidget, public taxforms::ScannedBillTaker {
    Q_OBJECT
public:
    explicit frmREAdjustTaxBill(taxbill::AdjustRates rates, QWidget* parent = nullptr);
    // Reads the installation's rates and makes the window; nullptr (the user
    // has been told) when a row it needs is missing.
    static frmREAdjustTaxBill* create(QWidget* parent = nullptr);

    // The real-estate query grid plugs in here, as in the payment window:
    // Query opens it, a stored adjustment refreshes it while it is open.
    static std::function<void()> s_openQuery;
    static std::function<void()> s_refreshQuery;

    // --- Controls, named as the system names them ---
    QGroupBox* fraAdjustCTS;
    QCheckBox *chkCounty, *chkTwp, *chkSchool;
    QComboBox* cboAction;
    QRadioButton *optCountyBill, *optSchoolBill;
    QLabel *lblBill, *lblAdjNo;
    QLineEdit *txtBillNo, *txtAdjNo;
    QPushButton *cmdQuery, *cmdPaymentInfo, *cmdClearScreen, *cmdPrintScreen, *cmdExit, *cmdAccept;

    QGroupBox* fraAddress;
    QLabel *lblControl, *lblName, *lblCoOwner, *lblAddr1, *lblAddr2, *lblCity, *lblState, *lblZipCode, *lblZipDash, *lblMap;
    QLabel *lblDesc1, *lblDesc2, *lblDesc3, *lblSitusDesc1, *lblDeedRef, *lblDeedSlash, *lblLandUse, *lblAcreage;
    QLabel *lblAdjLand, *lblAdjImpr, *lblAdjTotal, *lblAssland, *lblAssImpr, *lblAssTotal, *lblReason;
    QLineEdit *txtControl, *txtName, *txtCoOwner, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtMap;
    QLineEdit *txtDesc1, *txtDesc2, *txtDesc3, *txtSitusDesc1, *txtDeedBook, *txtDeedPage, *txtAcreage;
    QLineEdit *txtAdjLand, *txtAdjImpr, *txtAdjTotal, *txtAssLand, *txtAssImpr, *txtAssTotal, *txtReason;
    QComboBox *cboState, *cboLandUse;
    QCheckBox *chkReportable, *chkUSPS, *chkPrintBill, *chkAAFlag;

    QGroupBox *fraCountyInterim, *fraSchoolInterim;
    QLabel *lblCTIntDate, *lblCTMonths, *lblCTTaxYear, *lblSCIntDate, *lblSCMonths, *lblSCTaxYear;
    QLineEdit *txtCTIntDate, *txtCTMonths, *txtCTTaxYear, *txtSCIntDate, *txtSCMonths, *txtSCTaxYear;
    QPushButton *cmdCTCalculate, *cmdSCCalculate;

    QCheckBox *chkHFFlag, *chkLateHFFlag;
    QGroupBox *fraExclusion, *fraLateExclusion;
    QLabel *lblHSExclusion, *lblFSExclusion, *lblExcFace, *lblLateHSExclusion, *lblLateFSExclusion, *lblLateExcFace;
    QLineEdit *txtHSExclusion, *txtFSExclusion, *txtExcFace, *txtLateHSExclusion, *txtLateFSExclusion, *txtLateExcFace;

    QGroupBox* fraAmounts;
    // The eleven face-amount fields in bill order (taxbill::Face) and their labels.
    std::array<QLineEdit*, taxbill::kFaceCount> txtFace{};
    std::array<QLabel*, taxbill::kFaceCount> lblFace{};
    QLineEdit *txtCounty, *txtC1Face, *txtC2Face, *txtTwp, *txtSchool, *txtSch1Face;
    std::array<QLineEdit*, 6> txtSpecFace{};   // [1] to [5]
    std::array<QLabel*, 6> lblSpecFace{};
    QLabel *lblCounty, *lblC1Face, *lblC2Face, *lblTwp, *lblSchool, *lblSch1Face;
    QLabel *lblCTotal, *lblTTotal, *lblSTotal, *lblTotal;
    QLineEdit *txtCTotal, *txtTTotal, *txtSTotal, *txtTotal;
    QCheckBox *chkInstallments, *chkLateInstallments;
    QGroupBox *fraInstallments, *fraLateInstallments;
    std::array<QLineEdit*, 3> txtPayment{}, txtLatePayment{};
    QPushButton *cmdCalculate, *cmdCalculateLate;

    // What the last lookup loaded (for tests and the refund hand-off).
    int nextAdjNo() const { return mNextAdjNo; }
    bool refundWanted() const { return mRefundWanted; }
    const taxbill::AdjustComputed& computed() const { return m_computed; }

    // A query window hands a bill over (with gREFromQuery set): the screen is
    // cleared, "Adjust An Existing Tax Bill" chosen, the bill option set (when
    // given) and the number written, which looks a six-character number up.
    void handOverBill(std::optional<bool> schoolBill, const QString& billNo);

public slots:
    void cmdClearScreen_Click();
    void txtBillNo_LostFocus();
    // The scanner hands a bill over: the action list on its first entry, the
    // bill option its number belongs to (when given), then the number written
    // and looked up once, narrowed to the scanned bill.
    void takeScannedBill(std::optional<bool> schoolBill, const QString& billNo) override;
    bool showsSchoolNumber() const override;
    void cboAction_Click();
    void cmdAccept_Click();
    void cmdQuery_Click();
    void cmdPaymentInfo_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();
    void cmdCalculate_Click();
    void cmdCalculateLate_Click();
    void cmdCTCalculate_Click();
    void cmdSCCalculate_Click();
    // Leaving a face-amount field (taxbill::Face) or an exclusion field.
    void face_LostFocus(int face, bool backward = false);
    void exclusion_LostFocus(QLineEdit* box, bool backward = false);

signals:
    // The bill's new version or the added bill is stored (before the screen is cleared).
    void adjustmentRecorded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Suppress;

    void buildControls();
    void connectReactions();
    void Form_Load();
    void closeWindow();

    bool adding() const;
    bool shown(QWidget* w) const;
    void setText(QLineEdit* box, const QString& text);
    void showRefusal(const taxbill::Refusal& r);

    // Screen fill.
    void FillBillFields();
    void FillAddressFields(const db::Row& address);
    void ShowAmounts();

    // The calculations, run on the screen's texts.
    taxbill::AdjustSheet sheet() const;
    void putSheet(const taxbill::AdjustSheet& s);
    taxbill::PaidInstallments paidInstallments() const;
    // False when the amounts could not be worked out (the user has been told,
    // or is told when the box typed into is left: `whileTyping`).
    bool RecalculateTaxes(bool whileTyping = false);
    bool RecalculateFromFaceAmounts();
    // Runs a tax procedure on the boxes through adjustkit::amountsWorkedOut;
    // `put` writes what it worked out back when it could. Only the taxes
    // worked out from the assessment start afresh; when they cannot be worked
    // out, the taxes shown (of the assessment before) are cleared.
    bool workOut(const std::function<void(taxbill::AdjustSheet&, taxbill::AdjustComputed&)>& procedure,
                 const std::function<void(const taxbill::AdjustSheet&)>& put, bool fromAssessment = false,
                 bool whileTyping = false);

    // Reactions.
    void txtBillNo_Change();
    bool txtBillNo_KeyPress(QKeyEvent* key);
    void assessed_Change(bool land);
    void adjusted_Change(bool land);
    void payment_Change(QLineEdit* box);
    // The assessed value of the bill's current version (none when adding).
    // An exclusion amount or an installment box: a money box checked when left.
    bool isAmountBox(const QObject* box) const;
    long long storedAssessment(bool land) const;
    // Why a box typed into cannot be read (an assessment or its adjustment,
    // an exclusion amount, an installment, interim months), in words;
    // nullopt when it can.
    std::optional<QString> numberRefusal(QLineEdit* box) const;
    // Refuses such a box in words and gives it the focus; false when refused.
    bool numberHeld(QLineEdit* box);
    // A box typed into holds no number: what is worked out from it (the
    // other box of its pair, the assessed totals, the taxes) is blank.
    void clearWorkedOut(QLineEdit* typed);
    // The totals of the face amounts shown (taxbill::shownTotals).
    void showTotals();
    void hfFlag_Click(bool late);
    void body_Click(Body body);
    // An interim frame's Calculate: its terms checked, then the taxes worked
    // out. False when refused (the user has been told).
    bool interimCalculate(TimeFrame frame);
    // The frame's terms as its Calculate checks them; refused months blank the
    // taxes shown. False when refused (the user has been told).
    bool interimTermsHeld(TimeFrame frame);

    // What the taxes shown stand for, so that the months stored are those
    // they were billed for. Each tax box (the face amounts, then the two
    // exclusion amounts) keeps the share of a year (taxbill::interimFactor)
    // it was loaded, worked out or typed for (nothing while it is blank) and
    // whether the collector typed it since it was last worked out.
    struct TaxShown {
        std::optional<double> share;
        bool typed = false;
    };
    static constexpr int kTaxBoxCount = taxbill::kFaceCount + 2;
    std::array<QLineEdit*, kTaxBoxCount> taxBoxes() const;
    Body taxBoxBody(int box) const;
    std::array<TaxShown, kTaxBoxCount> m_taxesShown{};
    std::array<std::optional<double>, kBodyCount> m_billShare{};   // the share each body's amounts were loaded for
    // The boxes as filled from a bill (or cleared) stand for its terms.
    void noteBillShown();
    // The ticked bodies' taxes stand for the terms typed (worked out), or for none (blanked).
    void noteWorkedOut();
    void noteBlanked();
    // ACCEPT: taxes that stand for other interim terms than those typed (a
    // Calculate not pressed) are worked out as the frame's Calculate works
    // them out; where that would work over a tax the collector typed, or a
    // body not being adjusted keeps them, ACCEPT refuses in words. False
    // when refused or the taxes could not be worked out.
    bool taxesOfTheTermsTyped();
    void lookupForAdding();
    void lookupForAdjusting();
    bool paidInFull() const;

    // ACCEPT.
    taxbill::AdjustEntry entry() const;
    // The refund of the paid portions the collector applies, not yet written.
    std::optional<taxbill::RefundPaidRow> refundPaidPortions();
    taxbill::RefundPaidBill refundBill() const;

    taxbill::AdjustRates m_rates;
    int m_millfileRead = 0;     // millage saves counted when m_rates was read
    void showRates();
    taxbill::AdjustComputed m_computed;
    std::optional<db::Row> mrsMaster;   // the bill's master row, or the parcel copied by map number
    std::optional<db::Row> mrsCurrent;  // its current version
    bool mCurrentIsAdjustment = false;
    int mNextAdjNo = 1;
    QString mCopiedMap;
    bool mSuppressEvents = false;
    bool mAcceptPressed = false;
    taxforms::adjustkit::Unheld m_amountsUnheld;   // the last tax procedures could not work their amounts out
    bool mPrintNewBill = false;
    bool mRefundWanted = false, mCountyRefund = false, mTwpRefund = false, mSchoolRefund = false;
    QPointer<QObject> m_focus;          // the field that has the focus, whose leaving reacts
    bool m_placed = false;
    bool m_rewritingAdjusted = false;
    // The boxes of whole dollars: assessments, their adjustments and the exclusions.
    std::vector<QLineEdit*> wholeDollarBoxes() const;
    // Refuses a fraction of a dollar in one of them, in words, and gives it
    // the focus; false when refused.
    bool wholeDollarsHeld(QLineEdit* box);
};
