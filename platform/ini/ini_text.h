// The text of an INI file as GBK lines, looked up and changed in place so that
// every line not written keeps its bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class IniText {
  public:
    explicit IniText(std::string_view bytes);

    // The trimmed value bytes of the first matching key of the first matching
    // section; names compare without case and surrounding blanks.
    std::optional<std::string> value(std::u16string_view section, std::u16string_view key) const;

    // Replaces the key's line, or adds it at the end of its section, or adds the
    // section at the end of the text.
    void set(std::u16string_view section, std::u16string_view key, std::string_view valueBytes);

    std::string bytes() const;

  private:
    struct Range {
        std::size_t header;  // line of "[section]"
        std::size_t end;     // one past the section's last line
    };
    std::optional<Range> findSection(std::u16string_view section) const;
    std::optional<std::size_t> findKey(const Range& range, std::u16string_view key) const;

    // Each line keeps its own ending, so unchanged lines keep their bytes.
    struct Line {
        std::string text;
        std::string eol;  // "\r\n", "\n", or "" for an unterminated last line
    };
    void append(std::string text);

    std::vector<Line> lines_;
    std::string eol_ = "\r\n";  // for new lines: the file's first line ending
};

}  // namespace plat
