#pragma once
// Menus: the popup menu with an image list and the form's menu bar. Items are members of their form,
// added to their menu (or to the item whose submenu they make up) in the order they are declared.

#include <string>
#include <vector>

#include "ui/Function.h"

namespace ui {

class Form;
class PopupMenu;
class MainMenu;

// A strip of equally wide images in the program's resources, cut into images by index.
class ImageList {
public:
    struct Args {
        int resourceId = 0;
        int width = 16;
        int height = 16;
    };
    ImageList(Form& owner, Args args) : owner_(owner), args_(args) {}
    int ResourceId() const { return args_.resourceId; }
    int ImageWidth() const { return args_.width; }
    int ImageHeight() const { return args_.height; }

private:
    Form& owner_;
    Args args_;
};

class MenuItem {
public:
    struct Args {
        std::string caption{};  // "-" makes a separator
        int imageIndex = -1;
        bool enabled = true;
        Function<void()> onClick{};
    };
    MenuItem(PopupMenu& menu, Args args);
    // An entry of the menu bar, or an item of the submenu that the parent item opens.
    MenuItem(MainMenu& menu, Args args);
    MenuItem(MenuItem& parent, Args args);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Caption() const { return caption_; }
    bool IsSeparator() const { return caption_ == "-"; }
    int ImageIndex() const { return imageIndex_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // What a choice of the item does: nothing when it is disabled, a separator or opens a submenu.
    void Click();
    // The items of the submenu this item opens; empty for a command.
    const std::vector<MenuItem*>& Items() const { return items_; }

    Function<void()> OnClick;

private:
    MenuItem(std::vector<MenuItem*>& list, Args args);

    std::vector<MenuItem*> items_;
    std::string caption_;
    int imageIndex_;
    bool enabled_;
};

class PopupMenu {
public:
    struct Args {
        const ImageList* images = nullptr;
    };
    PopupMenu(Form& owner, Args args) : owner_(owner), images_(args.images) {}

    // Opens the menu at screen point (x, y).
    void Popup(int x, int y);

    const std::vector<MenuItem*>& Items() const { return items_; }
    const ImageList* Images() const { return images_; }
    Form& Owner() const { return owner_; }

private:
    friend class MenuItem;
    Form& owner_;
    const ImageList* images_;
    std::vector<MenuItem*> items_;
};

// The menu bar of a form. No access-key letters are added to the captions.
class MainMenu {
public:
    explicit MainMenu(Form& owner);
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    const std::vector<MenuItem*>& Items() const { return items_; }
    Form& Owner() const { return owner_; }

private:
    friend class MenuItem;
    Form& owner_;
    std::vector<MenuItem*> items_;
};

}  // namespace ui
