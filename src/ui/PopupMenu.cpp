#include "ui/PopupMenu.h"

#include "ui/Application.h"
#include "ui/Form.h"

namespace ui {

MenuItem::MenuItem(std::vector<MenuItem*>& list, Args args)
    : OnClick(std::move(args.onClick)),
      caption_(std::move(args.caption)),
      imageIndex_(args.imageIndex),
      enabled_(args.enabled) {
    list.push_back(this);
}

MenuItem::MenuItem(PopupMenu& menu, Args args) : MenuItem(menu.items_, std::move(args)) {}

MenuItem::MenuItem(MainMenu& menu, Args args) : MenuItem(menu.items_, std::move(args)) {}

MenuItem::MenuItem(MenuItem& parent, Args args) : MenuItem(parent.items_, std::move(args)) {}

void MenuItem::Click() {
    if (enabled_ && !IsSeparator() && items_.empty() && OnClick) OnClick();
}

MainMenu::MainMenu(Form& owner) : owner_(owner) { owner_.menu_ = this; }

void PopupMenu::Popup(int x, int y) { owner_.App().GetBackend().Popup(*this, owner_, x, y); }

}  // namespace ui
