// The main window with a few typed notes, and a record of the command
// messages that reach its editor.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/main_form_fixture.h"
#include "tools/records/Enums.h"

namespace symbol_test {

// One command message as the editor received it; a text parameter is read
// from the address it came with.
struct Sent {
    uint32_t msg;
    int32_t wParam;
    int64_t lParam;
    std::u16string text;
    bool operator==(const Sent&) const = default;
    friend void PrintTo(const Sent& s, std::ostream* out) {
        *out << "{" << s.msg << ", " << s.wParam << ", " << s.lParam << ", \"" << QString::fromStdU16String(s.text).toStdString() << "\"}";
    }
};

inline bool carriesText(uint32_t msg) {
    return msg == EM_FormatTFZ || msg == EM_FormatKFTFZ || msg == EM_FormatLinYing || msg == EM_CustomWord ||
           msg == EM_XiaoJieXuHao;
}

// Records the command messages 1036 to 1062 on their way to the editor.
class SentLog {
  public:
    explicit SentLog(MainForm& form) : hwnd_(form.VOVudi1->hwnd()) {
        previous_ = plat::setWindowProc(hwnd_, [this](plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
            if (m >= EM_FormatSortInfo && m <= EM_ChangSpeed) {
                Sent s{m, int32_t(w), int64_t(l), {}};
                if (carriesText(m)) {
                    s.text = *reinterpret_cast<const std::u16string*>(l);
                    s.lParam = 0;
                } else if (m == EM_DelAreaExtralStr || m == EM_FormatZhuYing) {
                    s.lParam = *reinterpret_cast<const int32_t*>(l);
                }
                sent.push_back(s);
            }
            return plat::callWindowProc(previous_, h, m, w, l);
        });
    }
    ~SentLog() { plat::setWindowProc(hwnd_, previous_); }
    std::vector<Sent> sent;

  private:
    plat::Hwnd hwnd_;
    plat::WindowProcRef previous_;
};

class SymbolTest : public main_form_test::MainFormTest {
  protected:
    // A new document holding the notes typed in notation input, characters 1 and 2 selected.
    static void notes(MainForm& form, const char16_t* typed = u"1234") {
        form.VOVudi1->FileName(u"");
        form.InputState_Click(0);
        for (const char16_t* c = typed; *c; ++c) plat::sendMessage(form.VOVudi1->hwnd(), plat::WM_CHAR, *c, 0);
        form.VOVudi1->SelStart(1);
        form.VOVudi1->SelLength(2);
    }
    static const aWordInfo& word(const MainForm& form, int32_t at) {
        return form.VOVudi1->document().WordInfo.at(size_t(at));
    }
    // The slot of a character holding that mark type.
    static std::optional<aExtralWordInfo> mark(const MainForm& form, int32_t at, int32_t type) {
        for (const aExtralWordInfo& slot : word(form, at).ExtralWordInfo)
            if (slot.IndexType == type) return slot;
        return std::nullopt;
    }
    static int32_t wordCount(const MainForm& form) { return form.VOVudi1->document().FileInfo.WordCount; }
};

}  // namespace symbol_test
