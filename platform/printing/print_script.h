// Scripted printing for tests. While a PrintScript is alive, every printer job
// logs its calls with their results and the job names, keeps a record of what
// was drawn on each sheet, and answers the calls the script refuses as a
// printer that refuses them would.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/canvas.h"

namespace plat {

enum class PrintCall { StartDoc, StartPage, EndPage, EndDoc };

class PrintScript {
  public:
    // Installs the script; scripts nest, the newest answers.
    PrintScript();
    ~PrintScript();
    PrintScript(const PrintScript&) = delete;
    PrintScript& operator=(const PrintScript&) = delete;

    // The printer refuses the nth call of this kind (counted from 1).
    PrintScript& refuse(PrintCall call, int nth = 1);

    struct Logged {
        PrintCall call;
        bool result;
        bool operator==(const Logged&) const = default;
    };
    const std::vector<Logged>& calls() const { return calls_; }
    const std::vector<std::u16string>& jobNames() const { return jobNames_; }
    // What each ended sheet received, in order.
    const std::vector<std::vector<CanvasCall>>& sheets() const { return sheets_; }

    static PrintScript* active();

    // For the printer back end: whether the next call of the kind goes through,
    // and the logs.
    bool allows(PrintCall call);
    bool log(PrintCall call, bool result);
    void logJobName(std::u16string name) { jobNames_.push_back(std::move(name)); }
    void logSheet(std::vector<CanvasCall> calls) { sheets_.push_back(std::move(calls)); }

  private:
    std::map<PrintCall, int> made_;
    std::vector<std::pair<PrintCall, int>> refused_;
    std::vector<Logged> calls_;
    std::vector<std::u16string> jobNames_;
    std::vector<std::vector<CanvasCall>> sheets_;
    PrintScript* previous_;
};

}  // namespace plat
