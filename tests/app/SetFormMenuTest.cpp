// The settings dialog's menu bar in whole-program runs: the help commands and the Startup shortcut.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProjectLinks.h"
#include "Sim.h"
#include "forms/MainForm.h"
#include "forms/SetForm.h"
#include "ui/Application.h"
#include "ui/PopupMenu.h"

namespace {

const std::string kCommonStartup = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Startup";
const std::string kUserStartup = "C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup";

// Opens the dialog with a left press on the tray icon, then chooses menu > item from its menu bar.
bool Choose(Sim& sim, const std::string& menu, const std::string& item) {
    if (!sim.Visible("TForm2")) sim.Tray(ui::WmLButtonDown);
    bool chosen = sim.backend.ChooseMainMenuItem(*Form2, menu, item);
    sim.Advance(0);
    return chosen;
}

std::vector<std::string> Captions(const std::vector<ui::MenuItem*>& items) {
    std::vector<std::string> captions;
    for (const ui::MenuItem* item : items) captions.push_back(item->Caption());
    return captions;
}

size_t Count(const std::vector<std::string>& log, const std::string& prefix) {
    return static_cast<size_t>(
        std::count_if(log.begin(), log.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

TEST(SetFormMenu, BarHasTheHelpAndShortcutMenus) {
    Sim sim;
    ASSERT_NE(Form2->Menu(), nullptr);
    const auto& bar = Form2->Menu()->Items();
    EXPECT_EQ(Captions(bar), (std::vector<std::string>{u8"ヘルプ", u8"ショートカット"}));
    EXPECT_EQ(Captions(bar[0]->Items()), (std::vector<std::string>{u8"ホームページ", u8"メール", "-", u8"バージョン"}));
    EXPECT_TRUE(bar[0]->Items()[2]->IsSeparator());
    EXPECT_EQ(Captions(bar[1]->Items()), (std::vector<std::string>{u8"スタートアップに登録"}));
}

TEST(SetFormMenu, MenuIsOnlyReachableWhileTheDialogIsOpen) {
    Sim sim;
    EXPECT_FALSE(sim.backend.ChooseMainMenuItem(*Form2, u8"ヘルプ", u8"ホームページ"));
    EXPECT_FALSE(sim.backend.ChooseMainMenuItem(*Form2, u8"ヘルプ", "-"));
    sim.Advance(0);
    EXPECT_EQ(Count(sim.sys.log, "OpenWithShell"), 0u);
}

TEST(SetFormMenu, HelpCommandsHandTheirAddressToTheShell) {
    struct Case {
        const char* item;
        const char* logged;
    };
    // The addresses the build was configured with (HINOMADO_HOME_PAGE, HINOMADO_MAIL_ADDRESS).
    for (Case c : {Case{u8"ホームページ", "OpenWithShell(" HINOMADO_HOME_PAGE ")"},
                   Case{u8"メール", "OpenWithShell(" HINOMADO_MAIL_LINK ")"}}) {
        Sim sim;
        ASSERT_TRUE(Choose(sim, u8"ヘルプ", c.item)) << c.item;
        EXPECT_EQ(sim.sys.log.back(), c.logged);
        // Nothing else happens: the dialog stays open, the settings are untouched.
        EXPECT_TRUE(sim.Visible("TForm2"));
        EXPECT_TRUE(sim.Ini().empty());
        EXPECT_TRUE(sim.backend.errorBoxes.empty());
    }
}

TEST(SetFormMenu, VersionShowsTheAboutBoxOwnedByTheDialogWithTheIcon) {
    Sim sim;
    ASSERT_TRUE(Choose(sim, u8"ヘルプ", u8"バージョン"));
    EXPECT_EQ(sim.sys.log.back(), u8"ShowAboutBox(owner,Hinomado Ver1.03,Hinomado 制作: Hinomado Project,icon)");
}

TEST(SetFormMenu, ShortcutGoesIntoTheAllUsersStartupFolderAndIsRewrittenByASecondChoice) {
    Sim sim({.exePath = "C:\\Tools\\Hinomado.exe"});
    ASSERT_TRUE(Choose(sim, u8"ショートカット", u8"スタートアップに登録"));
    ASSERT_TRUE(Choose(sim, u8"ショートカット", u8"スタートアップに登録"));
    const std::string link = kCommonStartup + "\\Hinomado.lnk";
    ASSERT_EQ(sim.sys.links.size(), 1u);
    ASSERT_EQ(sim.sys.links.count(link), 1u);
    EXPECT_EQ(sim.sys.links[link], (os::ShellLink{.Target = "C:\\Tools\\Hinomado.exe",
                                                   .IconPath = "C:\\Tools\\Hinomado.exe",
                                                   .IconIndex = 0,
                                                   .WorkingDirectory = "C:\\Tools\\"}));
    EXPECT_EQ(Count(sim.sys.log, "SaveShellLink(" + link + ")"), 2u);
}

TEST(SetFormMenu, ShortcutAfterAMovePointsToTheNewPlace) {
    Sim sim({.exePath = "C:\\Tools\\Hinomado.exe"});
    ASSERT_TRUE(Choose(sim, u8"ショートカット", u8"スタートアップに登録"));
    sim.sys.exePath = "D:\\日本語 フォルダ\\Hinomado.exe";
    ASSERT_TRUE(Choose(sim, u8"ショートカット", u8"スタートアップに登録"));
    const os::ShellLink& link = sim.sys.links.at(kCommonStartup + "\\Hinomado.lnk");
    EXPECT_EQ(link.Target, "D:\\日本語 フォルダ\\Hinomado.exe");
    EXPECT_EQ(link.WorkingDirectory, "D:\\日本語 フォルダ\\");
}

TEST(SetFormMenu, WithoutRightsToTheAllUsersFolderTheShortcutGoesIntoTheUsersOwn) {
    Sim sim;
    sim.sys.readOnlyFolders.insert(kCommonStartup);
    ASSERT_TRUE(Choose(sim, u8"ショートカット", u8"スタートアップに登録"));
    ASSERT_EQ(sim.sys.links.size(), 1u);
    EXPECT_EQ(sim.sys.links.begin()->first, kUserStartup + "\\Hinomado.lnk");
    // The all-users folder was tried first.
    EXPECT_EQ(Count(sim.sys.log, "SaveShellLink(" + kCommonStartup + "\\Hinomado.lnk)"), 1u);
    EXPECT_TRUE(sim.backend.errorBoxes.empty());
}

TEST(SetFormMenu, NoShortcutAnywhereWhenNeitherStartupFolderWorks) {
    struct Case {
        const char* name;
        bool commonMissing, userMissing, commonReadOnly, userReadOnly;
    };
    for (Case c : {Case{"no folders", true, true, false, false}, Case{"both read-only", false, false, true, true},
                   Case{"common missing, user read-only", true, false, false, true}}) {
        Sim sim;
        if (c.commonMissing) sim.sys.specialFolders.erase(os::CsidlCommonStartup);
        if (c.userMissing) sim.sys.specialFolders.erase(os::CsidlStartup);
        if (c.commonReadOnly) sim.sys.readOnlyFolders.insert(kCommonStartup);
        if (c.userReadOnly) sim.sys.readOnlyFolders.insert(kUserStartup);
        ASSERT_TRUE(Choose(sim, u8"ショートカット", u8"スタートアップに登録")) << c.name;
        EXPECT_TRUE(sim.sys.links.empty()) << c.name;
        // Nothing is reported and the dialog stays open.
        EXPECT_TRUE(sim.backend.errorBoxes.empty()) << c.name;
        EXPECT_TRUE(sim.Visible("TForm2")) << c.name;
    }
}

}  // namespace
