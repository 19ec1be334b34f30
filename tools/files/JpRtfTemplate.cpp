/*
 * Builds the text of a blank document in the line format of a saved one, so that the ordinary line
 * reader can load it. The lines stand in file order: fonts, colours, paper, one body paragraph
 * closed by \par, braces, drums, then MAIN, TRACK and PLAYORDER for one track.
 */
#include "tools/files/JpRtfTemplate.h"

#include "platform/text/text.h"
#include "tools/files/JpRtfFormat.h"
#include "tools/files/cText.h"

namespace jprtf {

std::string newSongPlayOrderLine() {
    // The block 1,-1 and the 47 blocks of 0,0 make 48 after the track number 0.
    std::string order = "\\playinfo,PLAYORDER:0|1,-1";
    for (int i = 0; i < 47; ++i) order += "|0,0";
    return order;
}

std::vector<std::string> newDocumentLines() {
    bool escaped = false;
    std::string drum = "\\drumdata,0,1," + plat::toGbk(u"鼓点名称") + ",";
    // Of the 62 values only the one at index 19 is 80; the last takes no comma, so no empty value
    // follows it.
    for (int i = 0; i < 62; ++i) drum += (i == 19 ? "80" : "0") + std::string(i < 61 ? "," : "");
    return {
        "\\jprtfver2\\deff0\\basejpf0{\\fonttbl{\\f0\\fnil\\fcharset2\\hyg14\\hyc4 "
        "sorvanum;}{\\f1\\fnil\\fcharset134\\hyg14\\hyc2 \\'cb\\'ce\\'cc\\'e5;}}",
        "\\jpcolor\\pcb0{\\colortbl\\alpha255\\red255\\green255\\blue255;\\alpha255\\red0\\green0\\blue0;"
        "\\alpha0\\red0\\green0\\blue0;}",
        "\\jppaper\\margltw245\\margttw245\\margrtw245\\margbtw245\\papertype0\\pagecx210\\pagecy297"
        "\\cmscale0\\backgroundtype0\\pagepostype1\\pagenumbersize2\\scale1",
        "\\part\\cf1\\cb2\\f1\\i0\\strike0\\ul0\\b0\\att0\\fs16200\\expndtw0" +
            cText().Str2RtfStr(u"写简谱用Sorvela", escaped) +
            "\\att3\\f0\\ex 155,0,0\\eex\\ex 156,0,0\\eex\\ex 157,0,0\\eex\\ex 158,20,0\\eex\\ex "
            "159,20,0\\eex"
            "\\ex 160,0,0\\eex\\ex 161,0,0\\eex\\ex 162,0,0\\eex\\par",
        std::string(kBraceHeader),
        drumHeader(),
        drum,
        std::string(kNewSongMainLine),
        std::string(kNewSongTrackLine),
        newSongPlayOrderLine(),
    };
}

}  // namespace jprtf
