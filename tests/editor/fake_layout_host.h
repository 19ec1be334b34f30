// A layout host that records what loading and layout asked of the control,
// and can fail once in a chosen call.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/document/layout_host.h"

class FakeLayoutHost : public LayoutHost {
  public:
    void MakeBackBuffer() override { call("MakeBackBuffer"); }
    void CreatePageDCs() override { call("CreatePageDCs"); }
    void AfterFormatRefresh() override { call("AfterFormatRefresh"); }
    void SetModified(bool value) override {
        call("SetModified");
        modified = value;
    }

    std::vector<std::string> calls;
    std::optional<bool> modified;
    std::string failOnce;  // the call that throws the next time it is made

  private:
    void call(const std::string& name) {
        calls.push_back(name);
        if (name != failOnce) return;
        failOnce.clear();
        throw std::runtime_error(name + " failed");
    }
};
