// The main window: the editor control in the middle, the top tool panel of
// note-value, octave, symbol and alignment buttons, the font and attached-mark
// panels beside the editor, a reference picture under the editor on request
// and the status bar that follows the caret. Its menus open, save, print and
// export documents and keep the recent ones, switch the input mode, hand the
// edit commands to the editor and play the song, locking the rest of the
// window while the music plays.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
class FrmSetWordBkColor;
class PanelFrame;
class PictureView;
class SplitterBar;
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
// document then counts as saved under that name. False when nothing was
// written (the saver has said why); the document is then as it was.
using DocumentSaver = std::function<bool(VOVudi& editor, const std::u16string& name, plat::Hwnd parent)>;
DocumentSaver ControlSaver();

// Starts a program as a process of its own, without arguments, its window minimised.
using ProgramStarter = std::function<void(const std::u16string& program)>;
ProgramStarter DetachedStarter();

class MainForm : public QMainWindow {
  public:
    // commandLinePath: the program's first argument, "" when there is none.
    explicit MainForm(const std::u16string& commandLinePath, DocumentSaver saver = ControlSaver(),
                      ProgramStarter starter = DetachedStarter());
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
    SplitterBar* Picture1 = nullptr;
    PictureView* 图片容器1 = nullptr;

    // Menus and their items.
    QMenu* File = nullptr;
    QMenu* FileEdit = nullptr;
    QMenu* Setting = nullptr;
    QMenu* Common = nullptr;
    QMenu* YueQi = nullptr;
    QMenu* Play = nullptr;
    QMenu* Help = nullptr;
    QAction* CreatFile = nullptr;
    QAction* OpenFile = nullptr;
    QAction* OpenPicFile = nullptr;
    QAction* SaveFile = nullptr;
    QAction* SaveAS = nullptr;
    QAction* AutoSave = nullptr;
    QAction* SaveASPic = nullptr;
    QAction* OutputMid = nullptr;
    QAction* PrintFile = nullptr;
    std::array<QAction*, 5> RecentFiles{};  // 最近打开文件(0..4), 4 the separator
    QAction* ExitPro = nullptr;
    std::array<QAction*, 4> InputStateItems{};
    QAction* Undo = nullptr;
    QAction* ReDo = nullptr;
    QAction* WordCut = nullptr;
    QAction* CopyWord = nullptr;
    QAction* WordPaste = nullptr;
    QAction* WordDel = nullptr;
    QAction* SelAll = nullptr;
    std::array<QAction*, 6> munToolBar{};
    QAction* ShowTopBarItem = nullptr;
    QAction* PlayMusic = nullptr;
    QAction* PausePlay = nullptr;
    QAction* CloesMusic = nullptr;
    QAction* SetPlaying = nullptr;
    QAction* AboutMe = nullptr;
    QAction* HelpDoc = nullptr;

    // Life cycle.
    // True when closing may go on; false keeps the window (Cancel).
    bool Form_QueryUnload();
    void ExitPro_Click();
    void AboutMe_Click();
    void AutoSave_Click();
    void AutoSaveTimer_Timer();
    bool AutoSaveTimerEnabled() const { return backupRunning_; }

    // File commands.
    void CreatFile_Click();
    void OpenFile_Click();
    void SaveFile_Click();
    void SaveAS_Click();
    void SaveASPic_Click();
    void PrintFile_Click();
    void 最近打开文件_Click(int Index);
    void HelpDoc_Click();
    // Opens a document in the control and follows it with the caption, the
    // recent files and the backup; false when the control refused it.
    bool LoadJpFile(const std::u16string& path);
    // Asks for a name (name proposes one) and saves; false when cancelled or
    // not saved. name becomes the path saved.
    bool SaveAsDialog(std::u16string& name);
    void AddRecentFile(const std::u16string& path);
    // sFile without NUL characters, followed by Filter unless it already ends
    // with it (in any case).
    static std::u16string nFileName(std::u16string sFile, const std::u16string& Filter);

    // Playback commands.
    void Play_Click();
    void PlayMusic_Click();
    void PausePlay_Click();
    void CloesMusic_Click();
    void SetPlaying_Click();
    void OutputMid_Click();
    // Locks (false) or unlocks (true) every command but the Play menu's own.
    void EnableCtrl(bool b);

