#include "shell/OneLineBoxes.h"

#include "core/Windows1252.h"
#include "shell/AppFilters.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <algorithm>

namespace shell {

namespace {

// Stands in front of the box's own validator (if any): every change to the
// text passes a validator before the box takes it, typed or not.
class OneLineTyping : public QValidator {
public:
    OneLineTyping(QLineEdit* box, const QValidator* own) : QValidator(box), m_own(const_cast<QValidator*>(own)) {}

    State validate(QString& text, int& pos) const override
    {
        const QString line = oneLineText(text);
        if (line != text) {
            text = line;
            pos = std::min<int>(pos, int(text.size()));
        }
        return m_own ? m_own->validate(text, pos) : Acceptable;
    }
    void fixup(QString& text) const override
    {
        if (m_own)
            m_own->fixup(text);
    }

private:
    QPointer<QValidator> m_own;
};

class OneLineBoxes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Polished before it is first shown; entered again after a window
        // gave it a typing rule of its own.
        if (event->type() == QEvent::Polish || event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                takeRule(box);
        return false;
    }

private:
    static void takeRule(QLineEdit* box)
    {
        // A spin box's line keeps the spin box's own rule, which takes digits only.
        if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            return;
        const QValidator* now = box->validator();
        if (dynamic_cast<const OneLineTyping*>(now))
            return;
        box->setValidator(new OneLineTyping(box, now));
        // What the program put in before the rule came.
        if (const QString line = oneLineText(box->text()); line != box->text())
            box->setText(line);
    }
};

OneLineBoxes* g_oneLineBoxes = nullptr;

} // namespace

void installOneLineBoxes()
{
    if (g_oneLineBoxes)
        return;
    g_oneLineBoxes = new OneLineBoxes(qApp);
    installAppFilter(AppFilterPlace::OneLineBoxes, g_oneLineBoxes);
}

} // namespace shell
