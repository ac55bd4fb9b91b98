/*
 * Gives the localization enums and components the names they are registered under. The enum names
 * let reflected fields such as a toggle's language or a label's style be written as words, and the
 * component names stand for the classes whose Reflect lists those fields.
 */
#include "ui/localization/LocalizationTypes.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "ui/localization/GameLanguageTextController.h"
#include "ui/localization/GameLanguageToggle.h"
#include "ui/localization/GameLanguageToggleGroup.h"
#include "ui/localization/SetLanguageLogin.h"
#include "ui/localization/SetMaterialByLanguage.h"
#include "ui/localization/SetTextMeshLanguage.h"

namespace Veltor::NewUI {

void RegisterLocalizationTypes() {
  // The strings are separate from the enumerators, so renaming an enumerator in code need not
  // change its registered name. The value unspecified has a name too, although the login drop-down
  // accepts nothing past uk_ua.
  engine::EnumNames::Register<Language>({{"en_us", Language::en_us},
                                         {"zh_cn", Language::zh_cn},
                                         {"zh_tw", Language::zh_tw},
                                         {"vi_vn", Language::vi_vn},
                                         {"id_id", Language::id_id},
                                         {"uk_ua", Language::uk_ua},
                                         {"unspecified", Language::unspecified}});
  engine::EnumNames::Register<FontStyle>(
      {{"Thin", FontStyle::Thin}, {"Medium", FontStyle::Medium}, {"Bold", FontStyle::Bold}});
  // The registered name is a plain string, so it does not follow when the class is renamed.
  engine::TypeRegistry::Register<GameLanguageTextController>("GameLanguageTextController");
  engine::TypeRegistry::Register<GameLanguageToggle>("GameLanguageToggle");
  engine::TypeRegistry::Register<GameLanguageToggleGroup>("GameLanguageToggleGroup");
  engine::TypeRegistry::Register<SetLanguageLogin>("SetLanguageLogin");
  engine::TypeRegistry::Register<SetMaterialByLanguage>("SetMaterialByLanguage");
  engine::TypeRegistry::Register<SetTextMeshLanguage>("SetTextMeshLanguage");
}

}  // namespace Veltor::NewUI
