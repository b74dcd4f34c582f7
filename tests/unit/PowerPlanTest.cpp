// Power actions: the request each kind makes on each platform, and the privilege step over a recording
// fake of the token calls.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/PowerPlan.h"

namespace core {
namespace {
const char* Bool(bool b) { return b ? "TRUE" : "FALSE"; }
}  // namespace

// A request the way a failing test shows it: "ExitWindowsEx(9)", "SetSystemPowerState(TRUE,TRUE)",
// "SetSuspendState(FALSE,TRUE,FALSE)", "LockWorkStation()", "PostMessageA(desktop,0x0112,0xF140,0)";
// "none" for no request. Here rather than in the program, which never shows one.
std::string Describe(const PowerRequest& request) {
    switch (request.Call) {
        case PowerCall::None:
            return "none";
        case PowerCall::ExitWindowsEx:
            return "ExitWindowsEx(" + std::to_string(request.Flags) + ")";
        case PowerCall::SetSystemPowerState:
            return std::string("SetSystemPowerState(") + Bool(request.Suspend) + "," + Bool(request.Force) +
                   ")";
        case PowerCall::SetSuspendState:
            return std::string("SetSuspendState(") + Bool(request.Hibernate) + "," + Bool(request.Force) +
                   "," + Bool(request.DisableWakeEvent) + ")";
        case PowerCall::LockWorkStation:
            return "LockWorkStation()";
        case PowerCall::StartScreenSaver:
            return "PostMessageA(desktop,0x0112,0xF140,0)";
    }
    return "none";
}

void PrintTo(const PowerRequest& r, std::ostream* os) { *os << Describe(r); }
void PrintTo(const PowerPlan& p, std::ostream* os) {
    *os << Describe(p.Request) << " then on failure " << Describe(p.FollowUp);
}
}  // namespace core