    // Input modes and edit commands.
    void InputState_Click(int Index);
    void Undo_Click();
    void ReDo_Click();
    void WordCut_Click();
    void CopyWord_Click();
    void WordPaste_Click();
    void WordDel_Click();
    void SelAll_Click();

    // Reference picture and its splitter; Y in twips inside the bar, Button 1 the left one.
    void OpenPicFile_Click();
    void RefPictureFocus();
    void Picture1_MouseDown(int Button, float Y);
    void Picture1_MouseMove(float Y);
    void Picture1_MouseUp(int Button);
    bool SplitterDragging = false;
    float SplitterGrabY = 0;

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

    // Attached-mark panel: the caret character's marks, their value and type
    // steps, and the help text of each kind of mark.
    int32_t CurExtralType = 0;  // type of the picked mark, 0 before a first pick
    int16_t CurExtralSlot = 0;  // its slot on the caret character
    bool BalloonHelpOn = true;  // help texts also shown as a balloon at the editor
    bool BalloonShown = false;  // a balloon may be standing
    // Wires the panel's list, buttons and help box to the handlers below.
    void ConnectMarkPanel();
    // Refills the list from the caret character and picks the last item.
    void GetCurrIndexType();
    // Picks list item index (-1 for none) and runs the list's click handling.
    void PickExtralItem(int index);
    void ExtralValCombo_Click();
    std::u16string GetExtralButtonMask(int32_t type);
    void CmdDelExtralWd_Click();
    void CmdChangExtralValue_Click(int Index);
    // The help text stored for a mark name or list text; "" when there is none.
    std::u16string ReadHelpInfo(const std::u16string& name);
    void SaveHelpInfo(const std::u16string& name, const std::u16string& text);
    // Shows the help text of a mark name or list text in the help box and, when
    // balloon help is on, at the editor; "" clears a standing balloon.
    void ShowInfo(const std::u16string& iIndexType);
    void CmdInfo_Click(int Index);
    // Enter (13) typed into the help box becomes 0, which drops it.
    void RichTextBox1_KeyPress(int16_t& KeyAscii);

    // Page, paragraph and character-spacing dialogs, each made on first use
    // and kept for the next.
    QAction* UserSetPage = nullptr;
    QAction* UserSetPart = nullptr;
    QAction* munFontExSeting = nullptr;
    class PageSeting* PageSetingForm = nullptr;
    class PartSeting* PartSetingForm = nullptr;
    class FontExSeting* FontExSetingForm = nullptr;
    void UserSetPage_Click();
    void UserSetPart_Click();
    void munFontExSeting_Click();
    // Presses the alignment button of an alignment and releases the others;
    // an alignment without a button releases them all.
    void ShowAlignment(int32_t alignment);

    // Note value, octave, alignment, input options, target lines and the font panel.
    QMenu* LINE888 = nullptr;  // "词谱对齐设定"
    QMenu* LINE999 = nullptr;  // "小节对齐设定"
    std::array<QAction*, 2> Mydq{};
    std::array<QAction*, 2> MyXjdq{};
    QAction* TurnToYF = nullptr;
    QAction* YGYCPos = nullptr;
    // The background swatches while loaded.
    QPointer<FrmSetWordBkColor> WordBkColorForm;
    void CmdFormatYc_Click(int Index);
    // Index of the note-value menu items 0..3.
    void FYC_Click(int Index);
    void CmdFormatYg_Click(int Index);
    // Index of the octave menu items 0..8, 1 and 5 the separators.
    void YG_Click(int Index);
    void CmdFoamatDq_Click(int Index);
    // Any mouse button pressed on input option Index.
    void OptJpGc_MouseDown(int Index);
    void Mydq_Click(int Index);
    void MyXjdq_Click(int Index);
    void TurnToYF_Click();
    void YGYCPos_Click();
    void cmbFontName_Click();
    void CmbFontSize_Click();
    void CmbFontSize_KeyUp();
    void CmdFont_Click(int Index);
    void CmdFrColor_Click();
    void CmdBkColor_Click();
    // Applies swatch Index of the background popup.
    void SetWordBkColor(int Index);
    // The menu items above, and the panel controls wired to their commands.
    void BuildFormatControls();
    void BuildFontPanel();

