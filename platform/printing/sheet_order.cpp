/*
 * Builds the run of zero-based pages once, reverses it if asked, then repeats it either whole or
 * page by page, so reversing applies within every copy.
 */
#include "platform/printing/sheet_order.h"

#include <algorithm>

namespace plat {

std::vector<int32_t> sheetsOf(const SheetOrder& order, int32_t pageCount) {
    const bool every = order.firstPage == 0 && order.lastPage == 0;
    // Only 0 and 0 together mean every page; other ranges are clamped to the document, and one
    // wholly beyond it gives no sheets.
    const int32_t first = every ? 1 : std::max(order.firstPage, 1);
    const int32_t last = every ? pageCount : std::min(order.lastPage, pageCount);
    std::vector<int32_t> run;
    for (int32_t page = first; page <= last; ++page) run.push_back(page - 1);
    if (order.reverse) std::reverse(run.begin(), run.end());

    const int32_t copies = std::max(order.copies, 1);
    std::vector<int32_t> sheets;
    sheets.reserve(run.size() * size_t(copies));
    if (order.collate) {
        for (int32_t copy = 0; copy < copies; ++copy) sheets.insert(sheets.end(), run.begin(), run.end());
    } else {
        // Pages 2 to 3 in two copies give 1, 1, 2, 2 here; collated they give 1, 2, 1, 2.
        for (int32_t page : run) sheets.insert(sheets.end(), size_t(copies), page);
    }
    return sheets;
}

}  // namespace plat
