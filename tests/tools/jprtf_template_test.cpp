// The new-document template: an empty file name reads into the new document.
#include <gtest/gtest.h>

#include <vector>

#include "jprtf_support.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/text/text.h"
#include "platform/window/window.h"
#include "tools/files/ReadWriteRtf.h"
#include "tools/records/Enums.h"

using jprtf_test::ProgressWindow;

namespace {

// Reads with an empty file name and takes the data out afterwards. The script holds no answers and
// must be in place before the read; the request count then confirms that no message was shown.
JpDocItems readTemplate(ProgressWindow& progress) {
    plat::DialogScript noMessages;  // any message box would fail the test
    ReadWriteRtf rtf;
    EXPECT_TRUE(rtf.ReadRtfFile(progress.hwnd, u""));
    EXPECT_EQ(noMessages.requests().size(), 0u);
    JpDocItems doc;
    rtf.GetJpData(doc);
    return doc;
}

}  // namespace

TEST(JpRtfTemplate, ReadsTheNewDocumentWithProgressInTenths) {
    ProgressWindow progress;
    const JpDocItems doc = readTemplate(progress);
    // The comparison fixes number and order: ten messages from 0 to 90, with none for 100.
    EXPECT_EQ(progress.percents, (std::vector<int32_t>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));

    const AboutFileInfo& f = doc.FileInfo;
    EXPECT_EQ(f.JpRtfVer, 2);
    EXPECT_EQ(f.deffFont, 0);
    EXPECT_EQ(f.BaseFontTblIndex, 0);
    EXPECT_EQ(f.CMScale, 0);
    EXPECT_EQ(f.m_cb, 0);
    EXPECT_EQ(f.QiLuoBianHao, 0);
    EXPECT_EQ(f.XjCount, 1);
    EXPECT_EQ(f.FontTblCount, 2);
    EXPECT_EQ(f.ColorTblCount, 3);
    // Eleven characters of text and the closing paragraph mark.
    EXPECT_EQ(f.WordCount, 12);
    EXPECT_EQ(f.HwWordCount, 0);
    EXPECT_TRUE(doc.HwWordInfo.empty());

    EXPECT_EQ(doc.FontTbl, (std::vector<aFontTbl>{{u"sorvanum", 2, 14, 4}, {u"宋体", 134, 14, 2}}));
    // The entries are opaque white, opaque black and fully transparent. The words below use 1 for
    // their text and 2 for their background.
    EXPECT_EQ(doc.ColorTbl, (std::vector<JpColor>{0xFFFFFFFF, 0xFF000000, 0}));

    // The whole record is compared, so fields not set here must have their default values in the
    // template as well.
    AboutPageInfo page;
    page.PagePosIndexType = 1;
    page.PageNumberSize = 2;
    page.nScale = 1;
    page.PageMarginRect = {245, 245, 245, 245};
    page.PageSize = {210, 297};
    EXPECT_EQ(doc.PageInfo, page);

    const std::u16string text = u"写简谱用Sorvela";
    // Fatal, because the loop indexes WordInfo by position in the text.
    ASSERT_EQ(doc.WordInfo.size(), text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        const aWordInfo& w = doc.WordInfo[i];
        EXPECT_EQ(plat::charOfGbkCode(w.WdAsc), text[i]);
        EXPECT_EQ(w.IsJpGcCtl, 0);
        EXPECT_EQ(w.nLogFont.FontTblIndex, 1);
        EXPECT_EQ(w.cf, 1);
        EXPECT_EQ(w.cb, 2);
        EXPECT_FLOAT_EQ(w.SelSize, 16.2f);
        // 16.2 * 96 / 72 is 21.6 pixels, rounded to 22.
        EXPECT_EQ(w.nLogFont.lfHeight, -22);
        EXPECT_EQ(w.nLogFont.lfWeight, 400);
    }
    const aWordInfo& mark = doc.WordInfo.back();
    EXPECT_EQ(mark.WdAsc, 45);
    EXPECT_EQ(mark.IsJpGcCtl, 3);
    EXPECT_EQ(mark.nLogFont.FontTblIndex, 0);
    EXPECT_EQ(mark.cb, 2);
    for (int slot = 0; slot < 8; ++slot) {
        const aExtralWordInfo& m = mark.ExtralWordInfo[static_cast<size_t>(slot)];
        // The eight slots hold types 155 to 162 in order. Only 158 and 159, in slots 3 and 4, have
        // a first value of 20.
        EXPECT_EQ(m.IndexType, 155 + slot);
        EXPECT_EQ(m.ExtralWordVal1, m.IndexType == 158 || m.IndexType == 159 ? 20 : 0);
        EXPECT_EQ(m.ExtralWordVal2, 0);
    }

    ASSERT_EQ(doc.XjDrum.size(), 1u);
    XjDrumData drum;
    drum.DrumVer = 1;
    const std::string name = plat::toGbk(u"鼓点名称");
    // The name is copied as GBK bytes over the start of the buffer; the rest keeps its default
    // content, which the comparison below includes.
    std::copy(name.begin(), name.end(), drum.DrumName.begin());
    drum.DrumSpeed = 80;
    EXPECT_EQ(doc.XjDrum[0], drum);

    const aPlayInfo& play = doc.PlayInfo;
    EXPECT_EQ(play.TotalTrack, 1);
    EXPECT_EQ(play.MainTrack, 1);
    EXPECT_EQ(play.Bpm, 120);
    EXPECT_EQ(play.IsPlayDrum, -1);
    EXPECT_EQ(play.DrumVolume, 127);
    EXPECT_EQ(play.JiePai, 3);
    // This count is separate from the size of doc.XjDrum, which holds one drum here.
    EXPECT_EQ(play.XjDrumCount, 0);
    aTrackInfo track;
    track.Volume = 127;
    track.ComSounds = 3;
    track.SoundImage = 64;  // in the middle
    track.IsUser = -1;
    track.tPlayOrder[0] = {1, -1};
    // Comparing with a one-element vector checks the number of tracks too, and the track's unset
    // fields and later play order entries must be at their defaults.
    EXPECT_EQ(play.Track, std::vector<aTrackInfo>{track});
}
