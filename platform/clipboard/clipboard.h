// The system clipboard: blocks of bytes under registered format names, and
// plain text. Text crosses this boundary as GBK bytes with CR LF line ends;
// the back end turns it into and out of the system's own text.
//
// The real back end is the desktop's clipboard; a test installs a
// FakeClipboard with ScopedClipboard.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct ClipBlock {
    std::string format;          // the registered name, as it stands
    std::vector<unsigned char> bytes;
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // Replaces the whole content with these blocks and, when given, the text.
    // False when the clipboard could not be written.
    virtual bool put(const std::vector<ClipBlock>& blocks,
                     const std::optional<std::string>& gbkText) = 0;
    // The bytes held under the format; nullopt when there are none or the
    // clipboard cannot be read.
    virtual std::optional<std::vector<unsigned char>> block(const std::string& format) = 0;
    // The text as GBK with CR LF line ends; nullopt when there is none.
    virtual std::optional<std::string> text() = 0;
};

// The clipboard in use: an installed one, else the desktop's.
Clipboard& clipboard();

// A clipboard in memory. unavailable makes every call fail as a clipboard
// that cannot be opened does.
class FakeClipboard : public Clipboard {
  public:
    bool put(const std::vector<ClipBlock>& blocks, const std::optional<std::string>& gbkText) override;
    std::optional<std::vector<unsigned char>> block(const std::string& format) override;
    std::optional<std::string> text() override;

    std::map<std::string, std::vector<unsigned char>> blocks;
    std::optional<std::string> gbkText;
    bool unavailable = false;
    int puts = 0;
};

// While it lives, clipboard() answers with the given one.
class ScopedClipboard {
  public:
    explicit ScopedClipboard(Clipboard& installed);
    ~ScopedClipboard();
    ScopedClipboard(const ScopedClipboard&) = delete;
    ScopedClipboard& operator=(const ScopedClipboard&) = delete;

  private:
    Clipboard* previous_;
};

}  // namespace plat
