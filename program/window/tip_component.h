// The main window's tooltips: texts shown while the pointer rests on a
// control, and a titled balloon pointing at one control.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;

class TipComponent {
  public:
    TipComponent() = default;
    ~TipComponent();
    TipComponent(const TipComponent&) = delete;
    TipComponent& operator=(const TipComponent&) = delete;

    // Shows the text while the pointer rests on the control; an empty text
    // only makes the control one that balloons point at.
    void AttachTip(QWidget* control, const QString& text);
    // How long attached tooltips stay up, in milliseconds.
    void SetTipTiming(int milliseconds);
    // A balloon titled title pointing at the control, at the pointer when it
    // rests there; empty text and title remove it. It also goes when the
    // pointer leaves the control, on a key or a click, when a dialog opens
    // and when the control's window is no longer active.
    void ShowBalloon(QWidget* control, const QString& text, const QString& title);
    // The balloon's text and title now shown; empty when there is none.
    QString balloonText() const;

  private:
    // Watches the application while a balloon stands.
    class Closer : public QObject {
      public:
        explicit Closer(TipComponent& tips) : tips_(tips) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

      private:
        TipComponent& tips_;
    };

    void hideBalloon();

    std::vector<QPointer<QWidget>> attached_;
    int timing_ = -1;
    QPointer<QLabel> balloon_;
    QPointer<QWidget> pointedAt_;
    std::unique_ptr<Closer> closer_;
};
