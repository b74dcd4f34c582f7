/* The smallest tray program that looks like Hinomado from outside: the yardstick for the benchmark and the
 * stand-in the Wine scenarios are proven against while the real program grows. */
#define WIN32_LEAN_AND_MEAN
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#include <windows.h>
#include <shellapi.h>
#include <stdlib.h>
#include <wchar.h>

#define WM_TRAYICON (WM_USER + 1)
#define TRAY_ID 1
#define CMD_FIRST 100
#define CMD_SETTINGS (CMD_FIRST + 8)
#define CMD_EXIT (CMD_FIRST + 9)

typedef struct {
    const wchar_t *section;
    const wchar_t *key;
    int fallback;
} IniKey;

/* The order in which a save writes the keys; the program lays its file out the same way. */
static const IniKey kKeys[] = {
    {L"Main", L"Top", 10},        {L"Main", L"Left", 10},        {L"Setting", L"Date_OP1", 0},
    {L"Setting", L"Date_OP2", 0}, {L"Setting", L"Date_OP3", 0},  {L"Setting", L"Date_OP4", 0},
    {L"Setting", L"Date_OP5", 0}, {L"Setting", L"Date_OP6", 0},  {L"Setting", L"Date_OP7", 0},
    {L"Setting", L"OP1", 1},      {L"Setting", L"OP2", 0},       {L"Setting", L"H", 0},
    {L"Setting", L"M", 0},        {L"Setting", L"Coffee1", 0},   {L"Setting", L"CoffeeH1", 0},
    {L"Setting", L"CoffeeM1", 0}, {L"Setting", L"Coffee2", 0},   {L"Setting", L"CoffeeH2", 0},
    {L"Setting", L"CoffeeM2", 0}, {L"Setting", L"VdtTime", 0},   {L"Options", L"OP1", 0},
    {L"Options", L"OP_OFF", 0},   {L"Options", L"OP_SOUND", 1},
};
#define KEY_COUNT (sizeof kKeys / sizeof kKeys[0])

/* Which keys hold a yes/no: those are written back as 0 or 1 whatever number the file held. */
static int IsFlag(const wchar_t *key)
{
    return wcsncmp(key, L"Date_OP", 7) == 0 || wcscmp(key, L"OP1") == 0 || wcscmp(key, L"OP2") == 0 ||
           wcscmp(key, L"Coffee1") == 0 || wcscmp(key, L"Coffee2") == 0 || wcscmp(key, L"OP_OFF") == 0 ||
           wcscmp(key, L"OP_SOUND") == 0;
}

static wchar_t g_iniPath[MAX_PATH];
static int g_values[KEY_COUNT];
static NOTIFYICONDATAW g_icon;
static HWND g_app;
static HWND g_form;

