#include "platform/ini/ini_text.h"

#include <QString>

#include "platform/text/text.h"

namespace plat {
namespace {

// A carriage return counts as a blank: a file may end in a lone one, which
// becomes part of a line ending as soon as a line is appended after it.
std::string_view trimmed(std::string_view s) {
    const char* blanks = " \t\r";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::u16string_view trimmed(std::u16string_view s) {
    const char16_t* blanks = u" \t\r";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::u16string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Names are stored in GBK but compared as text, so a trail byte that happens
// to be an ASCII letter never folds.
bool sameName(std::string_view storedGbk, std::u16string_view wanted) {
    std::u16string stored = fromGbk(trimmed(storedGbk));
    wanted = trimmed(wanted);
    return QString::fromUtf16(stored.data(), static_cast<qsizetype>(stored.size()))
               .compare(QString::fromUtf16(wanted.data(), static_cast<qsizetype>(wanted.size())),
                        Qt::CaseInsensitive) == 0;
}

// The name of a "[name]" line, or nothing when the line is not a header.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    return line.substr(0, line.find(']'));
}

}  // namespace

IniText::IniText(std::string_view bytes) {
    std::size_t nl = bytes.find('\n');
    if (nl != std::string_view::npos) eol_ = (nl > 0 && bytes[nl - 1] == '\r') ? "\r\n" : "\n";
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        Line line;
        if (end == std::string_view::npos) {
            line.text = bytes.substr(start);
            end = bytes.size();
        } else {
            bool crlf = end > start && bytes[end - 1] == '\r';
            line.text = bytes.substr(start, end - start - (crlf ? 1 : 0));
            line.eol = crlf ? "\r\n" : "\n";
        }
        lines_.push_back(std::move(line));
        start = end + 1;
    }
}

std::optional<IniText::Range> IniText::findSection(std::u16string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = sectionName(lines_[i].text);
        if (!name || !sameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !sectionName(lines_[end].text)) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniText::findKey(const Range& range, std::u16string_view key) const {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        std::string_view line = lines_[i].text;
        std::size_t eq = line.find('=');
        if (eq != std::string_view::npos && sameName(line.substr(0, eq), key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniText::value(std::u16string_view section, std::u16string_view key) const {
    auto range = findSection(section);
    if (!range) return std::nullopt;
    auto line = findKey(*range, key);
    if (!line) return std::nullopt;
    std::string_view text = lines_[*line].text;
    return std::string(trimmed(text.substr(text.find('=') + 1)));
}

void IniText::set(std::u16string_view section, std::u16string_view key, std::string_view valueBytes) {
    std::string line = toGbk(trimmed(key)) + "=" + std::string(valueBytes);
    auto range = findSection(section);
    if (!range) {
        std::string header = toGbk(trimmed(section));
        header.insert(header.begin(), '[');
        header.push_back(']');
        append(std::move(header));
        append(std::move(line));
        return;
    }
    if (auto at = findKey(*range, key)) {
        lines_[*at].text = std::move(line);
        return;
    }
    // A new key goes after the section's last non-blank line, before the
    // blank lines that separate it from the next section.
    std::size_t at = range->end;
    while (at > range->header + 1 && trimmed(lines_[at - 1].text).empty()) --at;
    if (at == lines_.size()) return append(std::move(line));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(line), eol_});
}

void IniText::append(std::string text) {
    if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol_;
    lines_.push_back(Line{std::move(text), eol_});
}

std::string IniText::bytes() const {
    std::string out;
    for (const Line& line : lines_) out += line.text + line.eol;
    return out;
}

}  // namespace plat
