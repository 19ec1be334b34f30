// What loading and layout ask of the rest of the control: the renderer's
// surfaces and refresh and the undo log's saved state. The control implements it; tests use a recording fake.
#pragma once

#include <cstdint>

class LayoutHost {
  public:
    virtual ~LayoutHost() = default;

    // Recreate the back buffer and the page surfaces for the new page size.
    virtual void MakeBackBuffer() = 0;
    virtual void CreatePageDCs() = 0;
    // After a full layout: clear the alignment sources, scroll to the top,
    // select nothing, redraw everything and send the status record.
    virtual void AfterFormatRefresh() = 0;
    // The undo log's Modified let: False marks the current state as saved.
    virtual void SetModified(bool modified) = 0;
};
