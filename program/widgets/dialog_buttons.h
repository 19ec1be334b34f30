// The OK and Cancel buttons of a dialog, right-aligned in a row below its
// controls; OK is the default button.
#pragma once

#include <functional>

class QHBoxLayout;
class QPushButton;
class QWidget;

struct DialogButtons {
    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* row;
};

DialogButtons MakeDialogButtons(QWidget* owner, const std::function<void()>& onOk,
                                const std::function<void()>& onCancel);
