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

    // The picture shown; "" before the first.
    const std::u16string& PicturePath() const { return path_; }
    // Shows the picture of the file; false, showing what it showed before,
    // when the file is not a picture that can be read.
    bool PicturePath(const std::u16string& path);

    std::function<void()> onFirstEvent;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowScaled();

    QLabel* image_;
    QPixmap picture_;
    std::u16string path_;
};
