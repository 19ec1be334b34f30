// The reference picture under the editor: a scanned or photographed score
// shown at the view's width, scrolled up and down. A click on it raises
// onFirstEvent, which the main window answers by giving the editor the focus
// back, so typing goes on while the picture is looked at.
#pragma once

#include <QPixmap>
#include <QScrollArea>
#include <functional>
#include <string>

class QLabel;

class PictureView : public QScrollArea {
  public:
    explicit PictureView(QWidget* parent);

    enum class Reading { Shown, Unreadable, TooLarge };

    // The picture shown; "" before the first.
    const std::u16string& PicturePath() const { return path_; }
    // Shows the picture of the file, read no wider than the view can become,
    // so that a large scan is never held whole. When the file is not a
    // picture that can be read, or holds more pixels than are ever read, it
    // says which and the view shows what it showed before.
    Reading PicturePath(const std::u16string& path);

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
};
