/*
 * Holds the behaviour and wording the distribution windows have in common. A window is meant to
 * get its rows from installationForWindow first and pass them to the FormBase constructor, which
 * keeps its own copy for the window's lifetime.
 */
#include "distribution/FormBase.h"

#include "platform/Messages.h"
#include "shell/ButtonKeys.h"
#include "shell/frmTaxCollector.h"

#include <QPushButton>

namespace distribution {

FormBase::FormBase(TaxKind kind, const QString& formName, const QString& caption, const Installation& installation, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_installation(installation)
{
    QString name = formName;
    // "frmREDistributeReceipts" becomes "frmPCDistributeReceipts"; a name without "frmRE" stays
    // unchanged.
    if (kind == TaxKind::PerCapita)
        name.replace(QStringLiteral("frmRE"), QStringLiteral("frmPC"));
    setObjectName(name);
    setWindowTitle(caption);
    // Closing destroys the window, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

void FormBase::setKeys(QPushButton* defaultButton, QPushButton* cancelButton)
{
    shell::buttonKeys(this, defaultButton, cancelButton);
}

void FormBase::closeWindow() { frmTaxCollector::closeChild(this); }

void FormBase::perCapitaColours()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(p);
    setAutoFillBackground(true);
}

std::optional<Installation> installationForWindow(const QString& title)
{
    QString missing;
    try {
        if (auto in = loadInstallation(&missing))
            return in;
    } catch (const db::Error& e) {
        // A database error takes the place of the missing-row sentence, so both failures end in
        // the same warning and nullopt.
        missing = e.message();
    }
    ui::warn(missing + QStringLiteral(" The window cannot open without it."), title);
    return std::nullopt;
}

QFont plainFace(const QWidget* window)
{
    QFont f = window->font();
    f.setBold(false);
    return f;
}

QString doneBefore(const QString& lead, const QStringList& names)
{
    // Names "A" and "B" give a blank line, the lead, then "A, B."
    return names.isEmpty() ? QString() : QStringLiteral("\n\n") + lead + names.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString distributionName(TaxKind kind, Body body, const QString& numberText)
{
    return bodyName(body) + QLatin1Char(' ') + kindWord(kind) + QStringLiteral(" Distribution # ") + numberText;
}

} // namespace distribution
