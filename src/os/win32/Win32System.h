#pragma once
// The operating-system services on real Windows, through the wide-character API.

#include <memory>

#include "os/System.h"

namespace os {

class Win32System : public System {
public:
    Win32System();
    ~Win32System() override;
    bool OpenNamedMutex(const std::string& name) override;
    CreatedMutex CreateNamedMutex(const std::string& name) override;
    void ReleaseMutex(void* handle) override;
    std::string ExePath() override;
    VersionInfo GetVersion() override;
    uint32_t TickCount() override;
    uint64_t TickCount64() override;
    LocalTime Now() override;
    bool NotifyIcon(TrayOp op, const TrayIconData& data) override;
    uint32_t TaskbarCreatedMessage() override;
    FileRead ReadWholeFile(const std::string& path) override;
    FileStatus ReplaceWholeFile(const std::string& path, const std::string& bytes) override;
    void RecoverInterruptedReplace(const std::string& path) override;
    void Sleep(uint32_t ms) override;
    void OpenWithShell(const std::string& file) override;
    void ShowAboutBox(void* owner, const std::string& appText, const std::string& otherText, void* icon) override;
    std::optional<std::string> SpecialFolderPath(void* owner, int csidl) override;
    bool SaveShellLink(const std::string& path, const ShellLink& link) override;
    bool ScreenSaverActive() override;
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
    core::PrivilegeApi& Privileges() override { return *privileges_; }

private:
    std::unique_ptr<core::PrivilegeApi> privileges_;
};

}  // namespace os
