// Test driver: runs in the same Wine prefix as the program under test and acts on it only from outside
// (windows, messages, processes, files), printing what it sees as key=value lines in UTF-8.
//
// Exit codes: 0 done, 1 failed, 2 timed out, 64 wrong usage.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DriverProcess.h"
#include "DriverShell.h"
#include "DriverTray.h"
#include "DriverWindows.h"

namespace driver {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kTimedOut = 2;
constexpr int kUsage = 64;

constexpr UINT kTrayMessage = WM_USER + 1;
constexpr UINT kTrayId = 1;
constexpr wchar_t kMenuClass[] = L"#32768";
constexpr wchar_t kDialogClass[] = L"#32770";

// Options that may stand anywhere on the command line; the rest are the command's own arguments.
struct Options {
    DWORD pid = 0;
    std::vector<std::wstring> args;
};

using Command = std::function<int(const Options&)>;

struct CommandInfo {
    const char* usage;
    size_t minArgs;
    size_t maxArgs;
    Command run;
};

// Set while `repeat` runs its commands: their lines would only bury the figures it prints.
bool quiet = false;

void Print(const std::string& line) {
    if (quiet) return;
    // One write per line so output stays whole when the caller tees it.
    std::string text = line + "\n";
    fwrite(text.data(), 1, text.size(), stdout);
    fflush(stdout);
}

std::string U8(const std::wstring& text) { return ToUtf8(text); }

std::string Hex(HWND window) {
    char buffer[32];
    snprintf(buffer, sizeof buffer, "%p", static_cast<void*>(window));
    return buffer;
}

std::string Rect(const RECT& r) {
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
    return buffer;
}

bool ParseNumber(const std::wstring& text, unsigned long* value) {
    if (text.empty()) return false;
    wchar_t* end = nullptr;
    *value = wcstoul(text.c_str(), &end, 0);
    return *end == L'\0';
}

DWORD Timeout(const std::wstring& text) {
    unsigned long value = 0;
    if (!ParseNumber(text, &value)) {
        fprintf(stderr, "not a time-out in milliseconds: %s\n", U8(text).c_str());
        exit(kUsage);
    }
    return value;
}

int TimedOut(const std::string& what) {
    fprintf(stderr, "timed out: %s\n", what.c_str());
    return kTimedOut;
}

int Failed(const std::string& what) {
    fprintf(stderr, "failed: %s\n", what.c_str());
    return kFailed;
}

WindowQuery Query(const Options& options, const std::wstring& className) {
    WindowQuery query;
    query.className = className;
    query.pid = options.pid;
    return query;
}

std::string Describe(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return "hwnd=" + Hex(window) + " pid=" + std::to_string(ProcessOf(window)) +
           " visible=" + (IsWindowVisible(window) ? "1" : "0") + " rect=" + Rect(r) + " title=" +
           U8(TextOf(window));
}

// wait-window CLASS [TITLE] TIMEOUT_MS and wait-visible, which also wants it shown.
int WaitWindow(const Options& options, bool visibleOnly) {
    WindowQuery query = Query(options, options.args[0]);
    query.visibleOnly = visibleOnly;
    if (options.args.size() == 3) {
        query.title = options.args[1];
        query.matchTitle = true;
    }
    HWND found = nullptr;
    const double start = NowMs();
    if (!WaitUntil(Timeout(options.args.back()), [&] { return (found = FindTopWindow(query)) != nullptr; }))
        return TimedOut("window " + U8(query.className));
    Print(Describe(found) + " ms=" + std::to_string(static_cast<long>(NowMs() - start)));
    return kDone;
}

int Tray(const Options& options) {
    static const std::map<std::wstring, UINT> kMouse = {
        {L"rdown", WM_RBUTTONDOWN}, {L"rup", WM_RBUTTONUP},    {L"ldown", WM_LBUTTONDOWN},
        {L"lup", WM_LBUTTONUP},     {L"ldbl", WM_LBUTTONDBLCLK}, {L"move", WM_MOUSEMOVE}};
    auto mouse = kMouse.find(options.args[1]);
    if (mouse == kMouse.end()) return Failed("unknown mouse message " + U8(options.args[1]));
    HWND owner = FindTopWindow(Query(options, options.args[0]));
    if (!owner) return Failed("no window of class " + U8(options.args[0]));
    if (!PostMessageW(owner, kTrayMessage, kTrayId, mouse->second)) return Failed("PostMessage");
    Print("posted=" + Hex(owner));
    return kDone;
}

HWND OpenMenu(const Options& options) {
    WindowQuery query = Query(options, kMenuClass);
    query.visibleOnly = true;
    return FindTopWindow(query);
}

int WaitMenu(const Options& options) {
    HWND menu = nullptr;
    const double start = NowMs();
    if (!WaitUntil(Timeout(options.args[0]), [&] { return (menu = OpenMenu(options)) != nullptr; }))
        return TimedOut("popup menu");
    Print(Describe(menu) + " ms=" + std::to_string(static_cast<long>(NowMs() - start)));
    return kDone;
}

int MenuKey(const Options& options) {
    static const std::map<std::wstring, WPARAM> kKeys = {
        {L"up", VK_UP}, {L"down", VK_DOWN}, {L"return", VK_RETURN}, {L"escape", VK_ESCAPE}};
    auto key = kKeys.find(options.args[0]);
    if (key == kKeys.end()) return Failed("unknown key " + U8(options.args[0]));
    unsigned long count = 1;
    if (options.args.size() > 1 && !ParseNumber(options.args[1], &count)) return kUsage;
    HWND menu = OpenMenu(options);
    if (!menu) return Failed("no popup menu is open");
    // The menu's modal loop reads keys from its thread's queue, which is where posting to it lands.
    for (unsigned long i = 0; i < count; ++i) {
        PostMessageW(menu, WM_KEYDOWN, key->second, 1);
        PostMessageW(menu, WM_KEYUP, key->second, 0xC0000001);
    }
    Print("menu=" + Hex(menu) + " keys=" + std::to_string(count));
    return kDone;
}

// The query for CLASS [TITLE], the first two arguments of a command.
WindowQuery ClassAndTitle(const Options& options) {
    WindowQuery query = Query(options, options.args[0]);
    if (options.args.size() == 2) {
        query.title = options.args[1];
        query.matchTitle = true;
    }
    return query;
}

int Text(const Options& options) {
    HWND window = FindTopWindow(ClassAndTitle(options));
    if (!window) return Failed("no window of class " + U8(options.args[0]));
    Print(U8(TextOf(window)));
    return kDone;
}

// The texts of the child windows of the window CLASS [TITLE], one line each: class=NAME text=TEXT.
int ChildTexts(const Options& options) {
    HWND window = FindTopWindow(ClassAndTitle(options));
    if (!window) return Failed("no window of class " + U8(options.args[0]));
    for (HWND child : ChildWindows(window)) Print("class=" + U8(ClassOf(child)) + " text=" + U8(TextOf(child)));
    return kDone;
}

// The message text of a box titled CAPTION: its non-empty static controls, in z-order.
std::vector<std::wstring> DialogTexts(const Options& options, const std::wstring& caption) {
    WindowQuery query = Query(options, kDialogClass);
    query.title = caption;
    query.matchTitle = true;
    query.visibleOnly = true;
    std::vector<std::wstring> texts;
    for (HWND dialog : FindTopWindows(query))
        for (HWND child : ChildWindows(dialog))
            if (lstrcmpiW(ClassOf(child).c_str(), L"Static") == 0) {
                std::wstring text = TextOf(child);
                if (!text.empty()) texts.push_back(text);
            }
    return texts;
}

int FindDialogText(const Options& options) {
    std::vector<std::wstring> texts;
    DWORD timeout = options.args.size() > 1 ? Timeout(options.args[1]) : 0;
    if (!WaitUntil(timeout, [&] { return !(texts = DialogTexts(options, options.args[0])).empty(); }))
        return timeout ? TimedOut("message box " + U8(options.args[0])) : Failed("no message box");
    for (const std::wstring& text : texts) Print(U8(text));
    return kDone;
}

std::wstring WithoutAccelerator(std::wstring text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != L'&' || (i + 1 < text.size() && text[++i] == L'&')) out += text[i];
    return out;
}

