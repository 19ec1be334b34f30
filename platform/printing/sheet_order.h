// Which pages a print job puts on its sheets and in what order, for what the
// print dialog asked: Qt leaves the page range, the order and, where the
// printer cannot make copies (a file), the copies to the program.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

struct SheetOrder {
    int32_t firstPage = 0, lastPage = 0;  // from 1; 0 and 0 for every page
    bool reverse = false;                 // last page first
    // Copies the job makes itself: each a whole run of the pages (collated),
    // or each page repeated before the next.
    int32_t copies = 1;
    bool collate = false;
};

// The pages, from 0, of a document of pageCount pages, one per sheet in the
// order they print; pages asked for beyond the document are left out.
std::vector<int32_t> sheetsOf(const SheetOrder& order, int32_t pageCount);

}  // namespace plat
