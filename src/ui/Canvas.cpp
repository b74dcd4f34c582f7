#include "ui/Canvas.h"

#include "ui/Application.h"
#include "ui/Form.h"

namespace ui {

void Canvas::Ellipse(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    owner_.App().GetBackend().DrawEllipse(
        owner_, {left - origin_.X, top - origin_.Y, right - left, bottom - top}, Pen, Brush);
}

int Canvas::SetWindowOrgEx(int x, int y, Point* previous) {
    if (!owner_.App().GetBackend().CanDraw(owner_)) return 0;
    if (previous) *previous = origin_;
    origin_ = {x, y};
    return 1;
}

}  // namespace ui
