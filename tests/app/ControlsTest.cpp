// The framework's own controls on the headless backend: radio buttons grouped by their parent, the tab
// sequence through nested group boxes, and the spin edit's rules with a range that does not start at 0.
#include <gtest/gtest.h>

#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/headless/HeadlessBackend.h"

namespace {

// Two boxes of radio buttons and one pair on the form itself, with tab orders given out of line.
class Panel : public ui::Form {
public:
    explicit Panel(ui::Application& app) : ui::Form(app, {.className = "Panel"}) {}
    ui::GroupBox Left{*this, {.left = 10, .top = 10, .caption = "L", .tabOrder = 2}};
    ui::RadioButton L1{*this, {.parent = &Left, .left = 5, .top = 20, .caption = "L1", .tabOrder = 1}};
    ui::RadioButton L2{*this, {.parent = &Left, .left = 5, .top = 40, .caption = "L2", .tabOrder = 0}};
    ui::GroupBox Inner{*this, {.parent = &Left, .left = 5, .top = 60, .caption = "I", .tabOrder = 2}};
    ui::SpinEdit S{*this, {.parent = &Inner, .left = 7, .top = 9, .minValue = -5, .maxValue = 5, .tabOrder = 0}};
    ui::RadioButton F1{*this, {.left = 200, .top = 10, .caption = "F1", .tabOrder = 0}};
    ui::RadioButton F2{*this, {.left = 200, .top = 30, .caption = "F2", .tabOrder = 1}};
    ui::Label Note{*this, {.left = 200, .top = 50, .text = "note"}};
    ui::CheckBox C{*this, {.left = 200, .top = 70, .caption = "C", .tabOrder = 3}};
};

struct Fixture {
    ui::HeadlessBackend backend;
    ui::Application app{backend};
    Panel* panel = nullptr;
    std::unique_ptr<Panel> owned;
    Fixture() {
        app.Initialize();
        owned = std::make_unique<Panel>(app);
        panel = owned.get();
    }
};

TEST(Controls, RadioButtonsExcludeOnlyThoseOfTheSameParent) {
    Fixture f;
    Panel& p = *f.panel;
    p.L1.SetChecked(true);
    p.F1.SetChecked(true);
    p.L2.SetChecked(true);
    EXPECT_FALSE(p.L1.Checked());
    EXPECT_TRUE(p.L2.Checked());
    EXPECT_TRUE(p.F1.Checked());  // another parent: untouched
    p.F2.Click();
    EXPECT_FALSE(p.F1.Checked());
    EXPECT_TRUE(p.L2.Checked());
    p.L2.SetChecked(false);  // clearing one selects no other
    EXPECT_FALSE(p.L1.Checked());
    EXPECT_FALSE(p.L2.Checked());
}

TEST(Controls, TabSequenceEntersGroupBoxesWhereTheyStandAndSkipsLabels) {
    Fixture f;
    Panel& p = *f.panel;
    EXPECT_EQ(ui::TabSequence(p), (std::vector<ui::Control*>{&p.F1, &p.F2, &p.L2, &p.L1, &p.S, &p.C}));
}

// Tab orders given twice over, each pair made against its order.
class Ties : public ui::Form {
public:
    explicit Ties(ui::Application& app) : ui::Form(app, {.className = "Ties"}) {}
    ui::CheckBox B1{*this, {.caption = "B1", .tabOrder = 1}};
    ui::CheckBox A1{*this, {.caption = "A1", .tabOrder = 0}};
    ui::CheckBox B2{*this, {.caption = "B2", .tabOrder = 1}};
    ui::CheckBox A2{*this, {.caption = "A2", .tabOrder = 0}};
};

TEST(Controls, TabSequenceKeepsControlsOfEqualTabOrderInTheOrderTheyWereMade) {
    Fixture f;
    Ties t(f.app);
    EXPECT_EQ(ui::TabSequence(t), (std::vector<ui::Control*>{&t.A1, &t.A2, &t.B1, &t.B2}));
}

TEST(Controls, PlacesInsideNestedBoxesAddUpToFormCoordinates) {
    Fixture f;
    const ui::Rect r = f.panel->S.FormBounds();
    EXPECT_EQ(r.Left, 10 + 5 + 7);
    EXPECT_EQ(r.Top, 10 + 60 + 9);
    EXPECT_EQ(f.backend.ControlOf(f.panel->S)->formBounds.Left, 22);
}

TEST(Controls, SpinEditHoldsANegativeRange) {
    struct Case {
        const char* text;
        int action;  // +1/-1 step, 0 focus lost
        const char* shown;
    };
    for (Case c : {Case{"-5", -1, "-5"}, Case{"5", 1, "5"}, Case{"-9", 0, "-5"}, Case{"9", 0, "5"},
                   Case{"-", 0, "0"}, Case{"", 1, "1"}, Case{"-2", 0, "-2"}, Case{"-9", 1, "-5"}}) {
        Fixture f;
        ui::SpinEdit& s = f.panel->S;
        s.SetText(c.text);
        if (c.action == 0)
            s.FocusLost();
        else
            s.Step(c.action);
        EXPECT_EQ(s.Text(), c.shown) << '"' << c.text << "\" " << c.action;
        EXPECT_EQ(f.backend.ControlOf(s)->text, c.shown);
    }
}

}  // namespace
