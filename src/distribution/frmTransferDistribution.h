#pragma once
// The two ways a distribution file leaves the program: by e-mail to the
// body's mailbox (frmRETransferDistributionEMail, frmPCTransferDistributionEMail)
// and as a copy on the desktop (frmRETransferDistributionDesktop,
// frmPCTransferDistributionDesktop). Both check every ticked body's number
// and file before anything leaves.

#include "distribution/FormBase.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTransferDistribution : public distribution::FormBase {
    Q_OBJECT
public:
    enum class Road { EMail, Desktop };
    static QWidget* create(TaxKind kind, Road road);
    frmTransferDistribution(TaxKind kind, Road road, const distribution::Installation& installation, QWidget* parent = nullptr);

    QGroupBox *fraCounty, *fraTwp, *fraSchool;
    QCheckBox *chkCounty, *chkTownship, *chkSchool;
    QLabel *lblCDisbNum, *lblTDisbNum, *lblSDisbNum;
    QLineEdit *txtCDisbNum, *txtTDisbNum, *txtSDisbNum;
    QPushButton* cmdTransfer;

public slots:
    void cmdTransfer_Click();

private:
    // The ticked bodies' numbers and files, in order; the first failure is
    // told, its box emptied and focused. The numbers of the bodies checked
    // before it are rewritten in two digits.
    bool checkNumbersAndFiles(const std::array<bool, kBodyCount>& ticked, std::array<int, kBodyCount>& numbers);
    void sendByMail(const std::array<bool, kBodyCount>& ticked, const std::array<int, kBodyCount>& numbers);
    void copyToDesktop(const std::array<bool, kBodyCount>& ticked, const std::array<int, kBodyCount>& numbers);

    Road m_road;
    std::array<QCheckBox*, kBodyCount> m_checks{};
    std::array<QLineEdit*, kBodyCount> m_numbers{};
};
