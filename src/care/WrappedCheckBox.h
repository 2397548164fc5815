#pragma once
// A check box whose caption wraps inside the box's own rectangle, as the long
// two-line captions of the backup and restore windows need.

#include <QCheckBox>

namespace care {

class WrappedCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace care
