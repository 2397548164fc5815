/*
 * Tests a widget against three box classes by cast; subclasses count, null gives false.
 */
#include "shell/BoxKind.h"

#include "shell/frmMsgBox.h"

#include <QInputDialog>
#include <QMessageBox>

namespace shell {

bool isMessageBox(const QWidget* w)
{
    return qobject_cast<const QMessageBox*>(w) || qobject_cast<const QInputDialog*>(w) || qobject_cast<const frmMsgBox*>(w);
}

} // namespace shell
