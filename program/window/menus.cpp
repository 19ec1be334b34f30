// The main window's menu bar: each item with its caption, shortcut and handler.
#include <QMenuBar>

#include "program/window/MainForm.h"

namespace {

// Returns the item unconnected, so the caller must wire its handler. Qt flips the check mark
// before it emits triggered, so a handler finds the mark already changed and has to set it again
// if the click should not stand.
QAction* checkItem(QMenu* menu, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setCheckable(true);
    return item;
}

}  // namespace

// Fills the bar from left to right and keeps the menus and most items in members. It must run
// before BuildSymbolCommands, which adds to Common and YueQi, and before EnableCtrl, which walks
// the menus.
void MainForm::BuildMenus() {
    // An item with its shortcut ("" none) that runs a handler.
    auto item = [this](QMenu* menu, const char* caption, const char* shortcut, void (MainForm::*handler)()) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        // An empty caption for the shortcut leaves the action without one, so no empty key
        // sequence is set.
        if (*shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(shortcut)));
        // A null handler gives an item with no connection. The handler is captured by value
        // because the click comes long after this method has returned, and the lambda drops the
        // checked flag that triggered carries, since the handlers take no argument.
        if (handler) connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };

    File = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    CreatFile = item(File, "新建文件...", "Ctrl+N", &MainForm::CreatFile_Click);
    OpenFile = item(File, "打开文件...", "Ctrl+O", &MainForm::OpenFile_Click);
    File->addSeparator();
    OpenPicFile = item(File, "打开对照图片...", "", &MainForm::OpenPicFile_Click);
    File->addSeparator();
    SaveFile = item(File, "保存文件", "Ctrl+S", &MainForm::SaveFile_Click);
    SaveAS = item(File, "文件另存为...", "", &MainForm::SaveAS_Click);
    AutoSave = item(File, "定时保存附本/防程序出错", "", &MainForm::AutoSave_Click);
    // The helper makes plain items, so this one is made checkable afterwards; its handler is
    // connected like the others.
    AutoSave->setCheckable(true);
    File->addSeparator();
    SaveASPic = item(File, "保存为图片...", "", &MainForm::SaveASPic_Click);
    File->addSeparator();
    OutputMid = item(File, "导出MID...", "", &MainForm::OutputMid_Click);
    File->addSeparator();
    PrintFile = item(File, "打印...", "Ctrl+P", &MainForm::PrintFile_Click);
    File->addSeparator();
    // The slots start with empty captions. Each click passes its own slot number, 0 to 3, captured
    // by value because i is gone by the time of the click.
    for (int i = 0; i < 4; ++i) {
        RecentFiles[i] = File->addAction(QString());
        connect(RecentFiles[i], &QAction::triggered, this, [this, i] { 最近打开文件_Click(i); });
    }
    // The fifth element is the separator below the slots, not a file: it has no handler, so code
    // that walks the array must treat index 4 apart.
    RecentFiles[4] = File->addSeparator();
    ExitPro = item(File, "退出", "", &MainForm::ExitPro_Click);

    FileEdit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    QMenu* mode = FileEdit->addMenu(QStringLiteral("编辑模式"));
    // The array index is the number InputState_Click receives. The separator takes index 2, so the
    // handler gets 0, 1 or 3; moving an entry changes the mode number it reports.
    InputStateItems[0] = checkItem(mode, QStringLiteral("简谱输入"));
    InputStateItems[1] = checkItem(mode, QStringLiteral("歌词输入"));
    InputStateItems[2] = mode->addSeparator();
    InputStateItems[3] = checkItem(mode, QStringLiteral("连谱线输入"));
    for (int i : {0, 1, 3})
        connect(InputStateItems[i], &QAction::triggered, this, [this, i] { InputState_Click(i); });
    FileEdit->addSeparator();
    // These shortcuts belong to the whole window: the handler runs wherever the focus is within
    // it, unless the focused widget claims the key for itself first.
    Undo = item(FileEdit, "撤销", "Ctrl+Z", &MainForm::Undo_Click);
    ReDo = item(FileEdit, "重做", "Ctrl+Y", &MainForm::ReDo_Click);
    FileEdit->addSeparator();
    WordCut = item(FileEdit, "剪切", "Ctrl+X", &MainForm::WordCut_Click);
    CopyWord = item(FileEdit, "复制", "Ctrl+C", &MainForm::CopyWord_Click);
    WordPaste = item(FileEdit, "粘贴", "Ctrl+V", &MainForm::WordPaste_Click);
    WordDel = item(FileEdit, "删除", "Del", &MainForm::WordDel_Click);
    FileEdit->addSeparator();
    SelAll = item(FileEdit, "全选", "Ctrl+A", &MainForm::SelAll_Click);

    Setting = menuBar()->addMenu(QStringLiteral("设置(&S)"));
    QMenu* side = Setting->addMenu(QStringLiteral("侧工具面板"));
    // The empty string stands for a separator, which still uses up its index. The clicks therefore
    // report 0 and 1 for the first two entries and 3, 4 and 5 for the last three.
    const char* sideItems[] = {"字体", "附加调节", "", "居左", "居右", "不显示"};
    for (int i = 0; i < 6; ++i) {
        if (!*sideItems[i]) {
            munToolBar[i] = side->addSeparator();
            continue;
        }
        munToolBar[i] = checkItem(side, QString::fromUtf8(sideItems[i]));
        connect(munToolBar[i], &QAction::triggered, this, [this, i] { munToolBar_Click(i); });
    }
    QMenu* top = Setting->addMenu(QStringLiteral("上方工具面板"));
    ShowTopBarItem = checkItem(top, QStringLiteral("显示"));
    connect(ShowTopBarItem, &QAction::triggered, this, [this] { ShowTopBar_Click(); });
    Setting->addSeparator();
    UserSetPage = item(Setting, "页面设置...", "Ctrl+G", &MainForm::UserSetPage_Click);
    UserSetPart = item(Setting, "段落设置...", "", &MainForm::UserSetPart_Click);
    munFontExSeting = item(Setting, "字体拓展...", "", &MainForm::munFontExSeting_Click);

    // Both menus stay empty here and are filled from the symbol tables by BuildSymbolCommands.
    Common = menuBar()->addMenu(QStringLiteral("通用(&C)"));
    YueQi = menuBar()->addMenu(QStringLiteral("二胡(&R)"));

    Play = menuBar()->addMenu(QStringLiteral("演奏(&P)"));
    // aboutToShow comes before the menu is drawn, so Play_Click can bring the pause and stop items
    // up to date with the control each time it opens.
    connect(Play, &QMenu::aboutToShow, this, [this] { Play_Click(); });
    PlayMusic = item(Play, "演奏", "", &MainForm::PlayMusic_Click);
    PausePlay = item(Play, "暂停", "", &MainForm::PausePlay_Click);
    CloesMusic = item(Play, "结束演奏", "", &MainForm::CloesMusic_Click);
    Play->addSeparator()->setVisible(false);
    // Made but hidden, and without a handler. No pointer is kept; the menu owns the action.
    item(Play, "演奏设置...", "", nullptr)->setVisible(false);
    Play->addSeparator();
    SetPlaying = item(Play, "演唱设置...", "", &MainForm::SetPlaying_Click);

    Help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    AboutMe = item(Help, "关于...", "", &MainForm::AboutMe_Click);
    Help->addSeparator()->setVisible(false);
    HelpDoc = item(Help, "帮助文档", "", &MainForm::HelpDoc_Click);
    // Hidden like the separator above it, but still reachable through its member.
    HelpDoc->setVisible(false);
}
