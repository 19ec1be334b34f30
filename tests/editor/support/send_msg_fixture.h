// The status record's suites: a host window that keeps a copy of every
// status record as it handles it, and a document with its undo log and the
// status and input builder reporting to that host.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/undo/DoArray.h"
#include "platform/window/window.h"
#include "tools/records/DataTypes.h"

class StatusHost {
  public:
    // A window of its own, or the widget's.
    explicit StatusHost(QWidget* widget = nullptr)
        : hwnd(plat::createWindow(widget)), own_(widget == nullptr) {
        plat::setWindowProc(hwnd, [this](plat::Hwnd h, uint32_t msg, plat::WParam w, plat::LParam l) {
            if (msg == EM_SendMsg) received.push_back(*reinterpret_cast<const aSendMsg*>(l));
            return plat::defWindowProc(h, msg, w, l);
        });
    }
    ~StatusHost() {
        if (own_) plat::destroyWindow(hwnd);
    }
    StatusHost(const StatusHost&) = delete;
    StatusHost& operator=(const StatusHost&) = delete;

    const plat::Hwnd hwnd;
    std::vector<aSendMsg> received;

  private:
    bool own_;
};

class SendMsgTest : public testing::Test {
  protected:
    SendMsgTest() { d.m_hWndParent = host.hwnd; }

    DocumentState d;
    DoArray arrays{d};
    UndoRedo undoRedo{d, arrays, nullptr, UndoStore::Backing::Memory};
    AboutSendMsg status{d, undoRedo};
    StatusHost host;
    std::vector<aSendMsg>& received = host.received;
};
