#pragma once
// Test double of the message service: records every box and answers from a
// plan. A box without a planned answer fails the test and answers Ok/Closed.

#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <deque>
#include <variant>
#include <vector>

class ScriptedMessages : public ui::MessageService {
public:
    using Reply = std::variant<ui::Answer, QString, int, std::monostate>; // monostate: cancel an input box

    ScriptedMessages() { ui::setMessageService(this); }
    ~ScriptedMessages() override { ui::setMessageService(nullptr); }

    ScriptedMessages& then(ui::Answer a) { m_plan.push_back(a); return *this; }
    ScriptedMessages& thenInput(const QString& text) { m_plan.push_back(text); return *this; }
    ScriptedMessages& thenCancelInput() { m_plan.push_back(std::monostate{}); return *this; }
    ScriptedMessages& thenButton(int n) { m_plan.push_back(n); return *this; }
    // Boxes without a plan are answered with Ok (or Yes for Yes/No boxes) silently.
    void answerUnplannedWithDefault(bool on = true) { m_lenient = on; }

    const std::vector<ui::Box>& boxes() const { return m_boxes; }
    QStringList texts() const { QStringList t; for (auto& b : m_boxes) t << b.text; return t; }
    const ui::Box* last() const { return m_boxes.empty() ? nullptr : &m_boxes.back(); }
    bool planUsed() const { return m_plan.empty(); }
    void clear() { m_boxes.clear(); m_plan.clear(); }

    ui::Answer ask(const ui::Box& box) override
    {
        m_boxes.push_back(box);
        if (m_plan.empty()) {
            if (!m_lenient)
                ADD_FAILURE() << "unplanned message box: " << box.title.toStdString() << " / " << box.text.toStdString();
            return box.buttons == ui::Buttons::YesNo || box.buttons == ui::Buttons::YesNoCancel ? ui::Answer::Yes : ui::Answer::Ok;
        }
        Reply r = m_plan.front();
        m_plan.pop_front();
        if (auto* a = std::get_if<ui::Answer>(&r))
            return *a;
        ADD_FAILURE() << "planned a non-button reply for box: " << box.text.toStdString();
        return ui::Answer::Closed;
    }

    std::optional<QString> input(const ui::Box& box) override
    {
        m_boxes.push_back(box);
        if (m_plan.empty()) {
            if (!m_lenient)
                ADD_FAILURE() << "unplanned input box: " << box.text.toStdString();
            return box.defaultText;
        }
        Reply r = m_plan.front();
        m_plan.pop_front();
        if (auto* s = std::get_if<QString>(&r))
            return *s;
        return std::nullopt;
    }

    int custom(const ui::Box& box, int, bool, bool* dontAsk) override
    {
        m_boxes.push_back(box);
        if (dontAsk)
            *dontAsk = false;
        if (m_plan.empty()) {
            if (!m_lenient)
                ADD_FAILURE() << "unplanned custom box: " << box.text.toStdString();
            return 1;
        }
        Reply r = m_plan.front();
        m_plan.pop_front();
        if (auto* n = std::get_if<int>(&r))
            return *n;
        return 0;
    }

private:
    std::deque<Reply> m_plan;
    std::vector<ui::Box> m_boxes;
    bool m_lenient = false;
};
