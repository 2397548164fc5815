#include "platform/Workbook.h"

#include "core/Windows1252.h"

#include "platform/SafeFile.h"
#include "platform/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <type_traits>

namespace platform {

namespace {

// The sheet's XML goes to the compressor in blocks of about this size.
constexpr size_t kBlock = 1 << 20;
// Excel's limits: rows, columns, and characters of a cell's text.
constexpr int kRows = 1048576;
constexpr int kColumns = 16384;
constexpr qsizetype kTextLength = 32767;
// The width of a column Excel gives one it is told nothing of.
constexpr double kDefaultWidth = 8.43;

const std::string kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const std::string kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The sheet's XML is written straight into the block that goes to the
// compressor next, through a pointer into room made beforehand; each put
// gives the place after what it wrote.

char* putUnsigned(char* p, quint64 n)
{
    int digits = 1;
    for (quint64 rest = n; rest >= 10; rest /= 10)
        ++digits;
    char* const end = p + digits;
    for (char* d = end; d != p; n /= 10)
        *--d = char('0' + n % 10);
    return end;
}

// The most a number takes (a sign, 16 digits, a point and an exponent).
constexpr size_t kNumberRoom = 32;

// A number from a ten-thousandth to below 10^11, as %.16G writes it, or null
// where that is left to the general conversion. Its 16 digits are those of
// the nearest whole number of ten-thousandths n, followed by how far the
// double lies off n in units of the 16th digit, rounded; that distance is
// exact but for two roundings, so one too near a half is left to the
// conversion, as are digits that cross a power of ten (below one, %.16G's
// digits are a place finer). Amounts and acreages, most of an export's
// fractions, mostly lie on n.
char* putSixteenDigits(char* p, double value)
{
    static constexpr quint64 kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
                                          10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000,
                                          1000000000000000, 10000000000000000};
    constexpr double kScale = 10000;
    const double a = std::fabs(value);
    const double n = std::nearbyint(a * kScale);
    if (!(n >= 1 && n < 1e15))
        return nullptr;
    const quint64 whole = quint64(n);
    int digits = 1;
    while (digits < 15 && whole >= kPowers[digits])
        ++digits;
    const quint64 unit = kPowers[16 - digits];
    const double off = std::fma(a, kScale, -n) * double(unit);
    const double units = std::nearbyint(off);
    if (0.5 - std::fabs(off - units) <= std::fabs(off) * 0x1p-50 || (off < 0 && whole == kPowers[digits - 1]))
        return nullptr;
    const qint64 sixteen = qint64(whole * unit) + qint64(units);
    if (sixteen < qint64(kPowers[15]) || sixteen >= qint64(kPowers[16]))
        return nullptr;
    if (value < 0)
        *p++ = '-';
    if (units == 0) {
        // On n: its digits as they are, the point four places from the end.
        p = putUnsigned(p, whole / quint64(kScale));
        quint64 fraction = whole % quint64(kScale);
        if (!fraction)
            return p;
        int places = 4;
        for (; fraction % 10 == 0; fraction /= 10)
            --places;
        *p++ = '.';
        for (char* d = p + places; d != p; fraction /= 10)
            *--d = char('0' + fraction % 10);
        return p + places;
    }
    char d[16];
    quint64 rest = quint64(sixteen);
    for (int i = 15; i >= 0; --i, rest /= 10)
        d[i] = char('0' + rest % 10);
    // The point after the digits of the whole part (n's less its four places).
    const int before = digits - 4;
    int last = 16;
    while (last > std::max(before, 0) && d[last - 1] == '0')
        --last;
    if (before > 0) {
        memcpy(p, d, size_t(before));
        p += before;
        if (last == before)
            return p;
        *p++ = '.';
        memcpy(p, d + before, size_t(last - before));
        return p + (last - before);
    }
    *p++ = '0';
    *p++ = '.';
    for (int i = before; i < 0; ++i)
        *p++ = '0';
    memcpy(p, d, size_t(last));
    return p + last;
}

// A number as the workbooks have always carried it: 16 significant digits,
// printf's %.16G, which Excel reads back to the same value. Whole numbers,
// most of an export's, and fractions of a usual size skip the general conversion.
char* putNumber(char* p, double value)
{
    if (value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value))) {
        if (value < 0)
            *p++ = '-';
        return putUnsigned(p, quint64(std::fabs(value)));
    }
    if (char* end = putSixteenDigits(p, value))
        return end;
    char* const end = std::to_chars(p, p + kNumberRoom, value, std::chars_format::general, 16).ptr;
    for (char* c = p; c != end; ++c)
        if (*c >= 'a' && *c <= 'z')
            *c = char(*c - 'a' + 'A');
    return end;
}

