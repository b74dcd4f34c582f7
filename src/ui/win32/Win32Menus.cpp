#include <windows.h>

#include <tuple>
#include <vector>

#include "os/win32/WideText.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PopupMenu.h"
#include "ui/win32/Win32Backend.h"
#include "ui/win32/Win32Internal.h"

namespace ui {

using namespace win32;

void* Win32Backend::MenuBitmap(int resourceId, int index, int designSize, int dpi) {
    const int size = PictureSize(designSize, dpi);
    return menuBitmaps_.FindOrMake({resourceId, index, size},
                                   [&] { return PictureBitmap(resourceId, index, size, std::nullopt); });
}

void Win32Backend::Popup(PopupMenu& menu, Form& owner, int x, int y) {
    // The menu belongs to the foreground window so that a click elsewhere closes it.
    HWND hwnd = static_cast<HWND>(appWindow_ ? appWindow_ : owner.WindowHandle());
    const int dpi = WindowDpi(hwnd);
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
            if (void* bmp = MenuBitmap(images->ResourceId(), item->ImageIndex(), images->ImageWidth(), dpi)) {
                MENUITEMINFOW mii{};
                mii.cbSize = sizeof mii;
                mii.fMask = MIIM_BITMAP;
                mii.hbmpItem = static_cast<HBITMAP>(bmp);
                SetMenuItemInfoW(hmenu, static_cast<UINT>(i + 1), FALSE, &mii);
            }
        }
    }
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
