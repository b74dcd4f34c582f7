// The settings dialog in whole-program runs: what it shows, how the user edits it, and how every way
// of closing it fills the settings record, writes the file and restarts the timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Sim.h"
#include "forms/MainForm.h"
#include "forms/SetForm.h"
#include "ui/Application.h"
#include "ui/Controls.h"

namespace {

using ui::WmLButtonDown;

// The dialog's ways to close: the "戻る" button, the caption's close box and the system menu's close
// command (both WM_SYSCOMMAND/SC_CLOSE), Alt+F4.
enum class CloseBy { BackButton, CloseBox, AltF4 };

void Close(Sim& sim, CloseBy by) {
    switch (by) {
        case CloseBy::BackButton:
            ASSERT_TRUE(sim.backend.ClickControl(Form2->Button1));
            sim.Advance(0);
            break;
        case CloseBy::CloseBox:
            sim.Do([] {
                ui::Message m{ui::WmSysCommand, ui::ScClose, 0, 0};
                Form2->App().Guard([&] { Form2->Dispatch(m); });
            });
            break;
        case CloseBy::AltF4:
            sim.Do([] {
                ui::Message m{ui::WmSysKeyDown, ui::VkF4, ui::KeyAltDown, 0};
                Form2->App().Guard([&] { Form2->Dispatch(m); });
            });
            break;
    }
}

void Open(Sim& sim) {
    sim.Tray(WmLButtonDown);
    ASSERT_TRUE(sim.Visible("TForm2"));
}

void Click(Sim& sim, ui::Control& control) {
    ASSERT_TRUE(sim.backend.ClickControl(control));
    sim.Advance(0);
}

void Type(Sim& sim, ui::SpinEdit& edit, const std::string& text) {
    ASSERT_TRUE(sim.backend.TypeText(edit, text));
    sim.Advance(0);
}

void Tab(Sim& sim) {
    ASSERT_TRUE(sim.backend.PressTab(*Form2));
    sim.Advance(0);
}

const std::string kDefaultsFile =
    "[Main]\r\nTop=10\r\nLeft=10\r\n"
    "[Setting]\r\nDate_OP1=0\r\nDate_OP2=0\r\nDate_OP3=0\r\nDate_OP4=0\r\nDate_OP5=0\r\nDate_OP6=0\r\n"
    "Date_OP7=0\r\nOP1=1\r\nOP2=0\r\nH=0\r\nM=0\r\nCoffee1=0\r\nCoffeeH1=0\r\nCoffeeM1=0\r\nCoffee2=0\r\n"
    "CoffeeH2=0\r\nCoffeeM2=0\r\nVdtTime=0\r\n"
    "[Options]\r\nOP1=0\r\nOP_OFF=0\r\nOP_SOUND=1\r\n";

TEST(SetForm, LayoutCaptionsColoursAndParents) {
    Sim sim;
    struct Case {
        const ui::Control* control;
        const ui::Control* parent;
        ui::Rect bounds;
        std::string text;
        ui::Color color;
    };
    const ui::Color text = ui::Colors::WindowText;
    const ui::Control* g1 = &Form2->GroupBox1;
    const ui::Control* g2 = &Form2->GroupBox2;
    const ui::Control* g3 = &Form2->GroupBox3;
    const Case cases[] = {
        {&Form2->GroupBox1, nullptr, {10, 10, 240, 190}, u8"曜日設定", text},
        {&Form2->RadioButton1, g1, {10, 20, 100, 17}, u8"シャットダウン", text},
        {&Form2->RadioButton2, g1, {130, 20, 80, 17}, u8"スタンバイ", text},
        {&Form2->CheckBox2, g1, {10, 40, 60, 17}, u8"日曜日", ui::Colors::Red},
        {&Form2->CheckBox3, g1, {10, 60, 60, 17}, u8"月曜日", text},
        {&Form2->CheckBox4, g1, {10, 80, 60, 17}, u8"火曜日", text},
        {&Form2->CheckBox5, g1, {10, 100, 60, 17}, u8"水曜日", text},
        {&Form2->CheckBox6, g1, {10, 120, 60, 17}, u8"木曜日", text},
        {&Form2->CheckBox7, g1, {10, 140, 60, 17}, u8"金曜日", text},
        {&Form2->CheckBox8, g1, {10, 160, 60, 17}, u8"土曜日", ui::Colors::Blue},
        {&Form2->CSpinEdit1, g1, {100, 40, 40, 21}, "0", text},
        {&Form2->CSpinEdit2, g1, {160, 40, 40, 21}, "0", text},
        {&Form2->Label2, g1, {100, 65, 129, 50},
         u8"定期的に終了します。\n曜日は複数設定可能で\n設定時刻に終了します。", ui::Colors::Fuchsia},
        {&Form2->CheckBox1, nullptr, {20, 210, 245, 17}, u8"シャットダウン＆再起動＆ログオフ強制終了", text},
        {&Form2->CheckBox9, nullptr, {20, 230, 245, 17}, u8"起動３０秒前はｽｸﾘｰﾝｾｰﾊﾞｰを停止する", text},
        {&Form2->CheckBox12, nullptr, {20, 250, 150, 17}, u8"各起動前に音で知らせる", text},
        {&Form2->BitBtn1, nullptr, {170, 245, 25, 25}, "", text},
        {&Form2->Button1, nullptr, {340, 255, 70, 33}, u8"戻る", text},
        {&Form2->GroupBox2, nullptr, {265, 10, 150, 130}, u8"休憩(コーヒータイム)", text},
        {&Form2->CheckBox10, g2, {10, 20, 97, 17}, u8"休憩時間１", text},
        {&Form2->CSpinEdit3, g2, {30, 40, 40, 21}, "0", text},
        {&Form2->CSpinEdit4, g2, {90, 40, 40, 21}, "0", text},
        {&Form2->CheckBox11, g2, {10, 80, 97, 17}, u8"休憩時間２", text},
        {&Form2->CSpinEdit5, g2, {30, 100, 40, 21}, "0", text},
        {&Form2->CSpinEdit6, g2, {90, 100, 40, 21}, "0", text},
        {&Form2->GroupBox3, nullptr, {264, 140, 150, 105}, u8"目の休憩", text},
        {&Form2->CSpinEdit7, g3, {30, 20, 40, 21}, "0", text},
        {&Form2->Label6, g3, {8, 48, 137, 49}, u8"パソコン起動開始から\n設定した時間間隔で\nメッセージ表示を行います",
         ui::Colors::Blue},
    };
    for (const Case& c : cases) {
        const auto* state = sim.backend.ControlOf(*c.control);
        ASSERT_NE(state, nullptr) << c.text;
        EXPECT_EQ(c.control->Parent(), c.parent) << c.text;
        EXPECT_EQ(state->bounds.Left, c.bounds.Left) << c.text;
        EXPECT_EQ(state->bounds.Top, c.bounds.Top) << c.text;
        EXPECT_EQ(state->bounds.Width, c.bounds.Width) << c.text;
        EXPECT_EQ(state->bounds.Height, c.bounds.Height) << c.text;
        EXPECT_EQ(state->text, c.text);
        if (!dynamic_cast<const ui::PictureButton*>(c.control)) {
            EXPECT_EQ(state->font.color, c.color) << c.text;
            EXPECT_EQ(state->font.name, u8"ＭＳ Ｐゴシック") << c.text;
            EXPECT_EQ(state->font.height, 12) << c.text;
        }
    }
    // Placed inside their group box on the form.
    const auto* sunday = sim.backend.ControlOf(Form2->CheckBox2);
    EXPECT_EQ(sunday->formBounds.Left, 20);
    EXPECT_EQ(sunday->formBounds.Top, 50);
    // The time labels put "時" after the hour box and "分" after the minute box.
    for (const ui::Label* label : {&Form2->Label1, &Form2->Label3, &Form2->Label4})
        EXPECT_EQ(label->Text(), u8"         時　　　　　  分");
    EXPECT_EQ(Form2->Label5.Text(), u8"間隔           時");
    EXPECT_EQ(sim.backend.ControlOf(Form2->BitBtn1)->bitmapResource, 102);
    // Spin ranges.
    for (auto [edit, max] : {std::pair{&Form2->CSpinEdit1, 23}, {&Form2->CSpinEdit2, 59}, {&Form2->CSpinEdit3, 23},
                             {&Form2->CSpinEdit4, 59}, {&Form2->CSpinEdit5, 23}, {&Form2->CSpinEdit6, 59},
                             {&Form2->CSpinEdit7, 2}}) {
        EXPECT_EQ(edit->MinValue(), 0);
        EXPECT_EQ(edit->MaxValue(), max);
    }
    // A fixed dialog with a client area of 422 x 301 and the caption "設定".
    EXPECT_EQ(Form2->Border(), ui::BorderStyle::Single);
    EXPECT_EQ(Form2->ClientRect().Width, 422);
    EXPECT_EQ(Form2->ClientRect().Height, 301);
    EXPECT_EQ(Form2->Caption(), u8"設定");
}

TEST(SetForm, TabOrderFollowsTheGroupBoxes) {
    Sim sim;
    const std::vector<ui::Control*> expected{
        &Form2->CheckBox2,  &Form2->CheckBox3,  &Form2->CheckBox4,    &Form2->CheckBox5,   &Form2->CheckBox6,
        &Form2->CheckBox7,  &Form2->CheckBox8,  &Form2->CSpinEdit1,   &Form2->CSpinEdit2,  &Form2->RadioButton1,
        &Form2->RadioButton2, &Form2->CheckBox1, &Form2->Button1,     &Form2->CheckBox9,   &Form2->CheckBox10,
        &Form2->CheckBox11, &Form2->CSpinEdit3, &Form2->CSpinEdit4,   &Form2->CSpinEdit5,  &Form2->CSpinEdit6,
        &Form2->CSpinEdit7, &Form2->CheckBox12, &Form2->BitBtn1};
    EXPECT_EQ(ui::TabSequence(*Form2), expected);
    // Tab walks the same way, starting from the first stop when the dialog opens, and goes round.
    Open(sim);
    std::vector<ui::Control*> walked{sim.backend.Focused(*Form2)};
    for (size_t i = 0; i < expected.size(); ++i) {
        Tab(sim);
        walked.push_back(sim.backend.Focused(*Form2));
    }
    std::vector<ui::Control*> round = expected;
    round.push_back(expected.front());
    EXPECT_EQ(walked, round);
}

TEST(SetForm, WithoutAFileShowsTheDefaultsAtTenTen) {
    Sim sim;
    Open(sim);
    EXPECT_EQ(Form2->Left(), 10);
    EXPECT_EQ(Form2->Top(), 10);
    EXPECT_TRUE(Form2->RadioButton1.Checked());
    EXPECT_FALSE(Form2->RadioButton2.Checked());
    EXPECT_TRUE(Form2->CheckBox12.Checked());
    for (const ui::CheckBox* box : {&Form2->CheckBox1, &Form2->CheckBox2, &Form2->CheckBox3, &Form2->CheckBox4,
                                    &Form2->CheckBox5, &Form2->CheckBox6, &Form2->CheckBox7, &Form2->CheckBox8,
                                    &Form2->CheckBox9, &Form2->CheckBox10, &Form2->CheckBox11})
        EXPECT_FALSE(box->Checked()) << box->Caption();
    for (const ui::SpinEdit* edit : {&Form2->CSpinEdit1, &Form2->CSpinEdit2, &Form2->CSpinEdit3, &Form2->CSpinEdit4,
                                     &Form2->CSpinEdit5, &Form2->CSpinEdit6, &Form2->CSpinEdit7})
        EXPECT_EQ(edit->Text(), "0");
    // Closing without a change writes the defaults.
    Close(sim, CloseBy::BackButton);
    EXPECT_EQ(sim.Ini(), kDefaultsFile);
}

TEST(SetForm, FileValuesFillEveryControlAndComeBackUnchanged) {
    const std::string ini =
        "[Main]\r\nTop=-5\r\nLeft=-1200\r\n"
        "[Setting]\r\nDate_OP1=1\r\nDate_OP2=0\r\nDate_OP3=1\r\nDate_OP4=0\r\nDate_OP5=0\r\nDate_OP6=1\r\n"
        "Date_OP7=1\r\nOP1=0\r\nOP2=1\r\nH=99\r\nM=7\r\nCoffee1=1\r\nCoffeeH1=10\r\nCoffeeM1=30\r\nCoffee2=0\r\n"
        "CoffeeH2=15\r\nCoffeeM2=45\r\nVdtTime=2\r\n"
        "[Options]\r\nOP1=1\r\nOP_OFF=1\r\nOP_SOUND=0\r\n";
    Sim sim({.ini = ini});
    // -1200 lies on a screen left of the primary one.
    sim.backend.monitors.push_back({{-1280, 0, 1280, 800}, {-1280, 0, 1280, 800}, 96});
    Open(sim);
    EXPECT_EQ(Form2->Left(), -1200);
    EXPECT_EQ(Form2->Top(), -5);
    EXPECT_FALSE(Form2->RadioButton1.Checked());
    EXPECT_TRUE(Form2->RadioButton2.Checked());
    EXPECT_EQ(Form2->CSpinEdit1.Text(), "99");  // out of range, shown as it is
    EXPECT_EQ(Form2->CSpinEdit2.Text(), "7");
    EXPECT_EQ(Form2->CSpinEdit3.Text(), "10");
    EXPECT_EQ(Form2->CSpinEdit6.Text(), "45");
    EXPECT_EQ(Form2->CSpinEdit7.Text(), "2");
    std::vector<bool> days;
    for (const ui::CheckBox* box : {&Form2->CheckBox2, &Form2->CheckBox3, &Form2->CheckBox4, &Form2->CheckBox5,
                                    &Form2->CheckBox6, &Form2->CheckBox7, &Form2->CheckBox8})
        days.push_back(box->Checked());
    EXPECT_EQ(days, (std::vector<bool>{true, false, true, false, false, true, true}));
    EXPECT_TRUE(Form2->CheckBox1.Checked());
    EXPECT_TRUE(Form2->CheckBox9.Checked());
    EXPECT_TRUE(Form2->CheckBox10.Checked());
    EXPECT_FALSE(Form2->CheckBox11.Checked());
    EXPECT_FALSE(Form2->CheckBox12.Checked());
    Close(sim, CloseBy::CloseBox);
    EXPECT_EQ(sim.Ini(), ini);
}

TEST(SetForm, BothRadioKeysOnOpenWithStandbyAndAreWrittenBackAsZeroAndOne) {
    Sim sim({.ini = "[Setting]\r\nOP1=1\r\nOP2=1\r\n"});
    Open(sim);
    EXPECT_FALSE(Form2->RadioButton1.Checked());
    EXPECT_TRUE(Form2->RadioButton2.Checked());
    Close(sim, CloseBy::BackButton);
    EXPECT_NE(sim.Ini().find("OP1=0\r\nOP2=1\r\n"), std::string::npos) << sim.Ini();
}

TEST(SetForm, NeitherRadioKeyOnIsSavedUnchanged) {
    Sim sim({.ini = "[Setting]\r\nOP1=0\r\nOP2=0\r\n"});
    Open(sim);
    EXPECT_FALSE(Form2->RadioButton1.Checked());
    EXPECT_FALSE(Form2->RadioButton2.Checked());
    Close(sim, CloseBy::BackButton);
    EXPECT_NE(sim.Ini().find("OP1=0\r\nOP2=0\r\n"), std::string::npos) << sim.Ini();
}

TEST(SetForm, RadioButtonsOfOneGroupBoxExcludeEachOther) {
    Sim sim;
    Open(sim);
    Click(sim, Form2->RadioButton2);
    EXPECT_FALSE(Form2->RadioButton1.Checked());
    EXPECT_TRUE(Form2->RadioButton2.Checked());
    Click(sim, Form2->RadioButton1);
    EXPECT_TRUE(Form2->RadioButton1.Checked());
    EXPECT_FALSE(Form2->RadioButton2.Checked());
    Click(sim, Form2->RadioButton1);  // selecting the selected one keeps it
    EXPECT_TRUE(Form2->RadioButton1.Checked());
    EXPECT_TRUE(sim.backend.ControlOf(Form2->RadioButton1)->checked);
    EXPECT_FALSE(sim.backend.ControlOf(Form2->RadioButton2)->checked);
}

TEST(SetForm, EveryWayOfClosingStoresEverything) {
    for (CloseBy by : {CloseBy::BackButton, CloseBy::CloseBox, CloseBy::AltF4}) {
        Sim sim;
        Open(sim);
        Click(sim, Form2->CheckBox3);   // Monday
        Click(sim, Form2->CheckBox8);   // Saturday
        Click(sim, Form2->RadioButton2);
        Type(sim, Form2->CSpinEdit1, "23");
        Type(sim, Form2->CSpinEdit2, "5");
        Click(sim, Form2->CheckBox1);
        Click(sim, Form2->CheckBox9);
        Click(sim, Form2->CheckBox10);
        Type(sim, Form2->CSpinEdit3, "12");
        Type(sim, Form2->CSpinEdit4, "30");
        Click(sim, Form2->CheckBox11);
        Type(sim, Form2->CSpinEdit5, "15");
        Type(sim, Form2->CSpinEdit6, "59");
        Type(sim, Form2->CSpinEdit7, "1");
        Click(sim, Form2->CheckBox12);
        sim.Do([] { Form2->SetBounds({300, 200, Form2->Width(), Form2->Height()}); });  // moved by the user
        Close(sim, by);
        EXPECT_FALSE(sim.Visible("TForm2")) << static_cast<int>(by);
        EXPECT_EQ(Form1->Busy, 0);
        EXPECT_EQ(sim.Ini(),
                  "[Main]\r\nTop=200\r\nLeft=300\r\n"
                  "[Setting]\r\nDate_OP1=0\r\nDate_OP2=1\r\nDate_OP3=0\r\nDate_OP4=0\r\nDate_OP5=0\r\nDate_OP6=0\r\n"
                  "Date_OP7=1\r\nOP1=0\r\nOP2=1\r\nH=23\r\nM=5\r\nCoffee1=1\r\nCoffeeH1=12\r\nCoffeeM1=30\r\n"
                  "Coffee2=1\r\nCoffeeH2=15\r\nCoffeeM2=59\r\nVdtTime=1\r\n"
                  "[Options]\r\nOP1=1\r\nOP_OFF=1\r\nOP_SOUND=0\r\n")
            << static_cast<int>(by);
        // The dialog keeps its values for the next opening.
        Open(sim);
        EXPECT_EQ(Form2->CSpinEdit6.Text(), "59");
        EXPECT_TRUE(Form2->CheckBox8.Checked());
    }
}

TEST(SetForm, FocusedOutOfRangeHourIsStoredAsTypedButClampedWhenLeftWithTab) {
    {
        Sim sim;
        Open(sim);
        Type(sim, Form2->CSpinEdit1, "99");
        Close(sim, CloseBy::CloseBox);
        EXPECT_EQ(Form1->Settings.Setting_H, 99);
        EXPECT_NE(sim.Ini().find("H=99\r\n"), std::string::npos);
    }
    {
        Sim sim;
        Open(sim);
        Type(sim, Form2->CSpinEdit1, "99");
        Tab(sim);
        EXPECT_EQ(Form2->CSpinEdit1.Text(), "23");
        EXPECT_EQ(sim.backend.ControlOf(Form2->CSpinEdit1)->text, "23");
        Close(sim, CloseBy::CloseBox);
        EXPECT_EQ(Form1->Settings.Setting_H, 23);
        EXPECT_NE(sim.Ini().find("H=23\r\n"), std::string::npos);
    }
    {
        // "戻る" takes the focus before it acts, so the field is clamped first.
        Sim sim;
        Open(sim);
        Type(sim, Form2->CSpinEdit1, "99");
        Close(sim, CloseBy::BackButton);
        EXPECT_EQ(Form1->Settings.Setting_H, 23);
    }
}

TEST(SetForm, EmptiedFieldClosedByTheCloseBoxRaisesTheErrorAndKeepsTheDialogOpen) {
    const std::string ini = "[Setting]\r\nH=4\r\nM=9\r\n";
    Sim sim({.ini = ini});
    Open(sim);
    Type(sim, Form2->CSpinEdit1, "7");
    Tab(sim);
    Type(sim, Form2->CSpinEdit2, "");
    Form1->Timer1.SetInterval(40000);  // as the schedule may have left it
    Close(sim, CloseBy::CloseBox);
    ASSERT_EQ(sim.backend.errorBoxes.size(), 1u);
    EXPECT_EQ(sim.backend.errorBoxes.back(), u8"Hinomado|'' は整数ではありません。");
    EXPECT_TRUE(sim.Visible("TForm2"));
    EXPECT_EQ(Form1->Busy, 1);
    // The fields before the failing one are copied already; the timers and the file are untouched.
    EXPECT_EQ(Form1->Settings.Setting_H, 7);
    EXPECT_EQ(Form1->Settings.Setting_M, 9);
    EXPECT_EQ(Form1->Timer1.Interval(), 40000u);
    EXPECT_EQ(sim.Ini(), ini);

    // Other texts that are no integer are named in the message as they stand.
    Type(sim, Form2->CSpinEdit2, "1.5");
    Close(sim, CloseBy::AltF4);
    EXPECT_EQ(sim.backend.errorBoxes.back(), u8"Hinomado|'1.5' は整数ではありません。");
    EXPECT_TRUE(sim.Visible("TForm2"));

    // Corrected, the next close completes.
    Type(sim, Form2->CSpinEdit2, "30");
    Close(sim, CloseBy::CloseBox);
    EXPECT_FALSE(sim.Visible("TForm2"));
    EXPECT_EQ(sim.backend.errorBoxes.size(), 2u);
    EXPECT_NE(sim.Ini().find("H=7\r\nM=30\r\n"), std::string::npos) << sim.Ini();
}

TEST(SetForm, EmptiedFieldLeftWithTabShowsZero) {
    Sim sim;
    Open(sim);
    Type(sim, Form2->CSpinEdit2, "");
    Tab(sim);
    EXPECT_EQ(Form2->CSpinEdit2.Text(), "0");
    Close(sim, CloseBy::CloseBox);
    EXPECT_TRUE(sim.backend.errorBoxes.empty());
    EXPECT_FALSE(sim.Visible("TForm2"));
}

TEST(SetForm, SpinEditStepsWithinItsRangeAndFixesItsTextWhenLeft) {
    struct Case {
        const char* typed;
        int action;  // +1/-1: the up/down button; +2/-2: the up/down arrow key; 0: Tab away
        const char* shown;
    };
    // CSpinEdit1 holds 0 to 23.
    const Case cases[] = {
        {"5", +1, "6"},    {"5", -1, "4"},    {"5", +2, "6"},    {"5", -2, "4"},   {"23", +1, "23"},
        {"0", -1, "0"},    {"23", +2, "23"},  {"0", -2, "0"},    {"99", +1, "23"}, {"-4", -1, "0"},
        {"abc", +1, "1"},  {"", -1, "0"},     {"99", 0, "23"},   {"-3", 0, "0"},   {"", 0, "0"},
        {"x1", 0, "0"},    {"1.5", 0, "0"},   {"007", 0, "007"}, {"+7", 0, "+7"},  {"12", 0, "12"},
    };
    for (const Case& c : cases) {
        Sim sim;
        Open(sim);
        Type(sim, Form2->CSpinEdit1, c.typed);
        if (c.action == 1 || c.action == -1) {
            ASSERT_TRUE(sim.backend.ClickSpin(Form2->CSpinEdit1, c.action));
        } else if (c.action != 0) {
            ASSERT_TRUE(sim.backend.PressArrow(*Form2, c.action / 2));
        } else {
            ASSERT_TRUE(sim.backend.PressTab(*Form2));
        }
        sim.Advance(0);
        EXPECT_EQ(Form2->CSpinEdit1.Text(), c.shown) << '"' << c.typed << "\" " << c.action;
        EXPECT_EQ(sim.backend.ControlOf(Form2->CSpinEdit1)->text, c.shown) << '"' << c.typed << "\" " << c.action;
    }
}

TEST(SetForm, ClosingRestartsBothTimersOneSecondLaterWithTheNewValues) {
    Sim sim;
    sim.Advance(500);
    Open(sim);
    Form1->Timer1.SetInterval(60000);
    Form1->Timer2.SetInterval(20000);
    Click(sim, Form2->CheckBox3);
    Type(sim, Form2->CSpinEdit1, "21");
    sim.Advance(90000);  // the timers rest while the dialog is open
    std::vector<std::pair<uint64_t, int32_t>> ticks;
    Form1->Timer1.OnTimer = [&] { ticks.emplace_back(sim.backend.Now(), Form1->Settings.Setting_H); };
    Form1->Timer2.OnTimer = [&] { ticks.emplace_back(sim.backend.Now(), Form1->Settings.Setting_Date_OP[1]); };
    EXPECT_TRUE(ticks.empty());
    const uint64_t closed = sim.backend.Now();
    Close(sim, CloseBy::CloseBox);
    EXPECT_EQ(Form1->Timer1.Interval(), 1000u);
    EXPECT_EQ(Form1->Timer2.Interval(), 1000u);
    sim.Advance(999);
    EXPECT_TRUE(ticks.empty());
    sim.Advance(1);
    EXPECT_EQ(ticks, (std::vector<std::pair<uint64_t, int32_t>>{{closed + 1000, 21}, {closed + 1000, 1}}));
}

TEST(SetForm, AScheduleEnteredInTheDialogActsOneSecondAfterTheClose) {
    Sim sim;  // Monday 14 December 2026, 09:00:00
    ASSERT_EQ(sim.sys.Now().DayOfWeek, 1);
    Open(sim);
    Click(sim, Form2->CheckBox3);  // Monday
    Click(sim, Form2->RadioButton2);
    Type(sim, Form2->CSpinEdit1, "9");
    Type(sim, Form2->CSpinEdit2, "1");
    sim.Advance(40000);  // 09:00:40: from second 30 on the minute counts as 09:01
    Close(sim, CloseBy::CloseBox);
    sim.Advance(999);
    EXPECT_FALSE(sim.Visible("TForm3"));
    sim.Advance(1);
    EXPECT_TRUE(sim.Visible("TForm3"));
    EXPECT_EQ(Form1->Action, core::akStandby);
}

TEST(SetForm, ExitChosenWhileTheDialogIsOpenDropsItsEdits) {
    Sim sim;
    Open(sim);
    Click(sim, Form2->CheckBox2);
    Type(sim, Form2->CSpinEdit1, "22");
    Tab(sim);
    sim.Tray(ui::WmRButtonDown);
    sim.Menu(u8"終了");
    EXPECT_TRUE(sim.Finished());
    EXPECT_EQ(sim.Ini(), kDefaultsFile);
}

TEST(SetForm, NewPositionIsUsedAtTheNextOpeningAndAfterARestart) {
    std::string saved;
    {
        Sim sim;
        Open(sim);
        sim.Do([] { Form2->SetBounds({640, 480, Form2->Width(), Form2->Height()}); });
        Close(sim, CloseBy::BackButton);
        Open(sim);
        EXPECT_EQ(Form2->Left(), 640);
        EXPECT_EQ(Form2->Top(), 480);
        Close(sim, CloseBy::BackButton);
        saved = sim.Ini();
    }
    Sim restarted({.ini = saved});
    Open(restarted);
    EXPECT_EQ(Form2->Left(), 640);
    EXPECT_EQ(Form2->Top(), 480);
}

TEST(SetForm, SoundButtonPlaysTheChimeWhateverTheSoundOptionSays) {
    const std::string ini = "[Options]\r\nOP_SOUND=0\r\n";
    Sim sim({.ini = ini});
    Open(sim);
    EXPECT_FALSE(Form2->CheckBox12.Checked());
    Click(sim, Form2->BitBtn1);
    Click(sim, Form2->BitBtn1);  // a second click while it plays starts it again
    EXPECT_EQ(std::count(sim.sys.log.begin(), sim.sys.log.end(), "PlaySound(MYWAVE1)"), 2);
    EXPECT_TRUE(sim.Visible("TForm2"));
    EXPECT_EQ(sim.Ini(), ini);
}

TEST(SetForm, ControlsOfAHiddenDialogCannotBeUsed) {
    Sim sim;
    EXPECT_FALSE(sim.backend.ClickControl(Form2->CheckBox2));
    EXPECT_FALSE(sim.backend.TypeText(Form2->CSpinEdit1, "5"));
    EXPECT_FALSE(sim.backend.PressTab(*Form2));
    sim.Advance(0);
    EXPECT_FALSE(Form2->CheckBox2.Checked());
    EXPECT_EQ(Form2->CSpinEdit1.Text(), "0");
}

}  // namespace
