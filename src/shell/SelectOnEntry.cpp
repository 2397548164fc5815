/*
 * Selects a box's text when focus arrives other than by mouse, so the next key replaces it, unless
 * that text is what the collector typed.
 */
#include "shell/SelectOnEntry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace shell {

namespace {

class SelectOnEntry : public QObject {
public:
    explicit SelectOnEntry(QLineEdit* box) : QObject(box), m_box(box)
    {
        // textEdited stays silent on setText, so text the program puts in never counts as typed.
        connect(box, &QLineEdit::textEdited, this, [this](const QString& text) { m_typed = text; });
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            // Once the box has taken the focus its own way.
            QTimer::singleShot(0, this, [this] {
                // Focus may have moved on before the timer fires, hence the second check.
                if (m_box && m_box->hasFocus() && !typedByTheCollector())
                    m_box->setSelection(0, int(m_box->text().trimmed().size()));
            });
        return false;
    }

private:
    // After typing "12", a return keeps it unselected; if the program then sets "34", it is
    // selected.
    bool typedByTheCollector() const { return !m_typed.isNull() && m_box->text() == m_typed; }

    QPointer<QLineEdit> m_box;
    // The text as the collector's last key left it.
    QString m_typed;
};

} // namespace

void selectOnEntry(QLineEdit* box) { new SelectOnEntry(box); }

} // namespace shell
