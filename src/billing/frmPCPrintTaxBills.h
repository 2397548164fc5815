#pragma once
// The per capita tax bill window: prints the bills of a time frame as one
// batch, in bill-number or zip-code order from a start bill, up to a number
// of bills, optionally as second notices and with a mailing-address page
// before each bill. The late-billing run presses OK itself.

#include "billing/PCBills.h"
#include "taxforms/QueryHandOff.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPCPrintTaxBills : public QWidget, public taxforms::ScannedBillTaker {
    Q_OBJECT
public:
    // Reads the installation and makes the window; nullptr (the user has
    // been told) when a row it needs is missing.
    static frmPCPrintTaxBills* create(QWidget* parent = nullptr);
    explicit frmPCPrintTaxBills(billing::PCBillInstallation installation, QWidget* parent = nullptr);

    QRadioButton *optBillNo, *optZipCode, *optBillEarly, *optBillLate;
    QCheckBox *chkPlainPaperCopy, *chkSecondNotice, *chkPrintAddr, *chkSamples;
    QLabel *lblSBillNo, *lblNumberOfMailers, *lblControl, *lblName;
    QLineEdit *txtBillNo, *txtNumberOfMailers, *txtControl, *txtName;
    QGroupBox* fraBilling;
    QPushButton *cmdOK, *cmdExit;

    // The scanner's hand-over: the scanned bill's number as the start bill in
    // the frame it belongs to (the school number in the late frame; none
    // given: the frame chosen), one mailer, and OK takes the focus; nothing
    // prints.
    void takeScannedBill(std::optional<bool> schoolBill, const QString& billNo) override;
    bool showsSchoolNumber() const override;
    // The late billing run's press: the number of mailers and the address
    // page set, OK pressed; true when the run went through.
    bool printForLateBilling(const QString& mailers, bool addressPage);

    // Bills printed and the sequence number reached by the last run.
    std::int32_t billsPrinted() const { return mBillsPrinted; }
    std::int32_t sequenceNo() const { return mSequenceNo; }

public slots:
    void cmdOK_Click();
    void cmdExit_Click();

private:
    void buildControls();

    billing::PCBillInstallation m_in;
    std::int32_t mBillsPrinted = 0;
    std::int32_t mSequenceNo = 0;
    bool m_ranThrough = false;
};
