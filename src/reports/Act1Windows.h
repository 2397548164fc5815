#pragma once
// The two Act 1 list windows: Print and Exit, and the progress boxes of the
// bill being read. Each run ends by closing its window, however it ends.

#include "reports/CollectionWindow.h"

namespace reports {

class Act1Window : public CollectionWindow {
    Q_OBJECT
public slots:
    void cmdPrint_Click() override;

protected:
    Act1Window(const QString& formName, const QString& caption, QWidget* parent);
    // Reads, then prints the list on the letter printer (false: stopped with a message).
    virtual bool printList() = 0;
    virtual QString completionTitle() const = 0;
};

} // namespace reports

class frmREPrintIneligibleAct1 : public reports::Act1Window {
    Q_OBJECT
public:
    explicit frmREPrintIneligibleAct1(QWidget* parent = nullptr);

protected:
    bool printList() override;
    QString completionTitle() const override { return QStringLiteral("Print Receipt Report"); }
};

class frmREPrintAct1ZeroAmounts : public reports::Act1Window {
    Q_OBJECT
public:
    explicit frmREPrintAct1ZeroAmounts(QWidget* parent = nullptr);

protected:
    bool printList() override;
    QString completionTitle() const override { return QStringLiteral("Print Act 1 Zero Values"); }
};