int Click(const Options& options) {
    WindowQuery query = Query(options, options.args[0]);
    query.visibleOnly = true;
    if (options.args.size() == 3) {
        query.title = options.args[1];
        query.matchTitle = true;
    }
    const std::wstring& caption = options.args.back();
    for (HWND top : FindTopWindows(query))
        for (HWND child : ChildWindows(top))
            if (lstrcmpiW(ClassOf(child).c_str(), L"Button") == 0 &&
                WithoutAccelerator(TextOf(child)) == caption) {
                // Posted: a click that closes a modal box returns only when the box's loop has run.
                PostMessageW(child, BM_CLICK, 0, 0);
                Print("clicked=" + Hex(child) + " in=" + Hex(top));
                return kDone;
            }
    return Failed("no button " + U8(caption));
}

int WaitGone(const Options& options) {
    const DWORD timeout = Timeout(options.args[1]);
    unsigned long pid = 0;
    const double start = NowMs();
    if (ParseNumber(options.args[0], &pid)) {
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
        if (!process) {
            Print("gone=1 ms=0");
            return kDone;
        }
        std::optional<DWORD> code = WaitForExit(process, timeout);
        CloseHandle(process);
        if (!code) return TimedOut("process " + std::to_string(pid));
        Print("gone=1 exit=" + std::to_string(*code) +
              " ms=" + std::to_string(static_cast<long>(NowMs() - start)));
        return kDone;
    }
    WindowQuery query = Query(options, options.args[0]);
    if (!WaitUntil(timeout, [&] { return FindTopWindow(query) == nullptr; }))
        return TimedOut("windows of class " + U8(options.args[0]));
    Print("gone=1 ms=" + std::to_string(static_cast<long>(NowMs() - start)));
    return kDone;
}

