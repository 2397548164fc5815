#include "platform/Workbook.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <array>
#include <sys/stat.h>
#include <xlsxwriter.h>

namespace platform {

struct Workbook::Impl {
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    QString temporary;
    QHash<QString, lxw_format*> formats;
    std::array<int, 26> widths{};   // A to Z, in characters
};

Workbook::Workbook(const QString& path) : m(std::make_unique<Impl>()), m_path(path) {}

Workbook::~Workbook()
{
    if (m->book) {
        // Unclosed: nothing of it may stay. Closing frees the library's memory.
        workbook_close(m->book);
        m->book = nullptr;
    }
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
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    m->book = workbook_new_opt(QFile::encodeName(m->temporary).constData(), &options);
    if (m->book)
        m->sheet = workbook_add_worksheet(m->book, nullptr);
    if (!m->book || !m->sheet) {
        m_error = QStringLiteral("the workbook could not be started");
        return false;
    }
    return true;
}

static lxw_format* formatOf(lxw_workbook* book, QHash<QString, lxw_format*>& formats, const QString& code)
{
    if (code.isEmpty())
        return nullptr;
    if (lxw_format* f = formats.value(code))
        return f;
    lxw_format* f = workbook_add_format(book);
    format_set_num_format(f, code.toUtf8().constData());
    formats.insert(code, f);
    return f;
}

void Workbook::measure(int column, int length)
{
    if (column >= 0 && column < 26 && length > m->widths[column])
        m->widths[column] = length;
}

void Workbook::text(int row, int column, const QString& value, const QString& format)
{
    worksheet_write_string(m->sheet, row, column, value.toUtf8().constData(), formatOf(m->book, m->formats, format));
    measure(column, value.size());
}

void Workbook::number(int row, int column, double value, const QString& format)
{
    worksheet_write_number(m->sheet, row, column, value, formatOf(m->book, m->formats, format));
    measure(column, QString::number(value, 'f', 2).size() + 1);
}

void Workbook::date(int row, int column, const QDate& value, const QString& format)
{
    lxw_datetime when{value.year(), value.month(), value.day(), 0, 0, 0.0};
    worksheet_write_datetime(m->sheet, row, column, &when, formatOf(m->book, m->formats, format));
    measure(column, 10);
}

void Workbook::blank(int row, int column, const QString& format)
{
    worksheet_write_blank(m->sheet, row, column, formatOf(m->book, m->formats, format));
}

bool Workbook::close()
{
    for (int c = 0; c < 26; ++c)
        if (m->widths[c] > 0)
            worksheet_set_column(m->sheet, c, c, std::max(8.43, m->widths[c] + 1.0), nullptr);
    const lxw_error written = workbook_close(m->book);
    m->book = nullptr;
    if (written != LXW_NO_ERROR) {
        m_error = QString::fromUtf8(lxw_strerror(written));
        return false;
    }
    const CopyResult published = publishFile(m->temporary, m_path);
    if (!published) {
        m_error = published.detail;
        return false;
    }
    m->temporary.clear();
    return true;
}

} // namespace platform
