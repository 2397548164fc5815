/*
 * Gathers a month, a report type and an account selection, then draws one monthly report on paper
 * or in a preview. Form_Load() reads the names and the tax year from the database and notes in
 * m_missing what it could not get; prepare() refuses to run while that list has entries. Print and
 * Preview both start with prepare(), which hands back the choice and the totals together, so the
 * report and its support documents rest on the same figures. Print closes the window when it is
 * done, while Preview leaves it open for another run.
 */
#include "reports/act169/frmAct169Report.h"

#include "core/FixedText.h"
#include "core/Procedures.h"
#include "db/Db.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "reports/act169/SupportDocuments.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/frmPrintPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using namespace act169;
using formkit::make;
using formkit::place;
using reports::AccountSelection;

namespace {

// The outer size of the window. The constructor derives the client size from it and showEvent()
// centres by it, so both have to use this pair.
constexpr int kWidth = 4800, kHeight = 5375;
const QString kTitle = QStringLiteral("Print Act 169 Report");
// Calendar order matters: prepare() takes the position in this list plus one as the month number,
// so "March" at index 2 becomes 3.
const QStringList kMonths = {"January", "February", "March", "April", "May", "June",
                             "July", "August", "September", "October", "November", "December"};

// A fixed-length name: padded or cut to its width, as the pages read it.
template <std::size_t N>
QString fixed(const QString& text) { return FixedText<N>(text).text(); }

} // namespace

// Builds the controls, sets the keys and connections, and loads the data last, because Form_Load()
// fills cboReportType and needs it to exist.
frmAct169Report::frmAct169Report(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAct169Report"));
    setWindowTitle(QStringLiteral("Print DCED (Act 169) Report"));
    // Closing the window also deletes it, so whoever opened it must not keep using the pointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(formkit::designFace());
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));

    lblMonth = formkit::label(this, QStringLiteral("lblMonth"), QStringLiteral("Month:"), 720, 240, 855);
    cboMonth = make<QComboBox>(this, QStringLiteral("cboMonth"));
    cboMonth->addItems(kMonths);
    // Filling an empty combo box selects its first item. Clearing the selection afterwards makes
    // the user pick a month, rather than print January by oversight.
    cboMonth->setCurrentIndex(-1);
    place(cboMonth, 1680, 240, 2055, 315);
    lblReportType = formkit::label(this, QStringLiteral("lblReportType"), QStringLiteral("Report For:"), 720, 720, 855);
    cboReportType = make<QComboBox>(this, QStringLiteral("cboReportType"));
    place(cboReportType, 1680, 720, 2055, 315);
    fraAccounts = make<QGroupBox>(this, QStringLiteral("fraAccounts"));
    place(fraAccounts, 1200, 1200, 2535, 1335);
    optAll = make<QRadioButton>(fraAccounts, QStringLiteral("optAll"));
    optAll->setText(QStringLiteral("All Accounts"));
    place(optAll, 120, 240, 1455, 255);
    optRegular = make<QRadioButton>(fraAccounts, QStringLiteral("optRegular"));
    optRegular->setText(QStringLiteral("Regular Accounts Only"));
    place(optRegular, 120, 600, 1935, 255);
    optInterim = make<QRadioButton>(fraAccounts, QStringLiteral("optInterim"));
    optInterim->setText(QStringLiteral("Interim Accounts Only"));
    place(optInterim, 120, 960, 1935, 255);
    // No option is checked at the start, so accounts() gives None and prepare() asks for a choice
    // until the user makes one.
    formkit::exclusiveGroup(fraAccounts, {optAll, optRegular, optInterim});
    Label1 = formkit::label(this, QStringLiteral("Label1"),
                            QStringLiteral("The following support documentation will be printed to the printer only when checked:"),
                            840, 2760, 3255, 495, Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    chkPrintDistributionReports = make<QCheckBox>(this, QStringLiteral("chkPrintDistributionReports"));
    chkPrintDistributionReports->setText(QStringLiteral("Print Distribution Reports"));
    place(chkPrintDistributionReports, 1440, 3240, 2175, 255);
    chkPrintAdjustmentReports = make<QCheckBox>(this, QStringLiteral("chkPrintAdjustmentReports"));
    chkPrintAdjustmentReports->setText(QStringLiteral("Print Adjustment Reports"));
    place(chkPrintAdjustmentReports, 1440, 3600, 2175, 255);
    cmdPrintPreview = make<QPushButton>(this, QStringLiteral("cmdPrintPreview"));
    cmdPrintPreview->setText(QStringLiteral("Pre&view"));
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    place(cmdPrintPreview, 360, 4200, 1140, 390);
    cmdPrint = make<QPushButton>(this, QStringLiteral("cmdPrint"));
    cmdPrint->setText(QStringLiteral("&Print"));
    place(cmdPrint, 1800, 4200, 1140, 390);
    cmdExit = make<QPushButton>(this, QStringLiteral("cmdExit"));
    cmdExit->setText(QStringLiteral("E&xit"));
    place(cmdExit, 3240, 4200, 1140, 390);
    for (QPushButton* b : {cmdPrintPreview, cmdPrint, cmdExit})
        b->setAutoDefault(false);

    formkit::tabOrder({cboMonth, cboReportType, optAll, optRegular, optInterim, chkPrintDistributionReports,
                       chkPrintAdjustmentReports, cmdPrintPreview, cmdPrint, cmdExit});
    // Enter presses the button that has the focus, and Preview anywhere else; Esc is Exit.
    shell::buttonKeys(this, cmdPrintPreview, cmdExit);

    connect(cmdPrint, &QPushButton::clicked, this, &frmAct169Report::cmdPrint_Click);
    connect(cmdPrintPreview, &QPushButton::clicked, this, &frmAct169Report::cmdPrintPreview_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAct169Report::cmdExit_Click);

    // Loading shows no message of its own: the window opens even when rows are missing, and the
    // user is told on Print or Preview.
    Form_Load();
    cboMonth->setFocus();
}

