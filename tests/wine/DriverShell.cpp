#include "DriverShell.h"

#include <objbase.h>
#include <shlobj.h>

#include <vector>

namespace driver {

std::optional<std::wstring> SpecialFolder(int csidl) {
    PIDLIST_ABSOLUTE list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || !list) return std::nullopt;
    std::vector<wchar_t> buffer(32768);
    const bool ok = SHGetPathFromIDListEx(list, buffer.data(), static_cast<DWORD>(buffer.size()), GPFIDL_DEFAULT);
    CoTaskMemFree(list);
    if (!ok) return std::nullopt;
    return std::wstring(buffer.data());
}

std::optional<LinkInfo> ReadLink(const std::wstring& path) {
    if (FAILED(CoInitialize(nullptr))) return std::nullopt;
    std::optional<LinkInfo> info;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
                std::vector<wchar_t> text(32768);
                LinkInfo read;
                // The raw path as stored, not resolved against what exists now.
                if (SUCCEEDED(link->GetPath(text.data(), static_cast<int>(text.size()), nullptr, SLGP_RAWPATH)))
                    read.target = text.data();
                if (SUCCEEDED(link->GetWorkingDirectory(text.data(), static_cast<int>(text.size()))))
                    read.workingDirectory = text.data();
                if (SUCCEEDED(link->GetIconLocation(text.data(), static_cast<int>(text.size()), &read.iconIndex)))
                    read.iconPath = text.data();
                info = read;
            }
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return info;
}

}  // namespace driver
