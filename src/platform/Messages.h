#pragma once
// Every message box, question and input box of the program goes through this
// service. The program shows Qt dialogs; tests install a scripted double that
// records each box and gives the planned answer.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore, Closed };

// The title a box shows when its caller gives none.
inline const QString kProgramTitle = QStringLiteral("Quarne County Tax Collector Softwa");

struct Box {
    enum class Kind { Message, Input, Custom };
    Kind kind = Kind::Message;
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QStringList captions;     // custom boxes
    QString defaultText;      // input boxes
    // The window whose handler asks; none: the window of the event being
    // handled (shell::handlerWindow).
    QWidget* asking = nullptr;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual Answer ask(const Box& box) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> input(const Box& box) = 0;
    // Number of the caption clicked, from 1; 0 when closed without a button.
    virtual int custom(const Box& box, int defaultButton, bool showDontAsk, bool* dontAsk) = 0;
};

MessageService& messages();
// Installs a service (tests); nullptr restores the Qt dialogs.
void setMessageService(MessageService* service);
// The window boxes are shown over (the main window once it exists).
void setDialogParent(QWidget* parent);
QWidget* dialogParent();

// Shorthands used by the windows.
Answer msg(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None, const QString& title = {});
inline void inform(const QString& text, const QString& title = {}, Icon icon = Icon::Information) { msg(text, Buttons::Ok, icon, title); }
inline void warn(const QString& text, const QString& title = {}) { msg(text, Buttons::Ok, Icon::Warning, title); }
inline void error(const QString& text, const QString& title = {}) { msg(text, Buttons::Ok, Icon::Critical, title); }
inline bool confirm(const QString& text, const QString& title = {}) { return msg(text, Buttons::YesNo, Icon::Question, title) == Answer::Yes; }
std::optional<QString> inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

} // namespace ui