// Centres the window the first time it is shown inside an MDI subwindow. m_placed keeps later
// shows from moving it back after the user has dragged it; a show without such a parent leaves the
// flag unset, so the centring is still to come.
void frmAct169Report::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_placed && qobject_cast<QMdiSubWindow*>(parentWidget())) {
        m_placed = true;
        shell::centreOverMain(this, kWidth, kHeight);
    }
}

// Clears the earlier results first, so a second call does not add to an old m_missing. An absent
// required row is noted and the reading goes on, while a database error skips the remaining
// queries. In both cases the report types at the end are still filled in.
void frmAct169Report::Form_Load()
{
    m_missing.clear();
    m_names = {};
    m_taxYear = 0;
    QString district, ward, btFlag;
    try {
        if (const auto row = db::selectOne(QStringLiteral("SELECT District, Ward FROM tbl_District"))) {
            district = row->text("District");
            ward = row->text("Ward");
        } else {
            m_missing << QStringLiteral("tbl_District");
        }
        // District 00, ward 0 holds the county's entry. It is optional here: without the row the
        // tax name is blank and the report can still run.
        const auto county = db::selectOne(QStringLiteral("SELECT S1TaxName FROM Millfile WHERE District = ? AND Ward = ?"),
                                          {QStringLiteral("00"), QStringLiteral("0")});
        m_names.countyTax1 = fixed<10>(ProperCase(county ? county->text("S1TaxName") : QString()));
        const auto millfile = db::selectOne(QStringLiteral("SELECT TaxYear FROM Millfile WHERE District = ? AND Ward = ?"),
                                            {district, ward});
        // The year must be a number of four digits, since the month window and the totals are
        // worked out from it. "2024" passes; "24" converts but falls below 1000, and text that is
        // no number leaves yearOk false.
        bool yearOk = false;
        if (millfile)
            m_taxYear = millfile->text("TaxYear").trimmed().toInt(&yearOk);
        if (!millfile)
            m_missing << QStringLiteral("district Millfile");
        else if (!yearOk || m_taxYear < 1000 || m_taxYear > 9999)
            m_missing << QStringLiteral("district Millfile TaxYear");
        const auto countyTax = db::selectOne(
            QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
            {QStringLiteral("00"), QStringLiteral("0")});
        // Slot 0 belongs to the county's special tax and slots 1 to 5 to the district's, which is
        // why the district's rows are stored at i + 1 below.
        m_names.specialTaxes[0] = countyTax ? fixed<10>(ProperCase(countyTax->text("Desc1"))) : fixed<10>("Cnty Spc");
        // Default names go in first and the rows found then overwrite them. With two rows, slots 1
        // and 2 get their descriptions and slots 3 to 5 keep "Spec. #3" to "Spec. #5"; a sixth row
        // is ignored.
        for (int i = 1; i <= 5; ++i)
            m_names.specialTaxes[std::size_t(i)] = fixed<10>(QStringLiteral("Spec. #%1").arg(i));
        // The first five of the district's special taxes name S1 to S5.
        const auto specials = db::select(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                                         {district, ward});
        for (std::size_t i = 0; i < specials.size() && i < 5; ++i)
            m_names.specialTaxes[i + 1] = fixed<10>(ProperCase(specials[i].text("Desc1")));
        // Only the presence of the row is checked; the value read is not kept.
        if (!db::selectOne(QStringLiteral("SELECT County FROM tbl_County")))
            m_missing << QStringLiteral("tbl_County");
        if (const auto twp = db::selectOne(QStringLiteral("SELECT Twpboro, SchoolName, BTFlag FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                                           {district, ward})) {
            m_names.municipality = fixed<30>(twp->text("Twpboro"));
            m_names.school = fixed<30>(twp->text("SchoolName"));
            btFlag = twp->text("BTFlag").trimmed().toUpper();
        } else {
            m_missing << QStringLiteral("tbl_Twpboro");
        }
    } catch (const db::Error& e) {
        // The error text joins the list of missing rows, so a failed query blocks printing just as
        // an absent row does.
        m_missing << e.message();
    }
    // A flag other than T or B, a blank one included, counts as a city. "Township" fills the eight
    // characters exactly while "City" is padded with four spaces, so the labels below use a
    // trimmed copy.
    m_names.municipalityKind = fixed<8>(btFlag == "T" ? "Township" : btFlag == "B" ? "Borough" : "City");
    const QString kind = m_names.municipalityKind.trimmed();
    cboReportType->clear();
    // The order of these items is fixed by ReportKind, because prepare() casts the selected index
    // straight to it. With flag B the list reads County RE, Borough RE, Borough PC, School RE/PC.
    // Moving an item here without changing the enum would print another report than the one
    // picked.
    cboReportType->addItems({QStringLiteral("County RE"), kind + " RE", kind + " PC", QStringLiteral("School RE/PC")});
    cboReportType->setCurrentIndex(-1);
}

AccountSelection frmAct169Report::accounts() const
{
    return optAll->isChecked()       ? AccountSelection::All
           : optRegular->isChecked() ? AccountSelection::Regular
           : optInterim->isChecked() ? AccountSelection::Interim
                                     : AccountSelection::None;
}

// Goes from the cheap checks to the costly work: the user's three choices, the rows found at
// loading, the letter printer, and then the totals. The first step that fails ends the run, so the
// callers only have to return on an empty result.
std::optional<frmAct169Report::Run> frmAct169Report::prepare()
{
    // indexOf() gives -1 for a text that is not in the list, so an empty selection becomes month 0
    // and is refused, while "December" at index 11 becomes 12.
    const int month = int(kMonths.indexOf(cboMonth->currentText().trimmed())) + 1;
    if (month < 1) {
        ui::msg(QStringLiteral("Invalid Month Selected."), ui::Buttons::Ok, ui::Icon::Warning, QStringLiteral("Select Month"));
        cboMonth->setFocus();
        return std::nullopt;
    }
    if (cboReportType->currentText().trimmed().isEmpty() || cboReportType->currentIndex() < 0) {
        ui::msg(QStringLiteral("Reporting District Must Be Specified."), ui::Buttons::Ok, ui::Icon::Warning,
                QStringLiteral("Select Reporting District"));
        cboReportType->setFocus();
        return std::nullopt;
    }
    if (accounts() == AccountSelection::None) {
        ui::msg(QStringLiteral("Either All, Regular or Interim Accounts Must Be Selected"), ui::Buttons::Ok, ui::Icon::Warning,
                QStringLiteral("Select Print Type"));
        return std::nullopt;
    }
    // The list dates from the last Form_Load() and is not read again here, so a row added to the
    // database meanwhile counts only after the window is opened anew.
    if (!m_missing.isEmpty()) {
        ui::error(QStringLiteral("Nothing was printed: the report needs the %1 row of the tax database, which could not be read.")
                      .arg(m_missing.join(QStringLiteral(", "))),
                  kTitle);
        return std::nullopt;
    }
    try {
        // Preview needs this step too, as it takes its page size from the current printer
        // afterwards.
        if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter))
            return std::nullopt;
        Run run;
        run.choice.kind = ReportKind(cboReportType->currentIndex());
        // The month is combined with the district's tax year, not with today's year.
        run.choice.month = monthWindow(month, m_taxYear);
        run.choice.monthName = cboMonth->currentText();
        run.choice.accounts = accounts();
        // The totals are complete before a caller opens the printer or the preview, so an error
        // here can truthfully say that nothing was printed.
        run.totals = computeTotals({run.choice.month, run.choice.kind, run.choice.accounts, QString::number(m_taxYear)});
        return run;
    } catch (const TotalsError& e) {
        ui::error(QStringLiteral("Nothing was printed. %1").arg(e.message()), kTitle);
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("Nothing was printed: %1").arg(e.message()), kTitle);
    }
    return std::nullopt;
}