    // Symbol and mark commands of the 通用 and 二胡 menus, the symbol buttons
    // and keys, and the enabling of the Edit, Settings and symbol menus.
    // Items by array name (a single item by its own name), separators included.
    std::map<std::u16string, std::vector<QAction*>> SymbolItems;
    // Submenus and single items of the two menus by their own names.
    std::map<std::u16string, QAction*> SymbolEntries;
    class PlaySpeed* PlaySpeedForm = nullptr;  // made on first use, kept with its results
    void RunSymbolItem(const struct SymbolItem& item);
    void MunButton_Click(int Index);
    // Sets KeyAscii to 0 when it was a symbol key of notation input, now inserted.
    void Form_KeyPress(int16_t& KeyAscii);
    void CustomWord_Click();
    void FileEdit_Click();
    void Setting_Click();
    void Common_Click();
    void YueQi_Click();
    void BuildSymbolCommands();
    void BuildMenuEnabling();
    // An Edit shortcut is about to be matched: its item follows the editor now.
    void EditShortcutPressed();
    plat::WindowProcRef OldEditProc;

    // The window procedures.
    plat::LResult MainWndProc(plat::Hwnd hwnd, uint32_t msg, plat::WParam wParam, plat::LParam lParam);
    plat::LResult RichBoxWndProc(plat::Hwnd hwnd, uint32_t msg, plat::WParam wParam, plat::LParam lParam);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    // The whole window, frame and status bar too, on the screen's free area.
    void KeepOnScreen();
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildPlayMenu();
    void BuildPanels();
    void BuildPicture();
    void InitMainFace();
    void Form_Load(const std::u16string& commandLinePath);
    // The document named on the command line; false when none was opened.
    bool LoadCommandLineFile(const std::u16string& path);
    void Form_Unload();
    void ApplyLayout();
    void ShowStatus(const aSendMsg& status);
    void ShowProgress(const QString& text);
    void SetBackupRunning(bool running);
    void StartBackupFor(const std::u16string& fileName);
    void DocumentNameChanged(const std::u16string& name);
    std::u16string SettingsFile() const;
    // The mark help texts to read: the user's copy, seeded from the program's
    // own, or the program's own while that copy cannot be made.
    std::u16string HelpFile() const;
    void WarnOfOversizedFiles();
    bool AskSaveCurrent();
    // Saves in place, or an untitled document through save-as with its first
    // line proposed; false when nothing was saved.
    bool SaveCurrent();
    // Saves over the open file. A song read from it only in part would put
    // that part in place of the whole: the user first chooses to keep the
    // file, to save anyway or to save under another name.
    bool SaveInPlace(const std::u16string& name);
    // The common open and save dialogs: true and the path chosen (for a save,
    // name proposes it and filterIndex tells the filter chosen) unless cancelled.
    bool ChooseOpenFile(const std::u16string& filter, std::u16string& path);
    bool ChooseSaveFile(const std::u16string& filter, const std::u16string& title, std::u16string& name,
                        int32_t& filterIndex);
    // False when a file of that path exists and the user keeps it.
    bool MayOverwrite(const std::u16string& path);
    void OpenFileDialog();
    std::u16string SavePicDialog();
    void RefreshPlayMenu();
    bool OpenRefPicture();
    void SendToEditor(uint32_t msg);
    // Takes back what the size box's key releases sized since its text was
    // last confirmed: their undo steps and the input size.
    void TakeBackSizeTyping();

    QWidget* client_ = nullptr;
    std::vector<std::pair<const ButtonSpec*, Button*>> buttons_;
    plat::Hwnd hWnd_ = 0;
    plat::Hwnd richBoxWnd_ = 0;
    DocumentSaver saver_;
    ProgramStarter starter_;
    // What EnableCtrl(false) took away: each gives one command its state back.
    std::vector<std::function<void()>> locked_;
    bool backupRunning_ = false;
    bool unloaded_ = false;
    bool shownOnce_ = false;
    // Shown, but not yet framed by the window manager.
    bool framePending_ = false;
    // Where the song's undo log and the input size stood before the size
    // box's first key release sized them; none while nothing was tried.
    struct SizeTyping {
        int32_t step;
        float inputSize;
    };
    std::optional<SizeTyping> sizeTyping_;
};

// The document path of the program's first argument: surrounding quotes
// removed when present.
std::u16string CommandLinePath(const std::u16string& argument);
