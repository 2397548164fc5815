#pragma once
// The field tables of the two tax data exports: for every field check box,
// its place on the window, the column it reads, its title, and how each file
// kind writes its value. The order of a table is the order of every file.

#include "core/Bodies.h"

#include <QString>
#include <vector>

namespace files::exportdata {

// How a column's value becomes text in the comma-separated and fixed-width files.
enum class Value {
    Text,       // as stored, blanks kept (Null: empty)
    Number,     // plain decimal: 12.5, -3.25, 1234567 (never an exponent)
    Money,      // "#########0.00"
    Date,       // M/d/yyyy whatever the locale
    DateText,   // MM/dd/yyyy
};

// How the workbook receives it.
enum class Cell {
    Text,     // a string, with the cell's format ("@" or none)
    Number,   // a number when it reads as one ("0", "0.###", OccuValue), else a string
    Amount,   // a number in a "$0.00" cell
    Date,     // a date cell, m/d/yyyy
    DateText, // the MM/dd/yyyy text
};

// How the fixed-width file writes it.
enum class Fixed { StoredText, Text, Date, Number };

// Which tax-type presets set the box.
enum class Preset { None, CountyMunicipal, School };

struct Field {
    QString box;       // chkDistrict
    QString caption;   // the box's caption ("&&" shows one ampersand)
    QString title;     // the title line, the workbook's title row, the layout's description
    QString column;    // the master column read
    Value value;
    Cell cell;
    QString cellFormat;      // "@", "0", "0.###", "$0.00" or "" (none)
    QString cellTitle{};     // the workbook's own title where it differs
    bool titleAsText = false;   // the title cell is formatted "@"
    int width = 0;           // fixed width (per capita)
    Fixed fixed = Fixed::Text;
    int left = 0, top = 0, boxWidth = 1335;   // twips on the window
    bool ticked = true;      // at open
    bool enabled = true, visible = true;
    Preset preset = Preset::None;

    QString workbookTitle() const { return cellTitle.isEmpty() ? title : cellTitle; }
};

const std::vector<Field>& fields(TaxKind kind);

} // namespace files::exportdata
