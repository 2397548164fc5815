// Test entry: one QApplication for the run (windows draw on the offscreen platform).
#include "shell/Application.h"
#include "shell/OneLineBoxes.h"
#include "shell/ProgramFont.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program hands events: the window of each is the one whose handler runs.
    shell::Application app(argc, argv);
    QApplication::setOrganizationName("QuarneTest");
    QApplication::setApplicationName("TaxCollectorTest");
    shell::applyProgramFont();
    // As the main window installs it for the program: windows tested without it keep the rule.
    shell::installOneLineBoxes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
