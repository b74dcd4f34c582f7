#pragma once
// TForm2: the settings dialog. Every close copies its controls into the main form's settings record,
// restarts the scheduling timers at one second and writes the INI file; its menu bar holds the help
// commands and the one that registers the program in the Startup folder.

#include <array>
#include <string>

#include "os/System.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/PopupMenu.h"

class TForm1;

class TForm2 : public ui::Form {
public:
    TForm2(ui::Application& app, os::System& sys, TForm1& main);

    ui::MainMenu MainMenu1;
    ui::MenuItem N1, Menu_hp, Menu_add, non, Menu_ver;
    ui::MenuItem N6, Start_srt;

    ui::GroupBox GroupBox1;
    ui::RadioButton RadioButton1, RadioButton2;
    ui::CheckBox CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8;
    ui::SpinEdit CSpinEdit1, CSpinEdit2;
    ui::Label Label1, Label2;
    ui::CheckBox CheckBox1, CheckBox9, CheckBox12;
    ui::PictureButton BitBtn1;
    ui::Button Button1;
    ui::GroupBox GroupBox2;
    ui::CheckBox CheckBox10;
    ui::SpinEdit CSpinEdit3, CSpinEdit4;
    ui::Label Label3;
    ui::CheckBox CheckBox11;
    ui::SpinEdit CSpinEdit5, CSpinEdit6;
    ui::Label Label4;
    ui::GroupBox GroupBox3;
    ui::SpinEdit CSpinEdit7;
    ui::Label Label5, Label6;

    void FormCreate();
    void FormClose(ui::CloseAction& action);
    void Button1Click();
    void BitBtn1Click();
    void Menu_hpClick();
    void Menu_addClick();
    void Menu_verClick();
    void Start_srtClick();
    // Writes the shortcut linkName into the special folder, pointing at target; true when it was written.
    bool MakeShortcut(int folder, const std::string& linkName, const std::string& workingDirectory,
                      const std::string& target);

private:
    // CheckBox2 to CheckBox8: Sunday to Saturday, in the order of the record's weekday fields.
    std::array<ui::CheckBox*, 7> DayBoxes();

    os::System& sys_;
    TForm1& main_;
};

extern TForm2* Form2;