namespace {

using core::PowerPlan;
using core::PowerRequest;
using core::PrivilegeOutcome;

const char* Name(PrivilegeOutcome o) {
    switch (o) {
        case PrivilegeOutcome::NotRun: return "NotRun";
        case PrivilegeOutcome::Enabled: return "Enabled";
        case PrivilegeOutcome::TokenNotOpened: return "TokenNotOpened";
        case PrivilegeOutcome::PrivilegeUnknown: return "PrivilegeUnknown";
        case PrivilegeOutcome::NotAssigned: return "NotAssigned";
    }
    return "?";
}

// Every kind on every platform text, with and without the force option, after every privilege outcome.
// A row gives the request on the NT family without and with force, the request anywhere else, whether
// a failed privilege step on the NT family suppresses it, and the request that follows a failed one.
TEST(PowerPlan, TableOverKindPlatformForceAndPrivilege) {
    const PowerRequest none{};
    const PowerRequest standby = PowerRequest::SystemPowerState(true, true);
    const PowerRequest hibernate = PowerRequest::SystemPowerState(false, true);
    const struct {
        int32_t kind;
        const char* what;
        int privilegeCode;
        PowerRequest ntPlain, ntForced, elsewhere;
        bool needsPrivilege;
        PowerRequest followUp;
    } rows[] = {
        {1, "shutdown", 1, PowerRequest::EndSession(9), PowerRequest::EndSession(13),
         PowerRequest::EndSession(1), true, none},
        {2, "standby", 2, standby, standby, standby, true, PowerRequest::SuspendState(false, true, false)},
        {3, "hibernate", 3, hibernate, hibernate, hibernate, true,
         PowerRequest::SuspendState(true, true, false)},
        {4, "restart", 4, PowerRequest::EndSession(2), PowerRequest::EndSession(6),
         PowerRequest::EndSession(2), true, none},
        {5, "log-off", 5, PowerRequest::EndSession(0), PowerRequest::EndSession(4),
         PowerRequest::EndSession(0), false, none},
        {6, "screen saver", 0, PowerRequest::ScreenSaver(), PowerRequest::ScreenSaver(),
         PowerRequest::ScreenSaver(), false, none},
        {7, "lock", 6, PowerRequest::Lock(), PowerRequest::Lock(), none, false, none},
        {0, "no command yet", 0, none, none, none, false, none},
        {8, "eye exercise", 0, none, none, none, false, none},
        {9, "past the last kind", 0, none, none, none, false, none},
        {-1, "negative", 0, none, none, none, false, none},
        {std::numeric_limits<int32_t>::min(), "lowest", 0, none, none, none, false, none},
    };
    const char* platforms[] = {"40", "95", "98", "32", "-1", ""};
    const PrivilegeOutcome outcomes[] = {PrivilegeOutcome::NotRun, PrivilegeOutcome::Enabled,
                                         PrivilegeOutcome::TokenNotOpened, PrivilegeOutcome::PrivilegeUnknown,
                                         PrivilegeOutcome::NotAssigned};

    for (const auto& row : rows) {
        EXPECT_EQ(core::PrivilegeCode(row.kind), row.privilegeCode) << row.what;
        for (const char* os : platforms) {
            const bool nt = std::string(os) == "40";
            EXPECT_EQ(core::RunsPrivilegeStep(row.kind, os), nt && row.privilegeCode != 0)
                << row.what << " on \"" << os << "\"";
            for (const bool force : {false, true}) {
                for (const PrivilegeOutcome privilege : outcomes) {
                    PowerPlan expected;
                    expected.Request = nt ? (force ? row.ntForced : row.ntPlain) : row.elsewhere;
                    if (nt && row.needsPrivilege && privilege != PrivilegeOutcome::Enabled) {
                        expected.Request = none;
                    }
                    if (expected.Request != none) expected.FollowUp = row.followUp;
                    EXPECT_EQ(core::PlanPowerAction(row.kind, os, force, privilege), expected)
                        << row.what << " on \"" << os << "\", force " << force << ", privilege "
                        << Name(privilege);
                }
            }
        }
    }
}

TEST(PowerPlan, DescribeWritesTheCallAndItsArguments) {
    const struct {
        PowerRequest request;
        const char* expected;
    } cases[] = {
        {PowerRequest{}, "none"},
        {PowerRequest::EndSession(13), "ExitWindowsEx(13)"},
        {PowerRequest::EndSession(0), "ExitWindowsEx(0)"},
        {PowerRequest::SystemPowerState(true, true), "SetSystemPowerState(TRUE,TRUE)"},
        {PowerRequest::SystemPowerState(false, true), "SetSystemPowerState(FALSE,TRUE)"},
        {PowerRequest::SuspendState(true, true, false), "SetSuspendState(TRUE,TRUE,FALSE)"},
        {PowerRequest::SuspendState(false, false, true), "SetSuspendState(FALSE,FALSE,TRUE)"},
        {PowerRequest::Lock(), "LockWorkStation()"},
        {PowerRequest::ScreenSaver(), "PostMessageA(desktop,0x0112,0xF140,0)"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::Describe(c.request), c.expected);
}

TEST(PowerPlan, OsVersionIsTheDecimalTextAndOnlyFortyIsNt) {
    EXPECT_EQ(core::OsVersionText(40), "40");
    EXPECT_EQ(core::OsVersionText(-1), "-1");
    EXPECT_EQ(core::OsVersionText(98), "98");
    EXPECT_TRUE(core::IsNtFamily("40"));
    for (const char* other : {"", "95", "98", "32", "-1", "040", "40 ", "4"}) {
        EXPECT_FALSE(core::IsNtFamily(other)) << '"' << other << '"';
    }
}

// The token calls as Windows makes them, recorded. The last-error value is kept the way a thread
// keeps it: the lookup leaves a stale value behind, a successful adjustment does not touch it, and
// closing the handle overwrites it, so clearing it first and reading it right after the adjustment
// are both needed to see a success.
class RecordingPrivilegeApi : public core::PrivilegeApi {
public:
    std::vector<std::string> log;
    bool openSucceeds = true;
    bool lookupSucceeds = true;
    uint32_t adjustError = 0;       // the last error a failed adjustment sets; 0: it assigned everything
    uint32_t staleError = 122;      // what the lookup leaves in the last error
    uint32_t closeError = 6;        // what closing the handle leaves in the last error
    int tokenObject = 0;            // its address is the token handle
    core::Luid shutdownLuid{19, 0};

    bool OpenOwnToken(uint32_t access, void*& token) override {
        log.push_back("OpenOwnToken(0x" + Hex(access) + ")");
        if (!openSucceeds) return false;
        token = &tokenObject;
        return true;
    }
    bool LookupPrivilege(const char* name, core::Luid& luid) override {
        log.push_back(std::string("LookupPrivilege(") + name + ")");
        lastError = staleError;
        if (!lookupSucceeds) return false;
        luid = shutdownLuid;
        return true;
    }
    void SetLastErrorCode(uint32_t code) override {
        log.push_back("SetLastErrorCode(" + std::to_string(code) + ")");
        lastError = code;
    }
    void EnablePrivilege(void* token, const core::Luid& luid, uint32_t attributes) override {
        log.push_back("EnablePrivilege(" + TokenName(token) + "," + std::to_string(luid.LowPart) + ":" +
                      std::to_string(luid.HighPart) + "," + std::to_string(attributes) + ")");
        if (adjustError != 0) lastError = adjustError;
    }
    uint32_t LastErrorCode() override {
        log.push_back("LastErrorCode()");
        return lastError;
    }
    void CloseToken(void* token) override {
        log.push_back("CloseToken(" + TokenName(token) + ")");
        lastError = closeError;
    }

private:
    static std::string Hex(uint32_t v) {
        static const char digits[] = "0123456789ABCDEF";
        std::string s;
        do {
            s.insert(s.begin(), digits[v % 16]);
            v /= 16;
        } while (v != 0);
        return s;
    }
    std::string TokenName(void* token) const { return token == &tokenObject ? "token" : "other"; }

    uint32_t lastError = 0;
};

using Log = std::vector<std::string>;

TEST(AdjustPrivilege, StepsInOrderAndEachFailurePoint) {
    const Log all = {
        "OpenOwnToken(0x28)",
        "LookupPrivilege(SeShutdownPrivilege)",
        "SetLastErrorCode(0)",
        "EnablePrivilege(token,19:0,2)",
        "LastErrorCode()",
        "CloseToken(token)",
    };
    const Log openOnly = {"OpenOwnToken(0x28)"};
    const Log noLookup = {"OpenOwnToken(0x28)", "LookupPrivilege(SeShutdownPrivilege)", "CloseToken(token)"};
    const struct {
        const char* what;
        bool openSucceeds, lookupSucceeds;
        uint32_t adjustError;
        PrivilegeOutcome expected;
        Log steps;
    } cases[] = {
        {"every privilege assigned", true, true, 0, PrivilegeOutcome::Enabled, all},
        {"account lacks the privilege", true, true, 1300, PrivilegeOutcome::NotAssigned, all},
        {"adjustment fails otherwise", true, true, 5, PrivilegeOutcome::NotAssigned, all},
        {"token cannot be opened", false, true, 0, PrivilegeOutcome::TokenNotOpened, openOnly},
        {"privilege name unknown", true, false, 0, PrivilegeOutcome::PrivilegeUnknown, noLookup},
    };
    for (const auto& c : cases) {
        RecordingPrivilegeApi api;
        api.openSucceeds = c.openSucceeds;
        api.lookupSucceeds = c.lookupSucceeds;
        api.adjustError = c.adjustError;
        EXPECT_EQ(Name(core::AdjustPrivilege(api)), std::string(Name(c.expected))) << c.what;
        EXPECT_EQ(api.log, c.steps) << c.what;
    }
}

TEST(AdjustPrivilege, PassesTheLookedUpLuidAndTheOpenedToken) {
    RecordingPrivilegeApi api;
    api.shutdownLuid = {0x12345678u, -7};
    EXPECT_EQ(core::AdjustPrivilege(api), PrivilegeOutcome::Enabled);
    ASSERT_EQ(api.log.size(), 6u);
    EXPECT_EQ(api.log[3], "EnablePrivilege(token,305419896:-7,2)");
}

// ExecuteAction's whole decision: the token is touched only where the step is needed, and its outcome
// reaches the request.
TEST(PlanExecuteAction, MakesThePrivilegeStepOnlyWhereNeeded) {
    const PowerRequest none{};
    const struct {
        const char* what;
        int32_t kind;
        const char* os;
        bool force;
        bool openSucceeds;
        uint32_t adjustError;
        bool touchesToken;
        PowerPlan expected;
    } cases[] = {
        {"NT shutdown", 1, "40", false, true, 0, true, {PowerRequest::EndSession(9), none}},
        {"NT forced restart", 4, "40", true, true, 0, true, {PowerRequest::EndSession(6), none}},
        {"NT shutdown, privilege refused", 1, "40", false, true, 1300, true, {none, none}},
        {"NT hibernate, no token", 3, "40", false, false, 0, true, {none, none}},
        {"NT standby", 2, "40", true, true, 0, true,
         {PowerRequest::SystemPowerState(true, true), PowerRequest::SuspendState(false, true, false)}},
        {"NT forced log-off, privilege refused", 5, "40", true, true, 1300, true,
         {PowerRequest::EndSession(4), none}},
        {"NT lock, no token", 7, "40", false, false, 0, true, {PowerRequest::Lock(), none}},
        {"NT screen saver", 6, "40", false, true, 0, false, {PowerRequest::ScreenSaver(), none}},
        {"NT eye exercise", 8, "40", false, true, 0, false, {none, none}},
        {"98 forced shutdown", 1, "98", true, true, 0, false, {PowerRequest::EndSession(1), none}},
        {"95 hibernate", 3, "95", false, true, 0, false,
         {PowerRequest::SystemPowerState(false, true), PowerRequest::SuspendState(true, true, false)}},
        {"never opened, restart", 4, "", true, true, 0, false, {PowerRequest::EndSession(2), none}},
        {"never opened, lock", 7, "", false, true, 0, false, {none, none}},
    };
    for (const auto& c : cases) {
        RecordingPrivilegeApi api;
        api.openSucceeds = c.openSucceeds;
        api.adjustError = c.adjustError;
        EXPECT_EQ(core::PlanExecuteAction(c.kind, c.os, c.force, api), c.expected) << c.what;
        EXPECT_EQ(!api.log.empty(), c.touchesToken) << c.what;
    }
}

}  // namespace
