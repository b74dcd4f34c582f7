#pragma once
// The power action executor's decisions without Windows: which request a power action makes on which
// platform, with the force option and the outcome of enabling the shutdown privilege; and the
// privilege step itself over a small interface that the Win32 layer implements.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// ExitWindowsEx flags (values of the Windows headers).
constexpr uint32_t kEwxLogoff = 0x0;
constexpr uint32_t kEwxShutdown = 0x1;
constexpr uint32_t kEwxReboot = 0x2;
constexpr uint32_t kEwxForce = 0x4;
constexpr uint32_t kEwxPowerOff = 0x8;

// The screen saver starts from a WM_SYSCOMMAND / SC_SCREENSAVE posted to the desktop window, lParam 0.
constexpr uint32_t kWmSysCommand = 0x0112;
constexpr uint32_t kScScreenSave = 0xF140;

// OpenProcessToken access: TOKEN_ADJUST_PRIVILEGES + TOKEN_QUERY.
constexpr uint32_t kTokenAdjustAndQuery = 0x0020 | 0x0008;
constexpr const char* kShutdownPrivilegeName = "SeShutdownPrivilege";
constexpr uint32_t kSePrivilegeEnabled = 0x2;
constexpr uint32_t kErrorNotAllAssigned = 1300;

// The platform code as the countdown window keeps it: decimal text, "-1" included.
std::string OsVersionText(int platformCode);

// The NT family is told by the text "40"; any other text, the empty one before the countdown window
// first opened included, takes the other branch.
bool IsNtFamily(std::string_view osVersion);

// Which Windows call a request is.
enum class PowerCall {
    None,
    ExitWindowsEx,        // ExitWindowsEx(Flags, 0)
    SetSystemPowerState,  // SetSystemPowerState(Suspend, Force)
    SetSuspendState,      // SetSuspendState(Hibernate, Force, DisableWakeEvent)
    LockWorkStation,      // LockWorkStation()
    StartScreenSaver,     // PostMessageA(GetDesktopWindow(), kWmSysCommand, kScScreenSave, 0)
};

// One request to the operating system; only the fields of its call mean anything, the others stay at
// their defaults so that two equal requests compare equal.
struct PowerRequest {
    PowerCall Call = PowerCall::None;
    uint32_t Flags = 0;             // ExitWindowsEx
    bool Suspend = false;           // SetSystemPowerState: TRUE standby, FALSE hibernate
    bool Hibernate = false;         // SetSuspendState
    bool Force = false;             // SetSystemPowerState, SetSuspendState
    bool DisableWakeEvent = false;  // SetSuspendState

    static PowerRequest EndSession(uint32_t flags);
    static PowerRequest SystemPowerState(bool suspend, bool force);
    static PowerRequest SuspendState(bool hibernate, bool force, bool disableWakeEvent);
    static PowerRequest Lock();
    static PowerRequest ScreenSaver();

    bool operator==(const PowerRequest&) const;
    bool operator!=(const PowerRequest& o) const { return !(*this == o); }
};

// How the privilege step ended.
enum class PrivilegeOutcome {
    NotRun,            // the step was not made (see RunsPrivilegeStep)
    Enabled,           // the adjustment left last error 0
    TokenNotOpened,    // OpenProcessToken failed
    PrivilegeUnknown,  // LookupPrivilegeValue failed
    NotAssigned,       // the adjustment left a last error (1300: the account lacks the privilege)
};

// What the executor asks of the system: Request first; FollowUp only when Request reports failure
// (SetSystemPowerState is deprecated since Vista and fails on many machines; SetSuspendState does the
// same suspend or hibernate there).
struct PowerPlan {
    PowerRequest Request;
    PowerRequest FollowUp;

    bool operator==(const PowerPlan& o) const { return Request == o.Request && FollowUp == o.FollowUp; }
};

// The privilege code that the executor passes to AdjustPrivilege: 1 shutdown .. 5 log-off, 6 lock
// (the screen saver is skipped); 0 for the screen saver and every value outside akShutdown..akLock,
// which make no privilege step.
int PrivilegeCode(int32_t kind);

// Whether ExecuteAction makes the privilege step: on the NT family, for every kind with a privilege
// code. Off the NT family the request is made without touching the token.
bool RunsPrivilegeStep(int32_t kind, std::string_view osVersion);

// The executor's decision for an ActionKind value (akShutdown .. akLock; anything else, the eye
// exercise included, makes no request). `force` is Options/OP1.
// On the NT family a privilege outcome other than Enabled suppresses shutdown, standby, hibernate and
// restart; log-off and lock need no shutdown privilege and are made all the same.
PowerPlan PlanPowerAction(int32_t kind, std::string_view osVersion, bool force, PrivilegeOutcome privilege);

// A locally unique identifier, as LookupPrivilegeValue gives it.
struct Luid {
    uint32_t LowPart = 0;
    int32_t HighPart = 0;
    bool operator==(const Luid& o) const { return LowPart == o.LowPart && HighPart == o.HighPart; }
};

// The token calls of the privilege step. The names avoid those of the Windows API, whose A/W macros
// would otherwise rename them in files that include <windows.h>.
class PrivilegeApi {
public:
    virtual ~PrivilegeApi() = default;
    // OpenProcessToken(GetCurrentProcess(), access, &token); false on failure.
    virtual bool OpenOwnToken(uint32_t access, void*& token) = 0;
    // LookupPrivilegeValue(NULL, name, &luid) on the local system; false on failure.
    virtual bool LookupPrivilege(const char* name, Luid& luid) = 0;
    // SetLastError(code).
    virtual void SetLastErrorCode(uint32_t code) = 0;
    // AdjustTokenPrivileges(token, FALSE, {1, {luid, attributes}}, 0, NULL, NULL); its result is
    // told by the last error, not by the return value.
    virtual void EnablePrivilege(void* token, const Luid& luid, uint32_t attributes) = 0;
    // GetLastError().
    virtual uint32_t LastErrorCode() = 0;
    // CloseHandle(token).
    virtual void CloseToken(void* token) = 0;
};

// Enables the shutdown privilege of the own process (the NT-family branch of AdjustPrivilege). The
// privilege stays enabled for the life of the process; only the token handle is closed.
PrivilegeOutcome AdjustPrivilege(PrivilegeApi& api);

// ExecuteAction's decision with the privilege step made through `api` when it is needed: everything
// the executor does except the requests themselves.
PowerPlan PlanExecuteAction(int32_t kind, std::string_view osVersion, bool force, PrivilegeApi& api);

}  // namespace core