char* putColumnName(char* p, int column)
{
    char letters[4];
    int n = 0;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters[n++] = char('A' + (c - 1) % 26);
    while (n)
        *p++ = letters[--n];
    return p;
}

// The most a character of a cell's text takes: "_x0001_".
constexpr size_t kCharacterRoom = 7;

// A cell's text in UTF-8 with XML's three reserved characters escaped, and
// the control characters XML cannot carry (all but tab and line feed)
// written in the _xHHHH_ form Excel reads back.
// Char is char16_t (UTF-16) or uchar (Latin-1).
template <typename Char>
char* putText(char* p, const Char* s, const Char* const end)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    while (s != end) {
        const char32_t c = *s++;
        if (c < 0x80) {
            if (c >= 0x20 && c != '&' && c != '<' && c != '>') {
                *p++ = char(c);
            } else if (c == '&') {
                memcpy(p, "&amp;", 5);
                p += 5;
            } else if (c == '<' || c == '>') {
                memcpy(p, c == '<' ? "&lt;" : "&gt;", 4);
                p += 4;
            } else if (c == '\t' || c == '\n') {
                *p++ = char(c);
            } else {
                memcpy(p, "_x00", 4);
                p[4] = hex[c >> 4];
                p[5] = hex[c & 15];
                p[6] = '_';
                p += 7;
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else {
            char32_t code = c;
            if (QChar::isHighSurrogate(c) && s != end && QChar::isLowSurrogate(*s))
                code = QChar::surrogateToUcs4(char16_t(c), *s++);
            else if (QChar::isSurrogate(c))
                code = QChar::ReplacementCharacter;
            if (code < 0x10000) {
                *p++ = char(0xE0 | (code >> 12));
            } else {
                *p++ = char(0xF0 | (code >> 18));
                *p++ = char(0x80 | ((code >> 12) & 0x3F));
            }
            *p++ = char(0x80 | ((code >> 6) & 0x3F));
            *p++ = char(0x80 | (code & 0x3F));
        }
    }
    return p;
}

char* putText(char* p, const QString& text)
{
    const auto* s = reinterpret_cast<const char16_t*>(text.utf16());
    return putText(p, s, s + text.size());
}

char* putText(char* p, QLatin1StringView text)
{
    const auto* s = reinterpret_cast<const uchar*>(text.data());
    return putText(p, s, s + text.size());
}

template <size_t N>
char* put(char* p, const char (&text)[N])
{
    memcpy(p, text, N - 1);
    return p + N - 1;
}

// The same for the few parts made once a workbook.
template <class Put>
std::string made(size_t room, Put put)
{
    std::string out(room, '\0');
    out.resize(size_t(put(out.data()) - out.data()));
    return out;
}

std::string cellName(int row, int column)
{
    return made(16, [&](char* p) { return putUnsigned(putColumnName(p, column), quint64(row) + 1); });
}

// Excel's day number, 1 for 1 January 1900, counting the 29 February 1900
// that never was. Dates before 1900 count on below zero as the workbooks
// have always carried them: leap days found by the same rule run backwards,
// its divisions cut toward zero.
double excelDay(const QDate& date)
{
    static constexpr int daysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const qint64 years = date.year() - 1900;
    const bool leap = QDate::isLeapYear(date.year());
    const qint64 days = date.day() + daysBefore[date.month() - 1] + (leap && date.month() > 2) + years * 365 + years / 4 -
                        years / 100 + (years + 300) / 400 - leap;
    return double(days > 59 ? days + 1 : days);
}

// The columns are sized by a value's two-decimal form and a place to spare;
// most values are counted without making that text.
int numberWidth(double value)
{
    double whole = 0;
    const double fraction = std::modf(value, &whole);
    if (value >= 0 && !std::signbit(value) && value < 1e15 && fraction < 0.99) {
        int digits = 1;
        for (quint64 n = quint64(whole); n >= 10; n /= 10)
            ++digits;
        return digits + 4;
    }
    return int(QString::number(value, 'f', 2).size()) + 1;
}

// Excel's own ids for the codes it knows; others are the workbook's own from 164.
int builtInFormat(const QString& code)
{
    if (code == QLatin1String("0"))
        return 1;
    if (code == QLatin1String("@"))
        return 49;
    return 0;
}

std::string attributeText(const QString& text)
{
    std::string out = made(size_t(text.size()) * kCharacterRoom, [&](char* p) { return putText(p, text); });
    for (size_t at = out.find('"'); at != std::string::npos; at = out.find('"', at + 6))
        out.replace(at, 1, "&quot;");
    return out;
}

} // namespace

