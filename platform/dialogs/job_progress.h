// A long job's progress dialog: a bar and 取消 (Esc as well), shown at once
// over the owner and modal, so that the windows behind it repaint while the
// job runs but take no input. The job calls reached() between its steps,
// which lets every pending event run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window/window.h"

class QProgressDialog;

namespace plat {

class JobProgress {
  public:
    // Shows the dialog for a job of steps steps and lets the screen catch up
    // (a dialog closed just before is cleared from it).
    JobProgress(Hwnd owner, const std::u16string& title, const std::u16string& text, int32_t steps);
    ~JobProgress();
    JobProgress(const JobProgress&) = delete;
    JobProgress& operator=(const JobProgress&) = delete;

    // Shows the step reached and runs what is pending; false once the user
    // cancelled.
    bool reached(int32_t step);

  private:
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace plat
