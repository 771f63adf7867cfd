// The log-in values the program takes from its command line.
#include "app/StartUp.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, TakesTheLogInValuesAndTheServerCategory) {
    // A first argument starting with % is the server category, trimmed and cut to ten characters;
    // the log-in values then start one place later. Five values are taken and further ones are
    // ignored. A blank user code drops the values after it, while a blank password is kept but
    // prevents a silent log-in. Company and branch may be missing from a silent one.
    struct {
        QStringList args;
        bool category;
        const char* serverCategory;
        const char *user, *password, *recId, *company, *branch;
        bool silent;
    } cases[] = {
        {{}, false, "", "", "", "", "", "", false},
        {{"%HQ"}, true, "HQ", "", "", "", "", "", false},
        {{"%ABCDEFGHIJKLM"}, true, "ABCDEFGHIJ", "", "", "", "", "", false},
        {{"% HQ  "}, true, "HQ", "", "", "", "", "", false},
        {{"ANNA", "pw", "12"}, false, "", "ANNA", "pw", "12", "", "", true},
        {{"ANNA", "pw", "12", "01", "02", "x", "seventh"}, false, "", "ANNA", "pw", "12", "01", "02", true},
        {{"%HQ", "ANNA", "pw", "12", "01", "02", "ignored"}, true, "HQ", "ANNA", "pw", "12", "01", "02", true},
        {{"ANNA", " ", "12"}, false, "", "ANNA", " ", "12", "", "", false},
        {{"  ", "pw", "12"}, false, "", "", "", "", "", "", false},
    };
    for (const auto& c : cases) {
        const CommandLineLogIn got = sg_ParseCommandLine(c.args);
        // The joined arguments name the failing case, as all cases share the same checks.
        const std::string what = c.args.join(" | ").toStdString();
        EXPECT_EQ(got.hasServerCategory, c.category) << what;
        EXPECT_EQ(got.serverCategory, c.serverCategory) << what;
        EXPECT_EQ(got.userCode, c.user) << what;
        EXPECT_EQ(got.password, c.password) << what;
        EXPECT_EQ(got.companyRecId, c.recId) << what;
        EXPECT_EQ(got.company, c.company) << what;
        EXPECT_EQ(got.branch, c.branch) << what;
        EXPECT_EQ(got.silent(), c.silent) << what;
    }
}

TEST(CommandLine, OwnOptionsAreNotLogInValues) {
    // The program's name and its own option are both removed, leaving the user code first.
    EXPECT_EQ(sg_ProgramParameters({"brantel-reports", "--headless", "ANNA"}), QStringList{"ANNA"});
    EXPECT_TRUE(sg_IsHeadless({"brantel-reports", "--headless"}));
}

}  // namespace
