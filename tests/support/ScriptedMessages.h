#pragma once
// Test double of the message service: records every box and answers from a
// plan. A box without a planned answer fails the test and answers Ok/Closed.

#include "platform/Messages.h"
#include "shell/HandlerWait.h"

#include <gtest/gtest.h>
#include <deque>
#include <functional>
#include <variant>
#include <vector>

class ScriptedMessages : public ui::MessageService {
public:
    using Reply = std::variant<ui::Answer, QString, int, std::monostate>; // monostate: cancel an input box

    ScriptedMessages() { ui::setMessageService(this); }
    ~ScriptedMessages() override { ui::setMessageService(nullptr); }

    ScriptedMessages& then(ui::Answer a) { return planned(a); }
    ScriptedMessages& thenInput(const QString& text) { return planned(text); }
    ScriptedMessages& thenCancelInput() { return planned(std::monostate{}); }
    ScriptedMessages& thenButton(int n) { return planned(n); }
    // While the box that takes the answer planned last stands, `act` runs
    // (a key that closes the window under it); then the box is answered.
    ScriptedMessages& meanwhile(std::function<void()> act) { m_meanwhile.back() = std::move(act); return *this; }

    // Each box holds the window whose handler asks, as the program's boxes do
    // (shell::waitFor): a box asked of a window closed before it or under it
    // answers "closed" and shows nothing (counted by unshown(); its plan is
    // kept for the next box shown). Asked of a closed window kEndlessAsks
    // times, the asker is in a loop that never ends: the test fails, and the
    // box is answered by its plan (or its default) so that the loop does end.
    void holdAskingWindows(bool on = true) { m_hold = on; }
    int unshown() const { return m_unshown; }
    static constexpr int kEndlessAsks = 100;
    // Boxes without a plan are answered with Ok (or Yes for Yes/No boxes) silently.
    void answerUnplannedWithDefault(bool on = true) { m_lenient = on; }

    const std::vector<ui::Box>& boxes() const { return m_boxes; }
    QStringList texts() const { QStringList t; for (auto& b : m_boxes) t << b.text; return t; }
    const ui::Box* last() const { return m_boxes.empty() ? nullptr : &m_boxes.back(); }
    bool planUsed() const { return m_plan.empty(); }
    void clear() { m_boxes.clear(); m_plan.clear(); m_meanwhile.clear(); m_unshown = 0; }

    ui::Answer ask(const ui::Box& box) override
    {
        return held(box, ui::Answer::Closed, [&] { return askShown(box); });
    }
    std::optional<QString> input(const ui::Box& box) override
    {
        return held(box, std::optional<QString>(), [&] { return inputShown(box); });
    }
    int custom(const ui::Box& box, int defaultButton, bool showDontAsk, bool* dontAsk) override
    {
        if (dontAsk)
            *dontAsk = false;
        return held(box, 0, [&] { return customShown(box, defaultButton, showDontAsk, dontAsk); });
    }

private:
    template <class R>
    ScriptedMessages& planned(R reply)
    {
        m_plan.push_back(std::move(reply));
        m_meanwhile.emplace_back();
        return *this;
    }

    template <class Answer, class Show>
    Answer held(const ui::Box& box, Answer closed, Show show)
    {
        if (!m_hold)
            return show();
        bool shown = false;
        const Answer answer = shell::waitFor(box.asking ? box.asking : shell::handlerWindow(), closed, [&] {
            shown = true;
            return show();
        });
        if (shown)
            return answer;
        if (++m_unshown == kEndlessAsks)
            ADD_FAILURE() << "asked " << kEndlessAsks << " times of a window that has closed, last: " << box.text.toStdString();
        return m_unshown >= kEndlessAsks ? show() : answer;
    }

    // The next planned reply, once the action planned with it has run.
    Reply next()
    {
        Reply reply = m_plan.front();
        m_plan.pop_front();
        const std::function<void()> act = m_meanwhile.front();
        m_meanwhile.pop_front();
        if (act)
            act();
        return reply;
    }

    ui::Answer askShown(const ui::Box& box)
    {
        m_boxes.push_back(box);
        if (m_plan.empty()) {
            if (!m_lenient)
                ADD_FAILURE() << "unplanned message box: " << box.title.toStdString() << " / " << box.text.toStdString();
            return box.buttons == ui::Buttons::YesNo || box.buttons == ui::Buttons::YesNoCancel ? ui::Answer::Yes : ui::Answer::Ok;
        }
        Reply r = next();
        if (auto* a = std::get_if<ui::Answer>(&r))
            return *a;
        ADD_FAILURE() << "planned a non-button reply for box: " << box.text.toStdString();
        return ui::Answer::Closed;
    }

    std::optional<QString> inputShown(const ui::Box& box)
    {
        m_boxes.push_back(box);
        if (m_plan.empty()) {
            if (!m_lenient)
                ADD_FAILURE() << "unplanned input box: " << box.text.toStdString();
            return box.defaultText;
        }
        Reply r = next();
        if (auto* s = std::get_if<QString>(&r))
            return *s;
        return std::nullopt;
    }

    int customShown(const ui::Box& box, int, bool, bool*)
    {
        m_boxes.push_back(box);
        if (m_plan.empty()) {
            if (!m_lenient)
                ADD_FAILURE() << "unplanned custom box: " << box.text.toStdString();
            return 1;
        }
        Reply r = next();
        if (auto* n = std::get_if<int>(&r))
            return *n;
        return 0;
    }

    std::deque<Reply> m_plan;
    std::deque<std::function<void()>> m_meanwhile;   // beside each planned reply
    std::vector<ui::Box> m_boxes;
    bool m_lenient = false;
    bool m_hold = false;
    int m_unshown = 0;
};
