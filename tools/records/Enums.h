// The message numbers of the command protocol between host, editor control and
// tools library, and the shared enumerations of the editor.
#pragma once

#include <cstdint>

#include "platform/window/messages.h"

// Window messages counted from 1024; numbers 1049 and 1058 are not used.
enum MyConstants : int32_t {
    EM_Alignment_About = 1030,
    EM_RunPre = 1031,
    EM_Command_CustomWord = 1032,
    EM_FormatFontName = 1033,
    EM_SetWriteRect = 1034,
    EM_GetWriteRect = 1035,
    EM_FormatSortInfo = 1036,
    EM_FormatTFZ = 1037,
    EM_FormatKFTFZ = 1038,
    EM_InstrMainAndExtralStr = 1039,
    EM_DelAreaExtralStr = 1040,
    EM_FormatHuXian = 1041,
    EM_FormatLinYing = 1042,
    EM_SetHwColor = 1043,
    EM_CustomWord = 1044,
    EM_Test = 1045,
    EM_Formathy = 1046,
    EM_InstrHwStr = 1047,
    EM_XiaoJieXuHao = 1048,
    EM_Custom_ChangSpeed = 1050,
    EM_FormatYYInfo = 1051,
    EM_FormatZhuYing = 1052,
    EM_GetFontExInfo = 1053,
    EM_SetFontExInfo = 1054,
    EM_FormatBigHuaYing = 1055,
    EM_FormatCombiningChar = 1056,
    EM_ShowFormSetYcYgPos = 1057,
    EM_预览 = 1059,
    WM_ShowPlayPos = 1060,
    EM_PlayInfo = 1061,
    EM_ChangSpeed = 1062,
    EM_OnWord = 1063,
    EM_DelExtralStr = 1064,
    EM_PlayDrumFrmInfo = 1065,
    Get_WordInfo = 1066,
    EM_GetPageSeting = 1067,
    EM_SetPageSeting = 1068,
    EM_GetPartInfo = 1069,
    EM_SetPartInfo = 1070,
    EM_FORMATRANGE = 1081,
};

// Message numbers of the same protocol that MyConstants does not name.
constexpr uint32_t EM_SendMsg = 1026;
constexpr uint32_t EM_SetScrollBars = 1028;
constexpr uint32_t EM_ReShowForm = 1029;
constexpr uint32_t EM_KillCaret = 0x8F;
using plat::EM_UNDO;  // the edit-control number, defined with the platform messages
constexpr uint32_t EM_REDO = 1108;

enum InputState : int32_t { JpState = 1, GcState = 2, LpxState = 3 };

// Note values and octave positions the host gives the selection.
enum YcType : int32_t { 四分音符 = 0, 八分音符 = 1, 十六分音符 = 2, 三十二分音符 = 3 };
enum YgType : int32_t { 中音 = 0, 高音 = 1, 倍高音 = 2, 超高音 = 3, 低音 = 4, 倍低音 = 5, 超低音 = 6 };

// Which drawing layers a refresh redraws.
enum RefreshType : int32_t {
    AutoRefresh = 0,
    AllRefresh = 1,
    MainRefresh = 2,
    ExtralRefresh = 3,
    LpxRefresh = 4,
    SelColorRefresh = 5,
    MainExtralRefresh = 6,
    InputRefresh = 7,
    OnePageRefresh = 8,
};

// Paragraph alignment; a query over differing paragraphs reports -1.
enum Alignment : int32_t {
    AlignmentNear = 0,
    AlignmentCenter = 1,
    AlignmentDisperse = 2,
    AlignmentFar = 3,
    AlignmentCpDq = 4,
    AlignmentxjDq = 5,
    AlignmentUnKnow = 6,
};

// Mouse hit-test areas of the editor control.
enum nMouseArea : int32_t {
    inLborder = 1,
    inRborder = 2,
    inTborder = 3,
    inBborder = 4,
    inLeftWord = 5,
    inRightWord = 6,
    inEdit = 7,
    inSelected = 8,
    inRScroll = 9,
    inBScroll = 10,
    NameLessborder = 11,
    inCtrl = 12,
};
