#pragma once
// "Print Returns - Proof", real estate and per capita: Print and Exit, and the
// progress boxes that show the bill being looked at. Print chooses the letter
// printer, works out the whole proof (reports/ReturnsProof) and only then
// draws it (reports/ReturnsProofPages); every run ends by closing the window.

#include "core/Bodies.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace reports {

class ReturnsProofWindow : public QWidget {
    Q_OBJECT
public:
    QLabel* lblProofOnly = nullptr;   // per capita
    QPushButton *cmdPrint, *cmdExit;
    QLabel *lblControl, *lblName, *lblMap = nullptr;
    QLineEdit *txtControl, *txtName, *txtMap = nullptr;

public slots:
    void cmdPrint_Click();
    void cmdExit_Click();

protected:
    ReturnsProofWindow(TaxKind kind, const QString& formName, QWidget* parent);

private:
    void showProgress(const QString& control, const QString& map, const QString& name);
    TaxKind m_kind;
};

} // namespace reports

class frmREPrintReturnsProof : public reports::ReturnsProofWindow {
    Q_OBJECT
public:
    explicit frmREPrintReturnsProof(QWidget* parent = nullptr);
};

class frmPCPrintReturnsProof : public reports::ReturnsProofWindow {
    Q_OBJECT
public:
    explicit frmPCPrintReturnsProof(QWidget* parent = nullptr);
};
