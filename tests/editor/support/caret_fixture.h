// A control on a host window with a three-line document: "写简谱用Sorvela" and
// its paragraph mark on the first line, then a paragraph of lyric letters
// that wraps once. Keys and mouse messages go to the control's window; the
// host keeps every status record and every EM_OnWord it receives.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/control/property_bag.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/word_lookup.h"
#include "platform/caret/caret_service.h"
#include "platform/text/text.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"

class CaretFixture : public testing::Test {
  protected:
    plat::RecordingCaret caret;
    QWidget host;
    plat::Hwnd hostWindow = plat::createWindow(&host);
    std::vector<aSendMsg> received;
    std::vector<plat::WParam> onWord;
    PropertyBag bag;
    std::string events;
    int refreshes = 0;  // images the control composed
    std::unique_ptr<VOVudi> control;

    // Letters of the wrapping paragraph.
    static constexpr int WrapLetters = 90;

    void SetUp() override {
        plat::setWindowProc(hostWindow, [this](plat::Hwnd h, uint32_t msg, plat::WParam w, plat::LParam l) {
            if (msg == EM_SendMsg) received.push_back(*reinterpret_cast<const aSendMsg*>(l));
            if (msg == EM_OnWord) {
                EXPECT_EQ(*reinterpret_cast<const int32_t*>(l), 0);
                onWord.push_back(w);
            }
            return plat::defWindowProc(h, msg, w, l);
        });
        host.resize(900, 700);
        control = std::make_unique<VOVudi>(&host, bag);
        control->resize(900, 700);
        host.show();
        QCoreApplication::processEvents();
        doc().m_selstart = doc().FileInfo.WordCount - 1;
        send(plat::WM_CHAR, 13);
        for (int k = 0; k < WrapLetters; ++k) send(plat::WM_CHAR, 'a' + k % 26);
        control->events.Change = [this] { events += 'C'; };
        control->events.SelectChange = [this] { events += 'S'; };
        control->events.MouseDown = [this](int16_t, int16_t, float, float) { events += 'D'; };
        control->events.MouseUp = [this](int16_t, int16_t, float, float) { events += 'U'; };
        control->events.KeyDown = [this](int16_t, int16_t) { events += 'K'; };
        control->view().hooks.present = [this, present = control->view().hooks.present] {
            ++refreshes;
            present();
        };
        settle();
    }

    // Keys a test held stay held for the tests after it.
    ~CaretFixture() override {
        EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier) << "Qt's keyboard state is left held";
    }

    DocumentState& doc() { return control->document(); }
    EventKeyBoardMouse& keyboard() { return control->keyboard(); }
    UndoRedo& undo() { return control->undoRedo(); }
    const aLineInfo& line(int32_t k) { return doc().LineList.at(static_cast<size_t>(k)); }
    const aWordInfo& word(int32_t k) { return doc().WordInfo.at(static_cast<size_t>(k)); }
    int32_t lastWord() { return doc().FileInfo.WordCount - 1; }
    int16_t xOf(int32_t k) { return static_cast<int16_t>(plat::roundEven(word(k).Left)); }

    plat::LResult send(uint32_t msg, plat::WParam w, plat::LParam l = 0) {
        return plat::sendMessage(control->hwnd(), msg, w, l);
    }
    // Mouse messages at a client point; a press and a release name their
    // button, a move with the left button held drags.
    static constexpr int16_t Left = 1;
    static constexpr int16_t Right = 2;
    void mouse(uint32_t msg, plat::WParam flags, QPoint p) {
        send(msg, flags, plat::packWords(p.x(), p.y()));
    }
    void press(QPoint p, int16_t button = Left) {
        mouse(button == Left ? plat::WM_LBUTTONDOWN : plat::WM_RBUTTONDOWN,
              button == Left ? plat::MK_LBUTTON : plat::MK_RBUTTON, p);
    }
    void dragTo(QPoint p) { mouse(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, p); }
    void hover(QPoint p) { mouse(plat::WM_MOUSEMOVE, 0, p); }
    void release(QPoint p, int16_t button = Left) {
        mouse(button == Left ? plat::WM_LBUTTONUP : plat::WM_RBUTTONUP, 0, p);
    }
    void click(QPoint p, int16_t button = Left) {
        press(p, button);
        release(p, button);
    }
    // A key pressed and let go with the modifier keys held.
    void key(int vk, std::initializer_list<int> held = {}) {
        plat::KeyStateOverride hold(held);
        send(plat::WM_KEYDOWN, vk, 1);
        send(plat::WM_KEYUP, vk, 0xC0000001);
    }
    void select(int32_t start, int32_t length) {
        doc().m_selstart = start;
        doc().m_sellength = length;
        doc().CurrentLine = LineOfWord(doc(), start + length);
    }
    // The document as characters, "|" for a paragraph mark.
    std::u16string text() {
        std::u16string s;
        for (int32_t k = 0; k < doc().FileInfo.WordCount; ++k)
            s += word(k).IsJpGcCtl == KindPartEnd ? u'|' : plat::charOfGbkCode(word(k).WdAsc);
        return s;
    }
    // Delivers the queued reports and forgets every report, event and
    // refresh so far.
    void settle() {
        QCoreApplication::processEvents();
        refreshes = 0;
        received.clear();
        onWord.clear();
        events.clear();
        caret.clear();
    }
};
