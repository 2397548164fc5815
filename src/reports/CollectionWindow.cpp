/*
 * Builds a fixed-size report window and keeps its progress boxes current while a run goes on. The
 * constructor leaves the boxes hidden; showProgress reveals them and showBill fills them for each
 * bill. The map pair exists only when asked for, so code that touches it tests for null.
 * printDocument lends the caller's draw function an open printer surface and reports the outcome
 * as a bool.
 */
#include "reports/CollectionWindow.h"

#include "platform/Printers.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace formkit;

namespace reports {

CollectionWindow::CollectionWindow(const QString& formName, const QString& caption, int widthTwips, int heightTwips,
                                   bool withMap, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    // Qt deletes the window once a close is accepted, so it has to be created on the heap and no
    // pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(widthTwips, heightTwips));
    shell::centreOverMainWhenShown(this, widthTwips, heightTwips);

    cmdPrint = make<QPushButton>(this, QStringLiteral("cmdPrint"));
    cmdPrint->setText(QStringLiteral("&Print"));
    cmdExit = make<QPushButton>(this, QStringLiteral("cmdExit"));
    cmdExit->setText(QStringLiteral("E&xit"));
    for (QPushButton* b : {cmdPrint, cmdExit})
        b->setAutoDefault(false);

    // Makes one hidden label and box pair: the label goes out through l, the box is the return
    // value. A maxLength of 0 keeps the line edit's own limit, as for the map number.
    auto progress = [this](const char* labelName, const QString& caption, const char* boxName, int maxLength, QLabel** l) {
        *l = make<QLabel>(this, QLatin1String(labelName));
        (*l)->setText(caption);
        (*l)->hide();
        auto* box = make<QLineEdit>(this, QLatin1String(boxName));
        if (maxLength > 0)
            box->setMaxLength(maxLength);
        // Disabled, so the box only displays and takes no typing or focus.
        box->setEnabled(false);
        box->setFont(designFace(true));
        shell::showFromStart(box);
        box->hide();
        return box;
    };
    txtControl = progress("lblControl", QStringLiteral("Control #:"), "txtControl", 8, &lblControl);
    if (withMap)
        txtMap = progress("lblMap", QStringLiteral("Map #:"), "txtMap", 0, &lblMap);
    txtName = progress("lblName", QStringLiteral("Name:"), "txtName", 30, &lblName);
    lblControl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &CollectionWindow::cmdExit_Click);
    shell::buttonKeys(this, nullptr, cmdExit);
}

void CollectionWindow::showProgress()
{
    for (QWidget* w : {static_cast<QWidget*>(lblControl), static_cast<QWidget*>(txtControl), static_cast<QWidget*>(lblMap),
                       static_cast<QWidget*>(txtMap), static_cast<QWidget*>(lblName), static_cast<QWidget*>(txtName)})
        if (w)
            w->show();
    // repaint draws at once, where update would wait for the event loop, which a running report
    // may not return to between bills.
    repaint();
}

// Map is read from the row even when the window has no map box; the other overload then drops it.
void CollectionWindow::showBill(const db::Row& bill) { showBill(bill.text("Control"), bill.text("Map"), bill.text("Name")); }

void CollectionWindow::showBill(const QString& control, const QString& map, const QString& name)
{
    // setText cuts to the box's maxLength: 8 characters here, 30 for the name.
    txtControl->setText(control);
    txtName->setText(name);
    if (txtMap)
        txtMap->setText(map);
    for (QLineEdit* e : {txtControl, txtMap, txtName})
        if (e)
            e->repaint();
}

bool CollectionWindow::printDocument(const QString& documentTitle, const std::function<void(printing::PageSurface&)>& draw)
{
    auto surface = printing::openCurrentPrinter(documentTitle);
    draw(*surface);
    // The surface tells of a refused document (and has said so) until the document ends.
    const bool failed = surface->failed();
    surface->endDoc();
    return !failed;
}

void CollectionWindow::closeWindow() { closeForm(this); }

void CollectionWindow::cmdExit_Click() { closeWindow(); }

} // namespace reports
