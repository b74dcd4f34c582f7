// Platform: the platform code, the instance name and the INI path.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/Platform.h"

namespace {

TEST(PlatformCode, Table) {
    const struct {
        uint32_t platformId;
        uint32_t minor;
        int expected;
        const char* what;
    } cases[] = {
        {0, 0, 32, "Win32s"},
        {0, 10, 32, "Win32s, any minor"},
        {1, 0, 95, "Windows 95"},
        {1, 10, 98, "Windows 98"},
        {1, 90, 95, "Windows Me"},
        {1, 3, 95, "95 family, other minor"},
        {2, 0, 40, "NT 4.0 / 2000"},
        {2, 1, 40, "XP"},
        {2, 2, 40, "Server 2003"},
        {2, 10, 40, "NT, minor 10 is not 98"},
        {2, 0xFFFFFFFFu, 40, "NT, any minor"},
        {3, 0, -1, "CE"},
        {3, 10, -1, "unknown platform, minor 10"},
        {0xFFFFFFFFu, 0, -1, "garbage"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::PlatformCode(c.platformId, c.minor), c.expected) << c.what;
    }
    EXPECT_EQ(core::kPlatformNT, 40);
}

TEST(InstanceName, Table) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"D:\\bin\\tool.exe", "tool.exe"},
        {"C:\\Tools\\Hinomado.exe", "Hinomado.exe"},
        {"/usr/local/bin/hinomado", "hinomado"},
        {"C:/mixed\\seps/prog.EXE", "prog.EXE"},
        {"C:\\a.b\\prog", "prog"},
        {"prog.exe", "prog.exe"},
        {"C:\\dir\\", ""},
        {"", ""},
        {"C:\\Program Files\\\xE6\x97\xA5\xE3\x81\xAE\xE4\xB8\xB8.exe", "\xE6\x97\xA5\xE3\x81\xAE\xE4\xB8\xB8.exe"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::InstanceName(c.path), c.expected) << c.path;
    }
}

TEST(IniPathFor, Table) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\Tools\\Hinomado.exe", "C:\\Tools\\Hinomado.INI"},
        {"C:\\a.b\\prog", "C:\\a.b\\prog.INI"},
        {"x.tar.exe", "x.tar.INI"},
        {"prog", "prog.INI"},
        {"prog.", "prog.INI"},
        {"C:/a.b/prog", "C:/a.b/prog.INI"},
        {"C:\\a.b/prog.exe", "C:\\a.b/prog.INI"},
        {"\\\\server\\share.x\\tool.EXE", "\\\\server\\share.x\\tool.INI"},
        {"C:\\Program Files\\\xE6\x97\xA5.exe", "C:\\Program Files\\\xE6\x97\xA5.INI"},
        {"", ".INI"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::IniPathFor(c.path), c.expected) << c.path;
    }
}

}  // namespace
