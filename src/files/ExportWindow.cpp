/*
 * Shows the export window for one tax kind, asks for a file and format, and runs the export while
 * it shows the current row. The constructor makes a check box for each Field and keeps it under
 * the box name, so that the presets and the selection find it again through the same table. An
 * export passes its checks, takes a snapshot of the boxes and gets afterRow as its callback. Since
 * afterRow lets events through, Exit and the close button work during a run: they only set flags,
 * and the window closes once the run has returned.
 */
#include "files/ExportWindow.h"

#include "core/Windows1252.h"
#include "db/CurrentValues.h"
#include "platform/Messages.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/HandlerWait.h"
#include "shell/FormKit.h"
#include "shell/InsideMain.h"
#include "shell/ShowOnlyBox.h"
#include "taxbill/FileNameParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

using namespace formkit;
using namespace files::exportdata;

namespace files {

namespace {

const QString kExportTitle = QStringLiteral("Export Data");
const QString kExcelTitle = QStringLiteral("Create Excel File");
// The filter texts do double duty: the dialog lists them, and the export compares the chosen one
// with them to learn the format.
const QString kCsvFilter = QStringLiteral("Comma-Separated Value File (*.csv)");
const QString kFixedFilter = QStringLiteral("Fixed Width Text File (*.txt)");
const QString kXlsxFilter = QStringLiteral("Excel Spreadsheet (*.xlsx)");
const QString kTaxBoxBack = QStringLiteral("QCheckBox { background-color: rgb(192, 255, 255); }");

// Gives the path and the position of the chosen filter in request.filters, or nothing when the
// dialog is cancelled.
std::optional<SaveChoice> fileDialog(const SaveRequest& request)
{
    // The picker holds the export window as a message box does: a file chosen
    // for a window closed meanwhile is none.
    return shell::waitFor(request.asking, std::optional<SaveChoice>(), [&]() -> std::optional<SaveChoice> {
        QFileDialog dialog(ui::dialogParent(), QString(), QDir(request.folder).filePath(request.proposedName));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The run asks before it replaces a file; the name is taken as typed.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setNameFilters(request.filters);
        // The first filter is the one preselected; value(0) gives an empty text for an empty list
        // where an index would run past its end.
        dialog.selectNameFilter(request.filters.value(0));
        // The toolkit's own picker, a dialog that stands inside the main
        // window as every window of the program does (a desktop's picker
        // would be a window of its own).
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        // An accepted dialog without a file counts as cancelled, which also keeps first() below
        // from being called on an empty list.
        if (shell::execInsideMain(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        // indexOf gives -1 for a filter that is not in the list; the caller takes a negative
        // position as no choice.
        return SaveChoice{dialog.selectedFiles().first(), int(request.filters.indexOf(dialog.selectedNameFilter()))};
    });
}

} // namespace

// One hook shared by all export windows. It can be set to another function that answers without a
// dialog, or left empty, in which case an export ends as if cancelled.
std::function<std::optional<SaveChoice>(const SaveRequest&)> ExportWindow::s_chooseFile = fileDialog;

ExportWindow::ExportWindow(TaxKind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    const bool re = kind == TaxKind::RealEstate;
    setObjectName(re ? QStringLiteral("frmREExportTaxData") : QStringLiteral("frmPCExportTaxData"));
    const QString heading = re ? QStringLiteral("Export Real Estate Tax Billing Data") : QStringLiteral("Export Per Capita Tax Billing Data");
    setWindowTitle(re ? heading : QStringLiteral("Export Occupation / Per Capita Tax Billing Data"));
    // Closing deletes the window, and a running export still calls back into it. That is why a
    // close during a run is put off.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(re ? 11700 : 14925, 9240));

    lblHeading = label(this, re ? QStringLiteral("lblExportRealEstateData") : QStringLiteral("lblExportPerCapitaData"), heading,
                       re ? 3435 : 4515, re ? 120 : 480, 4935, 375, Qt::AlignCenter);
    QFont big = designFace(true);
    // Scales by a ratio instead of setting a size, so the heading keeps its proportion to the
    // design face: 8.25 points become 13.5.
    big.setPointSizeF(big.pointSizeF() * 13.5 / 8.25);
    lblHeading->setFont(big);
    lblTaxYear = label(this, QStringLiteral("lblTaxYear"), QStringLiteral("Billing Tax Year:"), re ? 4800 : 5880, re ? 600 : 1200, 1215, 255);
    txtTaxYear = edit(this, "txtTaxYear", re ? 6120 : 7200, re ? 600 : 1200, 735, 285);
    lblSelectFields = label(this, QStringLiteral("lblSelectFields"), QStringLiteral("Select fields to include in file export:"),
                            re ? 960 : 240, re ? 1080 : 1800, 2895, 255, Qt::AlignLeft | Qt::AlignVCenter);
    if (!re) {
        QFont u = lblSelectFields->font();
        u.setUnderline(true);
        lblSelectFields->setFont(u);
    }
    for (const Field& f : fields(kind)) {
        auto* c = make<QCheckBox>(this, f.box);
        c->setText(f.caption);   // "&&" shows one ampersand, as it did
        place(c, f.left, f.top, f.boxWidth, 255);
        c->setChecked(f.ticked);
        c->setEnabled(f.enabled);
        c->setVisible(f.visible);
        if (!re && f.width == 12)
            c->setStyleSheet(kTaxBoxBack);   // the tax boxes stand on the light cyan of the frame
        // Hidden and disabled boxes go in as well. applyPreset and the selection look up each
        // field with boxes[f.box] and use the pointer at once, so a field without a box here would
        // give them a null pointer.
        boxes.insert(f.box, c);
    }
    if (!re) {
        // The rules between the three bands of tax boxes.
        const struct {
            const char* name;
            int left, top;
        } lines[] = {{"Line1", 5160, 3240}, {"Line2", 5160, 4440}, {"Line4", 8400, 3240}, {"Line5", 8400, 4440}};
        for (const auto& l : lines) {
            auto* f = make<QFrame>(this, QLatin1String(l.name));
            f->setFrameShape(QFrame::HLine);
            // The frame is 30 twips high and is raised by half of that, so its middle lies on the
            // stated position: 3240 gives 3225 to 3255.
            place(f, l.left, l.top - 15, 3120, 30);
        }
    }

    fraSupplementBillType = make<QGroupBox>(this, QStringLiteral("fraSupplementBillType"));
    fraSupplementBillType->setTitle(QStringLiteral("Tax Type:"));
    place(fraSupplementBillType, re ? 4800 : 1800, re ? 5760 : 5520, 3255, 1335);
    optCountyMunicipal =
        option(fraSupplementBillType, "optCountyMunicipal", QStringLiteral("County/Municipal Tax Bills"), 120, 360, 2775);
    optSchool = option(fraSupplementBillType, "optSchool", QStringLiteral("School Tax Bills"), 120, 600, 2055);
    optBoth = option(fraSupplementBillType, "optBoth", QStringLiteral("County/Municipal && School Tax Bills"), 120, 960, 2895);
    exclusiveGroup(this, {optCountyMunicipal, optSchool, optBoth});
    if (!re)
        fraSupplementBillType->setStyleSheet(QStringLiteral("QGroupBox, QRadioButton { background-color: rgb(192, 255, 255); }"));
    // Checked before the signals are connected, so opening the window runs no preset and the boxes
    // keep the ticks from the field table.
    optBoth->setChecked(true);
    // toggled also fires for the button being switched off. Testing on makes one change of tax
    // type apply one preset instead of two.
    connect(optBoth, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            applyPreset(Preset::None, Preset::None);
    });
    connect(optCountyMunicipal, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            applyPreset(Preset::CountyMunicipal, Preset::School);
    });
    connect(optSchool, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            applyPreset(Preset::School, Preset::CountyMunicipal);
    });

