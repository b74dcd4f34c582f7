#include "ui/PopupMenu.h"

#include "ui/Application.h"
#include "ui/Form.h"

namespace ui {

MenuItem::MenuItem(PopupMenu& menu, Args args)
    : OnClick(std::move(args.onClick)),
      caption_(std::move(args.caption)),
      imageIndex_(args.imageIndex),
      enabled_(args.enabled) {
    menu.items_.push_back(this);
}

void MenuItem::Click() {
    if (enabled_ && !IsSeparator() && OnClick) OnClick();
}

void PopupMenu::Popup(int x, int y) { owner_.App().GetBackend().Popup(*this, owner_, x, y); }

}  // namespace ui
