/*
 * Releases any mouse grab, then runs the dialog and returns its result.
 */
#include "platform/dialogs/modal.h"

#include <QDialog>

namespace plat {

int execModal(QDialog& dialog) {
    if (QWidget* holder = QWidget::mouseGrabber()) holder->releaseMouse();
    return dialog.exec();
}

}  // namespace plat
