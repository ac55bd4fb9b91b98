/*
 * Turns timed-text XML into segments of two lines with start times and durations per unit. Read
 * parses the text into a tree, checks its document type and hands the root to Collect, which walks
 * the tree and lets Build make a segment from each paragraph. Build sorts the spans into a top and
 * a bottom line through AddUnit. Times are counted in whole milliseconds and become float seconds
 * only at the end.
 */
#include "presentation/lyrics/LyricDocumentReader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

#ifndef LINEGAME_LYRICS_EXTENSION_HOST
#define LINEGAME_LYRICS_EXTENSION_HOST "http://www.example.com"
#endif

namespace {

const engine::Logger kLog("LyricManager");

struct DocDeleter {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct ContextDeleter {
  void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

// Takes ownership of a string allocated by libxml2: it is copied, then released with xmlFree. Null
// gives an empty string.
std::string Take(xmlChar* s) {
  if (!s) return {};
  std::string r(reinterpret_cast<const char*>(s));
  xmlFree(s);
  return r;
}

bool Is(const xmlChar* a, std::string_view b) {
  return a && std::string_view(reinterpret_cast<const char*>(a)) == b;
}

// Compares the namespace by its URI, so the prefix a document uses does not matter. An element
// without a namespace never matches.
bool IsElement(const xmlNode* n, std::string_view ns, std::string_view name) {
  return n->type == XML_ELEMENT_NODE && n->ns && Is(n->ns->href, ns) && Is(n->name, name);
}

// Walks the attributes themselves, so a default declared in the document type is never taken
// for a written value. `ns` empty: the attribute without a namespace.
std::optional<std::string> Attribute(const xmlNode* n, std::string_view name, std::string_view ns = {}) {
  for (xmlAttr* a = n->properties; a; a = a->next) {
    if (!Is(a->name, name)) continue;
    // In XML an attribute without a prefix has no namespace, even where its element has a default
    // one, so begin and end are looked up with a null namespace.
    const bool match = ns.empty() ? a->ns == nullptr : (a->ns && Is(a->ns->href, ns));
    if (match) return Take(xmlNodeGetContent(reinterpret_cast<xmlNode*>(a)));
  }
  return std::nullopt;
}

// Two decimal digits at `s[at]` no greater than `max`.
bool TwoDigits(std::string_view s, std::size_t at, int max, int& value) {
  // Reads two characters without a bounds check, so callers check the length first.
  if (s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9') return false;
  value = (s[at] - '0') * 10 + (s[at + 1] - '0');
  return value <= max;
}

// "MM:SS.mmm" at `s[at]` to the end.
bool MinutesSecondsMillis(std::string_view s, std::size_t at, long long& millis) {
  // The length test comes first because it keeps the fixed offsets below inside the text.
  if (s.size() - at != 9 || s[at + 2] != ':' || s[at + 5] != '.') return false;
  int m = 0, sec = 0;
  if (!TwoDigits(s, at, 59, m) || !TwoDigits(s, at + 3, 59, sec)) return false;
  int ms = 0;
  for (std::size_t i = at + 6; i < at + 9; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    ms = ms * 10 + (s[i] - '0');
  }
  // "01:02.345" gives (1 * 60 + 2) * 1000 + 345 = 62345.
  millis = (m * 60LL + sec) * 1000 + ms;
  return true;
}

std::optional<long long> Millis(std::string_view s) {
  long long ms = 0;
  int hours = 0;
  // The exact length selects the form: 12 characters with hours, 9 without. "01:00:02.500" gives
  // 3600000 + 2500 = 3602500.
  if (s.size() == 12 && s[2] == ':' && TwoDigits(s, 0, 23, hours) && MinutesSecondsMillis(s, 3, ms))
    return hours * 3600000LL + ms;
  if (s.size() == 9 && MinutesSecondsMillis(s, 0, ms)) return ms;
  return std::nullopt;
}

class SegmentBuilder {
 public:
  explicit SegmentBuilder(const LyricDocumentReader::Settings& s) : settings_(s) {}

  void AddUnit(const xmlNode* span, LyricLineData& line) const {
    std::string text = Take(xmlNodeGetContent(const_cast<xmlNode*>(span)));
    const std::optional<std::string> begin = Attribute(span, "begin");
    const std::optional<std::string> end = Attribute(span, "end");
    // A missing begin counts as 0 and a missing end as the begin, both without a log entry. An end
    // before the begin is stored as duration 0 further down.
    const float start = begin ? LyricDocumentReader::ParseTimeSpan(*begin) : 0.0f;
    const float finish = end ? LyricDocumentReader::ParseTimeSpan(*end) : start;
    const std::optional<std::string> flag = Attribute(span, "special", settings_.extensionNamespace);
    bool special = false;
    if (flag) {
      std::string lower = *flag;
      for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      special = lower == "true";
    }
    if (special) {
      if (settings_.boldSpecialCharacters) text = "<b>" + text + "</b>";
      text = "<font=\"" + settings_.specialFontName + "\">" + text + "</font>";
    }
    line.text += text;
    // The three lists grow together, so one index describes the same unit in each of them.
    line.charStartTimes.push_back(start);
    line.charIsSpecial.push_back(special);
    line.charOriginalDurations.push_back(finish - start < 0 ? 0.0f : finish - start);
  }

  std::optional<LyricSegmentData> Build(const xmlNode* p) const {
    const std::optional<std::string> begin = Attribute(p, "begin");
    // Zero written in this form is treated like a missing start time: the paragraph gives no
    // segment.
    if (!begin || begin->empty() || *begin == "00:00.000") return std::nullopt;
    LyricSegmentData segment;
    segment.segmentStartTime = LyricDocumentReader::ParseTimeSpan(*begin);
    segment.segmentEndTime = LyricDocumentReader::ParseTimeSpan(Attribute(p, "end").value_or(""));
    LyricLineData top, bottom;
    const std::string_view tt = LyricDocumentReader::TimedTextNamespace;
    bool hasBreak = false;
    // Only direct children count as units. A span nested in another adds its text to the outer
    // one, and loose text between spans is dropped.
    std::vector<const xmlNode*> spans;
    for (const xmlNode* c = p->children; c; c = c->next) {
      if (IsElement(c, tt, "br")) hasBreak = true;
      if (IsElement(c, tt, "span")) spans.push_back(c);
    }
    if (hasBreak) {
      LyricLineData* line = &top;
      for (const xmlNode* c = p->children; c; c = c->next) {
        // The target never goes back to the top line, so after a second break spans still go to
        // the bottom.
        if (IsElement(c, tt, "br")) line = &bottom;
        if (IsElement(c, tt, "span")) AddUnit(c, *line);
      }
    } else {
      // Without a break the spans are halved, rounding down for the top: five spans give two above
      // and three below, and a single span goes below.
      const std::size_t half = spans.size() / 2;
      for (std::size_t i = 0; i < spans.size(); ++i) AddUnit(spans[i], i < half ? top : bottom);
    }
    // There are two entries even when a line has no units; LyricManager shows no segment with
    // fewer.
    segment.lines = {std::move(top), std::move(bottom)};
    return segment;
  }

  // Every timed-text p, depth first as the elements open.
  void Collect(const xmlNode* n, LyricDataRoot& out) const {
    // Siblings are handled by the loop and children by recursion, so the stack grows with nesting
    // depth, not with the number of paragraphs. A null start node ends it at once.
    for (; n; n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      if (IsElement(n, LyricDocumentReader::TimedTextNamespace, "p")) {
        if (auto segment = Build(n)) out.lyricSegments.push_back(std::move(*segment));
      }
      Collect(n->children, out);
    }
  }

 private:
  const LyricDocumentReader::Settings& settings_;
};

// libxml2 ends its messages with a newline, which would break the log entry in two.
std::string Trimmed(const char* message) {
  std::string s = message ? message : "unknown error";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

std::string LyricDocumentReader::DefaultExtensionNamespace() {
  return std::string(LINEGAME_LYRICS_EXTENSION_HOST) + std::string(ExtensionPath);
}

float LyricDocumentReader::ParseTimeSpan(std::string_view timeString) {
  if (const std::optional<long long> ms = Millis(timeString))
    return static_cast<float>(static_cast<double>(*ms) / 1000.0);
  engine::Log::Error("无法解析时间戳: " + std::string(timeString));
  return 0;
}

bool LyricDocumentReader::Read(std::string_view xml, const Settings& settings, LyricDataRoot& out,
                               std::string_view label) {
  out = LyricDataRoot{};
  // The parser takes the length as an int, so a larger size would not survive the cast below.
  if (xml.size() > static_cast<std::size_t>(INT_MAX)) {
    kLog.ErrorF("{}: refused: the document is larger than 2 GB", label);
    return false;
  }
  xmlInitParser();
  std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
  if (!context) {
    kLog.ErrorF("{}: the XML parser could not start", label);
    return false;
  }
  // No entity substitution, no DTD loading, no network: only what the text itself holds is read.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  std::unique_ptr<xmlDoc, DocDeleter> doc(
      xmlCtxtReadMemory(context.get(), xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, options));
  if (!doc) {
    // The error record belongs to the context, so the context has to be alive while it is read.
    const xmlError* e = xmlCtxtGetLastError(context.get());
    kLog.ErrorF("{}: not well-formed XML at line {}, column {}: {}", label, e ? e->line : 0, e ? e->int2 : 0,
                Trimmed(e ? e->message : nullptr));
    return false;
  }
  // Entities would be expanded when the text of a unit is read, and an external document type may
  // declare some we never see, so such documents are refused rather than read half-way.
  if (const xmlDtd* dtd = doc->intSubset) {
    // A document type that just names its root element, or declares only elements and attributes,
    // passes this test.
    if (dtd->entities || dtd->pentities || dtd->ExternalID || dtd->SystemID) {
      kLog.ErrorF("{}: refused: its document type \"{}\" declares entities or an external DTD", label,
                  dtd->name ? reinterpret_cast<const char*>(dtd->name) : "");
      return false;
    }
  }
  SegmentBuilder(settings).Collect(xmlDocGetRootElement(doc.get()), out);
  return true;
}
