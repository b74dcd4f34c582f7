// Drawing on a form on the headless backend: the window origin as SetWindowOrgEx moves it, ellipses in
// client coordinates, paint and resize events, images with their pictures, colour-key transparency.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/headless/HeadlessBackend.h"

namespace {

using Drawing = ui::HeadlessBackend::WindowState::Drawing;

struct Fixture {
    ui::HeadlessBackend backend;
    ui::Application app{backend};
    Fixture() { app.Initialize(); }
};

std::vector<std::vector<int>> EllipseBounds(const ui::HeadlessBackend& backend, const char* form) {
    std::vector<std::vector<int>> out;
    for (const Drawing& d : backend.Window(form)->drawing)
        if (d.kind == Drawing::Kind::Ellipse)
            out.push_back({d.bounds.Left, d.bounds.Top, d.bounds.Width, d.bounds.Height});
    return out;
}

TEST(Canvas, TheWindowOriginMovesTheDrawingAndSetWindowOrgExReportsIt) {
    Fixture f;
    ui::Form form(
        f.app,
        {.className = "Board", .border = ui::BorderStyle::None, .clientWidth = 200, .clientHeight = 100});
    ui::Canvas& canvas = form.Canvas;

    canvas.Ellipse(10, 20, 30, 60);
    ui::Point previous{99, 99};
    EXPECT_EQ(canvas.SetWindowOrgEx(-50, -40, &previous), 1);
    EXPECT_EQ(previous.X, 0);
    EXPECT_EQ(previous.Y, 0);
    canvas.Ellipse(-5, -5, 5, 5);  // around the new (0, 0): client point (50, 40)
    EXPECT_EQ(canvas.SetWindowOrgEx(7, 8, &previous), 1);
    EXPECT_EQ(previous.X, -50);
    EXPECT_EQ(previous.Y, -40);
    canvas.Ellipse(7, 8, 9, 10);
    EXPECT_EQ(canvas.SetWindowOrgEx(0, 0, nullptr), 1);
    // Empty and inside-out rectangles draw nothing.
    canvas.Ellipse(3, 3, 3, 9);
    canvas.Ellipse(3, 3, 9, 3);
    canvas.Ellipse(9, 9, 3, 3);
    EXPECT_EQ(EllipseBounds(f.backend, "Board"),
              (std::vector<std::vector<int>>{{10, 20, 20, 40}, {45, 35, 10, 10}, {0, 0, 2, 2}}));

    // A surface that cannot be set up refuses: 0, and the origin and `previous` stay as they were.
    f.backend.SetCannotDraw(form, true);
    previous = {123, 456};
    EXPECT_EQ(canvas.SetWindowOrgEx(-10, -10, &previous), 0);
    EXPECT_EQ(previous.X, 123);
    EXPECT_EQ(previous.Y, 456);
    EXPECT_EQ(canvas.WindowOrg().X, 0);
    EXPECT_EQ(canvas.WindowOrg().Y, 0);
}

TEST(Canvas, PenAndBrushGoWithEachEllipse) {
    Fixture f;
    ui::Form form(f.app, {.className = "Board"});
    form.Canvas.Pen = {4, ui::PenStyle::Solid, ui::Colors::Black};
    form.Canvas.Brush = ui::Colors::White;
    form.Canvas.Ellipse(0, 0, 10, 10);
    form.Canvas.Pen.style = ui::PenStyle::Clear;
    form.Canvas.Brush = ui::Colors::Black;
    form.Canvas.Ellipse(0, 0, 4, 4);
    const auto& drawn = f.backend.Window("Board")->drawing;
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].pen, (ui::Pen{4, ui::PenStyle::Solid, ui::Colors::Black}));
    EXPECT_EQ(drawn[0].brush, ui::Colors::White);
    EXPECT_EQ(drawn[1].pen.style, ui::PenStyle::Clear);
    EXPECT_EQ(drawn[1].brush, ui::Colors::Black);
}

TEST(FormEvents, AShownFormPaintsFromTheLoopAndARefreshOrResizePaintsAtOnce) {
    Fixture f;
    ui::Form form(f.app, {.className = "Board"});
    std::vector<std::string> events;
    form.OnShow = [&] { events.push_back("show"); };
    form.OnPaint = [&] { events.push_back("paint"); };
    form.OnResize = [&] {
        events.push_back("resize " + std::to_string(form.ClientRect().Width));
        form.Refresh();
    };
    form.Refresh();  // hidden: nothing to paint
    form.Show();
    EXPECT_EQ(events, (std::vector<std::string>{"show"}));
    f.backend.Target = f.backend.Now();
    f.backend.RunLoop(f.app);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "paint"}));
    form.SetBounds({0, 0, 300, 200});
    form.SetBounds({10, 10, 300, 200});  // moved, not resized
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3], "paint");
    EXPECT_EQ(f.backend.Window("Board")->paints, 2);
    // Each paint starts from the background.
    EXPECT_EQ(f.backend.Window("Board")->drawing.front().kind, Drawing::Kind::Erase);
}

