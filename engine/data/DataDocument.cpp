#include "engine/data/DataDocument.h"

#include <sstream>

namespace engine {

bool DataDocument::Parse(std::string_view text, std::string_view label, JsonDocument& out, std::string& error) {
  if (JsonDocument::TryParse(text, out, error)) return true;
  error = std::string(label) + ": " + error;
  return false;
}

namespace detail {

std::string RangeText(double min, double max) {
  std::ostringstream text;
  text << "must lie between " << min << " and " << max;
  return text.str();
}

}  // namespace detail
}  // namespace engine