// Room for a cell's element and its row's tags, besides its value.
constexpr size_t kCellRoom = 128;

struct Workbook::Impl {
    QString temporary;
    std::unique_ptr<DeflatedEntry> sheet;
    std::string block;               // the sheet's XML not yet handed to the compressor
    size_t used = 0;                 // how much of the block is written
    std::vector<QString> formats;    // a cell style each, numbered from 1
    // The format each column was last given and its style. A column's cells
    // come with the same string; holding a copy keeps its data alive, so the
    // same data is the same text and one comparison of pointers finds it.
    struct Known {
        QString code;
        int style = 0;
    };
    std::vector<Known> byColumn;
    std::array<int, 26> widths{};    // A to Z, in characters
    int row = -1;                    // the row open in the XML
    int column = -1;                 // its last cell
    char rowName[8] = {};            // its number as text, for its cells' names
    size_t rowNameLength = 0;
    int firstRow = kRows, lastRow = -1, firstColumn = kColumns, lastColumn = -1;

    int style(const QString& code);
    int styleOf(int c, const QString& code);
    // Room for so many bytes at the end of the sheet's XML.
    char* room(size_t bytes);
    // Writes the cell's element up to its value, with room for the value;
    // null when the cell is out of turn.
    char* startCell(int r, int c, const QString& format, size_t valueRoom);
    void wrote(char* end) { used = size_t(end - block.data()); }
};

int Workbook::Impl::style(const QString& code)
{
    if (code.isEmpty())
        return 0;
    for (size_t i = 0; i < formats.size(); ++i)
        if (formats[i] == code)
            return int(i) + 1;
    formats.push_back(code);
    return int(formats.size());
}

int Workbook::Impl::styleOf(int c, const QString& code)
{
    if (size_t(c) >= byColumn.size())
        byColumn.resize(size_t(c) + 1);
    Known& known = byColumn[size_t(c)];
    if (known.code.constData() != code.constData() || known.code.size() != code.size())
        known = {code, style(code)};
    return known.style;
}

char* Workbook::Impl::room(size_t bytes)
{
    if (block.size() - used < bytes) {
        if (used)
            sheet->add(std::move(block), used);
        block = sheet->spare();
        if (block.size() < bytes)
            block = std::string(std::max(kBlock, bytes), '\0');
        used = 0;
    }
    return block.data() + used;
}

char* Workbook::Impl::startCell(int r, int c, const QString& format, size_t valueRoom)
{
    if (!sheet || r < 0 || r >= kRows || c < 0 || c >= kColumns || r < row || (r == row && c <= column))
        return nullptr;
    const int s = styleOf(c, format);
    char* p = room(kCellRoom + valueRoom);
    if (r != row) {
        if (row >= 0)
            p = put(p, "</row>");
        rowNameLength = size_t(putUnsigned(rowName, quint64(r) + 1) - rowName);
        p = put(p, "<row r=\"");
        memcpy(p, rowName, sizeof rowName);
        p = put(p + rowNameLength, "\">");
        row = r;
    }
    column = c;
    firstRow = std::min(firstRow, r);
    lastRow = r;
    firstColumn = std::min(firstColumn, c);
    lastColumn = std::max(lastColumn, c);
    // The row's number copied whole and the place set after its digits: no
    // copy of a length found at run time for each cell.
    p = putColumnName(put(p, "<c r=\""), c);
    memcpy(p, rowName, sizeof rowName);
    p += rowNameLength;
    *p++ = '"';
    if (s) {
        p = putUnsigned(put(p, " s=\""), quint64(s));
        *p++ = '"';
    }
    return p;
}

