#pragma once
// Controls whose caption wraps onto more lines inside the control's own
// rectangle, as the designed layouts' narrow buttons and long captions
// expect; the caption stays the text as written. Each says where it draws
// its caption, so that the caption can be measured against that box.

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <type_traits>

namespace shell {

class WrappedCaption {
public:
    // The rectangle the caption is drawn in, word-wrapped; runs of blanks show as one.
    virtual QRect captionRect() const = 0;

protected:
    ~WrappedCaption() = default;
};

// A push button; the caption is centred.
class WrapButton : public QPushButton, public WrappedCaption {
public:
    using QPushButton::QPushButton;
    QRect captionRect() const override { return rect().adjusted(4, 2, -4, -2); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        opt.text.clear();
        p.drawControl(QStyle::CE_PushButton, opt);
        p.drawItemText(captionRect(), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(), isEnabled(),
                       text().simplified(), QPalette::ButtonText);
    }
};

// A check box or an option button; the caption stands beside the indicator,
// left-aligned and centred on the height, and a press anywhere on the control
// presses it.
template <class Box>
class WrappedIndicator : public Box, public WrappedCaption {
    static constexpr bool kOption = std::is_base_of_v<QRadioButton, Box>;

public:
    using Box::Box;
    QRect captionRect() const override
    {
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        const QStyle* s = this->style();
        const int indicator = kOption ? s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opt, this) +
                                            s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opt, this)
                                      : s->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this) +
                                            s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
        return this->rect().adjusted(indicator, 0, 0, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        opt.text.clear();
        this->style()->drawControl(kOption ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, &opt, &p, this);
        this->style()->drawItemText(&p, captionRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                                    this->palette(), this->isEnabled(), this->text().simplified(), QPalette::WindowText);
    }
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

using WrappedCheckBox = WrappedIndicator<QCheckBox>;
using WrappedRadio = WrappedIndicator<QRadioButton>;

} // namespace shell
