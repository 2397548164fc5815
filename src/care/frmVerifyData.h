#pragma once
// Verify Data Integrity (frmVerifyData): the window of the integrity check,
// its counters and its one button. No menu item opens it.

#include "care/IntegrityRun.h"

#include <QWidget>
#include <map>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace printing {
class PrinterSurface;
}

class frmVerifyData : public QWidget, private care::CheckProgress {
    Q_OBJECT
public:
    // Without hooks of its own, the window closes the main window's other
    // windows and refreshes its caption.
    explicit frmVerifyData(care::ShellHooks hooks = {}, QWidget* parent = nullptr);
    ~frmVerifyData() override;

    // Where tests step into the compaction.
    void setCompactionSeams(care::CompactionSeams seams) { m_seams = std::move(seams); }
    // The PDF file the log went to when the letter printer is the built-in PDF printer.
    QString logPdfFile() const;

    QLabel* lblWarning;
    QPushButton* cmdVerify;
    QLabel *lblRealEstate, *lblPerCapita, *lblRECorrected, *Label4;
    QLabel *lblREBills, *lblREAdjustments, *lblREAddresses, *lblREReceipts, *lblREReceipts2, *lblREAdjustments2, *lblREDistributions;
    QLabel *lblPCBills, *lblPCAdjustments, *lblPCAddresses, *lblPCReceipts, *lbPCReceipts2, *Label1, *Label3;
    QLineEdit *txtREBills, *txtREAdjustments, *txtREAdjCorrected, *txtREAddresses, *txtREAddrCorrected, *txtREReceipts,
        *txtRERecCorrected, *txtREReceipts2, *txtRERecCorrected2, *txtREAdjustments2, *txtREAdjCorrected2,
        *txtREDistributions, *txtREDisbCorrected;
    QLineEdit *txtPCBills, *txtPCAdjustments, *txtPCAdjCorrected, *txtPCAddresses, *txtPCAddrCorrected, *txtPCReceipts,
        *txtPCRecCorrected, *txtPCReceipts2, *txtPCRecCorrected2, *txtPCAdjustments2, *txtPCAdjCorrected2,
        *txtPCDistributions, *txtPCDisbCorrected;
    QLabel* lblTables;
    QLabel* lblTableName;
    QLineEdit* txtNullCount;
    QLabel* lblColumnName;
    QLineEdit* txtNullCount2;

public slots:
    void cmdVerify_Click();

private:
    void raise(TaxKind kind, care::Counter counter) override;
    void startNullFill() override;
    void nullFillTable(const QString& table) override;
    void nullFillColumn(const QString& column) override;
    void breathe() override;
    void raiseBox(QLineEdit* box);

    care::ShellHooks m_hooks;
    care::CompactionSeams m_seams;
    std::map<std::pair<TaxKind, care::Counter>, QLineEdit*> m_counters;
    std::unique_ptr<printing::PrinterSurface> m_log;
    bool m_running = false;
};
