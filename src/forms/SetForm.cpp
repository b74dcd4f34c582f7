#include "forms/SetForm.h"

#include <array>

#include "ProjectLinks.h"
#include "core/IntegerText.h"
#include "forms/MainForm.h"
#include "ui/Application.h"

TForm2* Form2 = nullptr;

namespace {

// The maker's own addresses, set at build time: the shell takes a "www." host without a scheme as a
// web address.
const char kHomePage[] = HINOMADO_HOME_PAGE;
const char kMailLink[] = HINOMADO_MAIL_LINK;
const char kMakerNotice[] = u8"Hinomado 制作: Hinomado Project";
const char kShortcutName[] = "Hinomado.lnk";

// The bitmap resource of the sound-test button's play symbol.
constexpr int kPlayPicture = 102;

const char kDialogFace[] = u8"ＭＳ Ｐゴシック";
ui::Font DialogFont(ui::Color color = ui::Colors::WindowText) { return {kDialogFace, 12, ui::Regular, color}; }

// "時" after the hour box and "分" after the minute box that the label lies behind.
const char kTimeLabel[] = u8"         時　　　　　  分";
const char kHelpText1[] = u8"定期的に終了します。\n曜日は複数設定可能で\n設定時刻に終了します。";
const char kHelpText2[] = u8"パソコン起動開始から\n設定した時間間隔で\nメッセージ表示を行います";

// The text of a field as an integer; a text that is none stops the close with the framework's error.
int32_t IntegerOf(const ui::SpinEdit& edit) {
    const std::optional<int32_t> value = core::ParseDecimalInteger(edit.Text());
    if (!value) throw ui::Exception("'" + edit.Text() + u8"' は整数ではありません。");
    return *value;
}

}  // namespace

