/*
 * Zips the tax data file and mails it at the press of one button, with the texts taken from the
 * variant the window was made with. The click handler goes in strict order: work out the plan from
 * the tax year, zip, send, report. A failure at one step shows its reason and returns, leaving the
 * window open to try again; only a sent mail closes it.
 */
#include "care/frmEmailDataFile.h"

#include "db/TaxDatabase.h"
#include "platform/Messages.h"
#include "shell/ShellState.h"
#include "shell/frmMessage.h"
#include "shell/frmTaxCollector.h"
#include "taxforms/ReceiptWindows.h"

#include <QPushButton>

using namespace taxforms::receiptui;

namespace {
const QString kErrorTitle = QStringLiteral("Email Data File");
}

QWidget* frmEmailDataFile::create(const care::DataFileVariant& variant) { return new frmEmailDataFile(variant); }

frmEmailDataFile::frmEmailDataFile(const care::DataFileVariant& variant, QWidget* parent)
    : QWidget(parent), m_variant(variant)
{
    setObjectName(variant.formName);
    setWindowTitle(variant.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setOuterSize(this, 4800, 3600);
    cmdZipAndEmail = button(this, "cmdZipAndEmail", QStringLiteral("Zip And Email"), 1560, 960, 1455, 495);
    connect(cmdZipAndEmail, &QPushButton::clicked, this, &frmEmailDataFile::cmdZipAndEmail_Click);
}

void frmEmailDataFile::cmdZipAndEmail_Click()
{
    QString problem;
    // The archive is named after the tax year as stored, which the caption's
    // four characters of it may hide ("2024" and a line feed), so it is
    // judged as every other file named after the year judges it.
    const auto facts = db::readCountyFacts(&problem);
    // When the county row cannot be read the shared tax year is used instead. The problem text of
    // that read is cleared, so that a warning below can only carry what the planning wrote.
    const QString taxYear = facts ? facts->taxYear : shell::taxYear();
    problem.clear();
    const std::optional<care::DataFilePlan> plan = care::planDataFileMail(m_variant, taxYear, &problem);
    if (!plan) {
        ui::warn(problem, kErrorTitle);
        return;
    }
    care::DataFileZip zip;
    mail::Result sent;
    {
        // The wait box lives for this block only and is gone before any of the message boxes below
        // appears.
        frmMessage::Scope wait(frmMessage::kZippingFile);
        zip = care::zipDataFile(*plan);
        if (zip) {
            frmMessage::setWaitText(frmMessage::kEmailingFile);
            sent = care::sendDataFile(*plan);
        }
    }
    // The zip is judged before the mail: when it failed nothing was sent, and sent holds only its
    // default value.
    if (!zip) {
        ui::warn(care::dataFileZipFailureText(zip, *plan), kErrorTitle);
        return;
    }
    if (!sent.sent) {
        ui::msg(mail::withReason(QStringLiteral("Error Sending Email."), sent), ui::Buttons::Ok, ui::Icon::None, kErrorTitle);
        return;
    }
    ui::msg(m_variant.completion, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Zip And E-Mail Data File"));
    // Kept last, because the window is set to delete itself when closed.
    frmTaxCollector::closeChild(this);
}
