// Under CI a read-back check whose tool is missing fails instead of passing
// unmade; elsewhere it is skipped.
#include "support/ReadBackTools.h"

#include <gtest/gtest-spi.h>

namespace {

// Sets or, for nullptr, unsets CI for one scope. m_had tells an unset variable from an empty one,
// so the destructor restores exactly what the constructor found.
class CiVariable {
public:
    explicit CiVariable(const char* value)
        : m_had(qEnvironmentVariableIsSet("CI")), m_old(qgetenv("CI"))
    {
        if (value)
            qputenv("CI", value);
        else
            qunsetenv("CI");
    }
    ~CiVariable()
    {
        if (m_had)
            qputenv("CI", m_old);
        else
            qunsetenv("CI");
    }

private:
    bool m_had;
    QByteArray m_old;
};

// A function of its own, because REQUIRE_TOOLS returns from the function it stands in.
void requireAMissingTool() { REQUIRE_TOOLS("sh", "no-such-read-back-tool"); }
void checkAMissingTool() { EXPECT_FALSE(test::haveTools({"no-such-read-back-tool"})); }

} // namespace

TEST(ReadBackTools, CiIsSetByAnyValueButEmptyZeroOrFalse)
{
    // "FALSE" shows that case does not matter; nullptr stands for a variable that is not set at
    // all.
    const std::pair<const char*, bool> cases[] = {
        {nullptr, false}, {"", false}, {"0", false}, {"false", false}, {"FALSE", false}, {"true", true}, {"1", true}, {"yes", true}};
    for (const auto& [value, expected] : cases) {
        CiVariable ci(value);
        EXPECT_EQ(test::underCi(), expected) << (value ? value : "(unset)");
    }
}

TEST(ReadBackTools, AMissingToolFailsTheTestUnderCi)
{
    EXPECT_EQ(test::missingTools({"sh", "no-such-read-back-tool"}), "no-such-read-back-tool");
    EXPECT_EQ(test::missingTools({"sh"}), "");
    CiVariable ci("true");
    EXPECT_FATAL_FAILURE(requireAMissingTool(), "no-such-read-back-tool");
    // haveTools reports its failure and still returns false, so the EXPECT_FALSE inside holds and
    // only the one expected failure is recorded.
    EXPECT_NONFATAL_FAILURE(checkAMissingTool(), "no-such-read-back-tool");
}
