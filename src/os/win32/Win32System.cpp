#include "os/win32/Win32System.h"

#include "core/PowerPlan.h"

#include <windows.h>
#include <objbase.h>
#include <mmsystem.h>
#include <powrprof.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cwchar>

#include "os/win32/ComOwners.h"
#include "os/win32/SystemLibrary.h"
#include "os/win32/WideText.h"

namespace os {
namespace {

// The shell link's class and interfaces, the only ones the program asks COM for: defined here
// rather than taken from libuuid, which brings every interface id of the system along.
constexpr CLSID kShellLinkClass = {0x00021401, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID kShellLinkInterface = {0x000214F9, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID kPersistFileInterface = {0x0000010B, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The process token calls, straight onto advapi32.
class Win32Privileges : public core::PrivilegeApi {
public:
    bool OpenOwnToken(uint32_t access, void*& token) override;
    bool LookupPrivilege(const char* name, core::Luid& luid) override;
    void SetLastErrorCode(uint32_t code) override;
    void EnablePrivilege(void* token, const core::Luid& luid, uint32_t attributes) override;
    uint32_t LastErrorCode() override;
    void CloseToken(void* token) override;
};

}  // namespace

Win32System::Win32System() : privileges_(std::make_unique<Win32Privileges>()) {}

Win32System::~Win32System() = default;

bool Win32System::OpenNamedMutex(const std::string& name) {
    HANDLE h = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, Widen(name).c_str());
    if (!h) return false;
    CloseHandle(h);
    return true;
}

System::CreatedMutex Win32System::CreateNamedMutex(const std::string& name) {
    HANDLE h = CreateMutexW(nullptr, TRUE, Widen(name).c_str());
    const DWORD error = GetLastError();
    return {h, h != nullptr && error == ERROR_ALREADY_EXISTS, h == nullptr && error == ERROR_ACCESS_DENIED};
}

void Win32System::ReleaseMutex(void* handle) { ::ReleaseMutex(static_cast<HANDLE>(handle)); }

std::string Win32System::ExePath() {
    // Long paths exceed MAX_PATH: grow the buffer until the whole path fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return Narrow(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

VersionInfo Win32System::GetVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExW(&info);
    return {info.dwPlatformId, info.dwMinorVersion};
}

uint32_t Win32System::TickCount() { return GetTickCount(); }

uint64_t Win32System::TickCount64() { return GetTickCount64(); }

LocalTime Win32System::Now() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wDayOfWeek, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

bool Win32System::NotifyIcon(TrayOp op, const TrayIconData& data) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = static_cast<HWND>(data.Window);
    nid.uID = data.Id;
    nid.uFlags = data.Flags;
    nid.uCallbackMessage = data.CallbackMessage;
    nid.hIcon = static_cast<HICON>(data.Icon);
    std::wstring tip = Widen(data.Tip);
    wcsncpy(nid.szTip, tip.c_str(), sizeof nid.szTip / sizeof nid.szTip[0] - 1);
    static const DWORD messages[] = {NIM_ADD, NIM_MODIFY, NIM_DELETE};
    return Shell_NotifyIconW(messages[static_cast<int>(op)], &nid) != FALSE;
}

uint32_t Win32System::TaskbarCreatedMessage() {
    // Registered on first use and kept (0, a failure, is asked again); a plain static needs no guard.
    static UINT message = 0;
    if (message == 0) message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

namespace {

// The names a replacement is written under before it takes the file's place, and the old file is moved
// aside to while it does.
std::wstring ReplacementOf(const std::wstring& target) { return target + L".new"; }
std::wstring BackupOf(const std::wstring& target) { return target + L".old"; }

// What a failed file call's error means for trying again.
FileStatus StatusOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return FileStatus::Missing;
        // Held open without sharing, or kept from being deleted or renamed while another program
        // (an antivirus, the indexer, a sync client) has it: these pass.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_ACCESS_DENIED:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
            return FileStatus::Busy;
        default:
            return FileStatus::Failed;
    }
}

}  // namespace

FileRead Win32System::ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return {StatusOf(error), {}};
    }
    // Read straight into the string: no large buffer on the stack (the i686 build has no stack probes).
    constexpr DWORD kChunk = 16384;
    std::string bytes;
    DWORD got = 0;
    bool ok = true;
    do {
        const size_t used = bytes.size();
        bytes.resize(used + kChunk);
        ok = ::ReadFile(file, &bytes[used], kChunk, &got, nullptr) != FALSE;
        bytes.resize(used + (ok ? got : 0));
    } while (ok && got > 0);
    const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    if (!ok) return {error == ERROR_LOCK_VIOLATION ? FileStatus::Busy : FileStatus::Failed, {}};
    return {FileStatus::Ok, std::move(bytes)};
}

