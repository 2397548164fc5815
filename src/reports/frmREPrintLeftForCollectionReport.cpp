/*
 * Prints the real estate bills left for collection, for a chosen report type and kind of account.
 * The window's choices are gathered into one LfcChoice, which then drives the selection, the
 * heading and the layout of the totals, so these three cannot disagree. cmdPrint_Click selects the
 * printer, checks the choice, reads the settings, collects the bills and draws them. The street
 * light options are shown only for the township report type.
 */
#include "reports/frmREPrintLeftForCollectionReport.h"

#include "core/Clock.h"
#include "files/ReturnsFile.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "reports/LeftForCollectionPages.h"
#include "shell/FormKit.h"
#include "shell/ShellState.h"
#include "taxbill/Installation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace reports;
using formkit::make;
using formkit::place;

frmREPrintLeftForCollectionReport::frmREPrintLeftForCollectionReport(QWidget* parent)
    : CollectionWindow(QStringLiteral("frmREPrintLeftForCollectionReport"), kLeftForCollectionTitle, 4800, 5280, true, parent)
{
    lblReportType = formkit::label(this, QStringLiteral("lblReportType"), QStringLiteral("Report For:"), 720, 240, 855);
    cboReportType = make<QComboBox>(this, QStringLiteral("cboReportType"));
    place(cboReportType, 1680, 240, 2055, 315);
    fraRegularInterim = make<QGroupBox>(this, QStringLiteral("fraRegularInterim"));
    place(fraRegularInterim, 1200, 720, 2535, 1095);
    fraTwpStLt = make<QGroupBox>(this, QStringLiteral("fraTwpStLt"));
    place(fraTwpStLt, 1200, 1800, 2535, 1095);
    // Hidden at first because no report type is chosen yet; cboReportType_Click brings it up.
    fraTwpStLt->hide();
    optAll = formkit::option(fraRegularInterim, "optAll", QStringLiteral("All - Regular && Interim"), 120, 240, 2175);
    optRegular = formkit::option(fraRegularInterim, "optRegular", QStringLiteral("Regular Accounts Only"), 120, 480, 1935);
    optInterim = formkit::option(fraRegularInterim, "optInterim", QStringLiteral("Interim Accounts Only"), 120, 720, 1935);
    optAllTwp = formkit::option(fraTwpStLt, "optAllTwp", QStringLiteral("All - Twp/Boro && Street Lts"), 120, 240, 2175);
    optTwp = formkit::option(fraTwpStLt, "optTwp", QStringLiteral("Twp/Boro Only"), 120, 480, 1935);
    optStLt = formkit::option(fraTwpStLt, "optStLt", QStringLiteral("Street Lights Only"), 120, 720, 1935);
    // Two separate groups, so a choice of accounts does not clear the choice of street lights.
    formkit::exclusiveGroup(this, {optAll, optRegular, optInterim});
    formkit::exclusiveGroup(this, {optAllTwp, optTwp, optStLt});
    // Only the second group gets a mark here. The account group is left to the user, and choice
    // reports None while it has none.
    optAllTwp->setChecked(true);

    place(cmdPrint, 1080, 3000, 1140, 390);
    place(cmdExit, 2520, 3000, 1140, 390);
    place(lblControl, 1440, 3600, 735, 255);
    place(txtControl, 2280, 3600, 975, 285);
    place(lblMap, 720, 3960, 615, 255);
    place(txtMap, 1320, 3960, 2535, 285);
    place(lblName, 360, 4320, 495, 255);
    place(txtName, 960, 4320, 3255, 285);

    // The list names the municipality by its kind; no entry is chosen.
    const db::Row municipality = taxbill::installationMunicipality();
    cboReportType->addItems(files::returnsEntries(municipality.text("BTFlag")));
    // Filling an empty combo box makes Qt select its first entry, so the selection is cleared
    // afterwards, not before.
    cboReportType->setCurrentIndex(-1);
    // The activated signal comes from the user picking an entry, not from code that changes the
    // index.
    connect(cboReportType, &QComboBox::activated, this, [this] { cboReportType_Click(); });

    formkit::tabOrder({cboReportType, optAll, optRegular, optInterim, optAllTwp, optTwp, optStLt, cmdPrint, cmdExit});
    cboReportType->setFocus();
}

void frmREPrintLeftForCollectionReport::cboReportType_Click()
{
    // The text is compared with a constant, so the entries put in the list must spell the township
    // type exactly as kTownshipReportType does.
    fraTwpStLt->setVisible(cboReportType->currentText() == kTownshipReportType);
}

// Copies the state of the controls into a plain value, so the rest of the run does not look at the
// window again for its choices.
LfcChoice frmREPrintLeftForCollectionReport::choice() const
{
    LfcChoice c;
    c.reportType = cboReportType->currentIndex() < 0 ? QString() : cboReportType->currentText();
    // None means that no account option is checked, and cmdPrint_Click refuses to go on with it.
    c.kind = optAll->isChecked()       ? AccountSelection::All
             : optRegular->isChecked() ? AccountSelection::Regular
             : optInterim->isChecked() ? AccountSelection::Interim
                                       : AccountSelection::None;
    // All is the remainder here, which also covers the case where neither of the other two is
    // checked.
    c.streetLights = optTwp->isChecked() ? StreetLights::TwpOnly : optStLt->isChecked() ? StreetLights::StreetLightsOnly : StreetLights::All;
    // The order is not chosen on this window; it comes from the shell's state at the moment of
    // printing.
    c.order = shell::reportOrder();
    return c;
}

void frmREPrintLeftForCollectionReport::cmdPrint_Click()
{
    try {
        // Comes before the check of the options, so without a letter printer the window closes
        // even if nothing was picked.
        if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter)) {
            closeWindow();
            return;
        }
        const LfcChoice c = choice();
        if (c.kind == AccountSelection::None) {
            ui::warn(kSelectPrintTypeText, kSelectPrintTypeTitle);
            // The one way out that keeps the window open, since the user only has to pick an
            // option and print again.
            return;
        }
        QString missing;
        const auto settings = readLfcSettings(&missing);
        if (!settings) {
            ui::error(missingRowText(missing), kLeftForCollectionTitle);
            closeWindow();
            return;
        }
        // The progress lines must be up before the collection starts, because it calls showBill as
        // it goes.
        showProgress();
        const auto run = leftForCollection(c, *settings, [this](const QString& control, const QString& map, const QString& name) { showBill(control, map, name); });
        // A stop brings its own text and title, so the reason is worded where it was found and
        // only displayed here.
        if (const auto* stop = std::get_if<LfcStop>(&run)) {
            ui::error(stop->text, stop->title);
            closeWindow();
            return;
        }
        // A reference into run, not a copy, so run has to stay alive until printDocument has
        // returned.
        const LfcReport& report = std::get<LfcReport>(run);
        const bool printed = printDocument(QStringLiteral("Left For Collection Report"), [&](printing::PageSurface& s) {
            // Heading and totals layout are both worked out from the same choice and settings that
            // selected the bills.
            drawLeftForCollection(s, lfcHeading(c, *settings, Clock::today()), lfcTotalsLayout(c, *settings), report);
        });
        // If printing did not succeed, only this message is left out; the window closes all the
        // same.
        if (printed)
            ui::msg(QStringLiteral("Printing Complete."), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Print Receipt Report"));
    } catch (const db::Error& e) {
        ui::error(e.message(), kLeftForCollectionTitle);
    }
    closeWindow();
}
