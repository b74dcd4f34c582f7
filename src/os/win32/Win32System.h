#pragma once
// The operating-system services on real Windows, through the wide-character API.

#include "os/System.h"

namespace os {

class Win32System : public System {
public:
    bool OpenNamedMutex(const std::string& name) override;
    CreatedMutex CreateNamedMutex(const std::string& name) override;
    void ReleaseMutex(void* handle) override;
    std::string ExePath() override;
    VersionInfo GetVersion() override;
    uint32_t TickCount() override;
    LocalTime Now() override;
    bool NotifyIcon(TrayOp op, const TrayIconData& data) override;
    uint32_t TaskbarCreatedMessage() override;
    std::optional<std::string> ReadWholeFile(const std::string& path) override;
    bool ReplaceWholeFile(const std::string& path, const std::string& bytes) override;
    void OpenWithShell(const std::string& file) override;
    void ShowAboutBox(void* owner, const std::string& appText, const std::string& otherText, void* icon) override;
    std::optional<std::string> SpecialFolderPath(void* owner, int csidl) override;
    bool SaveShellLink(const std::string& path, const ShellLink& link) override;
};

}  // namespace os