FileStatus Win32System::ReplaceWholeFile(const std::string& path, const std::string& bytes) {
    const std::wstring target = Widen(path);
    // A read-only settings file stays as the user made it.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return FileStatus::Failed;

    // The new contents start out with the old file's attributes: ReplaceFileW carries them over on
    // Windows, Wine's does not.
    DWORD kept = FILE_ATTRIBUTE_NORMAL;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (kept == 0) kept = FILE_ATTRIBUTE_NORMAL;
    }
    const std::wstring temp = ReplacementOf(target);
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, kept, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const FileStatus status = StatusOf(error);
        return status == FileStatus::Busy ? status : FileStatus::Failed;
    }
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        DWORD wrote = 0;
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        ok = WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) != FALSE && wrote == chunk;
        done += wrote;
    }
    ok = ok && FlushFileBuffers(file) != FALSE;
    CloseHandle(file);
    // Only a complete, flushed file replaces the old one; a full disk leaves the old one in place.
    if (!ok) {
        DeleteFileW(temp.c_str());
        return FileStatus::Failed;
    }
    // ReplaceFileW carries the old file's attributes (hidden, say), its permissions and its identity
    // over to the new contents. It is given a backup name: Wine's moves the old file away and then the
    // new one in, two steps, and a cut between them must leave the old file whole under a name the next
    // start puts back (RecoverInterruptedReplace). A first save has no old file and moves the new one in.
    DWORD error = ERROR_SUCCESS;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        const std::wstring backup = BackupOf(target);
        if (ReplaceFileW(target.c_str(), temp.c_str(), backup.c_str(),
                         REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
            DeleteFileW(backup.c_str());
            return FileStatus::Ok;
        }
        error = GetLastError();
        // The old file was moved aside but the new one could not take its place: it goes back.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) MoveFileExW(backup.c_str(), target.c_str(), 0);
    } else if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return FileStatus::Ok;
    } else {
        error = GetLastError();
    }
    DeleteFileW(temp.c_str());
    const FileStatus status = StatusOf(error);
    return status == FileStatus::Busy ? status : FileStatus::Failed;
}

void Win32System::RecoverInterruptedReplace(const std::string& path) {
    const std::wstring target = Widen(path);
    const std::wstring backup = BackupOf(target);
    // Cut after the old file was moved aside and before the new one took its place: the old one,
    // complete, goes back. A backup that cannot be put back stays, so nothing is lost.
    if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) MoveFileExW(backup.c_str(), target.c_str(), 0);
    if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) DeleteFileW(backup.c_str());
    DeleteFileW(ReplacementOf(target).c_str());
}

void Win32System::Sleep(uint32_t ms) { ::Sleep(ms); }

void Win32System::OpenWithShell(const std::string& file) {
    // Shown normally: a hidden show command would let a program that honours it open out of sight.
    ShellExecuteW(nullptr, nullptr, Widen(file).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32System::ShowAboutBox(void* owner, const std::string& appText, const std::string& otherText, void* icon) {
    ShellAboutW(static_cast<HWND>(owner), Widen(appText).c_str(), Widen(otherText).c_str(), static_cast<HICON>(icon));
}

std::optional<std::string> Win32System::SpecialFolderPath(void* owner, int csidl) {
    PIDLIST_ABSOLUTE list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(static_cast<HWND>(owner), csidl, &list)) || !list) return std::nullopt;
    // Long paths exceed MAX_PATH: grow the buffer up to the longest path Windows has.
    std::optional<std::string> path;
    for (std::wstring buffer(MAX_PATH, L'\0'); buffer.size() <= 32768; buffer.resize(buffer.size() * 2)) {
        if (SHGetPathFromIDListEx(list, buffer.data(), static_cast<DWORD>(buffer.size()), GPFIDL_DEFAULT)) {
            buffer.resize(wcslen(buffer.c_str()));
            if (!buffer.empty()) path = Narrow(buffer);
            break;
        }
    }
    ILFree(list);
    return path;
}

bool Win32System::SaveShellLink(const std::string& path, const ShellLink& link) {
    // ole32 is loaded on the first shortcut rather than at every start.
    const auto coCreateInstance =
        SystemFunction<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
    if (!coCreateInstance) return false;
    ComApartment com;
    if (!com.Ready()) return false;
    ComPtr<IShellLinkW> shellLink;
    if (FAILED(coCreateInstance(kShellLinkClass, nullptr, CLSCTX_INPROC_SERVER, kShellLinkInterface,
                                shellLink.Out())))
        return false;
    ComPtr<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(kPersistFileInterface, file.Out()))) return false;
    shellLink->SetPath(Widen(link.Target).c_str());
    shellLink->SetIconLocation(Widen(link.IconPath).c_str(), link.IconIndex);
    shellLink->SetWorkingDirectory(Widen(link.WorkingDirectory).c_str());
    return SUCCEEDED(file->Save(Widen(path).c_str(), TRUE));
}

