#include "platform/Messages.h"

#include "shell/InsideMain.h"

#include "shell/FormGeometry.h"
#include "shell/HandlerWait.h"
#include "shell/frmMsgBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

namespace ui {
namespace {

QPointer<QWidget> g_parent;

// A Qt box with the frame of the program's boxes: a close box only, and the
// size it is laid out to, widened to its title, fixed before it shows and
// again whenever the box lays itself out anew; centred over the window it
// belongs to at each size it takes.
template <class QtBox>
class FramedBox : public QtBox {
public:
    explicit FramedBox(QWidget* parent) : QtBox(parent) { this->setWindowFlags(shell::kBoxWindowFlags); }

    int exec() override
    {
        if (shell::boxGoesInsideMain())
            return shell::execBox(this);
        shell::centreBox(this);
        return QtBox::exec();
    }

protected:
    bool event(QEvent* event) override
    {
        const QSize before = this->size();
        const bool done = QtBox::event(event);
        if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) {
            shell::fixBoxSize(this);
            if (this->isWindow() && (event->type() == QEvent::Show || this->size() != before))
                shell::centreBox(this);
        }
        return done;
    }
};

// A box is made under the window it belongs to (shell::boxOwner), so that a
// window manager keeps that window in front with its box, whatever other
// window of the program stands behind. That window may close under the box
// (it closes itself): the box goes with it and counts as closed.
template <class QtBox>
class OwnedBox {
public:
    OwnedBox() : m_box(new FramedBox<QtBox>(shell::boxOwner())) {}
    ~OwnedBox() { delete m_box.data(); }
    OwnedBox(const OwnedBox&) = delete;
    OwnedBox& operator=(const OwnedBox&) = delete;
    QtBox* operator->() const { return m_box.data(); }
    // QDialog::Rejected when the box went with its window.
    int exec() { return m_box->exec(); }

private:
    QPointer<FramedBox<QtBox>> m_box;
};

// A box holds the window whose handler asks (shell::waitFor): a window
// closed under its box takes the answer as closed, and a closed window's
// handler is shown no further box.
template <class Answer, class Show>
Answer waitFor(const Box& box, Answer closed, Show show)
{
    return shell::waitFor(box.asking ? box.asking : shell::handlerWindow(), closed, show);
}

QString titleOf(const Box& box) { return box.title.isEmpty() ? kProgramTitle : box.title; }

class QtMessages : public MessageService {
public:
    Answer ask(const Box& box) override
    {
        return waitFor(box, Answer::Closed, [&] { return askNow(box); });
    }

    std::optional<QString> input(const Box& box) override
    {
        return waitFor(box, std::optional<QString>(), [&] { return inputNow(box); });
    }

    int custom(const Box& box, int defaultButton, bool showDontAsk, bool* dontAsk) override
    {
        bool ticked = false;
        const int clicked = waitFor(box, 0, [&] { return customNow(box, defaultButton, showDontAsk, &ticked); });
        if (dontAsk)
            *dontAsk = clicked != 0 && ticked;
        return clicked;
    }

private:
    static Answer askNow(const Box& box)
    {
        OwnedBox<QMessageBox> mb;
        mb->setWindowTitle(titleOf(box));
        mb->setText(box.text);
        switch (box.icon) {
        case Icon::None: mb->setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: mb->setIcon(QMessageBox::Information); break;
        case Icon::Warning: mb->setIcon(QMessageBox::Warning); break;
        case Icon::Critical: mb->setIcon(QMessageBox::Critical); break;
        case Icon::Question: mb->setIcon(QMessageBox::Question); break;
        }
        QMessageBox::StandardButtons set;
        switch (box.buttons) {
        case Buttons::Ok: set = QMessageBox::Ok; break;
        case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
        case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
        case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case Buttons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; break;
        case Buttons::AbortRetryIgnore: set = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
        }
        mb->setStandardButtons(set);
        switch (mb.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Cancel: return Answer::Cancel;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Retry: return Answer::Retry;
        case QMessageBox::Abort: return Answer::Abort;
        case QMessageBox::Ignore: return Answer::Ignore;
        default: return Answer::Closed;
        }
    }

    static std::optional<QString> inputNow(const Box& box)
    {
        OwnedBox<QInputDialog> dialog;
        dialog->setWindowTitle(titleOf(box));
        dialog->setLabelText(box.text);
        dialog->setInputMode(QInputDialog::TextInput);
        dialog->setTextValue(box.defaultText);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog->textValue();
    }

    static int customNow(const Box& box, int defaultButton, bool showDontAsk, bool* ticked)
    {
        int icon = frmMsgBox::IconNone;
        switch (box.icon) {
        case Icon::None: icon = frmMsgBox::IconNone; break;
        case Icon::Warning: icon = frmMsgBox::IconWarning; break;
        case Icon::Information: icon = frmMsgBox::IconInformation; break;
        case Icon::Critical: icon = frmMsgBox::IconError; break;
        case Icon::Question: icon = frmMsgBox::IconQuestion; break;
        }
        const int clicked = frmMsgBox::MsgCstm(box.text, box.title, icon, defaultButton, showDontAsk, box.captions);
        *ticked = g_bDontAsk;
        return clicked;
    }
};

QtMessages g_qt;
MessageService* g_service = nullptr;

} // namespace

MessageService& messages() { return g_service ? *g_service : g_qt; }
void setMessageService(MessageService* service) { g_service = service; }
void setDialogParent(QWidget* parent) { g_parent = parent; }
QWidget* dialogParent() { return g_parent ? g_parent.data() : QApplication::activeWindow(); }

Answer msg(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    Box box;
    box.text = text;
    box.title = title;
    box.buttons = buttons;
    box.icon = icon;
    return messages().ask(box);
}

std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    Box box;
    box.kind = Box::Kind::Input;
    box.text = prompt;
    box.title = title;
    box.defaultText = defaultText;
    return messages().input(box);
}

} // namespace ui
