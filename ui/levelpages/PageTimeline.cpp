/*
 * Logs when pages are shown or hidden: Record appends an entry, and Clear or the world reset hook
 * empties the list. Times come from the clock given to SetClock or, without one, from unscaled
 * engine time.
 */
#include "ui/levelpages/PageTimeline.h"

#include "engine/core/Time.h"
#include "gameplay/line/WorldResetHook.h"

namespace Veltor::NewUI {
namespace {

// A function-local static is built on first use, so static initialization order does not matter.
std::vector<PageTimeline::Entry>& List() {
  static std::vector<PageTimeline::Entry> entries;
  return entries;
}

std::function<double()>& Clock() {
  static std::function<double()> clock;
  return clock;
}

const WorldResetHook kReset("PageTimeline", [] { List().clear(); });

}  // namespace

void PageTimeline::Record(std::string page, bool shown) {
  const double t = Clock() ? Clock()() : engine::Time::UnscaledTime();
  List().push_back({t, std::move(page), shown});
}

const std::vector<PageTimeline::Entry>& PageTimeline::Entries() {
  return List();
}

void PageTimeline::Clear() {
  List().clear();
}

void PageTimeline::SetClock(std::function<double()> clock) {
  Clock() = std::move(clock);
}

}  // namespace Veltor::NewUI
