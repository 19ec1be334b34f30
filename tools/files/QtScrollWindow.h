// The page-grid scroller on Qt: a client widget and its two scroll bars. Bar
// actions become scroll messages (codes 0..8, track position in the high word)
// handed to onScroll, which normally calls HandleScrollMessage and redraws.
#pragma once

#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <functional>

#include "tools/files/ScrollWindow.h"

class QtScrollWindow : public QObject, public ScrollWindow {
  public:
    using ScrollHandler = std::function<void(int32_t wParam, bool isVertical)>;

    QtScrollWindow(QWidget* client, QScrollBar* horizontal, QScrollBar* vertical, ScrollHandler onScroll);

    int32_t clientWidth() const override;
    int32_t clientHeight() const override;
    void setBar(bool vertical, bool shown, int32_t page, int32_t pos) override;
    void setThumb(bool vertical, int32_t pos) override;
    void showBar(bool vertical, bool shown) override;

    // The scroll code of a slider action, or -1 for none.
    static int32_t scrollCode(int sliderAction);

  private:
    void connectBar(QScrollBar* bar, bool vertical);
    void send(QScrollBar* bar, bool vertical, int32_t code);
    QScrollBar* bar(bool vertical) const { return vertical ? vertical_ : horizontal_; }

    QPointer<QWidget> client_;
    QPointer<QScrollBar> horizontal_;
    QPointer<QScrollBar> vertical_;
    ScrollHandler onScroll_;
};
