/*
 * Paints the check box in two passes: the style draws the control with its caption taken out, then
 * the caption is drawn word-wrapped in the space right of the indicator.
 */
#include "care/WrappedCheckBox.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace care {

void WrappedCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    opt.text.clear();
    style()->drawControl(QStyle::CE_CheckBox, &opt, &p, this);
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
    const QRect textRect = rect().adjusted(indicator, 0, 0, 0);
    // simplified() turns each run of blanks into one, so padding in a caption does not affect
    // where it wraps.
    style()->drawItemText(&p, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                          palette(), isEnabled(), caption.simplified(), QPalette::WindowText);
}

} // namespace care
