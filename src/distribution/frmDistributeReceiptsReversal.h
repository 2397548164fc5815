#pragma once
// Reverse Distribution (frmREDistributeReceiptsReversal,
// frmPCDistributeReceiptsReversal): undoes the last distribution of each
// ticked body, each body in one transaction (distribution/Run.h).

#include "distribution/FormBase.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmDistributeReceiptsReversal : public distribution::FormBase {
    Q_OBJECT
public:
    // Warns about the backup first; nullptr, after saying which, when an installation row is missing.
    static QWidget* create(TaxKind kind);
    frmDistributeReceiptsReversal(TaxKind kind, const distribution::Installation& installation, QWidget* parent = nullptr);

    QCheckBox *chkCounty, *chkTwp, *chkSchool;
    QGroupBox *fraCounty, *fraTwp, *fraSchool;
    QLineEdit *txtCPrevDisbDate, *txtCPrevDisbNum, *txtTPrevDisbDate, *txtTPrevDisbNum, *txtSPrevDisbDate, *txtSPrevDisbNum;
    QPushButton *cmdDistribute, *cmdCancel;

public slots:
    void cmdDistribute_Click();
    void cmdCancel_Click() { closeWindow(); }

private:
    void buildControls();
    // Shows each offered body's last distribution as the register now holds it.
    void showRegister();

    std::array<QCheckBox*, kBodyCount> m_checks{};
    std::array<QLineEdit*, kBodyCount> m_dates{}, m_numbers{};
    std::array<std::optional<distribution::RegisterEntry>, kBodyCount> m_last{};
    std::array<bool, kBodyCount> m_offered{};
};
