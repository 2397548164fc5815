/*
 * Lays out the print window shared by the two tax kinds and runs the print job from its click
 * handler. The constructor leaves the progress boxes hidden and disabled; cmdPrint_Click shows
 * them, passes showProgress to the proof builder as a callback and keeps the finished proof alive
 * inside a drawing function until the printer is open. The tax kind picks the layout, the builder
 * and the drawing routine. The map box exists on real estate alone, so the shared code tests its
 * pointer for null.
 */
#include "reports/ReturnsProofWindow.h"

#include "core/Clock.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "reports/ReturnsProofPages.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace formkit;

namespace reports {

namespace {
const QString kTitle = QStringLiteral("Print Returns - Proof");
}

ReturnsProofWindow::ReturnsProofWindow(TaxKind kind, const QString& formName, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    const bool re = kind == TaxKind::RealEstate;
    setObjectName(formName);
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(4800, 3690));
    if (!re) {
        paintPerCapita(this);
        lblProofOnly = label(this, QStringLiteral("lblProofOnly"), QStringLiteral("***  PROOF ONLY  ***"), 720, 360, 3375, 375, Qt::AlignCenter);
        QFont big = designFace(true);
        // Scales by a ratio, not to a fixed size: a design face of 8.25 points comes out at 13.5,
        // and any other base size grows in the same proportion.
        big.setPointSizeF(big.pointSizeF() * 13.5 / 8.25);
        lblProofOnly->setFont(big);
    }
    cmdPrint = make<QPushButton>(this, QStringLiteral("cmdPrint"));
    cmdPrint->setText(re ? QStringLiteral("&Print") : QStringLiteral("Print"));
    place(cmdPrint, 1080, 1080, 1140, 390);
    cmdExit = make<QPushButton>(this, QStringLiteral("cmdExit"));
    cmdExit->setText(QStringLiteral("E&xit"));
    place(cmdExit, 2520, 1080, 1140, 390);
    // Makes one label and box pair and hands both back through l and e, so the slots can reach
    // them later. The box is disabled: it shows the current bill but takes no typing.
    auto progress = [this](const char* labelName, const QString& caption, int labelLeft, int labelWidth, const char* boxName, int boxLeft,
                           int top, int boxWidth, int maxLength, QLabel** l, QLineEdit** e) {
        *l = label(this, QLatin1String(labelName), caption, labelLeft, top, labelWidth, 255);
        *e = edit(this, boxName, boxLeft, top, boxWidth, 285, maxLength);
        (*e)->setFont(designFace(true));
        (*e)->setEnabled(false);
        shell::showFromStart(*e);
        (*l)->hide();
        (*e)->hide();
    };
    const int controlTop = re ? 2040 : 2160, nameTop = re ? 2760 : 2520;
    progress("lblControl", QStringLiteral("Control #:"), 1440, 735, "txtControl", 2280, controlTop, 975, 8, &lblControl, &txtControl);
    // Per capita skips this block and leaves lblMap and txtMap at the null the class gives them,
    // which the null tests in showProgress and cmdPrint_Click rely on.
    if (re) {
        progress("lblMap", QStringLiteral("Map #:"), 720, 615, "txtMap", 1320, 2400, 2535, 0, &lblMap, &txtMap);
        // Left-aligned, unlike the others: its box starts inside its width.
        lblMap->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    progress("lblName", QStringLiteral("Name:"), 360, 495, "txtName", 960, nameTop, 3255, 30, &lblName, &txtName);
    connect(cmdPrint, &QPushButton::clicked, this, &ReturnsProofWindow::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ReturnsProofWindow::cmdExit_Click);
    shell::buttonKeys(this, nullptr, cmdExit);
    cmdPrint->setFocus();
}

void ReturnsProofWindow::showProgress(const QString& control, const QString& map, const QString& name)
{
    txtControl->setText(control);
    txtName->setText(name);
    if (txtMap)
        txtMap->setText(map);
    // repaint() paints at once; update() would wait for the event loop, which the running click
    // handler is holding up.
    for (QLineEdit* e : {txtControl, txtName, txtMap})
        if (e)
            e->repaint();
}

// The two early exits close the form and return, so the close at the bottom is not reached a
// second time.
void ReturnsProofWindow::cmdPrint_Click()
{
    try {
        if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter)) {
            closeForm(this);
            return;
        }
        for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName, lblMap, txtMap})
            if (w)
                w->show();
        // Paints the boxes just shown before the long build starts.
        repaint();
        auto progress = [this](const QString& control, const QString& map, const QString& name) { showProgress(control, map, name); };
        // Read once, so a run that passes midnight still carries one date.
        const QDate today = Clock::today();
        // Holds the drawing step for whichever kind is built below. std::function needs a copyable
        // target, so the lambda shares the proof through a shared_ptr; the proof then outlives the
        // branch that made it.
        std::function<void(printing::PageSurface&)> draw;
        QString problem, problemTitle;
        if (m_kind == TaxKind::RealEstate) {
            auto proof = std::make_shared<proof::REProof>(proof::buildREProof(progress));
            problem = proof->problem;
            problemTitle = proof->problemTitle;
            draw = [proof, today](printing::PageSurface& s) { proof::drawREProof(s, *proof, today); };
        } else {
            auto proof = std::make_shared<proof::PCProof>(proof::buildPCProof(progress));
            problem = proof->problem;
            problemTitle = proof->problemTitle;
            draw = [proof, today](printing::PageSurface& s) { proof::drawPCProof(s, *proof, today); };
        }
        // Tested before the printer is opened, so a proof with a problem starts no print job.
        if (!problem.isEmpty()) {
            ui::error(problem, problemTitle);
            closeForm(this);
            return;
        }
        auto surface = printing::openCurrentPrinter(m_kind == TaxKind::RealEstate ? QStringLiteral("Real Estate Returns Proof")
                                                                                  : QStringLiteral("Per Capita Returns Proof"));
        draw(*surface);
        const bool failed = surface->failed();
        surface->endDoc();
        if (!failed)
            ui::msg(proof::kPrinted, ui::Buttons::Ok, ui::Icon::None, proof::kPrintedTitle);
    } catch (const db::Error& e) {
        // A database error skips the rest of the job, then falls through to the close below.
        ui::error(e.message(), kTitle);
    }
    closeForm(this);
}

void ReturnsProofWindow::cmdExit_Click() { closeForm(this); }

} // namespace reports

frmREPrintReturnsProof::frmREPrintReturnsProof(QWidget* parent)
    : ReturnsProofWindow(TaxKind::RealEstate, QStringLiteral("frmREPrintReturnsProof"), parent)
{
}

frmPCPrintReturnsProof::frmPCPrintReturnsProof(QWidget* parent)
    : ReturnsProofWindow(TaxKind::PerCapita, QStringLiteral("frmPCPrintReturnsProof"), parent)
{
}
