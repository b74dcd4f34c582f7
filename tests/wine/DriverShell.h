#pragma once
// What a test can see of the shell's side of the program: special folders and shell link files, read
// the way Explorer reads them.

#include <windows.h>

#include <optional>
#include <string>

namespace driver {

struct LinkInfo {
    std::wstring target;
    std::wstring workingDirectory;
    std::wstring iconPath;
    int iconIndex = 0;
};

// The file-system path of a shell special folder (CSIDL), or nullopt.
std::optional<std::wstring> SpecialFolder(int csidl);
// Loads a .lnk file through IShellLinkW and IPersistFile; nullopt when it cannot be read.
std::optional<LinkInfo> ReadLink(const std::wstring& path);

}  // namespace driver
