#include "forms/SetForm.h"

#include "forms/MainForm.h"
#include "ui/Application.h"

TForm2* Form2 = nullptr;

namespace {

// The maker's own addresses: the shell takes a "www." host without a scheme as a web address.
const char kHomePage[] = "www.hinomado.example/";
const char kMailLink[] = "mailto:support@hinomado.example";
const char kMakerNotice[] = u8"Hinomado 制作: Hinomado Project";
const char kShortcutName[] = "Hinomado.lnk";

}  // namespace

TForm2::TForm2(ui::Application& app, os::System& sys, TForm1& main)
    : ui::Form(app, {.className = "TForm2",
                     .caption = u8"設定",
                     .bounds = {432, 196, 428, 350},
                     .border = ui::BorderStyle::Single}),
      MainMenu1(*this),
      N1(MainMenu1, {.caption = u8"ヘルプ"}),
      Menu_hp(N1, {.caption = u8"ホームページ", .onClick = [this] { Menu_hpClick(); }}),
      Menu_add(N1, {.caption = u8"メール", .onClick = [this] { Menu_addClick(); }}),
      non(N1, {.caption = "-"}),
      Menu_ver(N1, {.caption = u8"バージョン", .onClick = [this] { Menu_verClick(); }}),
      N6(MainMenu1, {.caption = u8"ショートカット"}),
      Start_srt(N6, {.caption = u8"スタートアップに登録", .onClick = [this] { Start_srtClick(); }}),
      sys_(sys),
      main_(main) {
    OnCreate = [this] { FormCreate(); };
}

void TForm2::FormCreate() {
    // No form of the program has a taskbar button.
    App().GetBackend().ShowWindow(App().WindowHandle(), ui::SwHide);
}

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
