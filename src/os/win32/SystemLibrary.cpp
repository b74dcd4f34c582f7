#include "os/win32/SystemLibrary.h"

#include <string>

namespace os {

namespace {

// Whether the active activation context (the program's manifest) names an assembly for DLL. Loaded by
// its bare name such a DLL comes from that assembly and never from the search path; loaded by its
// full system-folder path it would be the other, older copy, mapped a second time beside the first.
bool BoundByManifest(const wchar_t* dll) {
    ACTCTX_SECTION_KEYED_DATA data{};
    data.cbSize = sizeof data;
    return FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, dll, &data) !=
           FALSE;
}

HMODULE LoadSystemLibrary(const wchar_t* dll) {
    if (BoundByManifest(dll)) return LoadLibraryW(dll);
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    return LoadLibraryW((std::wstring(folder, length) + L'\\' + dll).c_str());
}

}  // namespace

FARPROC SystemProc(const wchar_t* dll, const char* name) {
    HMODULE module = GetModuleHandleW(dll);
    if (!module) module = LoadSystemLibrary(dll);
    return module ? GetProcAddress(module, name) : nullptr;
}

}  // namespace os
