#pragma once
// The per capita address change window: finds a bill by its bill or control
// number, steps through its address versions to the current one, and stores
// the name and address typed in the "New Address" frame as the bill's next
// version (percapita/PCAddressChange). The composed name, print name and
// street line of both frames follow their parts (percapita/PCNames, cut to
// thirty characters).

#include "percapita/PCAddressChange.h"
#include "percapita/PCAdjust.h"
#include "taxforms/QueryHandOff.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPCAddressChange : public QWidget, public taxforms::ScannedBillTaker {
    Q_OBJECT
public:
    explicit frmPCAddressChange(QWidget* parent = nullptr);

    // The query grid and the tax-bill window plug in here, as in the adjustment window.
    static std::function<void()> s_openQuery;
    static std::function<void(const QString& billNo, bool early)> s_printNewBill;

    // One frame's boxes: the old address (display only) or the new one.
    struct Frame {
        QGroupBox* frame;
        QLineEdit *prefix, *fName, *mName, *lName, *suffix, *relationship, *name, *printName, *addr1;
        QLineEdit *streetNumber, *streetName, *streetSuffix, *addr2, *zipCode, *zipCode2;
        QComboBox *city, *state;
    };

    QRadioButton *optCountyBill, *optSchoolBill, *optBillNo, *optControl;
    QLineEdit *txtBillNo, *txtControl;
    Frame oldAddress, newAddress;
    QLineEdit *txtADate, *txtOldReason, *txtReason;
    QCheckBox *chkReportable, *chkUSPS, *chkPrintBill;
    QPushButton *cmdClearAddress, *cmdQuery, *cmdClearScreen, *cmdPrintScreen, *cmdExit, *cmdAccept;

    int lastAddrId() const { return mLastAddrID; }

    // A query window hands a bill over (with gPCFromQuery set): the screen is
    // cleared, lookup by bill number chosen, the bill option set (when
    // given) and the number looked up once.
    void handOverBill(std::optional<bool> schoolBill, const QString& billNo);
    // The scanner hands a bill over: the bill option its number belongs to
    // (when given), its number looked up once, narrowed to the scanned bill.
    void takeScannedBill(std::optional<bool> schoolBill, const QString& billNo) override;
    bool showsSchoolNumber() const override;

public slots:
    void cmdClearScreen_Click();
    void optBillNo_Click();
    void optControl_Click();
    void txtBillNo_LostFocus();
    void txtControl_LostFocus();
    void cmdClearAddress_Click();
    void cmdAccept_Click();
    void cmdQuery_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Suppress;
    Frame buildFrame(const char* name, const QString& title, int top, int height, const QString& prefix);
    void Form_Load();
    void chooseLookup(bool byBillNo);
    // Looks the bill up; "not on file" clears the screen.
    void showFound(const std::function<pc::BillHistory()>& find, const QString& notOnFile);
    void ShowBillAddresses(const pc::BillHistory& h);
    void FillOldFromRow(const db::Row& r);
    void Compose(const Frame& f);
    void enableNew(bool on);
    void fieldLeft(QWidget* box);

    std::optional<db::Row> m_master;
    int mLastAddrID = 0;
    bool mSuppress = false;
    QStringList m_states;
    QPointer<QObject> m_focus;
    bool m_placed = false;
};
