#include "files/TaxExport.h"
#include "files/CentsText.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Procedures.h"
#include "core/Rounding.h"
#include "core/Windows1252.h"
#include "db/ColumnValues.h"
#include "db/CurrentValues.h"
#include "platform/SafeFile.h"
#include "taxbill/FileNameParts.h"
#include "platform/Workbook.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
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

// One comma-separated field, its quotes included.
QString csvFieldText(const Field& f, const QVariant& v) { return quotedField(fieldValueText(f, v)); }

// One fixed-width field on one line (oneLineText), cut to the width.
QString fixedFieldText(const Field& f, int width, const QVariant& v)
{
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
    return oneLineText(text).leftJustified(width, QLatin1Char(' '), true);
}

// The text files' bytes on their way to the disk. Fields are written through
// a pointer into room made beforehand: a byte array's own appending costs
// more than most of a whole duplicate's fields take to make.
class TextBlock {
public:
    explicit TextBlock(qsizetype capacity) : m_bytes(capacity, Qt::Uninitialized) {}
    char* room(qsizetype bytes)
    {
        if (m_bytes.size() - m_used < bytes)
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + bytes));
        return m_bytes.data() + m_used;
    }
    void wrote(const char* end) { m_used = end - m_bytes.constData(); }
    void add(QByteArrayView text) { wrote(std::copy_n(text.data(), text.size(), room(text.size()))); }
    qsizetype size() const { return m_used; }
    // The bytes written since the last clear(), valid until the next write.
    QByteArray bytes() const { return QByteArray::fromRawData(m_bytes.constData(), m_used); }
    void clear() { m_used = 0; }

private:
    QByteArray m_bytes;
    qsizetype m_used = 0;
};

void add(QString& out, const char* ascii) { out += QLatin1StringView(ascii); }
void add(TextBlock& out, const char* ascii) { out.add(ascii); }

// Appends one comma-separated line (without its line end); appendField(out, i)
// appends the selection's i-th field, quotes and all.
template <typename Out, typename AppendField>
void appendCsvLine(Out& out, const Selection& s, const AppendField& appendField)
{
    for (size_t i = 0; i < s.size(); ++i) {
        if (i > 0)
            add(out, ",");
        appendField(out, i);
    }
}

} // namespace

QString fieldText(const Field& f, const db::Row& row) { return fieldValueText(f, row.value(f.column)); }

QString csvTitleLine(const Selection& s)
{
    QStringList out;
    for (const Field* f : s)
        out << quotedField(f->title);
    return out.join(QLatin1Char(','));
}

