#pragma once
// FunctionHelper's gameplay group: tap detection, the UI pointer test, one-shot sounds, empty
// objects, heading normalisation and component lookups. It builds on the storage group, so
// gameplay code reaches every member it needs through this one name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "storage/FunctionHelper.h"

namespace engine {
class AudioClip;
}

namespace Veltor::NewUI {

class FunctionHelperGameplay : public FunctionHelper {
 public:
  FunctionHelperGameplay() = delete;

  // At least one touch exists and the first one began this frame. Only touches count.
  static bool Tap();
  // Exactly one touch, begun this frame, over a UI element.
  static bool IsPointedOnUI();
  // Whether a UI pointer ray cast at `position` (screen pixels) hits any UI target.
  static bool CheckRaycastObjects(engine::Vector2 position);
  // An empty object under `parent` (scene root when none), placed at `position` in the parent's
  // space when `local`, else in world space.
  static engine::GameObject* CreateEmptyObject(const std::string& name, engine::Vector3 position, bool local,
                                               engine::Transform* parent);
  // Shifts y by whole turns: k = |floor(y / 360)|, y + 360k when `positive`, else y - 360k.
  static engine::Vector3 ConvertYBetween0And360(engine::Vector3 target, bool positive);
  // A one-shot sound on an object of its own under `parent`, destroyed after the clip's length.
  static void Play(const std::shared_ptr<engine::AudioClip>& clip, engine::Transform* parent);
  // The object's component of that kind, added when it has none.
  template <class T>
  static T* CheckAddComponent(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return existing;
    return object.AddComponent<T>();
  }
  // Components of that kind (inactive ones too when asked) whose object carries `tag`.
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAndTag(std::string_view tag, bool includeInactive) {
    return engine::FindObjectsOfTypeAndTag<T>(tag, includeInactive);
  }
};

}  // namespace Veltor::NewUI
