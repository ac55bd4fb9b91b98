/*
 * Declares the document fields of Text and registers its name, the names of its style and wrap
 * enums and the font support. UiModule::Install calls RegisterTextTypes after it has registered
 * the TextAnchor names, which this function does not do itself.
 */
#include "TextTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
  // Base adds the color and raycastTarget entries of Graphic, so they are not repeated here.
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("supportRichText", &Text::supportRichText)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
      .Method("SetText", &Text::SetText);
}

void RegisterTextTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a nested call returns at once.
  done = true;
  Font::Install();
  EnumNames::Register<FontStyle>({{"Normal", FontStyle::Normal},
                                  {"Bold", FontStyle::Bold},
                                  {"Italic", FontStyle::Italic},
                                  {"BoldAndItalic", FontStyle::BoldAndItalic}});
  EnumNames::Register<HorizontalWrapMode>(
      {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  // Names are kept per enum type, so "Overflow" can stand in both wrap enums without a clash.
  EnumNames::Register<VerticalWrapMode>(
      {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  TypeRegistry::Register<Text>("Text");
}

}  // namespace engine
