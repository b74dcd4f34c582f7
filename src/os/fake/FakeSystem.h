#pragma once
// The operating system as tests want it: every request is recorded, files live in memory, the clock
// is whatever the test says, and a shared mutex table lets two "starts" meet.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/PowerPlan.h"
#include "os/System.h"

namespace os {

class FakeSystem : public System {
public:
    FakeSystem();

    std::vector<std::string> log;  // requests in order, e.g. "NotifyIcon(Add,Hinomado Ver1.03)"
    std::string exePath = "C:\\Program Files\\Hinomado\\hinomado.exe";
    VersionInfo version{2, 0};
    std::map<std::string, std::string> files;  // by path; "X.new" and "X.old" are what a cut save of X left
    std::set<std::string> readOnly;    // paths whose replacement fails for good
    std::set<std::string> unreadable;  // existing files whose reading fails for good
    // Files another program holds open without sharing: the next so many reads or replaces of the path
    // meet a sharing violation.
    std::map<std::string, int> busy;
    // Blocking the program's thread: the test moves the virtual clock on without running the loop.
    std::function<void(uint32_t)> onSleep;
    std::shared_ptr<std::set<std::string>> mutexes;  // names that exist; share it between two fakes
    bool trayAccepts = true;
    // The shell not ready yet (a start from the Startup folder at logon): this many more adds are refused.
    int trayAddRefusals = 0;
    bool openMutexFails = false;  // a second start that misses the first one's mutex (the race)
    // Names whose mutex belongs to a copy with more rights: opening and creating them is refused.
    std::set<std::string> deniedMutexes;
    // Shell folders by CSIDL (a missing entry: the system has no such folder), the folders a link
    // cannot be saved into (the all-users one for a user without administrator rights), and the links
    // written, by full path.
    std::map<int, std::string> specialFolders{
        {CsidlCommonStartup, "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Startup"},
        {CsidlStartup, "C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup"}};
    std::set<std::string> readOnlyFolders;
    std::map<std::string, ShellLink> links;

    // The clock: virtual milliseconds from the driver, added to the start values below.
    std::function<uint64_t()> elapsedMs = [] { return uint64_t{0}; };
    uint32_t startTickCount = 1000;
    uint64_t startTickCount64 = 1000;
    LocalTime startTime{2026, 12, 14, 1, 9, 0, 0, 0};
    // Moves the wall clock (a clock set back, a daylight-saving change) without touching the tick count.
    int64_t clockOffsetMs = 0;

    bool OpenNamedMutex(const std::string& name) override;
    CreatedMutex CreateNamedMutex(const std::string& name) override;
    void ReleaseMutex(void* handle) override;
    std::string ExePath() override { return exePath; }
    VersionInfo GetVersion() override { return version; }
    uint32_t TickCount() override;
    uint64_t TickCount64() override;
    LocalTime Now() override;
    bool NotifyIcon(TrayOp op, const TrayIconData& data) override;
    uint32_t TaskbarCreatedMessage() override { return 0xC0DE; }
    FileRead ReadWholeFile(const std::string& path) override;
    FileStatus ReplaceWholeFile(const std::string& path, const std::string& bytes) override;
    void RecoverInterruptedReplace(const std::string& path) override;
    void Sleep(uint32_t ms) override;
    void OpenWithShell(const std::string& file) override;
    void ShowAboutBox(void* owner, const std::string& appText, const std::string& otherText, void* icon) override;
    std::optional<std::string> SpecialFolderPath(void* owner, int csidl) override;
    bool SaveShellLink(const std::string& path, const ShellLink& link) override;

    // The screen-saver switch as the system holds it, and how the power calls answer.
    bool screenSaverActive = true;
    bool systemPowerStateSucceeds = true;
    bool suspendStateSucceeds = true;
    bool exitWindowsSucceeds = true;
    bool lockSucceeds = true;
    // The error a refused request reports (50: ERROR_NOT_SUPPORTED, as a PC without S3 standby says).
    uint32_t requestError = 50;
    // What the power settings say the PC can do.
    bool suspendAllowed = true;
    bool hibernateAllowed = true;
    // How the token calls of the privilege step go.
    bool tokenOpens = true;
    bool privilegeKnown = true;
    uint32_t adjustLastError = 0;  // 1300 (ERROR_NOT_ALL_ASSIGNED): the account lacks the privilege
    // The power requests alone, in order, e.g. "ExitWindowsEx(9)"; they are in `log` as well.
    std::vector<std::string> requests;
    std::vector<LocalTime> requestTimes;  // the local time each power request was made at

    bool ScreenSaverActive() override { return screenSaverActive; }
    void SetScreenSaverActive(bool active) override;
    void PlayResourceSound(const std::string& name) override;
    RequestResult ExitWindowsRequest(uint32_t flags) override;
    RequestResult SystemPowerStateRequest(bool suspend, bool force) override;
    RequestResult SuspendStateRequest(bool hibernate, bool force, bool disableWakeEvent) override;
    RequestResult LockRequest() override;
    RequestResult ScreenSaverRequest() override;
    std::string ErrorText(uint32_t error) override;
    bool SuspendAllowed() override;
    bool HibernateAllowed() override;
    void SetExecutionState(uint32_t flags) override;
    core::PrivilegeApi& Privileges() override { return privileges_; }

    bool IconPresent() const { return iconPresent_; }
    const std::string& IconTip() const { return iconTip_; }

private:
    // Records each token call in the fake's log and answers as the fake's settings say.
    class FakePrivileges : public core::PrivilegeApi {
    public:
        explicit FakePrivileges(FakeSystem& sys) : sys_(sys) {}
        bool OpenOwnToken(uint32_t access, void*& token) override;
        bool LookupPrivilege(const char* name, core::Luid& luid) override;
        void SetLastErrorCode(uint32_t code) override;
        void EnablePrivilege(void* token, const core::Luid& luid, uint32_t attributes) override;
        uint32_t LastErrorCode() override;
        void CloseToken(void* token) override;

    private:
        FakeSystem& sys_;
        uint32_t lastError_ = 0;
    };
    RequestResult Request(const std::string& entry, bool accepted);
    // True (and one try used up) when the path is held by another program.
    bool Held(const std::string& path);

    FakePrivileges privileges_{*this};
    bool iconPresent_ = false;
    std::string iconTip_;
    std::string ownedMutex_;
};

}  // namespace os
