#pragma once
// A stored district and tax year go into the names of the files and folders
// the program writes (distribution files and their folder, the returns file,
// the zipped data file). Stored by hand they could hold anything, a path
// among it, so every action that names a file after one asks here first.

#include <QString>

namespace taxbill {

enum class NamePart {
    District,   // tbl_District.District: two digits
    TaxYear,    // a Millfile row's TaxYear: four digits
};

// Empty when the stored value can stand in a file's name; otherwise why not,
// in the collector's words, naming the value and where it is kept.
QString unfitForFileNames(NamePart part, const QString& stored);

} // namespace taxbill
