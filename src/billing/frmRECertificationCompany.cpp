/*
 * Edits one company's name, address and contact details in a modal box and stores them. The caller
 * passes a name, and the first show fills the other fields if that company is on file, so the same
 * box serves for adding and for changing. Accept closes the box only after the save succeeded; a
 * refusal or database error leaves it open with the entries intact. The caller gets no company
 * back and must read the list again.
 */
#include "billing/frmRECertificationCompany.h"

#include "billing/Certification.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/HandlerWait.h"
#include "shell/StateBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using formkit::edit;
using formkit::label;
using formkit::place;

// m_forAWindow records that there was a parent at all. Accept needs it to tell a box opened on its
// own, which may save, from one whose window has since closed, which may not.
frmRECertificationCompany::frmRECertificationCompany(const QString& name, QWidget* parent)
    : QDialog(parent, shell::kBoxWindowFlags), m_owner(parent), m_forAWindow(parent != nullptr)
{
    // No button of this box answers Esc: it closes only by a button or its close box.
    shell::buttonKeys(this, nullptr, nullptr);
    setObjectName(QStringLiteral("frmRECertificationCompany"));
    setWindowTitle(QStringLiteral("Add/Edit Company"));
    setModal(true);
    setFont(formkit::designFace());
    // The given size includes the window frame, so it is converted to the client size that
    // setFixedSize expects. showEvent centres with the same 4775 by 5000.
    setFixedSize(shell::clientSizeForOuter(4775, 5000));

    label(this, "lblName", QStringLiteral("Name:"), 120, 240, 732, 252);
    txtName = edit(this, "txtName", 960, 240, 3252);
    txtName->setToolTip(QStringLiteral("Name"));
    label(this, "lblAddr1", QStringLiteral("Address 1:"), 0, 720, 855);
    txtAddr1 = edit(this, "txtAddr1", 960, 720, 3255, 285, 50);
    txtAddr1->setToolTip(QStringLiteral("Enter Address Line 1"));
    label(this, "lblAddr2", QStringLiteral("Address 2:"), 0, 1080, 855);
    txtAddr2 = edit(this, "txtAddr2", 960, 1080, 3255, 285, 50);
    txtAddr2->setToolTip(QStringLiteral("Enter Address Line 2"));
    label(this, "lblCity", QStringLiteral("City:"), 480, 1440, 375);
    txtCity = edit(this, "txtCity", 960, 1440, 2535, 285, 35);
    txtCity->setToolTip(QStringLiteral("Enter City"));
    label(this, "lblState", QStringLiteral("State:"), 360, 1800, 495);
    cboState = formkit::make<QComboBox>(this, QStringLiteral("cboState"));
    shell::stateBox(cboState);
    cboState->setToolTip(QStringLiteral("Enter State"));
    place(cboState, 960, 1800, 615, 288);
    label(this, "lblZipCode", QStringLiteral("Zipcode:"), 1560, 1800, 735);
    txtZipCode = edit(this, "txtZipCode", 2400, 1800, 735, 285, 5);
    txtZipCode->setToolTip(QStringLiteral("Enter Zip Code"));
    label(this, "lblPhone", QStringLiteral("Phone:"), 120, 2280, 732, 252);
    txtPhone = edit(this, "txtPhone", 960, 2280, 2172);
    txtPhone->setToolTip(QStringLiteral("Phone"));
    label(this, "lblFax", QStringLiteral("Fax:"), 120, 2760, 732, 252);
    txtFax = edit(this, "txtFax", 960, 2760, 2172);
    txtFax->setToolTip(QStringLiteral("Fax"));
    label(this, "lblEmail", QStringLiteral("E-Mail:"), 120, 3240, 732, 252);
    txtEmail = edit(this, "txtEmail", 960, 3240, 3375);
    txtEmail->setToolTip(QStringLiteral("E-Mail"));
    cmdAccept = formkit::button(this, "cmdAccept", QStringLiteral("Accept"), 360, 3840, 1215, 495);
    cmdCancel = formkit::button(this, "cmdCancel", QStringLiteral("Cancel"), 3240, 3840, 1095, 495);

    // This name is also the search key: showEvent looks up whatever the box holds when the window
    // first appears.
    txtName->setText(name);
    connect(cmdAccept, &QPushButton::clicked, this, &frmRECertificationCompany::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRECertificationCompany::cmdCancel_Click);
}

void frmRECertificationCompany::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can receive more than one show event. Filling again on a later one would overwrite
    // what the user has typed since.
    if (m_loaded)
        return;
    m_loaded = true;
    shell::centreOverMain(this, 4775, 5000, 390);
    // The named company once, as the window opens; what is typed afterwards stays.
    if (const auto c = billing::findCompany(txtName->text())) {
        // The stored name replaces the one passed in. If no company is found, the passed name
        // stays and the other boxes are empty, ready for a new entry.
        txtName->setText(c->name);
        txtAddr1->setText(c->addr1);
        txtAddr2->setText(c->addr2);
        txtCity->setText(c->city);
        cboState->setEditText(c->state);
        txtZipCode->setText(c->zipcode);
        txtPhone->setText(c->phone);
        txtFax->setText(c->fax);
        txtEmail->setText(c->email);
    }
    txtName->setFocus();
}

void frmRECertificationCompany::cmdAccept_Click()
{
    // Lien Certification closed under this window (its Exit typed right
    // behind Add/Edit): what is accepted here counts as closed.
    if (m_forAWindow && !shell::standing(m_owner)) {
        // Closes without saving, so the caller sees the same result as after Cancel.
        reject();
        return;
    }
    if (platform::readerCopyStops(QStringLiteral("The company cannot be stored in %1"), QStringLiteral("Add/Edit Company")))
        return;
    // Trimmed only for the test, so a name of blanks is refused; the name itself is saved as
    // typed.
    if (txtName->text().trimmed().isEmpty()) {
        ui::warn(QStringLiteral("Name must be specified"), QStringLiteral("Enter Name"));
        return;
    }
    try {
        // The values are matched by position, not by name. Their order here must follow the
        // company's fields, or an entry would be stored in the wrong one without any error.
        billing::saveCompany({txtName->text(), txtAddr1->text(), txtAddr2->text(), txtCity->text(), cboState->currentText(),
                              txtZipCode->text(), txtPhone->text(), txtFax->text(), txtEmail->text()});
    } catch (const db::Error& e) {
        ui::error(e.message(), QStringLiteral("Add/Edit Company"));
        // Returning without accept keeps the box open, so the user can try again without retyping.
        return;
    }
    accept();
}

void frmRECertificationCompany::cmdCancel_Click() { reject(); }
