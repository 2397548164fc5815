#pragma once
// Opening the tax database again after the file was copied, and reading back
// the tax year it belongs to.

#include "care/ShellHooks.h"

#include <QString>

namespace care {

// Opens the main connection from the settings, as start-up does: a data
// source that unixODBC knows is opened through ODBC with its password, any
// other name opens the built-in SQLite file of the settings. True when open.
bool reopenConnection(QString* error = nullptr);

// Reads TaxYear of the county row of Millfile and the county's name from
// tbl_County on the open connection. Throws db::Error when the connection is
// closed, a table is missing, the county row is missing or its TaxYear is Null.
TaxYearInfo readTaxYear();

// Reads the tax year and hands it to the main window. Throws like readTaxYear.
TaxYearInfo refreshTaxYearCaption(const ShellHooks& hooks);

} // namespace care
