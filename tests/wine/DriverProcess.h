#pragma once
// Starting, watching and measuring other processes of the same Wine prefix.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace driver {

struct Started {
    DWORD pid = 0;
    HANDLE process = nullptr;
    double startMs = 0;  // NowMs() just before CreateProcess
};

// Starts the program in its own folder, as Explorer would, without waiting for it.
std::optional<Started> StartProgram(const std::wstring& exePath, const std::wstring& arguments);

// The exit code once the process has ended within the time, nullopt if it still runs.
std::optional<DWORD> WaitForExit(HANDLE process, DWORD timeoutMs);

std::vector<DWORD> ProcessesNamed(const std::wstring& exeName);

struct Memory {
    SIZE_T workingSet = 0;
    SIZE_T peakWorkingSet = 0;
    SIZE_T privateBytes = 0;
};
std::optional<Memory> MemoryOf(DWORD pid);

// The full paths of the modules (the executable and every DLL) mapped into the process; nullopt when
// the process cannot be read.
std::optional<std::vector<std::wstring>> ModulesOf(DWORD pid);

}  // namespace driver
