/*
 * Wraps a QProgressDialog for a job that calls reached() between steps, which moves the bar, runs
 * pending events and reports cancelling.
 */
#include "platform/dialogs/job_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>

namespace plat {

JobProgress::JobProgress(Hwnd owner, const std::u16string& title, const std::u16string& text, int32_t steps)
    : dialog_(std::make_unique<QProgressDialog>(QString::fromStdU16String(text), QStringLiteral("取消"), 0,
                                                std::max(steps, 1), widgetOf(owner))) {
    dialog_->setWindowTitle(QString::fromStdU16String(title));
    dialog_->setWindowModality(Qt::ApplicationModal);
    // With auto-close and auto-reset on, Qt would hide the dialog at the last step, even if the
    // job still had work to finish.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    // A hovered skinned button keeps the mouse, which the dialog needs.
    if (QWidget* holder = QWidget::mouseGrabber()) holder->releaseMouse();
    dialog_->show();
    reached(0);
}

JobProgress::~JobProgress() = default;

bool JobProgress::reached(int32_t step) {
    if (!dialog_->wasCanceled()) dialog_->setValue(std::clamp(step, 0, dialog_->maximum()));
    QCoreApplication::processEvents();
    // Asked again after the events, since one of them may have been the cancelling click.
    return !dialog_->wasCanceled();
}

}  // namespace plat
