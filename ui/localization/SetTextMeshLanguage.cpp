/*
 * Looks up the key's text whenever the object is enabled and, for the anniversary ending, breaks
 * it at the first slash.
 */
#include "ui/localization/SetTextMeshLanguage.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "storage/GameLanguageManager.h"

namespace Veltor::NewUI {

void SetTextMeshLanguage::OnEnable() {
  ShowWords();
}

// The 3D text draws with its own block font, so only the text follows the language here.
void SetTextMeshLanguage::ShowWords() {
  auto* mesh = GetComponent<engine::TextMesh>();
  if (!mesh) {
    engine::Log::WarningF("[SetTextMeshLanguage] \"{0}\" has no 3D text.", GetGameObject()->Name());
    return;
  }
  const std::string text = GameLanguageManager::GetText(key);
  // Set before the split, so a text without a slash is still shown whole.
  mesh->text = text;
  if (!anniversaryEnding) return;
  engine::Log::Info("Got final text: " + text);
  const size_t first = text.find('/');
  if (first == std::string::npos) return;
  const size_t second = text.find('/', first + 1);
  const std::string_view all(text);
  // The second line ends at the next slash, if there is one. For "ab/cd/ef", first is 2 and second
  // is 5, so the length is 5 - 2 - 1 = 2: the lines are "ab" and "cd", and "ef" is dropped.
  mesh->text = std::string(all.substr(0, first)) + "\n" +
               std::string(all.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
}

}  // namespace Veltor::NewUI
