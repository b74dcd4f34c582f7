#include "ui/Canvas.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Scaling.h"

namespace ui {

void Canvas::Ellipse(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    // The edges are scaled, not the size: shapes drawn over each other (a pupil wiped by a disc of the
    // same radius) cover exactly the same pixels.
    const int dpi = owner_.Dpi();
    const int x0 = ScaleToDpi(left - origin_.X, dpi);
    const int y0 = ScaleToDpi(top - origin_.Y, dpi);
    const int x1 = ScaleToDpi(right - origin_.X, dpi);
    const int y1 = ScaleToDpi(bottom - origin_.Y, dpi);
    ui::Pen pen = Pen;
    pen.width = std::max(1, ScaleToDpi(Pen.width, dpi));
    owner_.App().GetBackend().DrawEllipse(owner_, {x0, y0, x1 - x0, y1 - y0}, pen, Brush);
}

int Canvas::SetWindowOrgEx(int x, int y, Point* previous) {
    if (!owner_.App().GetBackend().CanDraw(owner_)) return 0;
    if (previous) *previous = origin_;
    origin_ = {x, y};
    return 1;
}

}  // namespace ui
