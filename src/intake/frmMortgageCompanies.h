#pragma once
// Payment Update From Mortgage Companies: the collector picks a servicer's
// payment file, types the check number that covers it and a payor, and
// Accept posts every record that matches its bill as a receipt, prints the
// error report of those it could not post and closes the window. The file is
// read whole before anything is posted, and the run is one transaction
// (intake/ServicerFile.h, intake/MortgageRun.h).

#include "intake/MortgageSetup.h"

#include <QDate>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmMortgageCompanies : public QWidget {
    Q_OBJECT
public:
    explicit frmMortgageCompanies(QWidget* parent = nullptr);

    // Inputs
    QLineEdit *txtFileName, *txtChecknum, *txtPayor, *txtDate;
    QPushButton *cmdSelectFile, *cmdAccept;
    QRadioButton *optTwp, *optSchool;
    QCheckBox *chkCorelogic, *chkLereta, *chkFARETS, *chkWellsFargo;

    // Property description
    QGroupBox* fraAddress;
    QLineEdit *txtBillNo, *txtAdjNo, *txtMap, *txtControl, *txtName, *txtAddr1, *txtAddr2, *txtCity, *txtZipCode,
        *txtZipCode2, *txtDesc1, *txtDesc2, *txtDesc3, *txtDeedBook, *txtDeedPage, *txtAcreage, *txtAssLand, *txtAssImpr,
        *txtAssTotal;
    QComboBox *cboState, *cboLandUse;

    // Amounts due
    QGroupBox* fraAmounts;
    QLabel *lblCounty, *lblC1Face, *lblC2Face, *lblCTotal, *lblTwp, *lblTTotal, *lblSchool, *lblSch1Face, *lblSTotal,
        *lblTotal, *lblAmount;
    QLineEdit *txtCounty, *txtC1Face, *txtC2Face, *txtCTotal, *txtTwp, *txtTTotal, *txtSchool, *txtSch1Face, *txtSTotal,
        *txtTotal, *txtAmount;
    std::array<QLabel*, 6> lblSpecFace{};      // [1] to [5]
    std::array<QLineEdit*, 6> txtSpecFace{};   // [1] to [5]

    const intake::MortgageSetup& setup() const { return m_setup; }

public slots:
    void cmdSelectFile_Click();
    void cmdAccept_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    // What the run found for a record, shown as it goes.
    void showRecord(const intake::RecordShown& shown);
    void ShowPropertyData(const db::Row& version, const db::Row& address, bool adjusted);
    void ShowAmounts(const intake::MortgageAmounts& amounts);
    intake::ServicerBoxes servicerBoxes() const;

    intake::MortgageSetup m_setup;
    QDate m_received;   // the day the window opened: the date received of every receipt
    bool m_placed = false;
};