// Prints the report, then the ticked support documents, and reports on both in one closing
// message.
void frmAct169Report::cmdPrint_Click()
{
    const auto run = prepare();
    if (!run)
        return;
    {
        // The printer object lives only inside this block, so the report's job is ended and the
        // object gone before the support windows open the printer for themselves.
        auto printer = printing::openCurrentPrinter(QStringLiteral("Act 169 Report"));
        printer->setOrientation(printing::Orientation::Landscape);
        printer->setPaperSize(printing::PaperSize::Letter);
        printer->setPlainFont();
        printer->setCurrentX(0);
        // scaleHeight() is read here, after orientation and paper size are set, so that the height
        // belongs to the landscape Letter page.
        drawReport(*printer, run->choice, m_names, run->totals, kPaperWidths, printer->scaleHeight());
        printer->endDoc();
    }
    SupportChoice support;
    // Kind, month and accounts are copied from the finished run and not read from the controls
    // again, so the support documents match the report just printed.
    support.kind = run->choice.kind;
    support.month = run->choice.month;
    support.accounts = run->choice.accounts;
    support.municipalityKind = m_names.municipalityKind;
    support.distributions = chkPrintDistributionReports->isChecked();
    support.adjustments = chkPrintAdjustmentReports->isChecked();
    // With both boxes unticked this prints nothing and returns an empty list. A document that
    // fails does not undo the report: it is named on a line of its own in the message, such as
    // "School RE distribution #3".
    const QStringList notPrinted = printSupportDocuments(support, run->totals);
    QString text = QStringLiteral("Printing Complete.");
    if (!notPrinted.isEmpty())
        text += QStringLiteral("\n\nThese support documents did not print:\n") + notPrinted.join('\n');
    ui::msg(text, ui::Buttons::Ok, ui::Icon::None, kTitle);
    formkit::closeForm(this);
}

// Computes the figures afresh on each click, so a changed month or account choice shows up in the
// next preview. It draws with the preview's own column widths but through the same drawReport() as
// Print.
void frmAct169Report::cmdPrintPreview_Click()
{
    const auto run = prepare();
    if (!run)
        return;
    // The preview takes the letter printer's landscape page, and breaks a
    // long addendum where the paper would.
    const printing::SheetSize sheet = printing::currentLandscapeLetter(windowTitle());
    printing::PreviewSurface& surface = frmPrintPreview::begin(this, windowTitle(), sheet.page);
    drawReport(surface, run->choice, m_names, run->totals, kPreviewWidths, sheet.printableHeight);
}

void frmAct169Report::cmdExit_Click() { formkit::closeForm(this); }
