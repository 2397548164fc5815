#include "files/TaxExport.h"
#include "files/CentsText.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Procedures.h"
#include "core/Rounding.h"
#include "core/Windows1252.h"
#include "db/CurrentValues.h"
#include "platform/SafeFile.h"
#include "platform/Workbook.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace files::exportdata {

namespace {

bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString usDate(const QDate& d) { return d.isValid() ? QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year()) : QString(); }

QString quoted(const QString& text)
{
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Stops a run from inside the row walk.
struct Stop {};

} // namespace

Selection select(TaxKind kind, const std::function<bool(const Field&)>& ticked)
{
    Selection s;
    for (const Field& f : fields(kind))
        if (ticked(f))
            s.push_back(&f);
    return s;
}

QString exportAmount(Money amount) { return centsText(amount, true); }

namespace {

QString fieldValueText(const Field& f, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (f.value) {
    case Value::Text:
        return isNumeric(v) ? NumberText(v) : v.toString();
    case Value::Number:
        return NumberText(v);
    case Value::Money:
        return exportAmount(Money::fromVariant(v));
    case Value::Date:
        return usDate(db::toDate(v));
    case Value::DateText: {
        const QDate d = db::toDate(v);
        return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    }
    }
    return {};
}

// Appends one comma-separated line (without its line end); valueOf gives the
// value of the selection's i-th field.
template <typename ValueOf>
void appendCsvLine(QString& out, const Selection& s, const ValueOf& valueOf)
{
    for (size_t i = 0; i < s.size(); ++i) {
        out += i > 0 ? QStringView(u"\",\"") : QStringView(u"\"");
        const QVariant& v = valueOf(i);
        // Most of a line is amounts, which hold no quote: written in place.
        if (s[i]->value == Value::Money && !v.isNull() && v.isValid()) {
            appendCentsText(out, Money::fromVariant(v), true);
            continue;
        }
        const QString text = fieldValueText(*s[i], v);
        if (text.contains(QLatin1Char('"')))
            out += QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\""));
        else
            out += text;
    }
    if (!s.empty())
        out += QLatin1Char('"');
}

template <typename ValueOf>
void appendFixedLine(QString& out, const Selection& s, const std::vector<int>& widths, const ValueOf& valueOf)
{
    for (size_t i = 0; i < s.size(); ++i) {
        const Field& f = *s[i];
        const QVariant v = valueOf(i);
        QString text;
        if (!v.isNull() && v.isValid()) {
            if (f.fixed == Fixed::Date) {
                const QDate d = db::toDate(v);
                text = d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
            } else if (f.fixed == Fixed::Number) {
                text = NumberText(v);
            } else {
                text = v.toString();
            }
        }
        // Line breaks and tabs inside a value would break the line apart.
        for (QChar& c : text)
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
                c = QLatin1Char(' ');
        out += text.leftJustified(widths[i], QLatin1Char(' '), true);
    }
}

// A row's values by the fields' column names.
auto byName(const Selection& s, const db::Row& row)
{
    return [&s, &row](size_t i) { return row.value(s[i]->column); };
}

} // namespace

QString fieldText(const Field& f, const db::Row& row) { return fieldValueText(f, row.value(f.column)); }

QString csvTitleLine(const Selection& s)
{
    QStringList out;
    for (const Field* f : s)
        out << quoted(f->title);
    return out.join(QLatin1Char(','));
}

QString csvLine(const Selection& s, const db::Row& row)
{
    QString line;
    appendCsvLine(line, s, byName(s, row));
    return line;
}

std::vector<int> fixedWidths(const Selection& s, TaxKind kind)
{
    std::vector<int> widths;
    for (const Field* f : s) {
        int w = f->width;
        if (f->fixed == Fixed::StoredText) {
            // A stored value longer than the standard width widens its field
            // for the whole export, so the layout and every line agree.
            const int longest = db::scalar(QStringLiteral("SELECT max(length(%1)) FROM %2").arg(f->column, db::masterTable(kind))).toInt();
            w = std::max(w, longest);
        }
        widths.push_back(w);
    }
    return widths;
}

QString fixedLine(const Selection& s, const std::vector<int>& widths, const db::Row& row)
{
    QString line;
    appendFixedLine(line, s, widths, byName(s, row));
    return line;
}

