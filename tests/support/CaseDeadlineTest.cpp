// The watch that ends an X test case still running after its limit: the run
// fails, naming the case, rather than wait for keys that will never come.
#include "support/UnderX.h"

#include <gtest/gtest.h>
#include <thread>

TEST(CaseDeadline, ACaseStillRunningAfterItsLimitEndsTheRunNamingItself)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const test::CaseDeadline deadline(std::chrono::seconds(1));
            std::this_thread::sleep_for(std::chrono::seconds(30));
        },
        ::testing::ExitedWithCode(1), "CaseDeadline.ACaseStillRunningAfterItsLimitEndsTheRunNamingItself did not end within 1 s");
}
