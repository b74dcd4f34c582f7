#pragma once
// A popup menu with an image list: items are members of their form, added to the menu in the order
// they are declared.

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Form;
class PopupMenu;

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
        std::function<void()> onClick{};
    };
    MenuItem(PopupMenu& menu, Args args);

    const std::string& Caption() const { return caption_; }
    bool IsSeparator() const { return caption_ == "-"; }
    int ImageIndex() const { return imageIndex_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // What a choice of the item does: nothing when it is disabled or a separator.
    void Click();

    std::function<void()> OnClick;

private:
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

}  // namespace ui