    cmdExport = make<QPushButton>(this, QStringLiteral("cmdExport"));
    cmdExport->setText(QStringLiteral("Export File"));
    place(cmdExport, re ? 600 : 6480, re ? 6480 : 5880, 1575, 615);
    cmdExit = make<QPushButton>(this, QStringLiteral("cmdExit"));
    cmdExit->setText(QStringLiteral("&Exit"));
    place(cmdExit, re ? 2640 : 8520, re ? 6480 : 5880, 1575, 615);

    // Tab reads the screen: the tax year, the field boxes down each column
    // and the columns left to right, the tax type under the columns it stands
    // below, then the buttons.
    QList<QCheckBox*> fieldBoxes = boxes.values();
    // The map does not hand out its boxes by position, so they are sorted by left edge and then by
    // top, which gives whole columns from left to right.
    std::stable_sort(fieldBoxes.begin(), fieldBoxes.end(), [](const QCheckBox* a, const QCheckBox* b) {
        return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
    });
    QList<QWidget*> order{txtTaxYear};
    for (QCheckBox* c : fieldBoxes) {
        // The tax type goes in before the first box that lies right of its frame, and the contains
        // test makes that happen once. For real estate the frame ends at 8055 twips, so the boxes
        // at 9000 follow it; for per capita it ends at 5055, ahead of the tax boxes at 5160.
        if (!order.contains(optBoth) && c->x() > fraSupplementBillType->geometry().right())
            order << optCountyMunicipal << optSchool << optBoth;
        order << c;
    }
    // Covers a table with no box to the right of the frame, where the loop would never have added
    // the buttons.
    if (!order.contains(optBoth))
        order << optCountyMunicipal << optSchool << optBoth;
    order << cmdExport << cmdExit;
    // Each call links one widget to the one before it, so the calls must run from front to back to
    // form a single chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    const int dx = re ? 0 : 1200;   // the per capita window's progress block stands further right
    lblRecordCurrentlyBeingProcessed = label(this, QStringLiteral("lblRecordCurrentlyBeingProcessed"),
                                             QStringLiteral("Record currently being processed:"), 4500 + dx, 7200, 2535, 255,
                                             Qt::AlignLeft | Qt::AlignVCenter);
    lblControl = label(this, QStringLiteral("lblControl"), QStringLiteral("Control #:"), 2580 + dx, 7560, 735, 255);
    txtDistrict = edit(this, "txtDistrict", 3405 + dx, 7560, 375, 285, 2);
    lblControlDash1 = label(this, QStringLiteral("lblControlDash1"), QStringLiteral("-"), 3780 + dx, 7560, 105, 255, Qt::AlignCenter);
    txtControl = edit(this, "txtControl", 3885 + dx, 7560, 972, 285, 8);
    lblName = label(this, QStringLiteral("lblName"), QStringLiteral("Name:"), 5220 + dx, 7560, 495, 255);
    txtName = edit(this, "txtName", 5805 + dx, 7560, 3255, 285, 50);
    txtDistrict->setToolTip(QStringLiteral("District"));
    txtControl->setToolTip(re ? QStringLiteral("Control") : QStringLiteral("Control #"));
    txtName->setToolTip(QStringLiteral("Name"));
    for (QLineEdit* e : {txtDistrict, txtControl, txtName}) {
        e->setFont(designFace(true));
        // These boxes only display the current row; afterRow fills them and the user cannot type
        // in them.
        e->setEnabled(false);
        shell::showFromStart(e);
    }
    lblTotal = label(this, QStringLiteral("lblTotal"), QStringLiteral("Progress:"), 1875 + dx, 8160, 735, 255);
    ProgressBarTotal = make<QProgressBar>(this, QStringLiteral("ProgressBarTotal"));
    place(ProgressBarTotal, 2835 + dx, 8040, 6255, 495);
    ProgressBarTotal->setRange(0, 100);
    ProgressBarTotal->setValue(0);
    ProgressBarTotal->setTextVisible(false);
    lblTotalPercentage = label(this, QStringLiteral("lblTotalPercentage"), QString(), 9240 + dx, 8040, 615, 375,
                               Qt::AlignLeft | Qt::AlignVCenter);

