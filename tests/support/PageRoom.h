#pragma once
// What a printed page owes its reader, checked on a recording: no word over
// another, no word past the printable edge of the paper, and every figure the
// test names (amounts, dates, a state and ZIP) printed whole somewhere; and
// the same read back from the PDF files of the built-in PDF printer.

#include "core/Windows1252.h"
#include "platform/PrinterSurface.h"
#include "support/ReadBackTools.h"
#include "support/TextOverlap.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace test {

// Whether the figure stands in the text as a whole printed token, not as part
// of a longer one: "62.80" is not printed whole by "-62.80", "162.80" or
// "62.801", nor "PA" by "PAUL"; "$62.80" and ", PA.  19006" print it whole. An
// edge of the figure that is a mark or a blank (", PA.") brings its own
// boundary.
inline bool printsWhole(const QString& text, const QString& figure)
{
    if (figure.isEmpty())
        return true;
    const auto isNumberMark = [](QChar c) { return c == u'-' || c == u'.' || c == u','; };
    for (qsizetype at = text.indexOf(figure); at >= 0; at = text.indexOf(figure, at + 1)) {
        const qsizetype end = at + figure.size();
        const QChar first = figure.front(), last = figure.back();
        bool whole = true;
        if (at > 0 && first.isLetterOrNumber()) {
            const QChar before = text.at(at - 1);
            whole = !before.isLetterOrNumber() && !(first.isDigit() && isNumberMark(before));
        }
        if (whole && end < text.size() && last.isLetterOrNumber()) {
            const QChar after = text.at(end);
            whole = !after.isLetterOrNumber() &&
                    !(last.isDigit() && isNumberMark(after) && end + 1 < text.size() && text.at(end + 1).isDigit());
        }
        if (whole)
            return true;
    }
    return false;
}

// Each fault in words: overlapping texts, texts past the paper's printable
// width (or left of it), texts holding a tab, a control character or a line
// separator or put on a line of their own by a line break inside the text
// printed, and figures named in mustPrint that no text prints whole.
inline QStringList pageRoomFaults(const printing::RecordingSurface& recording, const QStringList& mustPrint = {})
{
    QStringList faults = overlappingTexts(recording);
    printing::RecordingSurface measure;
    QStringList printed;
    for (const printing::DrawOp& op : recording.ops()) {
        // A barcode's text is printed too: its bars stand on one line as well.
        if (op.kind != printing::DrawOp::Kind::Text && op.kind != printing::DrawOp::Kind::Barcode)
            continue;
        if (op.afterBreak)
            faults << QStringLiteral("\"%1\" (page %2) is put on a line of its own by a line break in the text printed")
                          .arg(op.text)
                          .arg(op.page);
        if (withoutLineBreaks(op.text) != op.text)
            faults << QStringLiteral("\"%1\" (page %2) holds a tab, a control character or a line separator")
                          .arg(QString::fromLatin1(op.text.toUtf8().toPercentEncoding(" ,.-/&$()'#:*")), QString::number(op.page));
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
        const bool found = std::any_of(printed.cbegin(), printed.cend(), [&](const QString& t) { return printsWhole(t, figure); });
        if (!found)
            faults << QStringLiteral("\"%1\" is not printed whole").arg(figure);
    }
    return faults;
}

// The same owed on paper, read back from PDF files of the built-in PDF printer
// (pdftotext -bbox; a test calling this requires the tool): words over words
// by more than the recording check lets rows share, words past the printed
// margin, and the figures of mustPrint whole on a line of one of the files (a
// set of files is one run of documents, its figures printed among them).
inline QStringList pdfRoomFaults(const QStringList& pdfFiles, const QStringList& mustPrint = {})
{
    struct Word {
        int page;
        double left, top, right, bottom;
        QString text;
    };
    QStringList faults, lines;
    // Points, as pdftotext measures: half a twip across, the margin of the printer.
    const double halfTwip = 0.025, margin = printing::kPdfMarginTwips / 20.0;
    for (const QString& file : pdfFiles) {
        const QString name = file.section(u'/', -1);
        std::vector<Word> words;
        std::vector<double> widths;
        QXmlStreamReader xml(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("page")) {
                widths.push_back(a.value("width").toDouble());
            } else if (xml.name() == QLatin1String("word")) {
                words.push_back({int(widths.size()), a.value("xMin").toDouble(), a.value("yMin").toDouble(), a.value("xMax").toDouble(),
                                 a.value("yMax").toDouble(), xml.readElementText()});
            }
        }
        if (xml.hasError())
            faults << QStringLiteral("%1 could not be read back: %2").arg(name, xml.errorString());
        const auto describe = [&](const Word& w) {
            return QStringLiteral("\"%1\" (%2 page %3, %4-%5 across, %6-%7 down)")
                .arg(w.text, name)
                .arg(w.page)
                .arg(w.left, 0, 'f', 1)
                .arg(w.right, 0, 'f', 1)
                .arg(w.top, 0, 'f', 1)
                .arg(w.bottom, 0, 'f', 1);
        };
        for (size_t i = 0; i < words.size(); ++i) {
            const Word& a = words[i];
            const double width = widths.at(size_t(a.page - 1));
            if (a.left < margin - halfTwip || a.right > width - margin + halfTwip)
                faults << QStringLiteral("%1 runs past the paper: the printed width is %2-%3")
                              .arg(describe(a))
                              .arg(margin, 0, 'f', 1)
                              .arg(width - margin, 0, 'f', 1);
            // A run of underscores is a line to write on, not text.
            if (QString(a.text).remove(u'_').isEmpty())
                continue;
            for (size_t j = i + 1; j < words.size(); ++j) {
                const Word& b = words[j];
                if (b.page != a.page || QString(b.text).remove(u'_').isEmpty())
                    continue;
                const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
                const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
                const double shared = std::max(0.1, 0.15 * std::min(a.bottom - a.top, b.bottom - b.top));
                if (across > halfTwip && down > shared)
                    faults << describe(a) + QStringLiteral(" / ") + describe(b);
            }
        }
        // The lines: words of one page whose boxes share their bottom, left to right.
        std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
            return std::tie(a.page, a.bottom, a.left) < std::tie(b.page, b.bottom, b.left);
        });
        for (size_t i = 0; i < words.size();) {
            QStringList line{words[i].text};
            size_t j = i + 1;
            for (; j < words.size() && words[j].page == words[i].page && words[j].bottom - words[i].bottom < 0.5; ++j)
                line << words[j].text;
            lines << line.join(u' ');
            i = j;
        }
    }
    for (const QString& figure : mustPrint)
        if (std::none_of(lines.cbegin(), lines.cend(), [&](const QString& l) { return printsWhole(l, figure); }))
            faults << QStringLiteral("\"%1\" is not printed whole").arg(figure);
    return faults;
}

inline QStringList pdfRoomFaults(const QString& pdfFile, const QStringList& mustPrint = {})
{
    return pdfRoomFaults(QStringList{pdfFile}, mustPrint);
}

} // namespace test
