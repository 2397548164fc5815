/*
 * Builds the county window: its rates frame, its command buttons and the rules that tie the shared
 * fill, check and save to the county functions. The boxes are made by countyRatesFrame and then
 * picked up by name, so that call has to come before the lookups, and finishBuilding comes last.
 */
#include "settings/frmMaintainMillagesCounty.h"

#include "shell/FormKit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace millage;

namespace {

// The county row is itself the row saved here, so the sheet is made from l.row and l.county is not
// used.
MillageWindow::Rules countyRules()
{
    MillageWindow::Rules r;
    r.load = [] { return loadCounty(); };
    r.sheet = [](const Loaded& l) { return countySheet(l.row); };
    r.check = [](Sheet& s) { return checkCounty(s); };
    r.save = [](const RowKey& k, const Sheet& s) { return saveCounty(k, s); };
    r.savedText = QStringLiteral("Record Changed");
    r.widthTwips = 8385;
    r.heightTwips = 4230;
    return r;
}

} // namespace

frmMaintainMillagesCounty::frmMaintainMillagesCounty(QWidget* parent)
    : MillageWindow(QStringLiteral("frmMaintainMillagesCounty"), QStringLiteral("Maintain County Millages"), countyRules(), parent)
{
    // The name is read once, while the window is built, and a fill does not renew it; that is why
    // finishBuilding gets no caption label.
    lblCountyName = formkit::label(this, "lblCountyName", countyName(), 1800, 120, 3255, 255, Qt::AlignLeft | Qt::AlignVCenter);
    lblCountyName->setFrameShape(QFrame::Box);
    QGroupBox* f = countyRatesFrame(this, 240, 600);
    // A name that countyRatesFrame did not give yields null, which the tab order and the Clear
    // Screen step below would then use.
    auto boxNamed = [f](const char* name) { return f->findChild<QLineEdit*>(QLatin1String(name)); };
    txtCMR = boxNamed("txtCMR");
    txtCD = boxNamed("txtCD");
    txtCP = boxNamed("txtCP");
    txtC1MR = boxNamed("txtC1MR");
    txtC1TaxName = boxNamed("txtC1TaxName");
    txtLMR = boxNamed("txtLMR");
    txtCPC = boxNamed("txtCPC");
    txtCMO = boxNamed("txtCMO");
    txtPCCD = boxNamed("txtPCCD");
    txtPCCP = boxNamed("txtPCCP");

    cmdAccept = button(this, "cmdAccept", QStringLiteral("&Accept"), 5640, 720);
    cmdAccept->setFont(formkit::designFace(true));
    cmdReset = button(this, "cmdReset", QStringLiteral("&Reset"), 5640, 1320);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("&Clear Screen"), 6960, 720);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 6960, 1920);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 6960, 2520);
    tabOrder({txtCMR, txtCD, txtCP, txtC1MR, txtC1TaxName, txtLMR, txtCPC, txtCMO, txtPCCD, txtPCCP, cmdAccept, cmdReset,
              cmdClearScreen, cmdPrintScreen, cmdExit});
    // Cleared, the library rate shows the 0 it would be saved as.
    m_afterClear = [this] { txtLMR->setText(QStringLiteral("0")); };
    finishBuilding(txtCMR, nullptr);
}