TForm2::TForm2(ui::Application& app, os::System& sys, TForm1& main)
    : ui::Form(app, {.className = "TForm2",
                     .caption = u8"設定",
                     .bounds = {432, 196, 0, 0},
                     .border = ui::BorderStyle::Single,
                     .clientWidth = 422,
                     .clientHeight = 301,
                     .font = DialogFont()}),
      MainMenu1(*this),
      N1(MainMenu1, {.caption = u8"ヘルプ"}),
      Menu_hp(N1, {.caption = u8"ホームページ", .onClick = [this] { Menu_hpClick(); }}),
      Menu_add(N1, {.caption = u8"メール", .onClick = [this] { Menu_addClick(); }}),
      non(N1, {.caption = "-"}),
      Menu_ver(N1, {.caption = u8"バージョン", .onClick = [this] { Menu_verClick(); }}),
      N6(MainMenu1, {.caption = u8"ショートカット"}),
      Start_srt(N6, {.caption = u8"スタートアップに登録", .onClick = [this] { Start_srtClick(); }}),
      GroupBox1(*this, {.left = 10, .top = 10, .width = 240, .height = 190, .caption = u8"曜日設定", .tabOrder = 0}),
      RadioButton1(*this, {.parent = &GroupBox1, .left = 10, .top = 20, .width = 100, .height = 17,
                           .caption = u8"シャットダウン", .tabOrder = 9}),
      RadioButton2(*this, {.parent = &GroupBox1, .left = 130, .top = 20, .width = 80, .height = 17,
                           .caption = u8"スタンバイ", .tabOrder = 10}),
      CheckBox2(*this, {.parent = &GroupBox1, .left = 10, .top = 40, .width = 60, .height = 17, .caption = u8"日曜日",
                        .textColor = ui::Colors::Red, .tabOrder = 0}),
      CheckBox3(*this, {.parent = &GroupBox1, .left = 10, .top = 60, .width = 60, .height = 17, .caption = u8"月曜日",
                        .tabOrder = 1}),
      CheckBox4(*this, {.parent = &GroupBox1, .left = 10, .top = 80, .width = 60, .height = 17, .caption = u8"火曜日",
                        .tabOrder = 2}),
      CheckBox5(*this, {.parent = &GroupBox1, .left = 10, .top = 100, .width = 60, .height = 17, .caption = u8"水曜日",
                        .tabOrder = 3}),
      CheckBox6(*this, {.parent = &GroupBox1, .left = 10, .top = 120, .width = 60, .height = 17, .caption = u8"木曜日",
                        .tabOrder = 4}),
      CheckBox7(*this, {.parent = &GroupBox1, .left = 10, .top = 140, .width = 60, .height = 17, .caption = u8"金曜日",
                        .tabOrder = 5}),
      CheckBox8(*this, {.parent = &GroupBox1, .left = 10, .top = 160, .width = 60, .height = 17, .caption = u8"土曜日",
                        .textColor = ui::Colors::Blue, .tabOrder = 6}),
      CSpinEdit1(*this, {.parent = &GroupBox1, .left = 100, .top = 40, .width = 40, .height = 21, .minValue = 0,
                         .maxValue = 23, .tabOrder = 7}),
      CSpinEdit2(*this, {.parent = &GroupBox1, .left = 160, .top = 40, .width = 40, .height = 21, .minValue = 0,
                         .maxValue = 59, .tabOrder = 8}),
      Label1(*this, {.parent = &GroupBox1, .left = 105, .top = 48, .width = 108, .height = 12, .text = kTimeLabel}),
      Label2(*this, {.parent = &GroupBox1, .left = 100, .top = 65, .width = 129, .height = 50, .text = "Label2",
                     .font = DialogFont(ui::Colors::Fuchsia), .autoSize = false}),
      CheckBox1(*this, {.left = 20, .top = 210, .width = 245, .height = 17,
                        .caption = u8"シャットダウン＆再起動＆ログオフ強制終了", .tabOrder = 1}),
      CheckBox9(*this, {.left = 20, .top = 230, .width = 245, .height = 17,
                        .caption = u8"起動３０秒前はｽｸﾘｰﾝｾｰﾊﾞｰを停止する", .tabOrder = 3}),
      CheckBox12(*this, {.left = 20, .top = 250, .width = 150, .height = 17, .caption = u8"各起動前に音で知らせる",
                         .tabOrder = 6}),
      BitBtn1(*this, {.left = 170, .top = 245, .width = 25, .height = 25, .bitmapResource = kPlayPicture,
                      .tabOrder = 7, .onClick = [this] { BitBtn1Click(); }}),
      Button1(*this, {.left = 340, .top = 255, .width = 70, .height = 33, .caption = u8"戻る", .tabOrder = 2,
                      .onClick = [this] { Button1Click(); }}),
      GroupBox2(*this, {.left = 265, .top = 10, .width = 150, .height = 130, .caption = u8"休憩(コーヒータイム)",
                        .tabOrder = 4}),
      CheckBox10(*this, {.parent = &GroupBox2, .left = 10, .top = 20, .width = 97, .height = 17,
                         .caption = u8"休憩時間１", .tabOrder = 0}),
      CSpinEdit3(*this, {.parent = &GroupBox2, .left = 30, .top = 40, .width = 40, .height = 21, .minValue = 0,
                         .maxValue = 23, .tabOrder = 2}),
      CSpinEdit4(*this, {.parent = &GroupBox2, .left = 90, .top = 40, .width = 40, .height = 21, .minValue = 0,
                         .maxValue = 59, .tabOrder = 3}),
      Label3(*this, {.parent = &GroupBox2, .left = 35, .top = 48, .width = 108, .height = 12, .text = kTimeLabel}),
      CheckBox11(*this, {.parent = &GroupBox2, .left = 10, .top = 80, .width = 97, .height = 17,
                         .caption = u8"休憩時間２", .tabOrder = 1}),
      CSpinEdit5(*this, {.parent = &GroupBox2, .left = 30, .top = 100, .width = 40, .height = 21, .minValue = 0,
                         .maxValue = 23, .tabOrder = 4}),
      CSpinEdit6(*this, {.parent = &GroupBox2, .left = 90, .top = 100, .width = 40, .height = 21, .minValue = 0,
                         .maxValue = 59, .tabOrder = 5}),
      Label4(*this, {.parent = &GroupBox2, .left = 35, .top = 108, .width = 108, .height = 12, .text = kTimeLabel}),
      GroupBox3(*this, {.left = 264, .top = 140, .width = 150, .height = 105, .caption = u8"目の休憩", .tabOrder = 5}),
      CSpinEdit7(*this, {.parent = &GroupBox3, .left = 30, .top = 20, .width = 40, .height = 21, .minValue = 0,
                         .maxValue = 2, .tabOrder = 0}),
      Label5(*this, {.parent = &GroupBox3, .left = 5, .top = 28, .width = 80, .height = 12,
                     .text = u8"間隔           時"}),
      Label6(*this, {.parent = &GroupBox3, .left = 8, .top = 48, .width = 137, .height = 49, .text = "Label6",
                     .font = DialogFont(ui::Colors::Blue), .autoSize = false}),
      sys_(sys),
      main_(main) {
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
}