TEST(ImageControl, AJpegResourceIsDecodedAndSizesTheImageOrLeavesItEmpty) {
    Fixture f;
    f.backend.resources[7] = "not a picture";
    ui::Form form(f.app, {.className = "Board"});
    ui::Image none(form,
                   {.left = 1, .top = 2, .width = 30, .height = 40, .autoSize = true, .jpegResource = 7});
    ui::Image missing(form, {.width = 30, .height = 40, .autoSize = true, .jpegResource = 8});
    EXPECT_FALSE(none.GetPicture());
    EXPECT_FALSE(missing.GetPicture());
    EXPECT_EQ(none.Bounds().Width, 30);  // no picture: the size it was given
    EXPECT_EQ(f.backend.ControlOf(none)->picture, nullptr);

    none.SetPicture(ui::Picture{3, 2, std::vector<uint8_t>(18, 200)});
    EXPECT_EQ(none.Bounds().Width, 3);
    EXPECT_EQ(none.Bounds().Height, 2);
    EXPECT_EQ(none.Bounds().Left, 1);
    ASSERT_NE(f.backend.ControlOf(none)->picture, nullptr);
    EXPECT_EQ(f.backend.ControlOf(none)->picture->PixelAt(2, 1), ui::Rgb(200, 200, 200));
}

TEST(TransparentColor, TheKeyGoesOnTheLayeredWindowAndOffTakesTheStyleAway) {
    Fixture f;
    ui::Form form(f.app, {.className = "Board", .color = ui::Colors::SkyBlue});
    form.SetTransparentColor(true, ui::Colors::SkyBlue);
    const auto* w = f.backend.Window("Board");
    EXPECT_TRUE(w->exStyle & ui::WsExLayered);
    EXPECT_EQ(w->colorKey, ui::Colors::SkyBlue);
    EXPECT_TRUE(form.TransparentColor());
    EXPECT_EQ(form.TransparentColorValue(), ui::Colors::SkyBlue);
    form.SetTransparentColor(false, ui::Colors::SkyBlue);
    EXPECT_FALSE(w->exStyle & ui::WsExLayered);
    EXPECT_FALSE(form.TransparentColor());
}

}  // namespace

namespace {

// A form on one screen of that DPI.
struct ScreenFixture {
    explicit ScreenFixture(int dpi) { backend.monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, dpi}}; }
    ui::HeadlessBackend backend;
    ui::Application app{backend};
};

TEST(Canvas, DrawsIn96DpiUnitsScaledToTheFormsScreen) {
    struct Row {
        int dpi;
        std::vector<int> ellipse;  // (10, 20)-(31, 61) around the origin (-50, -40)
        int thinPen, thickPen;     // 1 and 4 units
    };
    for (const Row& row : {Row{96, {60, 60, 21, 41}, 1, 4}, Row{120, {75, 75, 26, 51}, 1, 5},
                           Row{144, {90, 90, 32, 62}, 2, 6}, Row{192, {120, 120, 42, 82}, 2, 8}}) {
        SCOPED_TRACE(row.dpi);
        ScreenFixture f(row.dpi);
        f.app.Initialize();
        ui::Form form(
            f.app,
            {.className = "Board", .border = ui::BorderStyle::None, .clientWidth = 200, .clientHeight = 100});
        ASSERT_EQ(form.Dpi(), row.dpi);
        form.Canvas.SetWindowOrgEx(-50, -40, nullptr);
        form.Canvas.Pen.width = 1;
        form.Canvas.Ellipse(10, 20, 31, 61);
        form.Canvas.Pen.width = 4;
        form.Canvas.Ellipse(10, 20, 31, 61);
        const auto& drawn = f.backend.Window("Board")->drawing;
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ((std::vector<int>{drawn[0].bounds.Left, drawn[0].bounds.Top, drawn[0].bounds.Width,
                                    drawn[0].bounds.Height}),
                  row.ellipse);
        EXPECT_EQ(drawn[0].pen.width, row.thinPen);
        EXPECT_EQ(drawn[1].pen.width, row.thickPen);
    }
}

}  // namespace
