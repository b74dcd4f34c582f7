#pragma once
// The operating-system services the program uses, behind one interface: the Win32 implementation in
// the product, a recording fake in tests.

#include <cstdint>
#include <optional>
#include <string>

// Only declared here: the interface's users need no more of the power plan.
namespace core {
class PrivilegeApi;
}

namespace os {

// The notification sound among the program's resources, played by every window that announces itself.
constexpr const char* kNotificationSound = "MYWAVE1";

// The notify-icon record the tray calls take.
struct TrayIconData {
    void* Window = nullptr;
    uint32_t Id = 0;
    uint32_t Flags = 0;
    uint32_t CallbackMessage = 0;
    void* Icon = nullptr;
    std::string Tip;  // UTF-8
};

// Shell special folders (CSIDL values): the all-users and the user's own Startup folder.
constexpr int CsidlStartup = 0x0007;
constexpr int CsidlCommonStartup = 0x0018;

// What a shell link (.lnk file) points at.
struct ShellLink {
    std::string Target;
    std::string IconPath;
    int IconIndex = 0;
    std::string WorkingDirectory;

    bool operator==(const ShellLink& o) const {
        return Target == o.Target && IconPath == o.IconPath && IconIndex == o.IconIndex &&
               WorkingDirectory == o.WorkingDirectory;
    }
};

enum class TrayOp : uint32_t { Add = 0, Modify = 1, Delete = 2 };

// How a file operation ended. Busy is a refusal that passes: another program holds the file open without
// sharing it or keeps it from being changed for a moment (an antivirus, the search indexer, a sync
// client), which the system reports as a sharing violation or as access denied. Failed is one that
// trying again does not mend (a full disk, a file the user made read-only, an unreadable file).
enum class FileStatus { Ok, Missing, Busy, Failed };

struct FileRead {
    FileStatus Status = FileStatus::Missing;
    std::string Bytes;  // the whole file when Status is Ok
};

constexpr uint32_t NifMessage = 1;
constexpr uint32_t NifIcon = 2;
constexpr uint32_t NifTip = 4;

struct LocalTime {
    int Year = 2000, Month = 1, Day = 1;
    int DayOfWeek = 6;  // 0 Sunday .. 6 Saturday
    int Hour = 0, Minute = 0, Second = 0, Milliseconds = 0;
};

// SetThreadExecutionState flags: with Continuous, the state holds until changed again.
constexpr uint32_t EsSystemRequired = 0x00000001;
constexpr uint32_t EsDisplayRequired = 0x00000002;
constexpr uint32_t EsContinuous = 0x80000000;

// What the system answered to a request: whether it accepted it, and when not, its error code
// (GetLastError right after the call).
struct RequestResult {
    bool Accepted = true;
    uint32_t Error = 0;
};

struct VersionInfo {
    uint32_t PlatformId = 2;
    uint32_t MinorVersion = 0;
};

class System {
public:
    virtual ~System() = default;

    // Single-instance guard: whether a mutex of that name can be opened; creating one (owned), which
    // reports whether the name existed already; releasing ours.
    virtual bool OpenNamedMutex(const std::string& name) = 0;
    struct CreatedMutex {
        void* Handle = nullptr;
        bool AlreadyExisted = false;
        // The name exists but this process may not open it: it belongs to a copy that runs with more
        // rights (elevated), which is a running copy all the same.
        bool AccessDenied = false;
    };
    virtual CreatedMutex CreateNamedMutex(const std::string& name) = 0;
    virtual void ReleaseMutex(void* handle) = 0;

    virtual std::string ExePath() = 0;
    virtual VersionInfo GetVersion() = 0;
    virtual uint32_t TickCount() = 0;
    // Milliseconds since the system started, time asleep included, never wrapping (GetTickCount64).
    virtual uint64_t TickCount64() = 0;
    virtual LocalTime Now() = 0;

    virtual bool NotifyIcon(TrayOp op, const TrayIconData& data) = 0;
    // The message number the shell broadcasts when its taskbar has been (re)created.
    virtual uint32_t TaskbarCreatedMessage() = 0;

    // A whole file's bytes; Missing when there is no such file.
    virtual FileRead ReadWholeFile(const std::string& path) = 0;
    // Replaces a file's bytes all at once: written beside it, flushed, put in its place keeping what the
    // user set on the old file (attributes such as hidden, its permissions). Ok, Busy or Failed; on
    // failure the old file is left as it was.
    virtual FileStatus ReplaceWholeFile(const std::string& path, const std::string& bytes) = 0;
    // Puts right what a replace of path that was cut short (the program killed, the power gone) left:
    // the old file back in its place when the cut came after it was moved aside, and the files beside it
    // removed. Afterwards the file is the complete old one or the complete new one.
    virtual void RecoverInterruptedReplace(const std::string& path) = 0;
    // Blocks the calling thread: the program's loop and its timers wait too.
    virtual void Sleep(uint32_t ms) = 0;

    // The shell: opens a document or address (a web address without scheme, a "mailto:" link) with the
    // program registered for it and returns at once; nothing is reported when there is none.
    virtual void OpenWithShell(const std::string& file) = 0;
    // The system's standard About box, modal to owner; returns when the user has closed it.
    virtual void ShowAboutBox(void* owner, const std::string& appText, const std::string& otherText, void* icon) = 0;
    // The file-system path of a shell special folder, without a trailing backslash; nullopt when the
    // folder has none on this system.
    virtual std::optional<std::string> SpecialFolderPath(void* owner, int csidl) = 0;
    // Writes a shell link file, replacing one of that name; COM is set up for the call and torn down
    // again. False when nothing was written (no COM, no link object, the folder not writable).
    virtual bool SaveShellLink(const std::string& path, const ShellLink& link) = 0;
    // The system-wide screen-saver switch (SPI_GETSCREENSAVEACTIVE / SPI_SETSCREENSAVEACTIVE, the change
    // broadcast but not written to the user's profile).
    virtual bool ScreenSaverActive() = 0;
    virtual void SetScreenSaverActive(bool active) = 0;
    // Starts a WAVE resource of the program playing and returns at once; a missing one plays nothing.
    virtual void PlayResourceSound(const std::string& name) = 0;

    // The power requests. Each returns what the system reported, with its error code on refusal.
    virtual RequestResult ExitWindowsRequest(uint32_t flags) = 0;
    virtual RequestResult SystemPowerStateRequest(bool suspend, bool force) = 0;
    virtual RequestResult SuspendStateRequest(bool hibernate, bool force, bool disableWakeEvent) = 0;
    virtual RequestResult LockRequest() = 0;
    // Posts WM_SYSCOMMAND / SC_SCREENSAVE to the desktop window.
    virtual RequestResult ScreenSaverRequest() = 0;
    // The system's own wording of an error code (FormatMessage), in the user's language; empty when it
    // has none.
    virtual std::string ErrorText(uint32_t error) = 0;
    // Whether the system can stand by (sleep) and hibernate at all, as it says now (IsPwrSuspendAllowed,
    // IsPwrHibernateAllowed): PCs with Modern Standby have no standby to ask for, and hibernation can
    // be switched off.
    virtual bool SuspendAllowed() = 0;
    virtual bool HibernateAllowed() = 0;
    // SetThreadExecutionState: keeps the system from sleeping on its idle timer and the display on.
    virtual void SetExecutionState(uint32_t flags) = 0;
    // The token calls that enable the shutdown privilege of the own process.
    virtual core::PrivilegeApi& Privileges() = 0;
};

}  // namespace os
