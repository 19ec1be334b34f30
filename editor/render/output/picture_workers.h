// Page pictures made on the machine's cores. The caller draws each page as
// calls (the drawers read and briefly change the document, so they stay on
// its thread) and hands them over; the workers paint the layers, compose
// them as the screen does and encode the picture, and the caller takes the
// files' bytes back in page order and writes them itself, so a file that
// cannot be written ends the export exactly where writing one by one would.
#pragma once

#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "editor/render/page_surfaces.h"

// The page's layers painted on white and composed as the screen composes
// them: the main layer, then the mark and brace layers ANDed over it. The
// surfaces are kept between pages of one size, so a thread pays for them once.
class PagePainter {
  public:
    const QImage& paint(const PageCalls& calls);

  private:
    std::optional<plat::Surface> page_;
    std::optional<plat::Surface> layer_;
};

class PictureWorkers {
  public:
    // The picture's bytes, or nothing when it cannot be encoded.
    using Encode = std::function<std::optional<QByteArray>(const QImage&)>;

    // With no threads each page is made on the caller's thread as it is
    // handed over.
    PictureWorkers(int threads, Encode encode);
    ~PictureWorkers();
    PictureWorkers(const PictureWorkers&) = delete;
    PictureWorkers& operator=(const PictureWorkers&) = delete;

    // How many threads suit `pages` pictures here, at most a core each.
    static int threadsFor(int32_t pages);

    // True while as many pages are handed over and not yet taken as keep
    // every thread busy: take one before handing over more.
    bool full();
    // Hands over the next page.
    void add(PageCalls calls);
    // The bytes of the first page not yet taken, waiting for them.
    std::optional<QByteArray> next();

  private:
    void work();

    Encode encode_;
    size_t window_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<int32_t, PageCalls>> waiting_;
    std::map<int32_t, std::optional<QByteArray>> done_;
    int32_t added_ = 0;
    int32_t taken_ = 0;
    bool stopping_ = false;
    PagePainter callerPainter_;  // without threads
    std::vector<std::thread> threads_;
};

// Gives every text call a font of its own, so that threads painting calls
// never share a font's internals with the thread that made them.
void OwnFonts(PageCalls& calls);
