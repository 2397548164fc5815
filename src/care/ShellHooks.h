#pragma once
// What the backup and restore windows need of the main window, handed to them
// by the main window so that they never depend on its class.

#include <QString>
#include <functional>

namespace care {

// The county row's tax year and the county's name, as read after the
// connection is opened again.
struct TaxYearInfo {
    QString taxYear;   // TaxYear as stored
    QString county;    // County of the first tbl_County row ("" when it has none)
    // The shared tax year keeps exactly four characters: cut or blank-filled.
    QString fixedTaxYear() const { return taxYear.leftJustified(4, QLatin1Char(' '), true); }
};

struct ShellHooks {
    // Closes every child window of the program except the main window, the
    // background window and the window asking. May be empty.
    std::function<void()> closeOtherWindows;
    // Stores the tax year in the shared state and rewrites the main window's
    // caption. May be empty.
    std::function<void(const TaxYearInfo&)> refreshTaxYearCaption;
};

} // namespace care