ExportColumns exportColumns(const Selection& s)
{
    ExportColumns c;
    for (const Field* f : s) {
        qsizetype at = c.names.indexOf(f->column);
        if (at < 0) {
            at = c.names.size();
            c.names << f->column;
        }
        c.place.push_back(int(at));
    }
    const QString shown[3] = {QStringLiteral("District"), QStringLiteral("Control"), QStringLiteral("Name")};
    for (int k = 0; k < 3; ++k) {
        qsizetype at = c.names.indexOf(shown[k]);
        if (at < 0) {
            at = c.names.size();
            c.names << shown[k];
        }
        c.shown[size_t(k)] = int(at);
    }
    return c;
}

QString layoutText(const Selection& s, const std::vector<int>& widths)
{
    QString text = QStringLiteral("Quarne County Occupation/Per Capita Export File Layout\r\n\r\n"
                                  "Length   Start    Description\r\n"
                                  "======   =====    ===========\r\n\r\n");
    int start = 1;
    for (size_t i = 0; i < s.size(); ++i) {
        text += FormatRight(widths[i], QLatin1String(mask::PageNumber)) + QStringLiteral("     ") +
                FormatRight(start, QLatin1String(mask::PageNumber)) + QStringLiteral("     ") + s[i]->title + QStringLiteral("\r\n");
        start += widths[i];
    }
    return text + QStringLiteral("\r\n");
}

QString percentText(int written, int total)
{
    return QString::number(ToWholeNumber(written * 100.0 / (total > 0 ? total : 1))) + QLatin1Char('%');
}

QString proposedName(TaxKind kind, const QString& taxYear)
{
    return (kind == TaxKind::RealEstate ? QStringLiteral("RETaxBills") : QStringLiteral("PCTaxBills")) + taxYear + QStringLiteral(".csv");
}

QString completionText(TaxKind kind, Format format, const QString& path, int records)
{
    if (kind == TaxKind::RealEstate)
        return QStringLiteral("Real Estate Tax Data File '%1' CREATED containing %2 records.")
            .arg(format == Format::Workbook ? path.trimmed() : path)
            .arg(records);
    if (format == Format::Workbook)
        return QStringLiteral("Excel Per Capita Data File '%1' CREATED succesfully containing %2 records.").arg(path.trimmed()).arg(records);
    return QStringLiteral("ASCII Per Capita Data File '%1' CREATED succesfully containing %2 records.").arg(path).arg(records);
}

QString completionTitle(TaxKind kind, Format format)
{
    if (kind == TaxKind::RealEstate)
        return QStringLiteral("Export Data");
    return format == Format::Workbook ? QStringLiteral("Create Per Capita Data File") : QStringLiteral("Per Capita");
}

bool workbookNameAccepted(const QString& path)
{
    platform::Workbook probe(path);
    return probe.open();
}

namespace {

// A text value's own string, read where it is rather than copied: a copy
// counts its owners up and down again for each of millions of cells.
const QString* heldText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData()) : nullptr;
}

// A cell of the workbook in its form.
void writeCell(platform::Workbook& book, int r, int c, const Field& f, const QVariant& v)
{
    const QString* held = heldText(v);
    if (v.isNull() || !v.isValid()) {
        book.blank(r, c, f.cellFormat);
        return;
    }
    switch (f.cell) {
    case Cell::Amount: {
        // Amounts are mostly stored as reals: read in place.
        const Money amount = v.typeId() == QMetaType::Double ? Money::fromDouble(*static_cast<const double*>(v.constData()))
                                                              : Money::fromVariant(v);
        book.number(r, c, amount.roundedToCents().toDouble(), f.cellFormat);
        return;
    }
    case Cell::Number: {
        bool ok = false;
        const double d = isNumeric(v) ? v.toDouble()
                         : held       ? QStringView(*held).trimmed().toDouble(&ok)
                                      : v.toString().trimmed().toDouble(&ok);
        if (isNumeric(v) || ok)
            book.number(r, c, d, f.cellFormat);
        else if (held)
            book.text(r, c, *held, f.cellFormat);
        else
            book.text(r, c, v.toString(), f.cellFormat);
        return;
    }
    case Cell::Date:
        if (const QDate d = db::toDate(v); d.isValid())
            book.date(r, c, d, QStringLiteral("m/d/yyyy"));
        else
            book.text(r, c, v.toString(), f.cellFormat);
        return;
    case Cell::DateText:
        book.text(r, c, fieldValueText(f, v), f.cellFormat);
        return;
    case Cell::Text:
        if (held)
            book.text(r, c, *held, f.cellFormat);
        else
            book.text(r, c, isNumeric(v) ? NumberText(v) : v.toString(), f.cellFormat);
        return;
    }
}

