#pragma once
// The window in which the collector changes the owner name and mailing
// address of a real-estate bill. The bill is found by its bill or control
// number; its billed address and every earlier version are stepped through
// under "Old Address", and the last is copied into "New Address" for
// editing. Accept stores the new name and address as the bill's next
// version (taxbill/AddressChange).
//
// Leaving a field checks it, unless the focus went to one of the window's
// buttons or lookup options under the mouse: that is decided from the focus
// change itself, so nothing can stay set and silence later checks. Accept
// runs every check again before it writes.

#include "shell/LeaveRule.h"
#include "taxbill/AddressChange.h"
#include "taxbill/Installation.h"
#include "taxforms/QueryHandOff.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmREAddressChange : public QWidget, public taxforms::ScannedBillTaker {
    Q_OBJECT
public:
    // Reads the installation; nullptr (the user told why) when its rows are missing.
    static frmREAddressChange* create(QWidget* parent = nullptr);

    // Windows of later subsystems plug in here; until then their controls
    // stay disabled: the real-estate query grid (Query), and the tax-bill
    // window, which "Print A New Tax Bill" fills after an Accept (the bill
    // number as this window shows it; early: the county/municipal bill).
    static std::function<void()> s_openQuery;
    static std::function<void(const QString& billNo, bool early)> s_printNewBill;

    QRadioButton *optBillNo, *optControl, *optCountyBill, *optSchoolBill;
    QLineEdit *txtBillNo, *txtControl;

    QGroupBox* fraAddress;
    QLineEdit *txtName, *txtCoOwner, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtMap;
    QComboBox *cboState, *cboLandUse;
    QLineEdit *txtOldReason, *txtADate, *txtDesc1, *txtDesc2, *txtDesc3, *txtDeedBook, *txtDeedPage, *txtAcreage;

    QGroupBox* fraNewAddress;
    QLineEdit *txtNewName, *txtNewCoOwner, *txtNewAddr1, *txtNewAddr2, *txtNewCity, *txtNewZipCode, *txtNewZipCode2, *txtReason;
    QComboBox *cboNewState, *cboNewLanduse;
    QLineEdit *txtNewMap, *txtNewDesc1, *txtNewDesc2, *txtNewDesc3, *txtNewDeedBook, *txtNewDeedPage, *txtNewAcreage;
    QCheckBox *chkReportable, *chkUSPS, *chkPrintBill;
    QPushButton *cmdClearAddress, *cmdAccept, *cmdQuery, *cmdClearScreen, *cmdPrintScreen, *cmdExit;

    bool billOnScreen() const { return m_bill.has_value(); }
    // The version number the next Accept writes (set by the last lookup).
    int nextAddrId() const { return m_bill ? m_bill->nextAddrId : 1; }

    // A query window hands a bill over (with gREFromQuery set): the screen is
    // cleared, the lookup by bill number chosen when neither lookup is, the
    // bill option set (when given), the number written and looked up once.
    void handOverBill(std::optional<bool> schoolBill, const QString& billNo);
    // The scanner hands a bill over: looked up by its bill number, under the
    // bill option it belongs to (when given; else as the option stands),
    // once, narrowed to the scanned bill.
    void takeScannedBill(std::optional<bool> schoolBill, const QString& billNo) override;
    bool showsSchoolNumber() const override;

public slots:
    void cmdClearScreen_Click();
    void optBillNo_Click();
    void optControl_Click();
    // The lookups; the scanner window fills txtBillNo and calls the first.
    void txtBillNo_LostFocus();
    void txtControl_LostFocus();
    void cmdAccept_Click();
    void cmdClearAddress_Click();
    void cmdQuery_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

    // The checks of the new name and address as leaving each field runs them.
    void txtNewName_LostFocus();
    void txtNewCity_LostFocus();
    void cboNewState_LostFocus();
    void txtNewZipCode_LostFocus();
    void txtNewZipCode2_LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    explicit frmREAddressChange(taxbill::Installation installation, QWidget* parent);
    void buildControls();
    void connectReactions();
    void formLoad();
    void closeWindow();

    void txtBillNo_Change();
    void chkUSPS_Click(bool ticked);
    bool lookupKey(QLineEdit* box, QKeyEvent* key);
    shell::Leaving leaveChecks(QObject* field, QEvent* event) const;
    void runCheck(const std::optional<taxbill::Refusal>& refusal);
    void showLookup(const taxbill::AddressBill& bill, const QString& notOnFile);
    void setWaiting(bool waiting);
    taxbill::AddressEntry entry() const;

    taxbill::Installation m_in;
    std::optional<taxbill::AddressBill> m_bill;   // the bill on screen
    int m_busy = 0;                          // a handler of the window is running: leaving a field checks nothing
    bool m_closing = false;
    bool m_placed = false;
};
