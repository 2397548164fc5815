#include "shell/CopiesPrompt.h"

#include "core/Parse.h"
#include "core/Rounding.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "shell/HandlerWait.h"

#include <cmath>

namespace shell {

std::optional<int> askCopies(const CopiesTexts& texts)
{
    // The window that asks is held for the whole question. Once it has gone
    // (a closing key under any of the boxes below) every box answers
    // "closed" at once and none of them shows, so asking again would never
    // end: the question ends as cancelled, and nothing is printed.
    const HandlerWait wait(handlerWindow());
    const auto gone = [&wait] { return wait.windowClosed(); };
    while (!gone()) {
        const std::optional<QString> reply = ui::inputBox(texts.prompt, texts.title, QStringLiteral("1"));
        if (gone())
            break;
        shared().gCopiesReply = reply.value_or(QString());
        const QString text = shared().gCopiesReply;
        if (text.isEmpty()) {
            if (ui::confirm(texts.cancelQuestion, texts.cancelTitle)) {
                ui::warn(texts.notPrinted, texts.title);
                return std::nullopt;
            }
            continue;
        }
        const QString errorTitle = texts.errorTitle.isEmpty() ? texts.title : texts.errorTitle;
        const std::optional<double> number = ParseNumber(text);
        if (!number) {
            ui::warn(texts.notNumeric, errorTitle);
            continue;
        }
        // Far outside the range the whole-number conversion is not even tried.
        const std::int64_t copies = std::fabs(*number) < 1e9 ? ToWholeNumber(*number) : -1;
        if (copies < 0 || copies > 9) {
            ui::warn(texts.outOfRange, errorTitle);
            continue;
        }
        shared().gCopies = int(copies);
        return int(copies);
    }
    return std::nullopt;
}

} // namespace shell
