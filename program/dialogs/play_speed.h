// The tempo chooser: fourteen tempo words and a typed tempo. Its results
// outlive its window and keep the last confirmed choice.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class PlaySpeed : public QDialog {
  public:
    explicit PlaySpeed(QWidget* parent);

    // Shows the dialog modally; true when it was closed with OK, which set
    // the results. Cancel and the close box leave them as they were.
    bool ShowModal();

    int16_t IntPlaySpeed = 0;        // beats per minute
    int16_t PlaySpeedIndexType = 0;  // 163..176 a tempo word, 37 a typed tempo

    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // 确定
    QPushButton* Command2 = nullptr;  // 取消

    // The entry of the typed tempo.
    static constexpr int kCustom = 14;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Form_Load();
    void List1_Click();
    void Command1_Click();
};
