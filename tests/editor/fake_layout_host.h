// A layout host that records what loading and layout asked of the control.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/document/layout_host.h"

class FakeLayoutHost : public LayoutHost {
  public:
    void MakeBackBuffer() override { calls.push_back("MakeBackBuffer"); }
    void CreatePageDCs() override { calls.push_back("CreatePageDCs"); }
    void AfterFormatRefresh() override { calls.push_back("AfterFormatRefresh"); }
    void SetModified(bool value) override {
        calls.push_back("SetModified");
        modified = value;
    }

    std::vector<std::string> calls;
    std::optional<bool> modified;
};
