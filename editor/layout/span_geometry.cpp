#include "editor/layout/span_geometry.h"

#include <cmath>

#include "editor/document/document_state.h"

namespace {

constexpr double BigHuaYingRoom = 24;

double middleY(const aWordInfo& w) {
    return static_cast<double>(w.Bottom) - w.UpSpace + w.nLogFont.lfHeight / 2.0;
}

}  // namespace

bool BigHuaYingFits(const DocumentState& d, int32_t first, int32_t last, double scale) {
    const aWordInfo& a = d.WordInfo.at(static_cast<size_t>(first));
    const aWordInfo& b = d.WordInfo.at(static_cast<size_t>(last));
    const double dx = static_cast<double>(b.Left) - (static_cast<double>(a.Left) + a.WdSize.cx);
    const double dy = middleY(b) - middleY(a);
    return scale > 0 && std::hypot(dx, dy) / scale > BigHuaYingRoom;
}
