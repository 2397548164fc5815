#pragma once
// What a printed page owes its reader, checked on a recording: no word over
// another, no word past the printable edge of the paper, and every figure the
// test names (amounts, dates, a state and ZIP) printed whole somewhere.

#include "support/TextOverlap.h"

#include <QRegularExpression>

namespace test {

// Each fault in words: overlapping texts, texts past the paper's printable
// width (or left of it), and figures named in mustPrint that no text holds.
inline QStringList pageRoomFaults(const printing::RecordingSurface& recording, const QStringList& mustPrint = {})
{
    QStringList faults = overlappingTexts(recording);
    printing::RecordingSurface measure;
    QStringList printed;
    for (const printing::DrawOp& op : recording.ops()) {
        if (op.kind != printing::DrawOp::Kind::Text || op.text.trimmed().isEmpty())
            continue;
        printed << op.text;
        measure.setFont(op.font);
        const QString inked = QString(op.text).remove(QRegularExpression(" +$"));
        const qsizetype lead = inked.size() - QString(inked).remove(QRegularExpression("^ +")).size();
        const double left = op.x + measure.textWidth(inked.left(lead));
        const double right = op.x + measure.textWidth(inked);
        // Half a twip for positions rounded to whole twips.
        if (left < -0.5 || right > recording.scaleWidth() + 0.5)
            faults << QStringLiteral("\"%1\" (page %2) runs past the paper: %3-%4 across, the printable width is %5")
                          .arg(op.text)
                          .arg(op.page)
                          .arg(left, 0, 'f', 0)
                          .arg(right, 0, 'f', 0)
                          .arg(recording.scaleWidth(), 0, 'f', 0);
    }
    for (const QString& figure : mustPrint) {
        const bool found = std::any_of(printed.cbegin(), printed.cend(), [&](const QString& t) { return t.contains(figure); });
        if (!found)
            faults << QStringLiteral("\"%1\" is not printed whole").arg(figure);
    }
    return faults;
}

} // namespace test
