#include "platform/Workbook.h"

#include "platform/SafeFile.h"
#include "platform/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <array>
#include <charconv>
#include <cmath>
#include <sys/stat.h>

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

void appendUnsigned(std::string& out, quint64 n)
{
    char digits[20];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = char('0' + n % 10);
        n /= 10;
    } while (n);
    out.append(p, size_t(end - p));
}

// A number as the workbooks have always carried it: 16 significant digits,
// printf's %.16G, which Excel reads back to the same value. Whole numbers,
// most of an export's, skip the general conversion.
void appendNumber(std::string& out, double value)
{
    if (value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value))) {
        if (value < 0)
            out += '-';
        appendUnsigned(out, quint64(std::fabs(value)));
        return;
    }
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 16).ptr;
    for (char* p = text; p != end; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = char(*p - 'a' + 'A');
    out.append(text, size_t(end - text));
}

void appendColumnName(std::string& out, int column)
{
    char letters[4];
    int n = 0;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters[n++] = char('A' + (c - 1) % 26);
    while (n)
        out += letters[--n];
}

void appendCellName(std::string& out, int row, int column)
{
    appendColumnName(out, column);
    appendUnsigned(out, quint64(row) + 1);
}

// A cell's text in UTF-8 with XML's three reserved characters escaped, and
// the control characters XML cannot carry (all but tab and line feed)
// written in the _xHHHH_ form Excel reads back.
void appendText(std::string& out, const QString& text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = p + text.size();
    while (p != end) {
        const char32_t c = *p++;
        if (c < 0x80) {
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else if (c < 0x20 && c != '\t' && c != '\n')
                out.append("_x00").append(1, hex[c >> 4]).append(1, hex[c & 15]).append(1, '_');
            else
                out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            char32_t code = c;
            if (QChar::isHighSurrogate(c) && p != end && QChar::isLowSurrogate(*p))
                code = QChar::surrogateToUcs4(char16_t(c), *p++);
            else if (QChar::isSurrogate(c))
                code = QChar::ReplacementCharacter;
            if (code < 0x10000) {
                out += char(0xE0 | (code >> 12));
            } else {
                out += char(0xF0 | (code >> 18));
                out += char(0x80 | ((code >> 12) & 0x3F));
            }
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
}

// Excel's day number, 1 for 1 January 1900, counting the 29 February 1900
// that never was; a date before its calendar starts is -1, as the workbooks
// have always carried it.
double excelDay(const QDate& date)
{
    static const qint64 dayZero = QDate(1899, 12, 31).toJulianDay();
    const qint64 days = date.toJulianDay() - dayZero;
    if (days == 0)
        return 0;
    if (date.year() < 1900 || date.year() > 9999)
        return -1;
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
    std::string out;
    appendText(out, text);
    for (size_t at = out.find('"'); at != std::string::npos; at = out.find('"', at + 6))
        out.replace(at, 1, "&quot;");
    return out;
}

} // namespace

struct Workbook::Impl {
    QString temporary;
    std::unique_ptr<DeflatedEntry> sheet;
    std::string xml;                 // the sheet's rows not yet handed to the compressor
    std::vector<QString> formats;    // a cell style each, numbered from 1
    std::array<int, 26> widths{};    // A to Z, in characters
    int row = -1;                    // the row open in the XML
    int column = -1;                 // its last cell
    int firstRow = kRows, lastRow = -1, firstColumn = kColumns, lastColumn = -1;

    int style(const QString& code);
    // Opens the cell's element up to its value; false when the cell is out of turn.
    bool startCell(int r, int c, const QString& format, const char* type = nullptr);
    void endBlock();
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

bool Workbook::Impl::startCell(int r, int c, const QString& format, const char* type)
{
    if (!sheet || r < 0 || r >= kRows || c < 0 || c >= kColumns || r < row || (r == row && c <= column))
        return false;
    if (r != row) {
        if (row >= 0)
            xml += "</row>";
        xml += "<row r=\"";
        appendUnsigned(xml, quint64(r) + 1);
        xml += "\">";
        row = r;
    }
    column = c;
    firstRow = std::min(firstRow, r);
    lastRow = r;
    firstColumn = std::min(firstColumn, c);
    lastColumn = std::max(lastColumn, c);
    xml += "<c r=\"";
    appendCellName(xml, r, c);
    xml += '"';
    if (const int s = style(format)) {
        xml += " s=\"";
        appendUnsigned(xml, quint64(s));
        xml += '"';
    }
    if (type)
        xml.append(" t=\"").append(type).append("\"");
    return true;
}

void Workbook::Impl::endBlock()
{
    if (xml.size() < kBlock)
        return;
    sheet->add(std::move(xml));
    xml = std::string();
    xml.reserve(kBlock + (kBlock >> 4));
}

Workbook::Workbook(const QString& path) : m(std::make_unique<Impl>()), m_path(path) {}

Workbook::~Workbook()
{
    // Unclosed: nothing of it may stay.
    m->sheet.reset();
    if (!m->temporary.isEmpty())
        QFile::remove(m->temporary);
}

bool Workbook::open()
{
    const QFileInfo target(m_path);
    if (m_path.trimmed().isEmpty() || target.isDir() || !target.dir().exists()) {
        m_error = QStringLiteral("no folder of that name");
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
    m->xml.reserve(kBlock + (kBlock >> 4));
    return true;
}

void Workbook::measure(int column, int length)
{
    if (column >= 0 && column < 26 && length > m->widths[column])
        m->widths[column] = length;
}

void Workbook::text(int row, int column, const QString& value, const QString& format)
{
    if (value.isEmpty()) {
        blank(row, column, format);
        return;
    }
    measure(column, int(value.size()));
    if (value.size() > kTextLength && value.toUcs4().size() > kTextLength)
        return;   // more than a cell holds: Excel would refuse the workbook
    if (!m->startCell(row, column, format, "inlineStr"))
        return;
    // Spaces at either end are the value's own (bill numbers are right-aligned in theirs).
    const auto edge = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); };
    m->xml += edge(value.front()) || edge(value.back()) ? "><is><t xml:space=\"preserve\">" : "><is><t>";
    appendText(m->xml, value);
    m->xml += "</t></is></c>";
    m->endBlock();
}

void Workbook::number(int row, int column, double value, const QString& format)
{
    measure(column, numberWidth(value));
    if (!m->startCell(row, column, format))
        return;
    m->xml += "><v>";
    appendNumber(m->xml, value);
    m->xml += "</v></c>";
    m->endBlock();
}

void Workbook::date(int row, int column, const QDate& value, const QString& format)
{
    measure(column, 10);
    if (!m->startCell(row, column, format))
        return;
    m->xml += "><v>";
    appendNumber(m->xml, excelDay(value));
    m->xml += "</v></c>";
    m->endBlock();
}

void Workbook::blank(int row, int column, const QString& format)
{
    // A blank cell is there only to carry its format.
    if (format.isEmpty() || !m->startCell(row, column, format))
        return;
    m->xml += "/>";
    m->endBlock();
}

bool Workbook::close()
{
    if (!m->sheet) {
        m_error = QStringLiteral("the workbook is not open");
        return false;
    }
    std::string head = kXmlDeclaration + "<worksheet xmlns=\"" + kMainNamespace + "\" xmlns:r=\"" + kRelationships + "\"><dimension ref=\"";
    if (m->lastRow < 0) {
        head += "A1";
    } else {
        appendCellName(head, m->firstRow, m->firstColumn);
        if (m->firstRow != m->lastRow || m->firstColumn != m->lastColumn) {
            head += ':';
            appendCellName(head, m->lastRow, m->lastColumn);
        }
    }
    head += "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    std::string columns;
    for (int c = 0; c < 26; ++c) {
        if (m->widths[c] <= 0)
            continue;
        // Excel keeps a width as whole pixels of its default font (7 a
        // digit, 5 of padding) in 256ths of a character.
        const double characters = std::max(kDefaultWidth, m->widths[c] + 1.0);
        const double width = int(double(int(characters * 7 + 0.5) + 5) / 7 * 256) / 256.0;
        columns += "<col min=\"";
        appendUnsigned(columns, quint64(c) + 1);
        columns += "\" max=\"";
        appendUnsigned(columns, quint64(c) + 1);
        columns += "\" width=\"";
        appendNumber(columns, width);
        columns += characters == kDefaultWidth ? "\"/>" : "\" customWidth=\"1\"/>";
    }
    if (!columns.empty())
        head += "<cols>" + columns + "</cols>";
    head += "<sheetData>";
    std::string tail = std::move(m->xml);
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
        QFile::remove(m->temporary);
    m->temporary.clear();
    return written && published;
}

} // namespace platform
