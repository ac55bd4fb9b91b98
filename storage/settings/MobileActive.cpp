/*
 * Gives the listed objects their stored active state, passing over entries without an object.
 */
#include "storage/settings/MobileActive.h"

namespace Veltor::NewUI {

void MobileActive::Start() {
  for (const PlatformActiveObject& entry : objects)
    if (engine::GameObject* object = entry.sceneObject) object->SetActive(entry.active);
}

}  // namespace Veltor::NewUI
