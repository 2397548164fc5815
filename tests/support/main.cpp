// Test entry: one QApplication for the run (windows draw on the offscreen platform).
#include "shell/Application.h"
#include "shell/OneLineBoxes.h"
#include "shell/ProgramFont.h"
#include "shell/ScanOpener.h"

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
    // Each test begins as the program does, whatever the tests before it
    // left in the order of keys: in one process, shuffled or not, a test
    // runs as it does alone.
    class FreshKeyOrder : public ::testing::EmptyTestEventListener {
        void OnTestStart(const ::testing::TestInfo&) override { shell::resetKeyOrder(); }
    };
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshKeyOrder);
    return RUN_ALL_TESTS();
}
