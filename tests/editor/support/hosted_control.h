// A control on a test host window, with typing and symbol commands through its
// window procedure.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string_view>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "platform/window/messages.h"

class HostedControlTest : public testing::Test {
  protected:
    QWidget host;
    PropertyBag bag;
    std::unique_ptr<VOVudi> control;

    void SetUp() override {
        host.resize(900, 700);
        plat::createWindow(&host);
        control = std::make_unique<VOVudi>(&host, bag);
        control->resize(900, 700);
    }
    void type(std::u16string_view text) {
        for (char16_t c : text) plat::sendMessage(control->hwnd(), plat::WM_CHAR, c, 0);
    }
    DocumentState& doc() { return control->document(); }
    const aWordInfo& word(int32_t w) { return doc().WordInfo.at(static_cast<size_t>(w)); }
    // The host's symbol command for a mark type; -1 only switches to notation input.
    void symbol(int32_t type) { plat::sendMessage(control->hwnd(), EM_InstrMainAndExtralStr, 0, type); }
};

// The same control shown: its page layers are painted only when it is seen.
class ShownControlTest : public HostedControlTest {
  protected:
    void SetUp() override {
        HostedControlTest::SetUp();
        host.show();
    }
};
