/*
 * Stands in for the operating system: most calls write a line into log, and each answer comes from
 * public switches and maps that tests set. These decide which mutex names exist or are denied,
 * which files exist, are held for a number of accesses, are unreadable or are read-only, whether
 * each power request succeeds and how the privilege calls behave. Tick counts come from fixed
 * start values plus elapsedMs(), and Now turns the same elapsed time into a civil date and time.
 * FakePrivileges writes into its owner's log and reads its owner's switches.
 */
#include "os/fake/FakeSystem.h"

#include <utility>

namespace os {
namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so January and February belong to the year
    // before; era is a floor division into 400-year cycles of 146097 days. Traced for 1970-01-01:
    // y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 gives
    // day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    // Works in the opposite direction: it shifts day 0 back to the March start of era 0, then
    // takes off eras, the years of the era and the day of the year. Month indexes mp 10 and 11 are
    // January and February, and the year gets one added back for them.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

FakeSystem::FakeSystem() : mutexes(std::make_shared<std::set<std::string>>()) {}

bool FakeSystem::OpenNamedMutex(const std::string& name) {
    log.push_back("OpenNamedMutex(" + name + ")");
    // True only for a name that some CreateNamedMutex inserted and that has not been released,
    // unless openMutexFails is set or the name is denied.
    return !openMutexFails && !deniedMutexes.count(name) && mutexes->count(name) != 0;
}

System::CreatedMutex FakeSystem::CreateNamedMutex(const std::string& name) {
    log.push_back("CreateNamedMutex(" + name + ")");
    if (deniedMutexes.count(name)) return {nullptr, false, true};
    // insert reports false for a name already present. Only a new name gets a handle, this object,
    // which ReleaseMutex checks for. Because mutexes sits behind a shared pointer, fakes that hold
    // the same set see one another's names.
    bool existed = !mutexes->insert(name).second;
    if (!existed) ownedMutex_ = name;
    return {existed ? nullptr : this, existed};
}

void FakeSystem::ReleaseMutex(void* handle) {
    log.push_back("ReleaseMutex");
    // A released mutex whose handle the process still holds lives on until the process ends; the
    // fake treats the end of the run as that moment.
    if (handle == this && !ownedMutex_.empty()) {
        mutexes->erase(ownedMutex_);
        // Clearing the name makes a second release do nothing.
        ownedMutex_.clear();
    }
}

// Truncated to 32 bits, so this count wraps while TickCount64 does not.
uint32_t FakeSystem::TickCount() { return startTickCount + static_cast<uint32_t>(elapsedMs()); }

uint64_t FakeSystem::TickCount64() { return startTickCount64 + elapsedMs(); }

LocalTime FakeSystem::Now() {
    // Converts startTime to milliseconds since 1970-01-01. clockOffsetMs is added only here, so a
    // test can move the wall clock without moving the tick counts.
    int64_t startMs =
        (DaysFromCivil(startTime.Year, static_cast<unsigned>(startTime.Month), static_cast<unsigned>(startTime.Day)) *
             86400 +
         startTime.Hour * 3600 + startTime.Minute * 60 + startTime.Second) *
            1000 +
        startTime.Milliseconds;
    int64_t ms = startMs + static_cast<int64_t>(elapsedMs()) + clockOffsetMs;
    // Floor division keeps times before 1970 on the right day: ms -1 gives days -1 and rest
    // 86399999, which is 23:59:59.999 on 1969-12-31.
    int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    int64_t rest = ms - days * 86400000;
    LocalTime t;
    CivilFromDays(days, t.Year, t.Month, t.Day);
    // The +7 keeps the remainder non-negative: days -1 gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
    t.DayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    t.Hour = static_cast<int>(rest / 3600000);
    t.Minute = static_cast<int>(rest / 60000 % 60);
    t.Second = static_cast<int>(rest / 1000 % 60);
    t.Milliseconds = static_cast<int>(rest % 1000);
    return t;
}

bool FakeSystem::NotifyIcon(TrayOp op, const TrayIconData& data) {
    static const char* const names[] = {"Add", "Modify", "Delete"};
    // names is indexed by the enum value (Add 0, Modify 1, Delete 2); the call is logged even when
    // trayAccepts makes it fail.
    log.push_back(std::string("NotifyIcon(") + names[static_cast<int>(op)] + "," + data.Tip + ")");
    if (!trayAccepts) return false;
    switch (op) {
        case TrayOp::Add:
            // trayAddRefusals turns down that many Adds first, lowering the count by one each
            // time.
            if (trayAddRefusals > 0) {
                --trayAddRefusals;
                return false;
            }
            // An icon can be added only while none is present; Modify and Delete need one present.
            if (iconPresent_) return false;
            iconPresent_ = true;
            iconTip_ = data.Tip;
            return true;
        case TrayOp::Modify:
            if (!iconPresent_) return false;
            iconTip_ = data.Tip;
            return true;
        case TrayOp::Delete:
            if (!iconPresent_) return false;
            iconPresent_ = false;
            return true;
    }
    return false;
}

bool FakeSystem::Held(const std::string& path) {
    auto it = busy.find(path);
    // busy[path] counts the accesses still refused. A value of 3 makes the next three reads or
    // replaces Busy and lets the fourth through; under Retrying that means three sleeps of
    // kFileRetryStepMs.
    if (it == busy.end() || it->second <= 0) return false;
    --it->second;
    return true;
}

FileRead FakeSystem::ReadWholeFile(const std::string& path) {
    auto it = files.find(path);
    // Missing is decided before Held, so a missing file never uses up a busy count.
    if (it == files.end()) return {FileStatus::Missing, {}};
    if (Held(path)) return {FileStatus::Busy, {}};
    if (unreadable.count(path)) return {FileStatus::Failed, {}};
    return {FileStatus::Ok, it->second};
}

FileStatus FakeSystem::ReplaceWholeFile(const std::string& path, const std::string& bytes) {
    log.push_back("ReplaceWholeFile(" + path + ")");
    // A file that does not exist yet is never Busy, and the busy count is used up before readOnly
    // is checked.
    if (files.count(path) && Held(path)) return FileStatus::Busy;
    if (readOnly.count(path)) return FileStatus::Failed;
    files[path] = bytes;
    return FileStatus::Ok;
}

void FakeSystem::RecoverInterruptedReplace(const std::string& path) {
    log.push_back("RecoverInterruptedReplace(" + path + ")");
    // As on Windows: the new contents are written to ".new", the old file is moved aside to ".old" while
    // the new one takes its place.
    auto old = files.find(path + ".old");
    // The old file is put back only when path itself is gone; when path exists, the files beside
    // it are just removed.
    if (old != files.end() && !files.count(path)) files[path] = old->second;
    files.erase(path + ".old");
    files.erase(path + ".new");
}

void FakeSystem::Sleep(uint32_t ms) {
    log.push_back("Sleep(" + std::to_string(ms) + ")");
    // The fake does not block; whatever a wait should change is left to the test's onSleep.
    if (onSleep) onSleep(ms);
}

void FakeSystem::OpenWithShell(const std::string& file) { log.push_back("OpenWithShell(" + file + ")"); }

void FakeSystem::ShowAboutBox(void* owner, const std::string& appText, const std::string& otherText, void* icon) {
    log.push_back("ShowAboutBox(" + std::string(owner ? "owner" : "none") + "," + appText + "," + otherText + "," +
                  std::string(icon ? "icon" : "no icon") + ")");
}

std::optional<std::string> FakeSystem::SpecialFolderPath(void*, int csidl) {
    auto it = specialFolders.find(csidl);
    if (it == specialFolders.end()) return std::nullopt;
    return it->second;
}

bool FakeSystem::SaveShellLink(const std::string& path, const ShellLink& link) {
    log.push_back("SaveShellLink(" + path + ")");
    // Takes the text before the last backslash; a path without one yields the whole path as the
    // folder.
    const std::string folder = path.substr(0, path.find_last_of('\\'));
    if (readOnlyFolders.count(folder)) return false;
    links[path] = link;
    return true;
}

void FakeSystem::SetScreenSaverActive(bool active) {
    log.push_back(std::string("SetScreenSaverActive(") + (active ? "1" : "0") + ")");
    screenSaverActive = active;
}

void FakeSystem::PlayResourceSound(const std::string& name) { log.push_back("PlaySound(" + name + ")"); }

RequestResult FakeSystem::Request(const std::string& entry, bool accepted) {
    log.push_back(entry);
    requests.push_back(entry);
    requestTimes.push_back(Now());
    // Each power request goes into both log and requests and is stamped with Now; a refused one
    // carries requestError.
    return accepted ? RequestResult{} : RequestResult{false, requestError};
}

namespace {
const char* Bool(bool b) { return b ? "TRUE" : "FALSE"; }
}  // namespace

RequestResult FakeSystem::ExitWindowsRequest(uint32_t flags) {
    return Request("ExitWindowsEx(" + std::to_string(flags) + ")", exitWindowsSucceeds);
}

RequestResult FakeSystem::SystemPowerStateRequest(bool suspend, bool force) {
    return Request(std::string("SetSystemPowerState(") + Bool(suspend) + "," + Bool(force) + ")",
                   systemPowerStateSucceeds);
}

RequestResult FakeSystem::SuspendStateRequest(bool hibernate, bool force, bool disableWakeEvent) {
    return Request(std::string("SetSuspendState(") + Bool(hibernate) + "," + Bool(force) + "," +
                       Bool(disableWakeEvent) + ")",
                   suspendStateSucceeds);
}

RequestResult FakeSystem::LockRequest() { return Request("LockWorkStation()", lockSucceeds); }

RequestResult FakeSystem::ScreenSaverRequest() {
    return Request("PostMessage(desktop,WM_SYSCOMMAND,SC_SCREENSAVE,0)", true);
}

std::string FakeSystem::ErrorText(uint32_t error) {
    // Only code 50 has a wording; any other code gives an empty string, as when the system has
    // none.
    if (error == 50) return "The request is not supported.\r\n";
    return {};
}

bool FakeSystem::SuspendAllowed() {
    log.push_back("IsPwrSuspendAllowed");
    return suspendAllowed;
}

bool FakeSystem::HibernateAllowed() {
    log.push_back("IsPwrHibernateAllowed");
    return hibernateAllowed;
}

void FakeSystem::SetExecutionState(uint32_t flags) {
    std::string names;
    // Names are written in this fixed order whatever order the bits come in: all three flags give
    // ES_CONTINUOUS|ES_SYSTEM_REQUIRED|ES_DISPLAY_REQUIRED, and 0 gives empty parentheses.
    for (const auto& [flag, name] : {std::pair<uint32_t, const char*>{EsContinuous, "ES_CONTINUOUS"},
                                     {EsSystemRequired, "ES_SYSTEM_REQUIRED"},
                                     {EsDisplayRequired, "ES_DISPLAY_REQUIRED"}}) {
        if (flags & flag) names += (names.empty() ? "" : "|") + std::string(name);
    }
    log.push_back("SetThreadExecutionState(" + names + ")");
}

bool FakeSystem::FakePrivileges::OpenOwnToken(uint32_t access, void*& token) {
    sys_.log.push_back("OpenProcessToken(" + std::to_string(access) + ")");
    // The token handle is this object when tokenOpens is set, and null otherwise.
    token = sys_.tokenOpens ? this : nullptr;
    return sys_.tokenOpens;
}

bool FakeSystem::FakePrivileges::LookupPrivilege(const char* name, core::Luid& luid) {
    sys_.log.push_back(std::string("LookupPrivilegeValue(") + name + ")");
    if (sys_.privilegeKnown) luid = {19, 0};  // the LUID Windows gives SeShutdownPrivilege
    return sys_.privilegeKnown;
}

void FakeSystem::FakePrivileges::SetLastErrorCode(uint32_t code) {
    sys_.log.push_back("SetLastError(" + std::to_string(code) + ")");
    lastError_ = code;
}

void FakeSystem::FakePrivileges::EnablePrivilege(void*, const core::Luid& luid, uint32_t attributes) {
    sys_.log.push_back("AdjustTokenPrivileges(" + std::to_string(luid.LowPart) + "," + std::to_string(attributes) + ")");
    // Success leaves the last error alone: only a call that clears it first can tell.
    if (sys_.adjustLastError != 0) lastError_ = sys_.adjustLastError;
}

// Returns the code from whichever came later: the last SetLastErrorCode, or an EnablePrivilege
// made while adjustLastError was nonzero.
uint32_t FakeSystem::FakePrivileges::LastErrorCode() {
    sys_.log.push_back("GetLastError");
    return lastError_;
}

void FakeSystem::FakePrivileges::CloseToken(void*) { sys_.log.push_back("CloseHandle(token)"); }

}  // namespace os