Workbook::Workbook(const QString& path) : m(std::make_unique<Impl>()), m_path(path) {}

Workbook::~Workbook()
{
    // Unclosed: nothing of it may stay.
    m->sheet.reset();
    if (!m->temporary.isEmpty())
        removeFile(m->temporary);
}

bool Workbook::open()
{
    const QFileInfo target(m_path);
    if (m_path.trimmed().isEmpty() || target.isDir() || !target.dir().exists()) {
        m_error = QStringLiteral("no folder of that name");
        return false;
    }
    // Asked of the name the collector chose, before the file of our own is made beside it.
    if (const QString why = unchangeableBecause(m_path); !why.isEmpty()) {
        m_error = why;
        return false;
    }
    // A name of our own beside the target, which the workbook is written to.
    QTemporaryFile reserve(target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        m_error = reserve.errorString();
        return false;
    }
    m->temporary = reserve.fileName();
    reserve.close();
    // The reserved name is private to its owner; the workbook gets what any
    // new file gets here, or the permissions of the file it replaces.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (target.exists())
        QFile::setPermissions(m->temporary, QFile::permissions(m_path));
    else
        ::chmod(QFile::encodeName(m->temporary).constData(), 0666 & ~mask);
    m->sheet = std::make_unique<DeflatedEntry>(QStringLiteral("xl/worksheets/sheet1.xml"));
    return true;
}

void Workbook::measure(int column, int length)
{
    if (column >= 0 && column < 26 && length > m->widths[column])
        m->widths[column] = length;
}

// A cell's text stands on one line, as every text a written file carries.
void Workbook::text(int row, int column, const QString& value, const QString& format)
{
    textCell(row, column, withoutLineBreaks(value), format);
}

void Workbook::text(int row, int column, QLatin1StringView value, const QString& format)
{
    if (!isOneLineAscii(QByteArrayView(value.data(), value.size())))
        textCell(row, column, withoutLineBreaks(QString(value)), format);
    else
        textCell(row, column, value, format);
}

template <typename Text>
void Workbook::textCell(int row, int column, const Text& value, const QString& format)
{
    if (value.isEmpty()) {
        blank(row, column, format);
        return;
    }
    measure(column, int(value.size()));
    if constexpr (std::is_same_v<Text, QString>) {
        if (value.size() > kTextLength && value.toUcs4().size() > kTextLength)
            return;   // more than a cell holds: Excel would refuse the workbook
    } else if (value.size() > kTextLength) {
        return;
    }
    char* p = m->startCell(row, column, format, size_t(value.size()) * kCharacterRoom);
    if (!p)
        return;
    // Spaces at either end are the value's own (bill numbers are right-aligned in theirs).
    const auto edge = [](QChar c) { return c == QLatin1Char(' '); };
    p = edge(value.front()) || edge(value.back()) ? put(p, " t=\"inlineStr\"><is><t xml:space=\"preserve\">") : put(p, " t=\"inlineStr\"><is><t>");
    m->wrote(put(putText(p, value), "</t></is></c>"));
}

void Workbook::number(int row, int column, double value, const QString& format)
{
    measure(column, numberWidth(value));
    if (char* p = m->startCell(row, column, format, kNumberRoom))
        m->wrote(put(putNumber(put(p, "><v>"), value), "</v></c>"));
}

void Workbook::date(int row, int column, const QDate& value, const QString& format)
{
    measure(column, 10);
    if (char* p = m->startCell(row, column, format, kNumberRoom))
        m->wrote(put(putNumber(put(p, "><v>"), excelDay(value)), "</v></c>"));
}

void Workbook::blank(int row, int column, const QString& format)
{
    // A blank cell is there only to carry its format.
    if (format.isEmpty())
        return;
    if (char* p = m->startCell(row, column, format, 0))
        m->wrote(put(p, "/>"));
}

