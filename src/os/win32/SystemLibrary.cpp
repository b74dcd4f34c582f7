#include "os/win32/SystemLibrary.h"

#include <string>

namespace os {

FARPROC SystemProc(const wchar_t* dll, const char* name) {
    HMODULE module = GetModuleHandleW(dll);
    if (!module) {
        wchar_t folder[MAX_PATH];
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return nullptr;
        module = LoadLibraryW((std::wstring(folder, length) + L'\\' + dll).c_str());
        if (!module) return nullptr;
    }
    return GetProcAddress(module, name);
}

}  // namespace os
