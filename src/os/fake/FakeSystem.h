#pragma once
// The operating system as tests want it: every request is recorded, files live in memory, the clock
// is whatever the test says, and a shared mutex table lets two "starts" meet.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "os/System.h"

namespace os {

class FakeSystem : public System {
public:
    FakeSystem();

    std::vector<std::string> log;  // requests in order, e.g. "NotifyIcon(Add,Hinomado Ver1.03)"
    std::string exePath = "C:\\Program Files\\Hinomado\\hinomado.exe";
    VersionInfo version{2, 0};
    std::map<std::string, std::string> files;
    std::set<std::string> readOnly;  // paths whose replacement fails
    std::shared_ptr<std::set<std::string>> mutexes;  // names that exist; share it between two fakes
    bool trayAccepts = true;
    bool openMutexFails = false;  // a second start that misses the first one's mutex (the race)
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
    LocalTime startTime{2026, 12, 14, 1, 9, 0, 0, 0};
    // Moves the wall clock (a clock set back, a daylight-saving change) without touching the tick count.
    int64_t clockOffsetMs = 0;

    bool OpenNamedMutex(const std::string& name) override;
    CreatedMutex CreateNamedMutex(const std::string& name) override;
    void ReleaseMutex(void* handle) override;
    std::string ExePath() override { return exePath; }
    VersionInfo GetVersion() override { return version; }
    uint32_t TickCount() override;
    LocalTime Now() override;
    bool NotifyIcon(TrayOp op, const TrayIconData& data) override;
    uint32_t TaskbarCreatedMessage() override { return 0xC0DE; }
    std::optional<std::string> ReadWholeFile(const std::string& path) override;
    bool ReplaceWholeFile(const std::string& path, const std::string& bytes) override;
    void OpenWithShell(const std::string& file) override;
    void ShowAboutBox(void* owner, const std::string& appText, const std::string& otherText, void* icon) override;
    std::optional<std::string> SpecialFolderPath(void* owner, int csidl) override;
    bool SaveShellLink(const std::string& path, const ShellLink& link) override;

    bool IconPresent() const { return iconPresent_; }
    const std::string& IconTip() const { return iconTip_; }

private:
    bool iconPresent_ = false;
    std::string iconTip_;
    std::string ownedMutex_;
};

}  // namespace os
