#pragma once
// The programs tests use to read printed results back (pdftotext, pdfinfo,
// pdftoppm, pdfimages, zbarimg). The setup that scripts/test runs installs
// them. Outside CI a test whose tool is missing is skipped; with CI set it
// fails, so CI never passes on a check it did not make.

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace test {

// True when the CI variable is set to anything but "", "0" or "false".
bool underCi();
// The tools of the list that are not on the PATH, joined by ", " ("" when all are).
QString missingTools(const QStringList& tools);
// For a check in the middle of a test that goes on without it: true when
// every tool is installed; otherwise false, and under CI the test fails.
bool haveTools(const QStringList& tools);
// Runs a tool and gives its standard output.
QString runTool(const QString& program, const QStringList& args);

} // namespace test

// Ends the test when a tool is missing: skipped outside CI, failed under CI.
#define REQUIRE_TOOLS(...)                                                                   \
    do {                                                                                     \
        const QString missingTools_ = ::test::missingTools({__VA_ARGS__});                   \
        if (!missingTools_.isEmpty()) {                                                      \
            if (::test::underCi())                                                           \
                FAIL() << "read-back tool not installed: " << missingTools_.toStdString();   \
            GTEST_SKIP() << "read-back tool not installed: " << missingTools_.toStdString(); \
        }                                                                                    \
    } while (false)