    connect(cmdExport, &QPushButton::clicked, this, &ExportWindow::cmdExport_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ExportWindow::cmdExit_Click);
    shell::buttonKeys(this, nullptr, cmdExit);

    try {
        // An empty table has a null maximum, which also ends up as an empty text. In that case, as
        // after an error, the check of the stored year at Export is passed over.
        m_storedYear = db::scalar(QStringLiteral("SELECT max(TaxYear) AS maxYear FROM Millfile")).toString();
    } catch (const db::Error&) {
        // The year only proposes the file name; an unreadable one leaves it blank.
    }
    // The box shows the stored year on one line from the start: the one-line
    // rule would otherwise rewrite it as the box is first shown, and the box
    // would no longer be known to hold the stored year at Export.
    txtTaxYear->setText(oneLineText(m_storedYear));
    // Read back from the box, not taken from the text just set, so the comparison at Export is
    // with what the box really holds.
    m_shownYear = txtTaxYear->text();
    cmdExport->setFocus();
}

// Ticks the fields of one tax type and clears those of the other. None for both means both types.
// Fields without a preset, such as the names and addresses, keep whatever the user chose.
void ExportWindow::applyPreset(Preset ticked, Preset cleared)
{
    for (const Field& f : fields(m_kind)) {
        if (f.preset == Preset::None)
            continue;
        // Without this branch the "both" button would do nothing, as no field that gets this far
        // has the preset None.
        if (ticked == Preset::None && cleared == Preset::None)
            boxes[f.box]->setChecked(true);
        else if (f.preset == ticked)
            boxes[f.box]->setChecked(true);
        else if (f.preset == cleared)
            boxes[f.box]->setChecked(false);
    }
}

