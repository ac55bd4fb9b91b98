#include "gameplay/triggers/ClearLineTail.h"

#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void ClearLineTail::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  MainLine* line = MainLine::Instance();
  engine::World::Get().ForEachObject([](engine::GameObject& g) {
    if (g.CompareTag("Linebody")) engine::Destroy(&g);
  });
  if (!line) return;
  // The segment being stretched is gone even though its removal waits for the end of the frame.
  line->LastTail = nullptr;
  if (!line->Falling()) line->InstantiateTail();
}

void ClearLineTail::Reflect(engine::TypeBuilder<ClearLineTail>&) {}

}  // namespace Veltor
