// The reference picture under the editor: a scanned or photographed score
// shown at the view's width, scrolled up and down. A click on it raises
// onFirstEvent, which the main window answers by giving the editor the focus
// back, so typing goes on while the picture is looked at.
#pragma once

#include <QDateTime>
#include <QPixmap>
#include <QScrollArea>
#include <functional>
#include <string>

#include "program/picture/picture_reading.h"

class QLabel;

class PictureView : public QScrollArea {
  public:
    explicit PictureView(QWidget* parent);

    // The picture shown; "" before the first.
    const std::u16string& PicturePath() const { return path_; }
    // Shows the picture of the file, read no wider than the view can become,
    // so that a large scan is never held whole. When the file cannot be shown
    // it says why and the view shows what it showed before; a file cut short
    // is shown as far as it goes.
    picture_reading::Outcome PicturePath(const std::u16string& path);
    // Whether the view shows the file at path as it is now: the same name,
    // not changed since it was read.
    bool Shows(const std::u16string& path) const;

    std::function<void()> onFirstEvent;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowScaled();
    int widestView() const;

    QLabel* image_;
    QPixmap picture_;
    std::u16string path_;
    QDateTime modified_;  // when the file shown was last changed, as read
    qint64 bytes_ = 0;    // and its size
};
