// What the user is told, and what is left, when a song cannot be saved where
// asked, as an ordinary user meets it: the reason in the words opening gives,
// and the thing at that name as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

#include "platform/text/text.h"
#include "support/ordinary_user.h"
#include "tools/files/DocFileError.h"
#include "tools/files/DocFileIo.h"

namespace {

struct Left {
    mode_t kindAndMode = 0;  // 0: nothing there
    QByteArray bytes;
    QStringList folder;
    bool operator==(const Left&) const = default;
};

void PrintTo(const Left& left, std::ostream* out) {
    *out << "kind and mode " << std::oct << left.kindAndMode << std::dec << ", " << left.bytes.size()
         << " bytes, beside it: " << left.folder.join(' ').toStdString();
}

Left leftAt(const QString& path) {
    Left left;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) left.kindAndMode = st.st_mode;
    QFile file(path);
    if (S_ISREG(left.kindAndMode) && file.open(QIODevice::ReadOnly)) left.bytes = file.readAll();
    left.folder = QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    return left;
}

// The message of the DocFileError thrown, or "" for none.
std::string messageOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const DocFileError& e) {
        return e.what();
    }
    return {};
}

TEST(SaveRefusals, TheSongAtTheNameStaysAndTheReasonReadsAsOpeningsDoes) {
    QTemporaryDir dir;
    // The user may write in the folder, and enter it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    auto song = [&](mode_t mode) {
        return [&dir, mode](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("{\\rtf1 old song}");
            file.close();
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        };
    };
    const struct {
        const char* what;
        const char* name;
        std::function<void(const QString&)> make;
        const char* opening;  // why opening fails; "" when it opens
        const char* saving;   // why saving fails
    } cases[] = {
        {"a song the user may only read", "read-only.JpRtf", song(0444), "", "权限被拒绝"},
        {"a song the user may neither read nor write", "closed.JpRtf", song(0000), "权限被拒绝",
         "权限被拒绝"},
        {"a folder", "folder.JpRtf", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, nullptr,
         "这是一个文件夹"},
        {"a FIFO", "fifo.JpRtf",
         [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0666), 0); },
         nullptr, "这不是普通文件，而是管道、设备或套接字"},
        {"a name in a folder that is not there", "missing/song.JpRtf", [](const QString&) {}, nullptr,
         "此文件或目录不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(c.name);
        c.make(path);
        const Left before = leftAt(path);
        const std::u16string name = path.toStdU16String();
        const std::optional<std::string> said = ordinary_user::run([&] {
            std::string opening;
            if (c.opening) opening = messageOf([&] { readDocFileBytes(name); });
            return opening + "|" + messageOf([&] { saveDocFileBytes(name, "{\\rtf1 new song}"); });
        });
        if (!said) GTEST_SKIP() << "there is no ordinary user to save as";
        const std::string file = "“" + plat::utf8(name) + "”：";
        const std::string opening = c.opening && *c.opening ? "无法打开文件" + file + c.opening : "";
        EXPECT_EQ(*said, opening + "|无法保存文件" + file + c.saving);
        EXPECT_EQ(leftAt(path), before);
    }
}

}  // namespace
