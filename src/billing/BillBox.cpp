/*
 * Filters a line edit's key presses to start a scan or insert capitals, and clears the box if its
 * text becomes a lone star.
 */
#include "billing/BillBox.h"

#include "shell/ScanStar.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace billing {

namespace {

class BillBoxKeys : public QObject {
public:
    // The box is also the parent, so the filter is deleted with it.
    explicit BillBoxKeys(QLineEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString t = key->text();
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (shell::startsScan(m_box, key))
            return true;
        // Only characters changed by upper-casing are replaced: "a" goes in as "A", while "7"
        // takes the normal path.
        if (t.size() == 1 && t != t.toUpper()) {
            m_box->insert(t.toUpper());
            return true;
        }
        return false;
    }

private:
    QLineEdit* m_box;
};

} // namespace

void makeBillBox(QLineEdit* box)
{
    box->installEventFilter(new BillBoxKeys(box));
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        if (text.trimmed() == QStringLiteral("*"))
            box->clear();
    });
}

} // namespace billing
