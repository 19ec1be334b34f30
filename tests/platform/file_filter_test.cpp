// The filters the real file dialog is given: what their patterns list.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/dialogs/file_dialog.h"

namespace {

// Whether the dialog's filter lists the file, as its file list matches names.
bool lists(const plat::FileFilter& filter, const QString& name) {
    // The filter text is a description followed by the patterns in parentheses. The last "(" is
    // taken because a description can hold parentheses of its own: "所有文件(*.*) (*)" leaves "*".
    // Dropping one character removes the closing parenthesis, so the text must end with it.
    QString text = QString::fromStdU16String(plat::nameFilterText(filter));
    text = text.mid(text.lastIndexOf(u'(') + 1).chopped(1);
    for (const QString& pattern : text.split(u' ', Qt::SkipEmptyParts))
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                .match(name)
                .hasMatch())
            return true;
    return false;
}

TEST(FileFilter, PatternsListFilesWhateverTheirCase) {
    const plat::FileFilter rtf{u"JpRtf 文件(*.JpRtf)", u"*.Jprtf"};
    const plat::FileFilter all{u"所有文件(*.*)", u" *.*"};
    const plat::FileFilter pictures{u"图片", u"*.bmp;*.jpg; *.gif"};
    struct Case {
        // A reference, so the filters above must outlive the table.
        const plat::FileFilter& filter;
        const char* name;
        bool listed;
    };
    const Case cases[] = {
        {rtf, "a.JpRtf", true},     {rtf, "b.jprtf", true},      {rtf, "c.JPRTF", true},
        {rtf, "d.JpDoc", false},    {rtf, "e.JpRtf.txt", false}, {all, "README", true},
        {all, "song.JpDoc", true},  {pictures, "P.GIF", true},   {pictures, "p.Jpg", true},
        {pictures, "p.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(lists(c.filter, QString::fromUtf8(c.name)), c.listed) << c.name;
    // The description keeps its own "(*.*)", while the pattern handed over becomes "*", because
    // "*.*" asks for a dot and would not list README.
    EXPECT_EQ(plat::nameFilterText(all), u"所有文件(*.*) (*)");
}

}  // namespace
