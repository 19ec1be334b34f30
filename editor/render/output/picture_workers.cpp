#include "editor/render/output/picture_workers.h"

#include <QThread>
#include <algorithm>

PictureWorkers::PictureWorkers(int threads, Encode encode)
    : encode_(std::move(encode)), window_(size_t(2 * std::max(threads, 1))) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

PictureWorkers::~PictureWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

int PictureWorkers::threadsFor(int32_t pages) {
    // A new thread first loads the fonts and fills its glyph caches, which
    // costs about what a few pages do; below that the caller's thread,
    // whose caches are warm, is faster on its own.
    constexpr int32_t PagesPerThread = 8;
    // The caller records and writes a page in about a quarter of the time a
    // thread takes to paint and encode it, so more than four threads would
    // wait for pages, each holding its surfaces and font caches (some 14 MB).
    constexpr int MostThreads = 4;
    if (pages < PagesPerThread) return 0;
    return std::clamp(int(pages / PagesPerThread), 1, std::min(MostThreads, QThread::idealThreadCount()));
}

bool PictureWorkers::full() {
    std::lock_guard lock(mutex_);
    return size_t(added_ - taken_) >= window_;
}

void PictureWorkers::add(PageCalls calls) {
    if (threads_.empty()) {
        std::optional<QByteArray> bytes = encode_(callerPainter_.paint(calls));
        std::lock_guard lock(mutex_);
        done_.emplace(added_++, std::move(bytes));
        return;
    }
    OwnFonts(calls);
    std::lock_guard lock(mutex_);
    waiting_.emplace_back(added_++, std::move(calls));
    changed_.notify_all();
}

std::optional<QByteArray> PictureWorkers::next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_.contains(taken_); });
    const auto found = done_.find(taken_);
    std::optional<QByteArray> bytes = std::move(found->second);
    done_.erase(found);
    ++taken_;
    changed_.notify_all();
    return bytes;
}

void PictureWorkers::work() {
    PagePainter painter;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        auto [page, calls] = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        std::optional<QByteArray> bytes = encode_(painter.paint(calls));
        // The calls' fonts are freed on the thread that used them.
        calls = {};
        lock.lock();
        done_.emplace(page, std::move(bytes));
        changed_.notify_all();
    }
}

const QImage& PagePainter::paint(const PageCalls& calls) {
    if (!page_ || page_->image().size() != calls.size) {
        page_.emplace(calls.size);
        layer_.reset();
    } else {
        page_->image().fill(Qt::white);
    }
    for (const plat::CanvasCall& call : calls.layers[size_t(Layer::Main)]) page_->canvas().drawCall(call);
    for (Layer over : {Layer::Mark, Layer::Brace}) {
        const std::vector<plat::CanvasCall>& layer = calls.layers[size_t(over)];
        if (layer.empty()) continue;
        if (layer_)
            layer_->image().fill(Qt::white);
        else
            layer_.emplace(calls.size);
        for (const plat::CanvasCall& call : layer) layer_->canvas().drawCall(call);
        page_->canvas().draw(plat::BlitOp{QRect(QPoint(0, 0), calls.size), QPoint(0, 0), &layer_->canvas(),
                                          plat::RasterOp::SrcAnd});
    }
    return page_->image();
}

void OwnFonts(PageCalls& calls) {
    for (auto& layer : calls.layers)
        for (plat::CanvasCall& call : layer)
            if (auto* text = std::get_if<plat::TextOp>(&call)) {
                // Changing the copy parts it from the font it was copied from;
                // changing it back leaves it drawing the same.
                QFont& font = text->font.qfont;
                const bool kerning = font.kerning();
                font.setKerning(!kerning);
                font.setKerning(kerning);
            }
}
