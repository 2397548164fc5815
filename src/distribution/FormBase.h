#pragma once
// What the distribution windows share: one implementation per window serves
// both tax kinds under the two names, the installation's rows read when it
// opens, Enter on a box pressing the window's default button and Esc its
// cancel button, and the pale blue of the per capita windows.

#include "core/Bodies.h"
#include "distribution/Distribution.h"

#include <QFont>
#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;

namespace distribution {

class FormBase : public QWidget {
    Q_OBJECT
public:
    TaxKind kind() const { return m_kind; }
    const Installation& installation() const { return m_installation; }

protected:
    // formName is the real-estate name ("frmREDistributeReceipts"); the per
    // capita window takes "PC" in place of "RE".
    FormBase(TaxKind kind, const QString& formName, const QString& caption, const Installation& installation, QWidget* parent);
    void setKeys(QPushButton* defaultButton, QPushButton* cancelButton);
    // Closes the window with its frame.
    void closeWindow();
    // The per capita windows' colour behind the window, its frames, check boxes and labels.
    void perCapitaColours();

private:
    TaxKind m_kind;
    Installation m_installation;
};

// The installation's rows for a window being opened; nullopt after telling
// the collector which row is missing (the window then does not open).
std::optional<Installation> installationForWindow(const QString& title);

// The window's face, not bold: for the controls inside a frame, whose bold
// caption would otherwise pass on to them.
QFont plainFace(const QWidget* window);

// After a failure, the distributions a click finished before it: "\n\n" +
// lead + the names, or "" when there are none.
QString doneBefore(const QString& lead, const QStringList& names);

// "County R/E Distribution # 03": how the windows name one distribution.
QString distributionName(TaxKind kind, Body body, const QString& numberText);

} // namespace distribution
