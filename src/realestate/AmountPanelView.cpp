/*
 * Creates the label and box of each placed line once, in the constructor; later calls change only
 * their text and state. setLines and show do not depend on each other, and hidden boxes receive
 * their amounts too. A line without a place leaves null pointers in both arrays, which label() and
 * box() hand out as they are.
 */
#include "realestate/AmountPanelView.h"

#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"

#include <QLabel>
#include <QLineEdit>

namespace re {

AmountPanelView::AmountPanelView(QWidget* frame, const QString& prefix, const PanelLayout& layout)
{
    for (int i = 0; i < kPanelLines; ++i) {
        const auto& at = layout[size_t(i)];
        if (!at)
            continue;
        const PanelLine line = static_cast<PanelLine>(i);
        m_label[size_t(i)] = formkit::label(frame, QStringLiteral("lbl") + prefix + lineName(line), laidOutCaption(line), at->labelLeft,
                                            at->top + 15, at->labelWidth);
        // The box starts 60 twips right of the label's end: labelLeft 100 and labelWidth 1000 put
        // it at 1160.
        QLineEdit* box = formkit::edit(frame, "", at->labelLeft + at->labelWidth + 60, at->top, at->boxWidth);
        box->setObjectName(QStringLiteral("txt") + prefix + lineName(line));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The amounts are only shown: no box takes typing or the focus.
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        shell::showFromStart(box);
        m_box[size_t(i)] = box;
    }
}

void AmountPanelView::setLines(const std::array<PanelLineSetup, kPanelLines>& lines)
{
    for (int i = 0; i < kPanelLines; ++i) {
        // Label and box are created together, so testing the box covers the label as well.
        if (!m_box[size_t(i)])
            continue;
        const PanelLineSetup& s = lines[size_t(i)];
        m_label[size_t(i)]->setText(s.caption);
        m_label[size_t(i)]->setVisible(s.shown);
        m_box[size_t(i)]->setVisible(s.shown);
        m_box[size_t(i)]->setEnabled(s.shown);
    }
}

void AmountPanelView::show(const PanelAmounts& amounts)
{
    for (int i = 0; i < kPanelLines; ++i)
        if (m_box[size_t(i)])
            m_box[size_t(i)]->setText(panelText(amounts.of(static_cast<PanelLine>(i))));
}

void AmountPanelView::clear()
{
    for (QLineEdit* box : m_box)
        if (box)
            box->clear();
}

} // namespace re