bool Win32System::ScreenSaverActive() {
    BOOL active = FALSE;
    if (!SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0)) return false;
    return active != FALSE;
}

void Win32System::SetScreenSaverActive(bool active) {
    SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, active ? TRUE : FALSE, nullptr, SPIF_SENDCHANGE);
}

void Win32System::PlayResourceSound(const std::string& name) {
    // Without SND_NODEFAULT a missing resource would play the system's default sound instead.
    const auto playSound = SystemFunction<decltype(PlaySoundW)>(L"winmm.dll", "PlaySoundW");
    if (playSound)
        playSound(Widen(name).c_str(), GetModuleHandleW(nullptr), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
}

namespace {

// A request's answer, with the error read in its own statement right after the call.
RequestResult Answer(BOOL accepted) {
    const DWORD error = GetLastError();
    return accepted ? RequestResult{} : RequestResult{false, error};
}

}  // namespace

RequestResult Win32System::ExitWindowsRequest(uint32_t flags) {
    const BOOL accepted = ExitWindowsEx(flags, 0);
    return Answer(accepted);
}

RequestResult Win32System::SystemPowerStateRequest(bool suspend, bool force) {
    const BOOL accepted = ::SetSystemPowerState(suspend ? TRUE : FALSE, force ? TRUE : FALSE);
    return Answer(accepted);
}

RequestResult Win32System::SuspendStateRequest(bool hibernate, bool force, bool disableWakeEvent) {
    const auto setSuspendState = SystemFunction<decltype(SetSuspendState)>(L"powrprof.dll", "SetSuspendState");
    if (!setSuspendState) return {false, ERROR_PROC_NOT_FOUND};
    const BOOLEAN accepted =
        setSuspendState(hibernate ? TRUE : FALSE, force ? TRUE : FALSE, disableWakeEvent ? TRUE : FALSE);
    return Answer(accepted ? TRUE : FALSE);
}

RequestResult Win32System::LockRequest() {
    const BOOL accepted = ::LockWorkStation();
    return Answer(accepted);
}

RequestResult Win32System::ScreenSaverRequest() {
    const BOOL accepted = PostMessageW(GetDesktopWindow(), WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    return Answer(accepted);
}

std::string Win32System::ErrorText(uint32_t error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result = length && text ? Narrow(std::wstring(text, length)) : std::string();
    if (text) LocalFree(text);
    return result;
}

// Asked each time the tray menu opens; powrprof is loaded then, not at start.
bool Win32System::SuspendAllowed() {
    const auto allowed = SystemFunction<decltype(IsPwrSuspendAllowed)>(L"powrprof.dll", "IsPwrSuspendAllowed");
    return allowed && allowed() != FALSE;
}

bool Win32System::HibernateAllowed() {
    const auto allowed =
        SystemFunction<decltype(IsPwrHibernateAllowed)>(L"powrprof.dll", "IsPwrHibernateAllowed");
    return allowed && allowed() != FALSE;
}

void Win32System::SetExecutionState(uint32_t flags) { SetThreadExecutionState(flags); }

bool Win32Privileges::OpenOwnToken(uint32_t access, void*& token) {
    HANDLE handle = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), access, &handle)) return false;
    token = handle;
    return true;
}

bool Win32Privileges::LookupPrivilege(const char* name, core::Luid& luid) {
    LUID value{};
    if (!LookupPrivilegeValueW(nullptr, Widen(name).c_str(), &value)) return false;
    luid = {value.LowPart, value.HighPart};
    return true;
}

void Win32Privileges::SetLastErrorCode(uint32_t code) { SetLastError(code); }

void Win32Privileges::EnablePrivilege(void* token, const core::Luid& luid, uint32_t attributes) {
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Luid.LowPart = luid.LowPart;
    privileges.Privileges[0].Luid.HighPart = luid.HighPart;
    privileges.Privileges[0].Attributes = attributes;
    AdjustTokenPrivileges(static_cast<HANDLE>(token), FALSE, &privileges, 0, nullptr, nullptr);
}

uint32_t Win32Privileges::LastErrorCode() {
    // Its own statement, right after the adjustment, before any other call can change it.
    const DWORD error = GetLastError();
    return error;
}

void Win32Privileges::CloseToken(void* token) { CloseHandle(static_cast<HANDLE>(token)); }

}  // namespace os
