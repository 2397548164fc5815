#include "shell/OneLineBoxes.h"

#include "core/Windows1252.h"
#include "shell/AppFilters.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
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

// The box's text without the blanks that pad it on either side.
struct Unpadded {
    qsizetype lead = 0;
    QString text;
};
Unpadded unpadded(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return {from, text.mid(from, to - from)};
}

// A box the program filled to its length with blanks ("     5" for bill 5,
// six blanks for none) would refuse every key the collector types into it
// after a click or a hand-over, so a search or a print run would work on the
// padded text. The padding gives way to the key, the caret staying by the
// same character; a box full of what was typed refuses the key as before.
void makeRoomForKey(QLineEdit* box, const QKeyEvent* key)
{
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.front().isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    if (box->isReadOnly() || !box->inputMask().isEmpty() || box->hasSelectedText())
        return;
    const QString text = box->text();
    if (text.size() + typed.size() <= box->maxLength())
        return;
    const Unpadded kept = unpadded(text);
    if (kept.text.size() == text.size() || kept.text.size() + typed.size() > box->maxLength())
        return;
    const qsizetype caret = std::clamp<qsizetype>(box->cursorPosition() - kept.lead, 0, kept.text.size());
    box->setText(kept.text);
    box->setCursorPosition(int(caret));
}

class OneLineBoxes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                makeRoomForKey(box, static_cast<QKeyEvent*>(event));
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
