/*
 * Applies the entries in order, so the last one wins for a repeated object; empty targets are
 * skipped.
 */
#include "presentation/ActiveStart.h"

namespace Veltor {

void ActiveStart::Start() {
  for (const SingleObject& entry : objects)
    if (engine::GameObject* object = entry.target.Get()) object->SetActive(entry.active);
}

}  // namespace Veltor
