// FunctionHelper's fonts by language.
#include "engine/text/Font.h"
#include "storage/FunctionHelper.h"

namespace Veltor::NewUI {

std::shared_ptr<engine::Font> FunctionHelper::GetCurrentLanguageFont(Language language, FontStyle style) {
  // Language picks the family and style the weight; only the chosen accessor is called, so no
  // other font is loaded here.
  const bool taiwan = language == Language::zh_tw;
  switch (style) {
    case FontStyle::Thin:
      return taiwan ? TaiwanThin() : GeneralThin();
    case FontStyle::Medium:
      return taiwan ? TaiwanMedium() : GeneralMedium();
    case FontStyle::Bold:
      return taiwan ? TaiwanBold() : GeneralBold();
  }
  // Reached when `style` holds a number outside the enumerators.
  return nullptr;
}

}  // namespace Veltor::NewUI