// Called by the export after a row is written; returning false asks it to stop.
bool ExportWindow::afterRow(const RowWritten& row, int written, int total)
{
    txtDistrict->setText(row.district);
    txtControl->setText(row.control);
    txtName->setText(row.name);
    // Lets the new texts be drawn and lets waiting clicks in. An Exit click handled here sets
    // m_stop before the return below reads it.
    QApplication::processEvents();
    ProgressBarTotal->setValue(written);
    lblTotalPercentage->setText(percentText(written, total));
    lblTotalPercentage->repaint();
    // A second pass right before m_stop is read, so that a click made while the bar was being
    // updated stops the export at this row, not the next.
    QApplication::processEvents();
    return !m_stop;
}

// Nothing is written until the name has been accepted and any overwrite agreed to. The early
// returns up to that point leave the window as it was, apart from the progress bar.
void ExportWindow::cmdExport_Click()
{
    // Events are handled during a run, so this handler could be entered again; a second export
    // must not start inside the first.
    if (m_running)
        return;
    // The box's copy of the stored year may hide what the year holds ("2024"
    // and a line feed shows as "2024 "), so while the box holds that copy the
    // year is judged as stored, as every file named after the year judges it.
    if (!m_storedYear.isEmpty() && txtTaxYear->text() == m_shownYear)
        if (const QString why = taxbill::unfitForFileNames(taxbill::NamePart::TaxYear, m_storedYear); !why.isEmpty()) {
            ui::error(why + QStringLiteral(" Nothing was exported."), kExportTitle);
            return;
        }
    const bool pc = m_kind == TaxKind::PerCapita;
    SaveRequest request{QDir::homePath(), proposedName(m_kind, txtTaxYear->text()), {kCsvFilter}, this};
    // The fixed-width format is for per capita only, so a position means different things: 1 is
    // the workbook for real estate but the fixed-width file for per capita.
    if (pc)
        request.filters << kFixedFilter;
    request.filters << kXlsxFilter;
    const auto choice = s_chooseFile ? s_chooseFile(request) : std::nullopt;
    if (!choice || choice->path.isEmpty() || choice->filter < 0)
        return;
    const QString path = choice->path;
    const QString chosen = request.filters.value(choice->filter);
    // Compares the filter text and not its position, for that reason. Anything that is neither of
    // the two is comma-separated.
    const Format format = chosen == kXlsxFilter ? Format::Workbook : chosen == kFixedFilter ? Format::FixedWidth : Format::Csv;
    try {
        const int count = db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db::masterTable(m_kind))).toInt();
        // An empty table still gets a maximum of 1, because a QProgressBar with the range 0 to 0
        // shows a busy animation.
        ProgressBarTotal->setRange(0, count > 0 ? count : 1);
        ProgressBarTotal->setValue(0);
        ProgressBarTotal->repaint();
        // Comes before the overwrite question, so the user is not asked about a file whose name
        // will be refused anyway.
        if (const QString refused = refusedNameText(path); !refused.isEmpty()) {
            ui::error(refused, kExportTitle);
            return;
        }
        if (QFileInfo::exists(path)) {
            const ui::Answer a = ui::msg(QStringLiteral("The file %1 already exists. Do you want to overwrite this file?").arg(path),
                                         ui::Buttons::YesNo, ui::Icon::Question, kExportTitle);
            // Any answer but Yes ends the export with the existing file untouched.
            if (a != ui::Answer::Yes) {
                ui::error(QStringLiteral("Process aborted"), kExportTitle);
                return;
            }
        }
        if (format == Format::Workbook && !workbookNameAccepted(path)) {
            ui::warn(QStringLiteral("You have entered an invalid filename. Please Try again."), kExcelTitle);
            return;
        }
        // The boxes as they stand now decide every line of this export.
        const Selection selection = exportdata::select(m_kind, [this](const Field& f) { return boxes[f.box]->isChecked(); });
        // Must be read before the button is disabled, since disabling it moves the focus away.
        const bool exportHadFocus = focusWidget() == cmdExport;
        // From here until runEnded, Exit and the close button only ask the run to stop.
        m_running = true;
        m_stop = false;
        cmdExport->setEnabled(false);
        // Shared by the normal end and the exception path, so both put the window back in the same
        // state.
        const auto runEnded = [this, exportHadFocus] {
            m_running = false;
            cmdExport->setEnabled(true);
            // Disabling the button passed the focus on to Exit, where the next key would close the window.
            if (exportHadFocus && !m_closeWhenStopped)
                cmdExport->setFocus();
        };
        Outcome out;
        try {
            out = runExport(m_kind, format, path, selection,
                            [this](const RowWritten& row, int written, int total) { return afterRow(row, written, total); });
        } catch (...) {
            // Without this an exception would leave m_running set: Export would stay disabled, and
            // the window would refuse to close. The rethrow then takes a db::Error to the handler
            // below, while other exceptions pass on to the caller.
            runEnded();
            throw;
        }
        runEnded();
        // Only a written file and a failure are reported. Any other outcome, such as a run the
        // user stopped, ends without a message.
        if (out.kind == Outcome::Kind::Written)
            ui::msg(completionText(m_kind, format, path, out.records), ui::Buttons::Ok, ui::Icon::None, completionTitle(m_kind, format));
        else if (out.kind == Outcome::Kind::Failed)
            ui::error(out.problem, kExportTitle);
    } catch (const db::Error& e) {
        // Catches errors of the count as well as those of the run itself.
        ui::error(e.message(), kExportTitle);
    }
    for (QLineEdit* e : {txtDistrict, txtControl, txtName})
        e->clear();
    // Carries out the close that was put off during the run. It comes last because the window is
    // deleted once closed.
    if (m_closeWhenStopped)
        closeForm(this);
}

