#pragma once
// A form's drawing surface, as its paint handler and its timer draw on it: a pen, a brush, ellipses,
// and a window origin that moves the drawing coordinates (SetWindowOrgEx semantics). Coordinates and pen
// widths are in 96-dpi units, drawn scaled to the form's DPI.

#include "ui/Types.h"

namespace ui {

class Form;

class Canvas {
public:
    explicit Canvas(Form& owner) : owner_(owner) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    ui::Pen Pen;
    Color Brush = Colors::White;

    // An ellipse inside the rectangle from (left, top) to (right, bottom), right and bottom exclusive,
    // filled with the brush and outlined with the pen; an empty rectangle draws nothing.
    void Ellipse(int left, int top, int right, int bottom);

    // Makes drawing point `origin` the client area's top left corner. Returns 1 and the origin it
    // replaced in `previous` (when given), or 0 when the surface cannot take it; then nothing changes.
    int SetWindowOrgEx(int x, int y, Point* previous);
    Point WindowOrg() const { return origin_; }

private:
    Form& owner_;
    Point origin_;
};

}  // namespace ui