std::wstring JoinRest(const std::vector<std::wstring>& args, size_t from) {
    std::wstring joined;
    for (size_t i = from; i < args.size(); ++i) joined += (i > from ? L" " : L"") + args[i];
    return joined;
}

int Start(const Options& options) {
    std::optional<Started> started = StartProgram(options.args[0], JoinRest(options.args, 1));
    if (!started) return Failed("CreateProcess " + U8(options.args[0]));
    CloseHandle(started->process);
    Print("pid=" + std::to_string(started->pid));
    return kDone;
}

int StartWait(const Options& options) {
    std::optional<Started> started = StartProgram(options.args[0], L"");
    if (!started) return Failed("CreateProcess " + U8(options.args[0]));
    std::optional<DWORD> code = WaitForExit(started->process, Timeout(options.args[1]));
    const long elapsed = static_cast<long>(NowMs() - started->startMs);
    if (!code) {
        // Left running it would outlive the test that asked: end it and say so.
        TerminateProcess(started->process, 1);
        CloseHandle(started->process);
        Print("pid=" + std::to_string(started->pid) + " exit=none ms=" + std::to_string(elapsed));
        return TimedOut("process did not end");
    }
    CloseHandle(started->process);
    Print("pid=" + std::to_string(started->pid) + " exit=" + std::to_string(*code) +
          " ms=" + std::to_string(elapsed));
    return kDone;
}

// Polls the tray for an icon of OWNERCLASS (and PID when given); prints what it found.
int WaitTray(const Options& options, DWORD timeout, const std::wstring& ownerClass, double since,
             DWORD pid) {
    WindowQuery query = Query(options, ownerClass);
    if (pid) query.pid = pid;
    TrayView view;
    HWND owner = nullptr;
    bool present = WaitUntil(timeout, [&] {
        owner = FindTopWindow(query);
        view = LookAtTray(owner, kTrayId);
        return view.registered && view.drawn;
    });
    const long elapsed = static_cast<long>(NowMs() - since);
    std::string line = "registered=" + std::string(view.registered ? "1" : "0") +
                       " drawn=" + (view.drawn ? "1" : "0") + " owner=" + Hex(owner) +
                       " icon=" + Rect(view.iconRect) + " ms=" + std::to_string(elapsed);
    if (pid) line = "pid=" + std::to_string(pid) + " " + line;
    Print(line);
    return present ? kDone : TimedOut("tray icon");
}

