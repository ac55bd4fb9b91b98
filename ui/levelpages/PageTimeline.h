#pragma once
// Which of the level's pages came into view or went out of it, and when: the record a scripted run
// reports, so a run can be checked page by page.
#include <functional>
#include <string>
#include <vector>

namespace Veltor::NewUI {

class PageTimeline {
 public:
  PageTimeline() = delete;

  struct Entry {
    double time = 0;
    std::string page;  // "start", "pause", "revival" or "result"
    bool shown = false;
  };

  static void Record(std::string page, bool shown);
  static const std::vector<Entry>& Entries();
  static void Clear();
  // Where the times come from (the runner's clock); real time since start-up by default.
  static void SetClock(std::function<double()> clock);
};

}  // namespace Veltor::NewUI
