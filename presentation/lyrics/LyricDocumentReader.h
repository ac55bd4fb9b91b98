#pragma once
// Reads a word-timed lyrics document (timed-text XML with the lyrics extension) into segments.
// Documents come from level content and users, so the XML parser never touches the network,
// never loads external DTDs or entities, and refuses a document type that declares entities.
#include <string>
#include <string_view>

#include "presentation/lyrics/LyricDataRoot.h"

class LyricDocumentReader {
 public:
  static constexpr std::string_view TimedTextNamespace = "http://www.w3.org/ns/ttml";
  static constexpr std::string_view ExtensionPath = "/ns/amll";
  // The build's extension namespace: its host setting plus ExtensionPath.
  static std::string DefaultExtensionNamespace();

  struct Settings {
    std::string extensionNamespace = DefaultExtensionNamespace();
    std::string specialFontName = "YourSpecialFont-SDF";
    bool boldSpecialCharacters = true;
  };

  // Fills `out` (emptied first) with the document's segments; time values that cannot be read are
  // logged and count as 0. False, with an error naming `label` and the place, when the text is not
  // a well-formed document or declares entities; `out` is then left empty.
  static bool Read(std::string_view xml, const Settings& settings, LyricDataRoot& out, std::string_view label);

  // "HH:MM:SS.mmm" or "MM:SS.mmm" in seconds; anything else is logged and gives 0.
  static float ParseTimeSpan(std::string_view timeString);
};
