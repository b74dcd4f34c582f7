#pragma once
// Pure pieces of start-up: the platform code of the running Windows, the single-instance name and the
// INI path, all from values the caller reads off the system.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

constexpr int kPlatformNT = 40;

// Platform code from OSVERSIONINFO's dwPlatformId and dwMinorVersion: 32 Win32s, 98 Windows 98,
// 95 the other 95-family versions (Me included), 40 the NT family, -1 anything else.
int PlatformCode(uint32_t platformId, uint32_t minorVersion);

// The file-name part of a path (after the last '\\' or '/'), extension included.
std::string InstanceName(std::string_view exePath);

// The single-instance guard's name: the instance name with its letters A-Z in lower case. Windows file
// names ignore case, so Hinomado.exe and HINOMADO.EXE are one program and must meet at one guard.
std::string GuardName(std::string_view exePath);

// The executable's path with the extension of its file-name part (from the last dot on) replaced by
// ".INI"; a file name without a dot gets ".INI" appended.
std::string IniPathFor(std::string_view exePath);

}  // namespace core