void TForm2::FormCreate() {
    App().HideTaskbarButton();
    const core::Settings& s = main_.Settings;
    SetTop(s.Main_Top);
    SetLeft(s.Main_Left);
    // Set one after the other: a file with both on opens with the second, as the buttons exclude each other.
    if (s.Setting_OP1) RadioButton1.SetChecked(true);
    if (s.Setting_OP2) RadioButton2.SetChecked(true);
    CSpinEdit1.SetText(std::to_string(s.Setting_H));
    CSpinEdit2.SetText(std::to_string(s.Setting_M));
    const std::array<ui::CheckBox*, 7> days = DayBoxes();
    for (size_t i = 0; i < days.size(); ++i) days[i]->SetChecked(s.Setting_Date_OP[i]);
    CheckBox1.SetChecked(s.Options_OP1);
    CheckBox9.SetChecked(s.Options_OP_OFF);
    CheckBox10.SetChecked(s.Setting_Coffee1);
    CSpinEdit3.SetText(std::to_string(s.Setting_CoffeeH1));
    CSpinEdit4.SetText(std::to_string(s.Setting_CoffeeM1));
    CheckBox11.SetChecked(s.Setting_Coffee2);
    CSpinEdit5.SetText(std::to_string(s.Setting_CoffeeH2));
    CSpinEdit6.SetText(std::to_string(s.Setting_CoffeeM2));
    Label2.SetText(kHelpText1);
    CSpinEdit7.SetText(std::to_string(s.Setting_VdtTime));
    Label6.SetText(kHelpText2);
    CheckBox12.SetChecked(s.Options_OP_SOUND);
}

void TForm2::FormClose(ui::CloseAction&) {
    // Field by field in this order: a field that is no integer stops here, with those before it copied.
    core::Settings& s = main_.Settings;
    s.Main_Top = Top();
    s.Main_Left = Left();
    s.Setting_OP1 = RadioButton1.Checked();
    s.Setting_OP2 = RadioButton2.Checked();
    s.Setting_H = IntegerOf(CSpinEdit1);
    s.Setting_M = IntegerOf(CSpinEdit2);
    const std::array<ui::CheckBox*, 7> days = DayBoxes();
    for (size_t i = 0; i < days.size(); ++i) s.Setting_Date_OP[i] = days[i]->Checked();
    s.Options_OP1 = CheckBox1.Checked();
    s.Options_OP_OFF = CheckBox9.Checked();
    s.Setting_Coffee1 = CheckBox10.Checked();
    s.Setting_CoffeeH1 = IntegerOf(CSpinEdit3);
    s.Setting_CoffeeM1 = IntegerOf(CSpinEdit4);
    s.Setting_Coffee2 = CheckBox11.Checked();
    s.Setting_CoffeeH2 = IntegerOf(CSpinEdit5);
    s.Setting_CoffeeM2 = IntegerOf(CSpinEdit6);
    s.Setting_VdtTime = IntegerOf(CSpinEdit7);
    // The timers rest while the dialog is open; this is the interval they restart with when it closes.
    main_.Timer1.SetInterval(1000);
    main_.Timer2.SetInterval(1000);
    s.Options_OP_SOUND = CheckBox12.Checked();
    // A file that cannot be written is reported and the dialog closes all the same: the record holds
    // the new values for this session and the schedule acts on them. Staying open would keep the
    // timers resting, so no schedule or reminder would fire until the file could be written.
    main_.SaveSettings();
}

std::array<ui::CheckBox*, 7> TForm2::DayBoxes() {
    return {&CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7, &CheckBox8};
}

void TForm2::Button1Click() { Close(); }

void TForm2::BitBtn1Click() { sys_.PlayResourceSound(os::kNotificationSound); }

void TForm2::Menu_hpClick() { sys_.OpenWithShell(kHomePage); }

void TForm2::Menu_addClick() { sys_.OpenWithShell(kMailLink); }

void TForm2::Menu_verClick() {
    sys_.ShowAboutBox(WindowHandle(), "Hinomado Ver" + main_.VersionText, kMakerNotice,
                      App().GetBackend().ApplicationIcon());
}

void TForm2::Start_srtClick() {
    const std::string target = sys_.ExePath();
    const std::string folder = target.substr(0, target.find_last_of('\\') + 1);
    // Since Windows Vista only an administrator may write the all-users Startup folder; everyone else
    // gets the same shortcut in their own, so the command works for every user.
    if (!MakeShortcut(os::CsidlCommonStartup, kShortcutName, folder, target))
        MakeShortcut(os::CsidlStartup, kShortcutName, folder, target);
}

bool TForm2::MakeShortcut(int folder, const std::string& linkName, const std::string& workingDirectory,
                          const std::string& target) {
    // A folder the system cannot name gets no shortcut: writing it elsewhere would start nothing.
    const std::optional<std::string> path = sys_.SpecialFolderPath(App().WindowHandle(), folder);
    if (!path) return false;
    return sys_.SaveShellLink(*path + "\\" + linkName,
                              {.Target = target, .IconPath = target, .IconIndex = 0, .WorkingDirectory = workingDirectory});
}
