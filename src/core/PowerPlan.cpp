#include "core/PowerPlan.h"

#include "core/ActionKind.h"

namespace core {

namespace {

constexpr std::string_view kOsVersionNT = "40";

// Privilege codes.
constexpr int kCodeShutdown = 1;
constexpr int kCodeStandby = 2;
constexpr int kCodeHibernate = 3;
constexpr int kCodeRestart = 4;
constexpr int kCodeLogoff = 5;
constexpr int kCodeLock = 6;

// Off the NT family the privilege routine makes a plainer request itself: no power-off, no force, and
// nothing for the lock, which those systems do not have.
PowerRequest NonNtRequest(int code) {
    switch (code) {
        case kCodeShutdown: return PowerRequest::EndSession(kEwxShutdown);
        case kCodeStandby: return PowerRequest::SystemPowerState(true, true);
        case kCodeHibernate: return PowerRequest::SystemPowerState(false, true);
        case kCodeRestart: return PowerRequest::EndSession(kEwxReboot);
        case kCodeLogoff: return PowerRequest::EndSession(kEwxLogoff);
        default: return {};
    }
}

// The request made once the privilege is enabled on the NT family.
PowerRequest NtRequest(int32_t kind, bool force) {
    const uint32_t forceFlag = force ? kEwxForce : 0;
    switch (kind) {
        case akShutdown: return PowerRequest::EndSession(kEwxShutdown | kEwxPowerOff | forceFlag);
        case akStandby: return PowerRequest::SystemPowerState(true, true);
        case akHibernate: return PowerRequest::SystemPowerState(false, true);
        case akRestart: return PowerRequest::EndSession(kEwxReboot | forceFlag);
        case akLogoff: return PowerRequest::EndSession(kEwxLogoff | forceFlag);
        case akLock: return PowerRequest::Lock();
        default: return {};
    }
}

// The same suspend or hibernate through the call that still works where SetSystemPowerState fails;
// wake events stay allowed, as they are with SetSystemPowerState.
PowerRequest SuspendStateFor(const PowerRequest& request) {
    if (request.Call != PowerCall::SetSystemPowerState) return {};
    return PowerRequest::SuspendState(!request.Suspend, request.Force, false);
}

}  // namespace

std::string OsVersionText(int platformCode) { return std::to_string(platformCode); }

bool IsNtFamily(std::string_view osVersion) { return osVersion == kOsVersionNT; }

PowerRequest PowerRequest::EndSession(uint32_t flags) {
    PowerRequest r;
    r.Call = PowerCall::ExitWindowsEx;
    r.Flags = flags;
    return r;
}

PowerRequest PowerRequest::SystemPowerState(bool suspend, bool force) {
    PowerRequest r;
    r.Call = PowerCall::SetSystemPowerState;
    r.Suspend = suspend;
    r.Force = force;
    return r;
}

PowerRequest PowerRequest::SuspendState(bool hibernate, bool force, bool disableWakeEvent) {
    PowerRequest r;
    r.Call = PowerCall::SetSuspendState;
    r.Hibernate = hibernate;
    r.Force = force;
    r.DisableWakeEvent = disableWakeEvent;
    return r;
}

PowerRequest PowerRequest::Lock() {
    PowerRequest r;
    r.Call = PowerCall::LockWorkStation;
    return r;
}

PowerRequest PowerRequest::ScreenSaver() {
    PowerRequest r;
    r.Call = PowerCall::StartScreenSaver;
    return r;
}

bool PowerRequest::operator==(const PowerRequest& o) const {
    return Call == o.Call && Flags == o.Flags && Suspend == o.Suspend && Hibernate == o.Hibernate &&
           Force == o.Force && DisableWakeEvent == o.DisableWakeEvent;
}

int PrivilegeCode(int32_t kind) {
    switch (kind) {
        case akShutdown: return kCodeShutdown;
        case akStandby: return kCodeStandby;
        case akHibernate: return kCodeHibernate;
        case akRestart: return kCodeRestart;
        case akLogoff: return kCodeLogoff;
        case akLock: return kCodeLock;
        default: return 0;
    }
}

bool RunsPrivilegeStep(int32_t kind, std::string_view osVersion) {
    return IsNtFamily(osVersion) && PrivilegeCode(kind) != 0;
}

PowerPlan PlanPowerAction(int32_t kind, std::string_view osVersion, bool force, PrivilegeOutcome privilege) {
    PowerPlan plan;
    if (kind == akScreenSaver) {
        plan.Request = PowerRequest::ScreenSaver();
    } else if (PrivilegeCode(kind) == 0) {
        return plan;
    } else if (!IsNtFamily(osVersion)) {
        plan.Request = NonNtRequest(PrivilegeCode(kind));
    } else {
        // Log-off and lock act on the own session and never needed the shutdown privilege.
        const bool needsPrivilege = kind != akLogoff && kind != akLock;
        if (needsPrivilege && privilege != PrivilegeOutcome::Enabled) return plan;
        plan.Request = NtRequest(kind, force);
    }
    plan.FollowUp = SuspendStateFor(plan.Request);
    return plan;
}

PrivilegeOutcome AdjustPrivilege(PrivilegeApi& api) {
    void* token = nullptr;
    if (!api.OpenOwnToken(kTokenAdjustAndQuery, token)) return PrivilegeOutcome::TokenNotOpened;

    PrivilegeOutcome outcome = PrivilegeOutcome::PrivilegeUnknown;
    Luid luid;
    if (api.LookupPrivilege(kShutdownPrivilegeName, luid)) {
        // AdjustTokenPrivileges reports success even when it assigned nothing; only the last error
        // tells, so clear it first and read it before any other call can overwrite it.
        api.SetLastErrorCode(0);
        api.EnablePrivilege(token, luid, kSePrivilegeEnabled);
        const uint32_t lastError = api.LastErrorCode();
        outcome = lastError == 0 ? PrivilegeOutcome::Enabled : PrivilegeOutcome::NotAssigned;
    }
    api.CloseToken(token);
    return outcome;
}

PowerPlan PlanExecuteAction(int32_t kind, std::string_view osVersion, bool force, PrivilegeApi& api) {
    const PrivilegeOutcome privilege =
        RunsPrivilegeStep(kind, osVersion) ? AdjustPrivilege(api) : PrivilegeOutcome::NotRun;
    return PlanPowerAction(kind, osVersion, force, privilege);
}

}  // namespace core
