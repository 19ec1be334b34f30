// A stand-in for the system's input method, for tests: it composes and
// commits text in a widget with the events a real input method sends, and
// asks the widget, as one does, where its composition window would open.
#pragma once

#include <QPoint>
#include <optional>
#include <string>

class QWidget;

namespace plat {

class FakeInputMethod {
  public:
    explicit FakeInputMethod(QWidget* widget) : widget_(widget) {}

    // A part of the text marked as a pinyin input method marks the syllables
    // it converts: in the selection's colours.
    struct Highlight {
        int start;
        int length;
    };
    // Text being composed, not yet committed, with the cursor after the
    // given number of characters (at its end when not given) and a part
    // highlighted. Composing nothing cancels the composition.
    void compose(const std::u16string& preedit, std::optional<int> cursor = std::nullopt,
                 std::optional<Highlight> highlight = std::nullopt);
    // Ends the composition with the text.
    void commit(const std::u16string& text);
    // The top-left corner of the composition window: the bottom-left of the
    // widget's cursor box; nothing when the widget gives no box.
    std::optional<QPoint> compositionWindowAt() const;

  private:
    QWidget* widget_;
};

}  // namespace plat