// Text lines gather into blocks of about this many characters before they go to the disk.
constexpr qsizetype kTextBlock = 1 << 20;

} // namespace

Outcome runExport(TaxKind kind, Format format, const QString& path, const Selection& selection,
                  const std::function<bool(const RowWritten& row, int written, int total)>& afterRow)
{
    Outcome out;
    auto fail = [&out](const QString& file, const QString& why) {
        out.kind = Outcome::Kind::Failed;
        out.problem = QStringLiteral("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(file), why);
        return out;
    };
    const QString table = db::masterTable(kind);
    const int count = db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    const int total = count > 0 ? count : 1;

    std::unique_ptr<platform::PendingFile> data, layout;
    std::unique_ptr<platform::Workbook> book;
    std::vector<int> widths;
    if (format == Format::Workbook) {
        book = std::make_unique<platform::Workbook>(path);
        if (!book->open())
            return fail(path, book->error());
        for (size_t c = 0; c < selection.size(); ++c)
            book->text(0, int(c), selection[c]->workbookTitle(),
                       kind == TaxKind::RealEstate || selection[c]->titleAsText ? QStringLiteral("@") : QString());
    } else {
        data = std::make_unique<platform::PendingFile>(path);
        if (!data->open())
            return fail(path, data->error());
        if (format == Format::FixedWidth) {
            widths = fixedWidths(selection, kind);
            const QString layoutPath = path + QStringLiteral(".id");
            layout = std::make_unique<platform::PendingFile>(layoutPath);
            if (!layout->open() || !layout->write(toWindows1252(layoutText(selection, widths))))
                return fail(layoutPath, layout->error());
        } else if (!data->write(toWindows1252(csvTitleLine(selection) + QStringLiteral("\r\n")))) {
            return fail(path, data->error());
        }
    }

    // Only the selection's columns are read, each once; a field finds its
    // value at its column's place in the statement.
    const ExportColumns columns = exportColumns(selection);
    int written = 0;
    QString writeError;
    QString text;
    auto flush = [&] {
        if (!data->write(toWindows1252(text))) {
            writeError = data->error();
            return false;
        }
        text.clear();
        return true;
    };
    try {
        const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY District, BillNo").arg(columns.names.join(QStringLiteral(", ")), table);
        db::forEachValues(sql, {}, [&](const QVariantList& values) {
            const auto valueOf = [&](size_t i) -> const QVariant& { return values[columns.place[i]]; };
            if (book) {
                for (size_t c = 0; c < selection.size(); ++c)
                    writeCell(*book, written + 1, int(c), *selection[c], valueOf(c));
            } else {
                if (format == Format::FixedWidth)
                    appendFixedLine(text, selection, widths, valueOf);
                else
                    appendCsvLine(text, selection, valueOf);
                text += QStringLiteral("\r\n");
                if (text.size() >= kTextBlock && !flush())
                    throw Stop{};
            }
            ++written;
            if (afterRow) {
                const auto shown = [&](int k) {
                    const QVariant& v = values[columns.shown[size_t(k)]];
                    return v.isNull() ? QString() : v.toString();
                };
                if (!afterRow({shown(0), shown(1), shown(2)}, written, total))
                    throw Stop{};
            }
        });
        if (data && !flush())
            throw Stop{};
    } catch (const Stop&) {
        if (!writeError.isEmpty())
            return fail(path, writeError);
        out.kind = Outcome::Kind::Stopped;
        out.records = written;
        return out;
    }
    out.records = written;
    if (book) {
        if (!book->close())
            return fail(path, book->error());
        return out;
    }
    if (!data->publish())
        return fail(path, data->error());
    if (layout && !layout->publish())
        return fail(path + QStringLiteral(".id"), layout->error());
    return out;
}

} // namespace files::exportdata
