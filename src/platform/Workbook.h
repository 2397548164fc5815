#pragma once
// Our stand-in for spreadsheet automation: one worksheet written row by row
// into an .xlsx workbook, with the number formats the exports give their
// cells. The sheet's XML is made here as the cells come and compressed in
// blocks on other threads meanwhile (platform/Zip), so a sheet of a hundred
// thousand rows costs little more than reading them. The workbook is written
// under a temporary name in the target's folder and takes the target's name
// only when closed whole; dropping it unclosed leaves no file. Columns A to Z
// are sized to their longest text when it closes (the format has no
// automatic fit).

#include <QDate>
#include <QString>
#include <memory>

namespace platform {

class Workbook {
public:
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // False (with error()) when no workbook can be made under the name.
    bool open();
    // Cells, row and column from 0; format is a number format code ("@",
    // "0", "0.###", "$0.00", "m/d/yyyy") or "" for none. Rows go in order,
    // a row's cells from left to right; a cell written out of turn is dropped.
    void text(int row, int column, const QString& value, const QString& format = {});
    // The same for a Latin-1 text (plain ASCII read as stored), which needs no QString of its own.
    void text(int row, int column, QLatin1StringView value, const QString& format = {});
    void number(int row, int column, double value, const QString& format = {});
    void date(int row, int column, const QDate& value, const QString& format);
    void blank(int row, int column, const QString& format = {});
    // Sizes the columns, writes the workbook and gives it the target's name.
    bool close();
    QString error() const { return m_error; }

private:
    struct Impl;
    void measure(int column, int length);
    template <typename Text>
    void textCell(int row, int column, const Text& value, const QString& format);
    std::unique_ptr<Impl> m;
    QString m_path, m_error;
};

} // namespace platform
