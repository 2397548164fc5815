// Test entry: one QApplication for the run (windows draw on the offscreen platform).
#include "shell/OneLineBoxes.h"
#include "shell/ProgramFont.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("QuarneTest");
    QApplication::setApplicationName("TaxCollectorTest");
    shell::applyProgramFont();
    // As the main window installs it for the program: windows tested without it keep the rule.
    shell::installOneLineBoxes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