bool Workbook::close()
{
    if (!m->sheet) {
        m_error = QStringLiteral("the workbook is not open");
        return false;
    }
    std::string head = kXmlDeclaration + "<worksheet xmlns=\"" + kMainNamespace + "\" xmlns:r=\"" + kRelationships + "\"><dimension ref=\"";
    if (m->lastRow < 0)
        head += "A1";
    else if (m->firstRow == m->lastRow && m->firstColumn == m->lastColumn)
        head += cellName(m->firstRow, m->firstColumn);
    else
        head += cellName(m->firstRow, m->firstColumn) + ':' + cellName(m->lastRow, m->lastColumn);
    head += "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    std::string columns;
    for (int c = 0; c < 26; ++c) {
        if (m->widths[c] <= 0)
            continue;
        // Excel keeps a width as whole pixels of its default font (7 a
        // digit, 5 of padding) in 256ths of a character.
        const double characters = std::max(kDefaultWidth, m->widths[c] + 1.0);
        const double width = int(double(int(characters * 7 + 0.5) + 5) / 7 * 256) / 256.0;
        columns += "<col min=\"" + std::to_string(c + 1) + "\" max=\"" + std::to_string(c + 1) + "\" width=\"" +
                   made(kNumberRoom, [&](char* p) { return putNumber(p, width); });
        columns += characters == kDefaultWidth ? "\"/>" : "\" customWidth=\"1\"/>";
    }
    if (!columns.empty())
        head += "<cols>" + columns + "</cols>";
    head += "<sheetData>";
    std::string tail(m->block.data(), m->used);
    if (m->row >= 0)
        tail += "</row>";
    tail += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>";
    m->sheet->finish(std::move(head), std::move(tail));

    std::string numberFormats, cellFormats;
    int custom = 164;
    for (const QString& code : m->formats) {
        int id = builtInFormat(code);
        if (!id) {
            id = custom++;
            numberFormats += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + attributeText(code) + "\"/>";
        }
        cellFormats += "<xf numFmtId=\"" + std::to_string(id) + "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
    }
    std::string styles = kXmlDeclaration + "<styleSheet xmlns=\"" + kMainNamespace + "\">";
    if (custom > 164)
        styles += "<numFmts count=\"" + std::to_string(custom - 164) + "\">" + numberFormats + "</numFmts>";
    styles += "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
              "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
              "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
              "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
              "<cellXfs count=\"" + std::to_string(m->formats.size() + 1) + "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>" +
              cellFormats + "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";

    const std::string relationship = "<Relationship Id=\"rId1\" Type=\"" + kRelationships;
    const DeflatedEntry types(QStringLiteral("[Content_Types].xml"),
        kXmlDeclaration + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "</Types>");
    const DeflatedEntry packageRelationships(QStringLiteral("_rels/.rels"),
        kXmlDeclaration + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + relationship +
        "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    const DeflatedEntry workbook(QStringLiteral("xl/workbook.xml"),
        kXmlDeclaration + "<workbook xmlns=\"" + kMainNamespace + "\" xmlns:r=\"" + kRelationships + "\">"
        "<bookViews><workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" windowHeight=\"9660\"/></bookViews>"
        "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    const DeflatedEntry workbookRelationships(QStringLiteral("xl/_rels/workbook.xml.rels"),
        kXmlDeclaration + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + relationship +
        "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + kRelationships +
        "/styles\" Target=\"styles.xml\"/></Relationships>");
    const DeflatedEntry styleSheet(QStringLiteral("xl/styles.xml"), std::move(styles));

    const bool written = writeDeflatedArchive(m->temporary, {&types, &packageRelationships, &workbook, &workbookRelationships, &styleSheet, m->sheet.get()}, &m_error);
    m->sheet.reset();
    const CopyResult published = written ? publishFile(m->temporary, m_path) : CopyResult{};
    if (!published)
        m_error = published.detail;
    // Whole under the target's name, or nothing of it left.
    if (!written || !published)
        removeFile(m->temporary);
    m->temporary.clear();
    return written && published;
}

} // namespace platform
