#pragma once
// TForm2: the settings dialog, with its help menu and the command that registers the program in the
// Startup folder.

#include <string>

#include "os/System.h"
#include "ui/Form.h"
#include "ui/PopupMenu.h"

class TForm1;

class TForm2 : public ui::Form {
public:
    TForm2(ui::Application& app, os::System& sys, TForm1& main);

    ui::MainMenu MainMenu1;
    ui::MenuItem N1, Menu_hp, Menu_add, non, Menu_ver;
    ui::MenuItem N6, Start_srt;

    void FormCreate();
    void Menu_hpClick();
    void Menu_addClick();
    void Menu_verClick();
    void Start_srtClick();
    // Writes the shortcut linkName into the special folder, pointing at target; true when it was written.
    bool MakeShortcut(int folder, const std::string& linkName, const std::string& workingDirectory,
                      const std::string& target);

private:
    os::System& sys_;
    TForm1& main_;
};

extern TForm2* Form2;
