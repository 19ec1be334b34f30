// Scripted answers for modal dialogs, so tests run without showing any.
//
// While a DialogScript is alive, every dialog call logs what it was asked and
// returns the script's next answer instead of showing a window. Each dialog
// back end starts with
//
//     if (auto answer = scriptedAnswer<Answer>({DialogKind::X, text, style, title, details}))
//         return *answer;
//
// and shows the real dialog only when that gives nothing. To add a dialog
// kind: use (or add) its DialogKind, choose its Answer type (message boxes
// answer MsgBoxResult; a file dialog might answer std::optional<std::u16string>,
// std::nullopt for Cancel) and document it beside the call; put whatever else
// the test should see in `details`. Tests queue answers of exactly that type.
#pragma once

#include <any>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace plat {

enum class DialogKind { MessageBox, OpenFile, SaveFile, Colour, Font, Print, PageSetup, InputBox };

// What a dialog was asked to show: its kind, main text (message or prompt),
// style flags and title; kind-specific extras in details.
struct DialogRequest {
    DialogKind kind;
    std::u16string text;
    int style = 0;
    std::u16string title;
    std::any details;
};

class DialogScript {
  public:
    // Installs the script; scripts nest, the newest answers.
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Queues the answer of the next dialog call.
    template <class Answer>
    DialogScript& then(Answer answer) {
        answers_.emplace_back(std::move(answer));
        return *this;
    }

    // Answers every dialog that asks for this type of answer once the queued
    // answers are taken, so that a run can answer however many are shown.
    template <class Answer>
    DialogScript& otherwise(Answer answer) {
        otherwise_ = std::move(answer);
        return *this;
    }

    const std::vector<DialogRequest>& requests() const { return requests_; }
    // Answers queued and not yet taken.
    std::size_t pending() const { return answers_.size(); }

    static DialogScript* active();

    // Logs the request and takes the next answer. Throws std::logic_error when
    // the script has run out of answers or the next one is of another type.
    template <class Answer>
    Answer take(DialogRequest request) {
        return std::any_cast<Answer>(takeAny(std::move(request), typeid(Answer)));
    }

  private:
    std::any takeAny(DialogRequest request, const std::type_info& expected);

    std::deque<std::any> answers_;
    std::any otherwise_;
    std::vector<DialogRequest> requests_;
    DialogScript* previous_;
};

// The scripted answer for a dialog about to be shown; nothing when no script
// is installed, and the real dialog is to be shown.
template <class Answer>
std::optional<Answer> scriptedAnswer(DialogRequest request) {
    if (DialogScript* script = DialogScript::active()) return script->take<Answer>(std::move(request));
    return std::nullopt;
}

}  // namespace plat
