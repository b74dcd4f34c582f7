#include "core/Platform.h"

namespace core {

namespace {

constexpr uint32_t kPlatformIdWin32s = 0;   // VER_PLATFORM_WIN32s
constexpr uint32_t kPlatformIdWindows = 1;  // VER_PLATFORM_WIN32_WINDOWS (95, 98, Me)
constexpr uint32_t kPlatformIdNT = 2;       // VER_PLATFORM_WIN32_NT
constexpr uint32_t kMinorWindows98 = 10;

// Where the file-name part of a path starts: after the last '\\' or '/'.
std::size_t FileNameStart(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

int PlatformCode(uint32_t platformId, uint32_t minorVersion) {
    switch (platformId) {
        case kPlatformIdWin32s: return 32;
        case kPlatformIdWindows: return minorVersion == kMinorWindows98 ? 98 : 95;
        case kPlatformIdNT: return kPlatformNT;
        default: return -1;
    }
}

std::string InstanceName(std::string_view exePath) { return std::string(exePath.substr(FileNameStart(exePath))); }

std::string GuardName(std::string_view exePath) {
    std::string name = InstanceName(exePath);
    // Bytes of multi-byte UTF-8 sequences are all 0x80 or above, so only ASCII letters change.
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

std::string IniPathFor(std::string_view exePath) {
    const std::size_t nameStart = FileNameStart(exePath);
    const std::size_t dot = exePath.rfind('.');
    const std::size_t stemEnd = (dot != std::string_view::npos && dot >= nameStart) ? dot : exePath.size();
    return std::string(exePath.substr(0, stemEnd)) + ".INI";
}

}  // namespace core