QString csvLine(const Selection& s, const db::Row& row)
{
    QString line;
    appendCsvLine(line, s, [&](QString& out, size_t i) { out += csvFieldText(*s[i], row.value(s[i]->column)); });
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
    for (size_t i = 0; i < s.size(); ++i)
        line += fixedFieldText(*s[i], widths[i], row.value(s[i]->column));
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
    // A year that could not stand in a file's name ("20/6" names a folder)
    // is left out of the proposal, which the collector may name anew anyway.
    const QString year = taxbill::unfitForFileNames(taxbill::NamePart::TaxYear, taxYear).isEmpty() ? taxYear : QString();
    return (kind == TaxKind::RealEstate ? QStringLiteral("RETaxBills") : QStringLiteral("PCTaxBills")) + year + QStringLiteral(".csv");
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

namespace {

// The sentence of a file that was not written, and of one refused before it was.
const char* const kNotWritten = "The file %1 could not be written";

QString notWrittenText(const QString& file, const QString& why)
{
    return QLatin1String(kNotWritten).arg(QDir::toNativeSeparators(file)) + QStringLiteral(": ") + why;
}

} // namespace

QString refusedNameText(const QString& path)
{
    return platform::refusedText(QLatin1String(kNotWritten), path);
}

bool workbookNameAccepted(const QString& path)
{
    platform::Workbook probe(path);
    return probe.open();
}

namespace {

// One string for every date cell: the workbook knows a column's format again by its data.
const QString& dateCellFormat()
{
    static const QString format = QStringLiteral("m/d/yyyy");
    return format;
}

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
            book.date(r, c, d, dateCellFormat());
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

// Text lines gather into blocks of about this many bytes before they go to the disk.
constexpr qsizetype kTextBlock = 1 << 20;

// Most of a whole duplicate's cells are amounts, whole numbers and plain
// ASCII texts. Those are written here straight from the value as stored, in
// the very text the general forms above give them; every other value (Null
// aside) is left to those forms. ASCII is the same bytes in UTF-8, in
// Windows-1252 and in the workbook's XML.

using Stored = db::ColumnValues::Stored;

bool isAscii(QByteArrayView text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Room for any text made here from a number.
constexpr int kNumberRoom = 32;

// NumberText's form of the double nearest to a whole number of cents (an
// amount's usual form): that number's digits, the fraction's trailing zeros
// dropped. With fewer than 16 digits it is what NumberText's 15 significant
// ones give. Null for any other double.
char* putCentsNumber(char* p, double value)
{
    const double cents = std::nearbyint(value * 100);
    if (!(std::fabs(cents) < 1e13) || cents / 100 != value || (value == 0 && std::signbit(value)))
        return nullptr;
    auto n = qint64(cents);
    if (n < 0) {
        *p++ = '-';
        n = -n;
    }
    p = std::to_chars(p, p + kNumberRoom, n / 100).ptr;
    if (const int fraction = int(n % 100)) {
        *p++ = '.';
        *p++ = char('0' + fraction / 10);
        if (fraction % 10)
            *p++ = char('0' + fraction % 10);
    }
    return p;
}

// NumberText's form of a stored number, made in room; null when left to NumberText.
QByteArrayView numberText(const Stored& v, char (&room)[kNumberRoom])
{
    char* end = v.kind == Stored::Integer ? std::to_chars(room, room + kNumberRoom, v.integer).ptr
                : v.kind == Stored::Real  ? putCentsNumber(room, v.real)
                                          : nullptr;
    return end ? QByteArrayView(room, end - room) : QByteArrayView();
}

// A date stored as its ISO text, yyyy-MM-dd and nothing else, of a year of
// four digits: what db::toDate reads from it. Invalid for any other value.
QDate storedDate(const Stored& v)
{
    const QByteArrayView t = v.text;
    if (v.kind != Stored::Text || t.size() != 10 || t[4] != '-' || t[7] != '-' || t[0] == '0')
        return {};
    const auto number = [&t](int from, int to) {
        int n = 0;
        for (int k = from; k < to; ++k)
            n = t[k] >= '0' && t[k] <= '9' && n >= 0 ? n * 10 + (t[k] - '0') : -1;
        return n;
    };
    const int year = number(0, 4), month = number(5, 7), day = number(8, 10);
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

// A date as M/d/yyyy (spread) or MM/dd/yyyy, in room.
QByteArrayView dateText(const QDate& d, bool spread, char (&room)[kNumberRoom])
{
    const auto put = [spread](char* p, int n) {
        if (!spread && n < 10)
            *p++ = '0';
        return std::to_chars(p, p + 4, n).ptr;
    };
    char* p = put(room, d.month());
    *p++ = '/';
    p = put(p, d.day());
    *p++ = '/';
    p = std::to_chars(p, room + kNumberRoom, d.year()).ptr;
    return QByteArrayView(room, p - room);
}

bool allDigits(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// NumberText's form of a text of plain digits (its leading zeros dropped);
// null for any other text.
QByteArrayView digitsText(QByteArrayView text)
{
    if (!allDigits(text))
        return {};
    while (text.size() > 1 && text.front() == '0')
        text = text.sliced(1);
    return text;
}

// A stored value's text in the text files, as fieldValueText (comma-separated)
// or fixedFieldText before its padding gives it; null when left to them.
QByteArrayView storedText(Format format, const Field& f, const Stored& v, char (&room)[kNumberRoom])
{
    if (v.kind == Stored::Null)
        return QByteArrayView("");
    const bool asText = format == Format::FixedWidth ? f.fixed == Fixed::StoredText || f.fixed == Fixed::Text : f.value == Value::Text;
    const bool asNumber = format == Format::FixedWidth ? f.fixed == Fixed::Number : f.value == Value::Number;
    if (format != Format::FixedWidth && f.value == Value::Money)
        return {};   // see appendCsvField
    const bool asDate = format == Format::FixedWidth ? f.fixed == Fixed::Date : f.value == Value::Date || f.value == Value::DateText;
    if (asDate) {
        const QDate d = storedDate(v);
        return d.isValid() ? dateText(d, format != Format::FixedWidth && f.value == Value::Date, room) : QByteArrayView();
    }
    // Only a text the one-line rule leaves as it is goes the short way.
    if (v.kind == Stored::Text)
        return asText && isOneLineAscii(v.text) ? v.text : asNumber ? digitsText(v.text) : QByteArrayView();
    // A real's own text in the fixed-width file is QVariant's, not NumberText's.
    if (asNumber || (asText && (format != Format::FixedWidth || v.kind == Stored::Integer)))
        return numberText(v, room);
    return {};
}

// A comma-separated field straight from its stored value where it can.
void appendCsvField(TextBlock& out, const Field& f, const db::ColumnValues& row, int place)
{
    const Stored v = row.stored(place);
    if (f.value == Value::Money && (v.kind == Stored::Integer || v.kind == Stored::Real)) {
        out.add("\"");
        out.wrote(putCentsText(out.room(kCentsTextRoom), v.kind == Stored::Integer ? Money::dollars(v.integer) : Money::fromDouble(v.real), true));
        out.add("\"");
        return;
    }
    char room[kNumberRoom];
    const QByteArrayView text = storedText(Format::Csv, f, v, room);
    if (text.isNull()) {
        out.add(toWindows1252(csvFieldText(f, row.at(place))));
        return;
    }
    // Inner quotes doubled: at most twice the text, and its quotes.
    char* p = out.room(2 * text.size() + 2);
    *p++ = '"';
    for (char c : text) {
        *p++ = c;
        if (c == '"')
            *p++ = c;
    }
    *p++ = '"';
    out.wrote(p);
}

void appendFixedField(TextBlock& out, const Field& f, int width, const db::ColumnValues& row, int place)
{
    char room[kNumberRoom];
    const QByteArrayView text = storedText(Format::FixedWidth, f, row.stored(place), room);
    if (text.isNull()) {
        out.add(toWindows1252(fixedFieldText(f, width, row.at(place))));
        return;
    }
    const qsizetype kept = std::min(text.size(), qsizetype(std::max(width, 0)));
    char* p = out.room(std::max(kept, qsizetype(width)));
    p = std::copy_n(text.data(), kept, p);
    if (kept < width)
        p = std::fill_n(p, width - kept, ' ');
    out.wrote(p);
}

// A workbook cell straight from its stored value where it can; false when
// left to writeCell.
bool writeStoredCell(platform::Workbook& book, int r, int c, const Field& f, const Stored& v)
{
    if (v.kind == Stored::Other)
        return false;
    if (v.kind == Stored::Null) {
        book.blank(r, c, f.cellFormat);
        return true;
    }
    switch (f.cell) {
    case Cell::Amount:
        if (v.kind == Stored::Text)
            return false;
        book.number(r, c, (v.kind == Stored::Integer ? Money::dollars(v.integer) : Money::fromDouble(v.real)).roundedToCents().toDouble(),
                    f.cellFormat);
        return true;
    case Cell::Number:
        if (v.kind == Stored::Text) {
            // A plain decimal of a usual length ("4.03") reads as the double
            // nearest it, which is what the general reading gives it too.
            const QByteArrayView t = v.text;
            const qsizetype point = t.indexOf('.');
            const qsizetype sign = t.startsWith('-') ? 1 : 0;
            if (t.size() > 17 || !allDigits(t.sliced(sign, (point < 0 ? t.size() : point) - sign)) ||
                (point >= 0 && !allDigits(t.sliced(point + 1))))
                return false;
            double d = 0;
            std::from_chars(t.begin(), t.end(), d);
            book.number(r, c, d, f.cellFormat);
            return true;
        }
        book.number(r, c, v.kind == Stored::Integer ? double(v.integer) : v.real, f.cellFormat);
        return true;
    case Cell::Text: {
        char room[kNumberRoom];
        const QByteArrayView text = v.kind != Stored::Text ? numberText(v, room) : isAscii(v.text) ? v.text : QByteArrayView();
        if (text.isNull())
            return false;
        book.text(r, c, QLatin1StringView(text), f.cellFormat);
        return true;
    }
    case Cell::Date:
    case Cell::DateText: {
        const QDate d = storedDate(v);
        if (!d.isValid())
            return false;
        if (f.cell == Cell::Date) {
            book.date(r, c, d, dateCellFormat());
        } else {
            char room[kNumberRoom];
            book.text(r, c, QLatin1StringView(dateText(d, false, room)), f.cellFormat);
        }
        return true;
    }
    }
    return false;
}

} // namespace

void writeWorkbookRow(platform::Workbook& book, int row, const Selection& s, const ExportColumns& columns, const db::ColumnValues& values)
{
    for (size_t c = 0; c < s.size(); ++c) {
        const int place = columns.place[c];
        if (!writeStoredCell(book, row, int(c), *s[c], values.stored(place)))
            writeCell(book, row, int(c), *s[c], values.at(place));
    }
}

Outcome runExport(TaxKind kind, Format format, const QString& path, const Selection& selection,
                  const std::function<bool(const RowWritten& row, int written, int total)>& afterRow)
{
    Outcome out;
    auto fail = [&out](const QString& file, const QString& why) {
        out.kind = Outcome::Kind::Failed;
        out.problem = notWrittenText(file, why);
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
    // A block's last line may run past the block size.
    TextBlock text(2 * kTextBlock);
    auto flush = [&] {
        if (!data->write(text.bytes())) {
            writeError = data->error();
            return false;
        }
        text.clear();
        return true;
    };
    try {
        const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY District, BillNo").arg(columns.names.join(QStringLiteral(", ")), table);
        db::forEachRow(sql, {}, {}, [&](const db::ColumnValues& row) {
            if (book) {
                writeWorkbookRow(*book, written + 1, selection, columns, row);
            } else {
                if (format == Format::FixedWidth) {
                    for (size_t i = 0; i < selection.size(); ++i)
                        appendFixedField(text, *selection[i], widths[i], row, columns.place[i]);
                } else {
                    appendCsvLine(text, selection, [&](TextBlock& out, size_t i) { appendCsvField(out, *selection[i], row, columns.place[i]); });
                }
                text.add("\r\n");
                if (text.size() >= kTextBlock && !flush())
                    throw Stop{};
            }
            ++written;
            if (afterRow) {
                const auto shown = [&](int k) { return row.text(columns.shown[size_t(k)]); };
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
    if (!layout) {
        if (!data->publish())
            return fail(path, data->error());
        return out;
    }
    // The data file takes its name last, so it never stands without its layout.
    if (const platform::CopyResult r = platform::publishTogether({layout.get(), data.get()}); !r)
        return fail(layout->result() ? path : layout->path(), r.detail);
    return out;
}

} // namespace files::exportdata
