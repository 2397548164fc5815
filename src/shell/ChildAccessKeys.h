#pragma once
// An access key that both a menu title and a control of the active child
// window use (Alt+R for "&Real Estate" and "Clea&r Screen") is ambiguous to Qt,
// which then runs neither. Collectors work inside the child window, so there
// the child's control wins, as it did in the old program.

#include <QObject>
#include <functional>

class QWidget;

namespace shell {

class ChildAccessKeys : public QObject {
public:
    // activeForm gives the window whose controls take precedence.
    explicit ChildAccessKeys(std::function<QWidget*()> activeForm, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QWidget*()> m_activeForm;
    int m_swallow = 0;
};

} // namespace shell
