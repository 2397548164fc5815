#pragma once
// Whether printed texts run into each other: the texts of a recording whose
// inked parts (blanks at either end left out) share some of the page, each
// measured in its own font.

#include "platform/RecordingSurface.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace test {

// "text A (where) / text B (where)" for every pair of texts on one page that
// overlap across by more than half a twip and down by more than rows may
// share without their letters touching: the two twips that rows placed at
// whole twips may share, or, for rows a layout closes up, the blank a line's
// height keeps above its capitals (in Arial almost a fifth of it; 15% is
// counted).
inline QStringList overlappingTexts(const printing::RecordingSurface& recording)
{
    struct Inked {
        const printing::DrawOp* op;
        double left, right;
    };
    printing::RecordingSurface measure;
    std::vector<Inked> inked;
    for (const printing::DrawOp& op : recording.ops()) {
        // A run of underscores is a line to write on, not text.
        if (op.kind != printing::DrawOp::Kind::Text || op.text.trimmed().isEmpty() || QString(op.text).remove(u'_').isEmpty())
            continue;
        measure.setFont(op.font);
        const qsizetype lead = op.text.size() - QString(op.text).remove(QRegularExpression("^ +")).size();
        const qsizetype trail = op.text.size() - QString(op.text).remove(QRegularExpression(" +$")).size();
        inked.push_back({&op, op.x + measure.textWidth(op.text.left(lead)), op.x2 - measure.textWidth(op.text.right(trail))});
    }
    auto describe = [](const Inked& t) {
        return QStringLiteral("\"%1\" (page %2, %3-%4 across, %5-%6 down)")
            .arg(t.op->text)
            .arg(t.op->page)
            .arg(t.left, 0, 'f', 0)
            .arg(t.right, 0, 'f', 0)
            .arg(t.op->y, 0, 'f', 1)
            .arg(t.op->y2, 0, 'f', 1);
    };
    QStringList found;
    for (size_t i = 0; i < inked.size(); ++i)
        for (size_t j = i + 1; j < inked.size(); ++j) {
            const Inked &a = inked[i], &b = inked[j];
            if (a.op->page != b.op->page)
                continue;
            const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
            const double down = std::min(a.op->y2, b.op->y2) - std::max(a.op->y, b.op->y);
            const double shared = std::max(2.0, 0.15 * std::min(a.op->y2 - a.op->y, b.op->y2 - b.op->y));
            if (across > 0.5 && down > shared)
                found << describe(a) + QStringLiteral(" / ") + describe(b);
        }
    return found;
}

} // namespace test
