#include <windows.h>

#include <vector>

#include "os/win32/WideText.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PopupMenu.h"
#include "ui/win32/GdiOwners.h"
#include "ui/win32/Win32Backend.h"
#include "ui/win32/Win32Internal.h"

namespace ui {

using namespace win32;

void* Win32Backend::MenuBitmap(int resourceId, int index, int width, int height) {
    auto key = std::make_pair(resourceId, index);
    if (auto it = menuBitmaps_.find(key); it != menuBitmaps_.end()) return it->second;
    void* result = nullptr;
    HBITMAP strip = static_cast<HBITMAP>(
        LoadImageW(Instance(), MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    GdiObject stripOwner(strip);  // only the cut-out image is kept
    BITMAP info{};
    if (strip && GetObjectW(strip, sizeof info, &info) && info.bmWidth >= (index + 1) * width) {
        BITMAPINFO bi = TopDown32(info.bmWidth, info.bmHeight);
        std::vector<uint32_t> pixels(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
        int lines = 0;
        if (WindowDc screen(nullptr); screen)
            lines = GetDIBits(screen.Get(), strip, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &bi,
                              DIB_RGB_COLORS);
        if (lines > 0) {
            bi.bmiHeader.biWidth = width;
            bi.bmiHeader.biHeight = -height;
            void* bits = nullptr;
            HBITMAP image = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
            if (image) {
                auto* out = static_cast<uint32_t*>(bits);
                for (int y = 0; y < height && y < info.bmHeight; ++y) {
                    for (int x = 0; x < width; ++x) {
                        uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(info.bmWidth) +
                                            static_cast<size_t>(index * width + x)] &
                                     0xFFFFFFu;
                        // Magenta is the list's transparent colour; the rest is opaque.
                        out[y * width + x] = p == 0xFF00FFu ? 0u : (p | 0xFF000000u);
                    }
                }
                result = image;
            }
        }
    }
    menuBitmaps_[key] = result;
    return result;
}

void Win32Backend::Popup(PopupMenu& menu, Form& owner, int x, int y) {
    HMENU hmenu = CreatePopupMenu();
    const auto& items = menu.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        MenuItem* item = items[i];
        if (item->IsSeparator()) {
            AppendMenuW(hmenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING | (item->Enabled() ? 0u : MF_GRAYED);
        AppendMenuW(hmenu, flags, i + 1, os::Widen(item->Caption()).c_str());
        const ImageList* images = menu.Images();
        if (images && item->ImageIndex() >= 0) {
            if (void* bmp = MenuBitmap(images->ResourceId(), item->ImageIndex(), images->ImageWidth(),
                                       images->ImageHeight())) {
                MENUITEMINFOW mii{};
                mii.cbSize = sizeof mii;
                mii.fMask = MIIM_BITMAP;
                mii.hbmpItem = static_cast<HBITMAP>(bmp);
                SetMenuItemInfoW(hmenu, static_cast<UINT>(i + 1), FALSE, &mii);
            }
        }
    }
    // The menu belongs to the foreground window so that a click elsewhere closes it.
    HWND hwnd = static_cast<HWND>(appWindow_ ? appWindow_ : owner.WindowHandle());
    UINT chosen = static_cast<UINT>(
        TrackPopupMenu(hmenu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, x, y, 0, hwnd, nullptr));
    PostMessageW(hwnd, WM_NULL, 0, 0);
    DestroyMenu(hmenu);
    if (chosen > 0 && chosen <= items.size()) items[chosen - 1]->Click();
}

void* Win32Backend::BuildMenu(const std::vector<MenuItem*>& items, bool bar) {
    HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
    for (MenuItem* item : items) {
        if (item->IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT state = item->Enabled() ? 0u : MF_GRAYED;
        const std::wstring caption = os::Widen(item->Caption());
        if (!item->Items().empty()) {
            AppendMenuW(menu, MF_POPUP | MF_STRING | state,
                        reinterpret_cast<UINT_PTR>(static_cast<HMENU>(BuildMenu(item->Items(), false))),
                        caption.c_str());
            continue;
        }
        menuCommands_.push_back(item);
        const UINT_PTR id = kFirstMenuCommand + menuCommands_.size() - 1;
        AppendMenuW(menu, MF_STRING | state, id, caption.c_str());
    }
    return menu;
}

void Win32Backend::AttachMainMenu(Form& form) {
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    RECT client{};
    GetClientRect(hwnd, &client);
    SetMenu(hwnd, static_cast<HMENU>(BuildMenu(form.Menu()->Items(), true)));
    SetClientSize(form, client.right, client.bottom);
}

MenuItem* Win32Backend::MenuCommand(unsigned id) const {
    if (id < kFirstMenuCommand || id - kFirstMenuCommand >= menuCommands_.size()) return nullptr;
    return menuCommands_[id - kFirstMenuCommand];
}

}  // namespace ui