int TrayPresent(const Options& options) {
    std::wstring ownerClass = options.args.size() > 1 ? options.args[1] : L"TForm1";
    return WaitTray(options, Timeout(options.args[0]), ownerClass, NowMs(), 0);
}

// Waits until no program has an icon drawn in the tray, as after the last one removed its icon.
int TrayEmpty(const Options& options) {
    const double start = NowMs();
    TrayView view;
    if (!WaitUntil(Timeout(options.args[0]), [&] { return !(view = LookAtTray(nullptr, kTrayId)).drawn; }))
        return TimedOut("an icon is still drawn at " + Rect(view.iconRect));
    Print("empty=1 ms=" + std::to_string(static_cast<long>(NowMs() - start)));
    return kDone;
}

int StartTray(const Options& options) {
    std::optional<Started> started = StartProgram(options.args[0], L"");
    if (!started) return Failed("CreateProcess " + U8(options.args[0]));
    std::wstring ownerClass = options.args.size() > 2 ? options.args[2] : L"TForm1";
    int result = WaitTray(options, Timeout(options.args[1]), ownerClass, started->startMs, started->pid);
    CloseHandle(started->process);
    return result;
}

int CountProcesses(const Options& options) {
    std::vector<DWORD> pids = ProcessesNamed(options.args[0]);
    std::string list;
    for (DWORD pid : pids) list += (list.empty() ? "" : ",") + std::to_string(pid);
    Print("count=" + std::to_string(pids.size()) + " pids=" + list);
    return kDone;
}

int WorkingSet(const Options& options) {
    unsigned long pid = 0;
    if (!ParseNumber(options.args[0], &pid)) return kUsage;
    std::optional<Memory> memory = MemoryOf(pid);
    if (!memory) return Failed("GetProcessMemoryInfo " + std::to_string(pid));
    Print("workingset=" + std::to_string(memory->workingSet) + " peak=" +
          std::to_string(memory->peakWorkingSet) + " private=" + std::to_string(memory->privateBytes));
    return kDone;
}

// modules PID: the full path of every module mapped into the process, one line each: module=PATH.
int Modules(const Options& options) {
    unsigned long pid = 0;
    if (!ParseNumber(options.args[0], &pid)) return kUsage;
    std::optional<std::vector<std::wstring>> modules = ModulesOf(pid);
    if (!modules) return Failed("module list of " + std::to_string(pid));
    for (const std::wstring& path : *modules) Print("module=" + U8(path));
    return kDone;
}

int Kill(const Options& options) {
    unsigned long pid = 0;
    if (!ParseNumber(options.args[0], &pid)) return kUsage;
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (!process) {
        Print("killed=0 reason=gone");
        return kDone;
    }
    BOOL ok = TerminateProcess(process, 1);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
    Print(std::string("killed=") + (ok ? "1" : "0"));
    return ok ? kDone : Failed("TerminateProcess");
}

