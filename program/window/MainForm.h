// The main window: the editor control in the middle, the top tool panel of
// note-value, octave, symbol and alignment buttons, the font and attached-mark
// panels beside the editor, and the status bar that follows the caret. It
// opens the document named on the command line, asks before a changed
// document is closed, keeps a timed backup on request and shows its about box.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/window.h"
#include "program/layout/face_layout.h"
#include "program/status/mark_names.h"
#include "program/window/tip_component.h"
#include "tools/files/ReadWriteIni.h"
#include "tools/files/mCommonDialog.h"
#include "tools/records/LayoutRecords.h"

class Button;
struct ButtonSpec;
class ClickLabel;
class PanelFrame;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class VOVudi;

// The tool panels' background, an OLE colour.
inline constexpr int32_t kPanelColour = 0x00F0F0F0;

// State the main window's parts share.
struct WinProcState {
    std::unique_ptr<ReadWriteIni> IniFile;
    std::unique_ptr<mCommonDialog> ComDlg;
    int32_t ScreenDpi = 96;
    aSendMsg EditStatus;
    bool OpenedFromCmdLine = false;
    plat::WindowProcRef OldMainProc;
    plat::WindowProcRef OldRichBoxProc;
    ExtralWordNameTable ExtralWordNames;
    int32_t RefPicMode = 0;
};

// Saves the control's document under a name; with a window handle the
// document then counts as saved under that name. A failed save leaves the
// document modified.
using DocumentSaver = std::function<void(VOVudi& editor, const std::u16string& name, plat::Hwnd parent)>;
DocumentSaver ControlSaver();

class MainForm : public QMainWindow {
  public:
    // commandLinePath: the program's first argument, "" when there is none.
    explicit MainForm(const std::u16string& commandLinePath, DocumentSaver saver = ControlSaver());
    ~MainForm() override;

    WinProcState WinProc;
    plat::Hwnd hWnd() const { return hWnd_; }
    VOVudi* VOVudi1 = nullptr;
    FaceLayout layout;
    TipComponent TT;
    std::u16string BackupName;

    // Panels and controls.
    PanelFrame* TopFaceFrame = nullptr;
    std::array<PanelFrame*, kSidePanels> FaceFrame{};
    std::array<ClickLabel*, kSidePanels> Label2{};
    std::array<Button*, 4> CmdFormatYc{};
    std::array<Button*, 7> CmdFormatYg{};
    std::array<Button*, 37> MunButton{};
    std::array<Button*, 6> CmdFoamatDq{};
    std::array<Button*, 4> CmdFont{};
    Button* CmdBkColor = nullptr;
    Button* CmdFrColor = nullptr;
    std::array<Button*, 6> CmdChangExtralValue{};
    Button* CmdDelExtralWd = nullptr;
    Button* CmdAboutModifie = nullptr;
    std::array<Button*, 2> CmdInfo{};
    std::array<QRadioButton*, 2> OptJpGc{};
    QComboBox* cmbFontName = nullptr;
    QComboBox* CmbFontSize = nullptr;
    QComboBox* ExtralValCombo = nullptr;
    QPlainTextEdit* RichTextBox1 = nullptr;
    std::array<QLabel*, 6> StatusBar1{};

    // Menu items.
    QAction* AutoSave = nullptr;
    QAction* ExitPro = nullptr;
    QAction* AboutMe = nullptr;
    std::array<QAction*, 5> RecentFiles{};  // 最近打开文件(0..4), 4 the separator
    std::array<QAction*, 4> InputStateItems{};
    std::array<QAction*, 6> munToolBar{};
    QAction* ShowTopBarItem = nullptr;

    // Life cycle.
    // True when closing may go on; false keeps the window (Cancel).
    bool Form_QueryUnload();
    void ExitPro_Click();
    void AboutMe_Click();
    void AutoSave_Click();
    void AutoSaveTimer_Timer();
    bool AutoSaveTimerEnabled() const { return backupRunning_; }
    // Opens a document in the control and follows it with the caption, the
    // recent files and the backup; false when the control refused it.
    bool LoadJpFile(const std::u16string& path);
    // Asks for a name and saves; false when cancelled.
    bool SaveAsDialog(std::u16string& name);
    void AddRecentFile(const std::u16string& path);

    // Layout and panels.
    void ReShowForm();
    void munToolBar_Click(int Index);
    void ShowTopBar_Click();
    void Label2_Click(int Index);
    void CmdAboutModifie_Click();
    void TopFaceFrame_MouseMove(float X);
    // A dragged side panel dropped on the client area at y, or inside panel index at y (twips).
    void DropPanelOnForm(float Y);
    void DropPanelOnPanel(int16_t Index, float Y);

    // The window procedures.
    plat::LResult MainWndProc(plat::Hwnd hwnd, uint32_t msg, plat::WParam wParam, plat::LParam lParam);
    plat::LResult RichBoxWndProc(plat::Hwnd hwnd, uint32_t msg, plat::WParam wParam, plat::LParam lParam);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildMenus();
    void BuildPanels();
    void InitMainFace();
    void Form_Load(const std::u16string& commandLinePath);
    void Form_Unload();
    void ApplyLayout();
    void ShowStatus(const aSendMsg& status);
    void SetBackupRunning(bool running);
    void StartBackupFor(const std::u16string& fileName);
    void DocumentNameChanged(const std::u16string& name);
    std::u16string SettingsFile() const;

    QWidget* client_ = nullptr;
    std::vector<std::pair<const ButtonSpec*, Button*>> buttons_;
    plat::Hwnd hWnd_ = 0;
    plat::Hwnd richBoxWnd_ = 0;
    DocumentSaver saver_;
    bool backupRunning_ = false;
    bool unloaded_ = false;
};

// The document path of the program's first argument: surrounding quotes
// removed when present.
std::u16string CommandLinePath(const std::u16string& argument);
