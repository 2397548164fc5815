#pragma once
// The tax data export engine, one for both tax kinds: every master row as
// billed, in District, BillNo order, with the fields of one selection, as
// comma-separated text, fixed-width text with its layout file (per capita),
// or a workbook. Every file is written under a temporary name in its folder
// and takes its name only when complete (data and layout together), so a
// failure or a stop leaves the old file as it was and never half of one.
//
// Text files are Windows-1252 (a character the code page lacks becomes "?")
// with CR LF after every line; comma-separated fields are all quoted, with
// inner quotes doubled.

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"
#include "files/ExportFields.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace db {
class ColumnValues;
}
namespace platform {
class Workbook;
}

namespace files::exportdata {

enum class Format { Csv, FixedWidth, Workbook };

using Selection = std::vector<const Field*>;

// The boxes ticked, in table order.
Selection select(TaxKind kind, const std::function<bool(const Field&)>& ticked);

// One field's text in the comma-separated and fixed-width files (before quoting or padding).
QString fieldText(const Field& f, const db::Row& row);
// One comma-separated line without its line end.
QString csvTitleLine(const Selection& s);
QString csvLine(const Selection& s, const db::Row& row);

// The amount form of the text files, "#########0.00".
QString exportAmount(Money amount);

// The master columns an export reads, each once: the selection's, then those
// the progress shows (District, Control, Name). place[i] is where the
// selection's i-th field finds its value; shown the places of the three.
struct ExportColumns {
    QStringList names;
    std::vector<int> place;
    std::array<int, 3> shown{};
};
ExportColumns exportColumns(const Selection& s);

// Writes a row of the workbook (row from 0, the title row being 0) from a
// row read with the export's columns: most cells straight from the values as
// stored, any other the general way; a row read through the driver wholly so.
void writeWorkbookRow(platform::Workbook& book, int row, const Selection& s, const ExportColumns& columns,
                      const db::ColumnValues& values);

// Fixed width: each field's width for this export; a stored text longer than
// its width widens its field (measured over the whole table beforehand).
std::vector<int> fixedWidths(const Selection& s, TaxKind kind);
QString fixedLine(const Selection& s, const std::vector<int>& widths, const db::Row& row);
QString layoutText(const Selection& s, const std::vector<int>& widths);

// The progress label: the share written, to the whole percent (a half to the even one).
QString percentText(int written, int total);

// The proposed file name: RETaxBills2018.csv, PCTaxBills2018.csv; without the
// year where it could not stand in a file's name (taxbill::unfitForFileNames).
QString proposedName(TaxKind kind, const QString& taxYear);
// The completion message and its title.
QString completionText(TaxKind kind, Format format, const QString& path, int records);
QString completionTitle(TaxKind kind, Format format);

struct Outcome {
    enum class Kind { Written, Stopped, Failed } kind = Kind::Written;
    int records = 0;
    QString problem;   // Failed: the collector's words, naming the file
};

// What the progress shows of the row just written.
struct RowWritten {
    QString district, control, name;
};

// Writes the export. afterRow is called after each row is written with the
// rows written and the total; it returns false to stop (then no file is
// left). Throws db::Error when the rows cannot be read; the files are then
// left as they were.
Outcome runExport(TaxKind kind, Format format, const QString& path, const Selection& selection,
                  const std::function<bool(const RowWritten& row, int written, int total)>& afterRow = {});

// Why nothing may be written under this name, asked before the export starts
// (a copy that can only read the tax database writes no file of the program
// folder): the collector's words, naming the file. Empty when it may.
QString refusedNameText(const QString& path);

// Whether a workbook can be written under this name (its folder exists and
// takes files); checked before any row.
bool workbookNameAccepted(const QString& path);

} // namespace files::exportdata
