#pragma once
// The labels and boxes of an amount panel (realestate/AmountPanel) inside a
// window's frame, named as the windows name them: "lbl" and "txt", the
// frame's prefix ("" for face, "D" discount, "P" penalty) and the line's name
// (txtCounty, lblDSpecFace1, txtPTotal). Where each line stands is the
// window's; what it shows and whether it shows is the panel's.

#include "realestate/AmountPanel.h"

#include <QString>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace re {

// Where a line's label and box stand in the frame, in twips; the label is
// right-aligned against the box.
struct PanelPlace {
    int labelLeft, top, labelWidth, boxWidth;
};
// A line without a place has no controls in that panel.
using PanelLayout = std::array<std::optional<PanelPlace>, kPanelLines>;

class AmountPanelView {
public:
    AmountPanelView(QWidget* frame, const QString& prefix, const PanelLayout& layout);

    // Shows the lines that the setup shows, under its captions; a hidden
    // line's label and box are hidden and its box disabled.
    void setLines(const std::array<PanelLineSetup, kPanelLines>& lines);
    void show(const PanelAmounts& amounts);
    void clear();

    QLabel* label(PanelLine l) const { return m_label[size_t(lineIndex(l))]; }
    QLineEdit* box(PanelLine l) const { return m_box[size_t(lineIndex(l))]; }

private:
    std::array<QLabel*, kPanelLines> m_label{};
    std::array<QLineEdit*, kPanelLines> m_box{};
};

} // namespace re