/* "0x10" is hex, anything else must be a whole decimal number, or the key falls back to its default. */
static int ParseValue(const wchar_t *text, int fallback)
{
    wchar_t *end = NULL;
    long value;
    if (text[0] == L'\0')
        return fallback;
    if (wcslen(text) > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X'))
        value = (long)wcstoul(text + 2, &end, 16);
    else
        value = wcstol(text, &end, 10);
    return *end == L'\0' ? (int)value : fallback;
}

static void LoadSettings(void)
{
    wchar_t text[2048];
    for (size_t i = 0; i < KEY_COUNT; ++i) {
        GetPrivateProfileStringW(kKeys[i].section, kKeys[i].key, L"", text, 2048, g_iniPath);
        g_values[i] = ParseValue(text, kKeys[i].fallback);
        if (IsFlag(kKeys[i].key))
            g_values[i] = g_values[i] != 0;
    }
}

/* Stops at the first key that cannot be written so a read-only file is left exactly as it was. */
static BOOL SaveSettings(void)
{
    wchar_t text[16];
    for (size_t i = 0; i < KEY_COUNT; ++i) {
        wsprintfW(text, L"%d", g_values[i]);
        if (!WritePrivateProfileStringW(kKeys[i].section, kKeys[i].key, text, g_iniPath))
            return FALSE;
    }
    WritePrivateProfileStringW(NULL, NULL, NULL, g_iniPath); /* flush Wine's profile cache */
    return TRUE;
}

static void CloseMainForm(void)
{
    wchar_t message[MAX_PATH + 32];
    if (!SaveSettings()) {
        wsprintfW(message, L"%s に書き込めません。", g_iniPath);
        MessageBoxW(g_app, message, L"Hinomado", MB_OK | MB_ICONERROR);
        return;
    }
    Shell_NotifyIconW(NIM_DELETE, &g_icon);
    DestroyWindow(g_form);
}

static void ShowTrayMenu(HWND hwnd)
{
    static const wchar_t *items[] = {L"シャットダウン", L"スタンバイ", L"休止", L"再起動", L"ログオフ",
                                     L"ｽｸﾘｰﾝｾｰﾊﾞｰ起動", L"ﾊﾟｿｺﾝのﾛｯｸ", L"目の体操(VDT)", L"設定"};
    HMENU menu = CreatePopupMenu();
    POINT cursor;
    UINT chosen;
    for (UINT i = 0; i < sizeof items / sizeof items[0]; ++i)
        AppendMenuW(menu, MF_STRING, CMD_FIRST + i, items[i]);
    AppendMenuW(menu, MF_SEPARATOR, 0, NULL);
    AppendMenuW(menu, MF_STRING, CMD_EXIT, L"終了");
    GetCursorPos(&cursor);
    /* Without the foreground the menu would not close when the user clicks elsewhere. */
    SetForegroundWindow(hwnd);
    chosen = (UINT)TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, hwnd, NULL);
    DestroyMenu(menu);
    if (chosen == CMD_EXIT)
        CloseMainForm();
}

static LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_TRAYICON:
        if (lParam == WM_RBUTTONDOWN)
            ShowTrayMenu(hwnd);
        return 0;
    case WM_CLOSE:
        CloseMainForm();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam)
            Shell_NotifyIconW(NIM_DELETE, &g_icon);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

static HWND CreateHiddenWindow(const wchar_t *className, const wchar_t *title, DWORD style, WNDPROC proc)
{
    WNDCLASSW wc = {0};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(NULL);
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    return CreateWindowExW(0, className, title, style, 0, 0, 200, 100, NULL, NULL, wc.hInstance, NULL);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show)
{
    wchar_t exePath[MAX_PATH];
    const wchar_t *exeName;
    wchar_t *dot;
    HANDLE guard;
    MSG msg;
    (void)previous;
    (void)commandLine;
    (void)show;

    GetModuleFileNameW(NULL, exePath, MAX_PATH);
    exeName = wcsrchr(exePath, L'\\') ? wcsrchr(exePath, L'\\') + 1 : exePath;
    guard = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, exeName);
    if (guard)
        return 0;
    guard = CreateMutexW(NULL, TRUE, exeName);
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return 0;

    wcscpy(g_iniPath, exePath);
    dot = wcsrchr(g_iniPath, L'.');
    if (dot && dot > wcsrchr(g_iniPath, L'\\'))
        *dot = L'\0';
    wcscat(g_iniPath, L".INI");
    LoadSettings();

    g_app = CreateHiddenWindow(L"TApplication", L"Hinomado", WS_POPUP, DefWindowProcW);
    g_form = CreateHiddenWindow(L"TForm1", L"Form1", WS_OVERLAPPEDWINDOW, FormProc);

    g_icon.cbSize = sizeof g_icon;
    g_icon.hWnd = g_form;
    g_icon.uID = TRAY_ID;
    g_icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    g_icon.uCallbackMessage = WM_TRAYICON;
    g_icon.hIcon = LoadIconW(NULL, (LPCWSTR)IDI_APPLICATION);
    wcscpy(g_icon.szTip, L"min_tray");
    Shell_NotifyIconW(NIM_ADD, &g_icon);

    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    ReleaseMutex(guard);
    (void)instance;
    return 0;
}
