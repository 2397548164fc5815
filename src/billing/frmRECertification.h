#pragma once
// "Print Real Estate Tax Certification": the collector looks a real-estate
// bill up by its county or school bill number, completes the certification
// fields and the requesting company, and prints the numbered lien
// certification letter; the letter is recorded once its copies went to the
// printer.
//
// The lookup runs when the bill number box is left (decided from the focus
// change) or gets its sixth character; an empty box, or the number of the
// bill shown, is not looked up. Editing the number disables Print
// until a lookup of the new number succeeds, so a letter never certifies the
// bill shown under a number typed afterwards.

#include "billing/Certification.h"
#include "taxforms/QueryHandOff.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRECertification : public QWidget, public taxforms::ScannedBillTaker {
    Q_OBJECT
public:
    // Reads the installation; nullptr (the user told why) when its rows are missing.
    static frmRECertification* create(QWidget* parent = nullptr);

    // The real-estate query grid plugs in here once it exists; until then
    // "&Query" stays disabled.
    static std::function<void()> s_openQuery;

    // The query grid's "Print &Lien Cert": shows the window as its menu item
    // does, clears it, chooses the bill option and number by the bill-number
    // rule (the school bill when the county number is blank, the county bill
    // when the school number is blank, else the window's own option) and
    // looks the bill up once, with gREFromQuery set so the control number
    // must match too; gREFromQuery is clear again on every way out. Returns
    // the window, or nullptr when it could not open or the lookup closed it.
    static frmRECertification* handOverBill(const QString& control, const QString& ctBillNo, const QString& scBillNo);

    QRadioButton *optCountyBill, *optSchoolBill;
    QLineEdit* txtBillNo;
    QPushButton *cmdQuery, *cmdClearScreen;
    QGroupBox* fraAddress;
    QLineEdit *txtControl, *txtName, *txtCoOwner, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode, *txtZipCode2, *txtMap, *txtDesc1,
        *txtDesc2, *txtDesc3, *txtDeedBook, *txtDeedPage, *txtAcreage, *txtAssLand, *txtAssImpr, *txtAssTotal;
    QComboBox *cboState, *cboLandUse;
    QGroupBox* fraCertification;
    QLineEdit *txtCheckNo, *txtAmountDue, *txtCertDate, *txtAmountPaid, *txtCertNo;
    QComboBox* cboCompany;
    QPushButton *cmdAddEdit, *cmdPrint, *cmdCancel;
    QCheckBox* chkPDF;

    // A scanned bill, looked up as its number typed into the box would be.
    bool showsSchoolNumber() const override;
    void takeScannedBill(std::optional<bool> schoolBill, const QString& billNo) override;

    // The bill on screen (valid while Print can be pressed).
    const billing::CertifiedBill& billShown() const { return m_bill; }

public slots:
    // The bill lookup.
    void txtBillNo_LostFocus();
    // Leaving the certification date: a date Print would refuse is refused now.
    void txtCertDate_LostFocus();
    void cmdClearScreen_Click();
    void cmdAddEdit_Click();
    void cmdPrint_Click();
    void cmdQuery_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    frmRECertification(billing::CertificationSetup setup, QWidget* parent);
    void buildControls();
    void formLoad();
    void txtBillNo_Change();
    void showBill();
    void enableCertification(bool on);
    void reloadCompanies();
    void closeWindow();
    // The print run after its checks; false when it stopped.
    bool printAndRecord(const billing::CertificationCheck& check);

    billing::CertificationSetup m_setup;
    billing::CertifiedBill m_bill;
    bool m_billShown = false;
    QString m_shownNumber;      // the bill number of the bill shown, as looked up
    bool m_shownSchool = false; // and whether it was looked up as a school bill
    int m_busy = 0;
    bool m_closing = false;
    bool m_placed = false;
};