// Closes at once when idle. During a run it returns straight away, and cmdExport_Click closes the
// window when the export has come back.
void ExportWindow::cmdExit_Click()
{
    if (m_running) {
        // The run ends at the next row and leaves no file; then the window closes.
        m_stop = true;
        m_closeWhenStopped = true;
        return;
    }
    closeForm(this);
}

void ExportWindow::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        m_stop = true;
        m_closeWhenStopped = true;
        // Ignoring the event keeps the window alive for the callbacks still to come.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace files

// The base constructor has already built the window; this adds the four headings that only real
// estate has.
frmREExportTaxData::frmREExportTaxData(QWidget* parent) : ExportWindow(TaxKind::RealEstate, parent)
{
    const char* names[] = {"lblDiscount", "lblFace", "lblPenalty", "lblHFPayments"};
    const char* captions[] = {"Discount:", "Face:", "Penalty:", "H/F Payments:"};
    // The left edges of the three amount columns and the payment column in the field table; a
    // column moved there needs its heading moved here. The top of 1080 is one 360-twip row above
    // the first boxes at 1440.
    const int lefts[] = {4080, 5640, 7200, 9000};
    // Holds the addresses of the members, so the loop can store each new label in its own one.
    QLabel** labels[] = {&lblDiscount, &lblFace, &lblPenalty, &lblHFPayments};
    for (int i = 0; i < 4; ++i)
        *labels[i] = formkit::label(this, QLatin1String(names[i]), QLatin1String(captions[i]), lefts[i], 1080, 1455, 255,
                                    Qt::AlignLeft | Qt::AlignVCenter);
}

// Adds nothing of its own: the tax kind passed to the base decides the layout, the fields and the
// formats offered.
frmPCExportTaxData::frmPCExportTaxData(QWidget* parent) : ExportWindow(TaxKind::PerCapita, parent) {}
