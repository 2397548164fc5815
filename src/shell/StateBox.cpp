#include "shell/StateBox.h"

#include "shell/FormKit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace shell {

namespace {

class CapitalLetters : public QObject {
public:
    explicit CapitalLetters(QLineEdit* line) : QObject(line), m_line(line) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return formkit::typeInCapitals(m_line, static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    QLineEdit* m_line;
};

} // namespace

void stateBox(QComboBox* box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    QLineEdit* line = box->lineEdit();
    // A code is two letters: a third, typed anywhere in the box, goes nowhere.
    line->setMaxLength(2);
    // Keys reach the box, which hands them to its line unseen by the line's
    // filters; a key sent to the line itself is seen there.
    auto* capitals = new CapitalLetters(line);
    box->installEventFilter(capitals);
    line->installEventFilter(capitals);
    QObject::connect(box, &QComboBox::editTextChanged, box, [box](const QString& text) {
        if (text.size() != 2)
            return;
        const int state = box->findText(text, Qt::MatchFixedString);
        if (state < 0)
            return;
        if (state != box->currentIndex())
            box->setCurrentIndex(state);
        if (box->currentText() != box->itemText(state))
            box->setEditText(box->itemText(state));
    });
}

} // namespace shell
