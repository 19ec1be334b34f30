/*
 * Puts an event filter in front of a line edit, owned by the box itself, that swallows a key press
 * when the callback returns 0.
 */
#include "program/widgets/key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

class KeyFilterObject : public QObject {
  public:
    KeyFilterObject(QLineEdit* box, KeyFilter filter) : QObject(box), box_(box), filter_(std::move(filter)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::KeyPress) return false;
        const auto* press = static_cast<QKeyEvent*>(event);
        const QString typed = press->text();
        if (typed.size() != 1 ||
            (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        const char16_t key = typed.at(0).unicode();
        // Backspace is the one character below 0x20 that reaches the filter.
        if (key < 0x20 && key != u'\b') return false;
        // True stops the event. Any non-zero result lets the original key through; the box is not
        // given a replacement character.
        return filter_(int16_t(key), box_->text().toStdU16String()) == 0;
    }

  private:
    QLineEdit* box_;
    KeyFilter filter_;
};

}  // namespace

void FilterKeys(QLineEdit* box, KeyFilter filter) {
    // Typing through an input method would pass by the filter.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(new KeyFilterObject(box, std::move(filter)));
}
