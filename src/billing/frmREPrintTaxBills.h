#pragma once
// The real-estate tax bill window: prints the bill of one property, its
// county and municipal bill or its school bill, on the letter printer or the
// PDF printer. Other windows hand it a bill with setBill and leave the
// printing to the collector; the late-billing run presses Print itself.

#include "billing/REBill.h"
#include "taxforms/QueryHandOff.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmREPrintTaxBills : public QWidget, public taxforms::ScannedBillTaker {
    Q_OBJECT
public:
    // Reads the installation and makes the window; nullptr (the user has
    // been told) when a row it needs is missing.
    static frmREPrintTaxBills* create(QWidget* parent = nullptr);
    // Opens the window the way the menu does (or brings the open one forward).
    static frmREPrintTaxBills* open();

    explicit frmREPrintTaxBills(billing::REBillInstallation installation, QWidget* parent = nullptr);

    QLabel *lblSBillNo, *lblNumberOfMailers, *lblControl, *lblMap, *lblName;
    QLineEdit *txtBillNo, *txtNumberOfMailers, *txtControl, *txtMap, *txtName;
    QCheckBox *chkPrintHomestead, *chkPrintAddr, *chkPDF;
    QGroupBox* fraBilling;
    QRadioButton *optBillEarly, *optBillLate;
    QPushButton *cmdOK, *cmdExit;

    // A caller's hand-over: the bill number, its time frame and the number
    // of mailers go into the boxes and Print takes the focus; nothing prints.
    void setBill(const QString& billNo, TimeFrame frame, const QString& mailers = QStringLiteral("1"));
    // Print takes the focus, its window coming forward.
    void focusPrint();
    // The scanner's hand-over: the scanned bill's number in the frame it
    // belongs to (the school number in the late frame; none given: the frame
    // chosen), one mailer.
    void takeScannedBill(std::optional<bool> schoolBill, const QString& billNo) override;
    bool showsSchoolNumber() const override;
    // A query window's hand-over: the grid asks which bill (askWhich), the
    // browser gives the number by the bill-number rule; one mailer, Print focused.
    static void handOverQueryBill(const taxforms::QueryBill& bill, bool askWhich);
    // The late billing run's press: the number of mailers and the address
    // page set, OK pressed on the bill in the box; true when it ran through.
    bool printForLateBilling(const QString& mailers, bool addressPage);

public slots:
    void cmdOK_Click();
    void cmdExit_Click();

private:
    void buildControls();
    void clearBoxes();

    billing::REBillInstallation m_in;
    bool m_ranThrough = false;
};