// Whether a save could change FILE, either in place or by moving a new file over it: exit 0 when both
// work, 1 when both are refused, so a test can be sure a "read-only" fixture really is one for Wine.
int CanWrite(const Options& options) {
    const std::wstring& path = options.args[0];
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    const bool openable = file != INVALID_HANDLE_VALUE;
    if (openable) CloseHandle(file);

    std::wstring scratch = path + L".driver-probe";
    bool replaceable = false;
    HANDLE temp = CreateFileW(scratch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (temp != INVALID_HANDLE_VALUE) {
        CloseHandle(temp);
        // Replace with a copy of itself, so a successful probe leaves the same bytes behind.
        if (CopyFileW(path.c_str(), scratch.c_str(), FALSE))
            replaceable = MoveFileExW(scratch.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
        DeleteFileW(scratch.c_str());
    }
    Print(std::string("open=") + (openable ? "ok" : "denied") + " replace=" + (replaceable ? "ok" : "denied"));
    if (openable && replaceable) return kDone;
    if (!openable && !replaceable) return kFailed;
    return Failed("partly writable");
}

const std::map<std::wstring, CommandInfo>& Commands();

// hold FILE MS [COMMAND ARGS...]: opens FILE without sharing it, as an antivirus or a sync client may,
// runs COMMAND (another driver command) while it is held, and closes it MS milliseconds after opening.
int Hold(const Options& options) {
    HANDLE file = CreateFileW(options.args[0].c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Failed("cannot open " + U8(options.args[0]));
    const double start = NowMs();
    const DWORD holdMs = Timeout(options.args[1]);
    int status = kDone;
    if (options.args.size() > 2) {
        auto command = Commands().find(options.args[2]);
        if (command == Commands().end()) {
            status = Failed("unknown command " + U8(options.args[2]));
        } else {
            Options inner = options;
            inner.args.assign(options.args.begin() + 3, options.args.end());
            const CommandInfo& info = command->second;
            status = inner.args.size() < info.minArgs || inner.args.size() > info.maxArgs
                         ? Failed(std::string("usage: ") + U8(options.args[2]) + " " + info.usage)
                         : info.run(inner);
        }
    }
    const double left = start + holdMs - NowMs();
    if (left > 0) Sleep(static_cast<DWORD>(left));
    CloseHandle(file);
    Print("released=1 ms=" + std::to_string(static_cast<long>(NowMs() - start)));
    return status;
}

// wait-hidden CLASS [TITLE] TIMEOUT_MS: waits until no window of the class (and title) is shown.
int WaitHidden(const Options& options) {
    WindowQuery query = Query(options, options.args[0]);
    query.visibleOnly = true;
    if (options.args.size() == 3) {
        query.title = options.args[1];
        query.matchTitle = true;
    }
    const double start = NowMs();
    if (!WaitUntil(Timeout(options.args.back()), [&] { return FindTopWindow(query) == nullptr; }))
        return TimedOut("a window of class " + U8(query.className) + " is still shown");
    Print("hidden=1 ms=" + std::to_string(static_cast<long>(NowMs() - start)));
    return kDone;
}

// sleep MS: a pause between the steps of `repeat`, for the program to finish what a closed window began.
int SleepCommand(const Options& options) {
    Sleep(Timeout(options.args[0]));
    return kDone;
}

// repeat N COMMAND ARGS [";" COMMAND ARGS]...: runs the commands in turn, N times over, in this one
// process (a Wine start per step would cost more than the steps), and stops at the first failure.
int Repeat(const Options& options) {
    unsigned long times = 0;
    if (!ParseNumber(options.args[0], &times)) return kUsage;
    std::vector<Options> steps(1);
    for (size_t i = 1; i < options.args.size(); ++i) {
        if (options.args[i] == L";") {
            steps.emplace_back();
        } else {
            steps.back().args.push_back(options.args[i]);
        }
    }
    const double start = NowMs();
    quiet = true;
    for (unsigned long round = 0; round < times; ++round) {
        for (Options step : steps) {
            if (step.args.empty()) continue;
            auto command = Commands().find(step.args[0]);
            if (command == Commands().end()) return Failed("unknown command " + U8(step.args[0]));
            const std::wstring name = step.args[0];
            step.args.erase(step.args.begin());
            step.pid = options.pid;
            if (step.args.size() < command->second.minArgs || step.args.size() > command->second.maxArgs)
                return Failed("usage: " + U8(name) + " " + command->second.usage);
            if (int status = command->second.run(step); status != kDone) {
                quiet = false;
                Print("failed round=" + std::to_string(round) + " command=" + U8(name));
                return status;
            }
        }
    }
    quiet = false;
    Print("rounds=" + std::to_string(times) + " ms=" + std::to_string(static_cast<long>(NowMs() - start)));
    return kDone;
}

// attributes FILE: the file's attributes as Windows reports them.
int Attributes(const Options& options) {
    const DWORD attributes = GetFileAttributesW(options.args[0].c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Failed("no such file");
    char hex[16];
    snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(attributes));
    Print(std::string("attributes=") + hex + " hidden=" + ((attributes & FILE_ATTRIBUTE_HIDDEN) ? "1" : "0") +
          " readonly=" + ((attributes & FILE_ATTRIBUTE_READONLY) ? "1" : "0"));
    return kDone;
}

// resources PID: the process's USER and GDI objects and its kernel handles, read from outside.
int Resources(const Options& options) {
    unsigned long pid = 0;
    if (!ParseNumber(options.args[0], &pid)) return kUsage;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!process) return Failed("OpenProcess " + std::to_string(pid));
    const DWORD user = GetGuiResources(process, GR_USEROBJECTS);
    const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
    DWORD handles = 0;
    const BOOL counted = GetProcessHandleCount(process, &handles);
    CloseHandle(process);
    if (!counted) return Failed("GetProcessHandleCount");
    Print("user=" + std::to_string(user) + " gdi=" + std::to_string(gdi) +
          " handles=" + std::to_string(handles));
    return kDone;
}

// A window and a message for it, from the arguments "CLASS MSG WPARAM LPARAM ...".
struct MessageTarget {
    HWND window = nullptr;
    unsigned long message = 0, wParam = 0, lParam = 0;
};

// kDone, or the exit code that says why the arguments name no message or no window.
int FindMessageTarget(const Options& options, MessageTarget& target) {
    if (!ParseNumber(options.args[1], &target.message) || !ParseNumber(options.args[2], &target.wParam) ||
        !ParseNumber(options.args[3], &target.lParam))
        return kUsage;
    target.window = FindTopWindow(Query(options, options.args[0]));
    if (!target.window) return Failed("no window of class " + U8(options.args[0]));
    return kDone;
}

int Send(const Options& options) {
    MessageTarget t;
    if (int status = FindMessageTarget(options, t); status != kDone) return status;
    DWORD_PTR result = 0;
    const double start = NowMs();
    if (!SendMessageTimeoutW(t.window, t.message, t.wParam, t.lParam, SMTO_NORMAL, Timeout(options.args[4]), &result))
        return TimedOut("no answer");
    Print("result=" + std::to_string(result) + " ms=" + std::to_string(static_cast<long>(NowMs() - start)));
    return kDone;
}

// children CLASS [TITLE]: one line per child window of the top-level window, in z-order (the order the
// Tab key follows), with its class, place in client coordinates, check state and text.
int Children(const Options& options) {
    HWND top = FindTopWindow(ClassAndTitle(options));
    if (!top) return Failed("no window of class " + U8(options.args[0]));
    int index = 0;
    for (HWND child : ChildWindows(top)) {
        if (GetParent(child) != top) continue;
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
        const std::wstring cls = ClassOf(child);
        std::string line = "index=" + std::to_string(index++) + " class=" + U8(cls) + " rect=" + Rect(r);
        if (lstrcmpiW(cls.c_str(), L"Button") == 0)
            line += " checked=" + std::to_string(SendMessageW(child, BM_GETCHECK, 0, 0));
        line += " text=" + U8(TextOf(child));
        Print(line);
    }
    return kDone;
}

// The INDEX-th edit field (in z-order) of the shown window CLASS, or null.
HWND EditField(const Options& options, unsigned long wanted) {
    WindowQuery query = Query(options, options.args[0]);
    query.visibleOnly = true;
    HWND top = FindTopWindow(query);
    if (!top) return nullptr;
    unsigned long index = 0;
    for (HWND child : ChildWindows(top))
        if (lstrcmpiW(ClassOf(child).c_str(), L"Edit") == 0 && index++ == wanted) return child;
    return nullptr;
}

// set-text CLASS INDEX TEXT: the INDEX-th edit field of the window (in z-order) gets TEXT, as if typed.
int SetText(const Options& options) {
    unsigned long wanted = 0;
    if (!ParseNumber(options.args[1], &wanted)) return kUsage;
    HWND edit = EditField(options, wanted);
    if (!edit) return Failed("no edit field " + std::to_string(wanted));
    DWORD_PTR result = 0;
    SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(options.args[2].c_str()), SMTO_NORMAL, 5000,
                        &result);
    Print("edit=" + Hex(edit) + " text=" + U8(TextOf(edit)));
    return kDone;
}

// edit-key CLASS INDEX click|up|down|tab|spin-up|spin-down: a mouse press into the INDEX-th edit field
// (which gives it the keyboard), a key pressed in it, or a press on the upper or lower half of the
// up-down buttons inside it, posted through the program's loop as the real ones come.
int EditKey(const Options& options) {
    unsigned long wanted = 0;
    if (!ParseNumber(options.args[1], &wanted)) return kUsage;
    HWND edit = EditField(options, wanted);
    if (!edit) return Failed("no edit field " + std::to_string(wanted));
    static const std::map<std::wstring, WPARAM> kKeys = {{L"up", VK_UP}, {L"down", VK_DOWN}, {L"tab", VK_TAB}};
    if (options.args[2] == L"click") {
        PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        PostMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    } else if (options.args[2] == L"spin-up" || options.args[2] == L"spin-down") {
        HWND buttons = GetWindow(edit, GW_CHILD);
        if (!buttons) return Failed("the edit field has no up-down buttons");
        RECT r{};
        GetClientRect(buttons, &r);
        const LPARAM at = MAKELPARAM(r.right / 2, options.args[2] == L"spin-up" ? r.bottom / 4 : r.bottom * 3 / 4);
        PostMessageW(buttons, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(buttons, WM_LBUTTONUP, 0, at);
    } else if (auto key = kKeys.find(options.args[2]); key != kKeys.end()) {
        PostMessageW(edit, WM_KEYDOWN, key->second, 1);
        PostMessageW(edit, WM_KEYUP, key->second, 0xC0000001);
    } else {
        return Failed("unknown key " + U8(options.args[2]));
    }
    Print("edit=" + Hex(edit));
    return kDone;
}

// post CLASS MSG WPARAM LPARAM: posts a message to the window and returns at once (a message that starts
// a modal loop, such as the menu key, would hold a sent one up).
int Post(const Options& options) {
    MessageTarget t;
    if (int status = FindMessageTarget(options, t); status != kDone) return status;
    if (!PostMessageW(t.window, t.message, t.wParam, t.lParam)) return Failed("PostMessage");
    Print("posted=" + Hex(t.window));
    return kDone;
}

// special-folder CSIDL: the folder's path, as the program asks for it.
int SpecialFolderCommand(const Options& options) {
    unsigned long csidl = 0;
    if (!ParseNumber(options.args[0], &csidl)) return kUsage;
    std::optional<std::wstring> path = SpecialFolder(static_cast<int>(csidl));
    if (!path) return Failed("no such folder");
    Print("path=" + U8(*path));
    return kDone;
}

// read-link FILE: what a shell link points at, each value on a line of its own (paths hold blanks).
int ReadLinkCommand(const Options& options) {
    std::optional<LinkInfo> link = ReadLink(options.args[0]);
    if (!link) return Failed("cannot load the link");
    Print("target=" + U8(link->target));
    Print("workdir=" + U8(link->workingDirectory));
    Print("icon=" + U8(link->iconPath));
    Print("iconindex=" + std::to_string(link->iconIndex));
    return kDone;
}

const std::map<std::wstring, CommandInfo>& Commands() {
    static const std::map<std::wstring, CommandInfo> kCommands = {
        {L"wait-window", {"CLASS [TITLE] TIMEOUT_MS", 2, 3, [](auto& o) { return WaitWindow(o, false); }}},
        {L"wait-visible", {"CLASS [TITLE] TIMEOUT_MS", 2, 3, [](auto& o) { return WaitWindow(o, true); }}},
        {L"tray", {"MAINCLASS rdown|rup|ldown|lup|ldbl|move", 2, 2, Tray}},
        {L"wait-menu", {"TIMEOUT_MS", 1, 1, WaitMenu}},
        {L"menu-key", {"up|down|return|escape [N]", 1, 2, MenuKey}},
        {L"text", {"CLASS [TITLE]", 1, 2, Text}},
        {L"child-texts", {"CLASS [TITLE]", 1, 2, ChildTexts}},
        {L"find-dialog-text", {"CAPTION [TIMEOUT_MS]", 1, 2, FindDialogText}},
        {L"click", {"CLASS [TITLE] BUTTONTEXT", 2, 3, Click}},
        {L"wait-gone", {"PID|CLASS TIMEOUT_MS", 2, 2, WaitGone}},
        {L"start", {"EXE [ARGS...]", 1, 99, Start}},
        {L"start-wait", {"EXE TIMEOUT_MS", 2, 2, StartWait}},
        {L"start-tray", {"EXE TIMEOUT_MS [MAINCLASS]", 2, 3, StartTray}},
        {L"tray-present", {"TIMEOUT_MS [MAINCLASS]", 1, 2, TrayPresent}},
        {L"tray-empty", {"TIMEOUT_MS", 1, 1, TrayEmpty}},
        {L"count-processes", {"EXE_NAME", 1, 1, CountProcesses}},
        {L"workingset", {"PID", 1, 1, WorkingSet}},
        {L"modules", {"PID", 1, 1, Modules}},
        {L"kill", {"PID", 1, 1, Kill}},
        {L"can-write", {"FILE", 1, 1, CanWrite}},
        {L"send", {"CLASS MSG WPARAM LPARAM TIMEOUT_MS", 5, 5, Send}},
        {L"post", {"CLASS MSG WPARAM LPARAM", 4, 4, Post}},
        {L"children", {"CLASS [TITLE]", 1, 2, Children}},
        {L"set-text", {"CLASS INDEX TEXT", 3, 3, SetText}},
        {L"edit-key", {"CLASS INDEX click|up|down|tab|spin-up|spin-down", 3, 3, EditKey}},
        {L"special-folder", {"CSIDL", 1, 1, SpecialFolderCommand}},
        {L"read-link", {"FILE", 1, 1, ReadLinkCommand}},
        {L"hold", {"FILE MS [COMMAND ARGS...]", 2, 99, Hold}},
        {L"attributes", {"FILE", 1, 1, Attributes}},
        {L"resources", {"PID", 1, 1, Resources}},
        {L"wait-hidden", {"CLASS [TITLE] TIMEOUT_MS", 2, 3, WaitHidden}},
        {L"repeat", {"N COMMAND ARGS [; COMMAND ARGS]...", 2, 99, Repeat}},
        {L"sleep", {"MS", 1, 1, SleepCommand}},
    };
    return kCommands;
}

int Usage() {
    fprintf(stderr, "usage: driver [--pid PID] COMMAND ARGS...\n");
    for (const auto& [name, info] : Commands()) fprintf(stderr, "  %s %s\n", U8(name).c_str(), info.usage);
    return kUsage;
}

}  // namespace
}  // namespace driver

int wmain(int argc, wchar_t** argv) {
    using namespace driver;
    // Plain "\n" line ends: the scripts that read this output are Unix shell scripts.
    _setmode(_fileno(stdout), _O_BINARY);
    Options options;
    std::wstring name;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        unsigned long pid = 0;
        if (arg == L"--pid" && i + 1 < argc && ParseNumber(argv[i + 1], &pid)) {
            options.pid = pid;
            ++i;
        } else if (name.empty()) {
            name = arg;
        } else {
            options.args.push_back(arg);
        }
    }
    auto command = Commands().find(name);
    if (command == Commands().end()) return Usage();
    const CommandInfo& info = command->second;
    if (options.args.size() < info.minArgs || options.args.size() > info.maxArgs) {
        fprintf(stderr, "usage: driver %s %s\n", U8(name).c_str(), info.usage);
        return kUsage;
    }
    return info.run(options);
}
