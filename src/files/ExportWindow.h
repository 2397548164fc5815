#pragma once
// The two tax data export windows, one window class driven by the field table
// of its tax kind (files/ExportFields): the field boxes, the three tax-type
// presets, "Export File" with its save dialog, the progress display, and Exit,
// which also stops a run (leaving no file).

#include "core/Bodies.h"
#include "files/TaxExport.h"

#include <QMap>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace files {

// What the save dialog is asked and what it answers.
struct SaveRequest {
    QString folder, proposedName;
    QStringList filters;   // "Comma-Separated Value File (*.csv)", ...
    QWidget* asking = nullptr;   // the window that asks
};
struct SaveChoice {
    QString path;
    int filter = 0;        // index into the filters: the chosen format
};

class ExportWindow : public QWidget {
    Q_OBJECT
public:
    // The save dialog (a QFileDialog); tests put a chooser of their own here.
    static std::function<std::optional<SaveChoice>(const SaveRequest&)> s_chooseFile;

    QLabel *lblHeading, *lblTaxYear, *lblSelectFields;
    QLineEdit* txtTaxYear;
    QMap<QString, QCheckBox*> boxes;   // by name: chkDistrict, ...
    QGroupBox* fraSupplementBillType;
    QRadioButton *optCountyMunicipal, *optSchool, *optBoth;
    QPushButton *cmdExport, *cmdExit;
    QLabel *lblRecordCurrentlyBeingProcessed, *lblControl, *lblControlDash1, *lblName, *lblTotal, *lblTotalPercentage;
    QLineEdit *txtDistrict, *txtControl, *txtName;
    QProgressBar* ProgressBarTotal;

    QCheckBox* box(const QString& name) const { return boxes.value(name); }
    bool running() const { return m_running; }

public slots:
    void cmdExport_Click();
    void cmdExit_Click();

protected:
    ExportWindow(TaxKind kind, QWidget* parent);
    void closeEvent(QCloseEvent* event) override;

private:
    void applyPreset(exportdata::Preset ticked, exportdata::Preset cleared);
    bool afterRow(const exportdata::RowWritten& row, int written, int total);
    TaxKind m_kind;
    bool m_running = false, m_stop = false, m_closeWhenStopped = false;
    // The tax year as Millfile stores it, and the text the box took of it.
    QString m_storedYear, m_shownYear;
};

} // namespace files

class frmREExportTaxData : public files::ExportWindow {
    Q_OBJECT
public:
    explicit frmREExportTaxData(QWidget* parent = nullptr);
    QLabel *lblDiscount, *lblFace, *lblPenalty, *lblHFPayments;
};

class frmPCExportTaxData : public files::ExportWindow {
    Q_OBJECT
public:
    explicit frmPCExportTaxData(QWidget* parent = nullptr);
};
