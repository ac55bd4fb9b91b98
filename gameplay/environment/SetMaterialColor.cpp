/*
 * Fades a material's main colour on line contact and writes the stored original back at start and
 * at quit.
 */
#include "gameplay/environment/SetMaterialColor.h"

#include "engine/physics/Collider.h"
#include "engine/render/RenderTweens.h"

namespace Veltor {

void SetMaterialColor::Get() {
  // With no material set, the stored original stays as it was.
  if (material) originalColor = material->MainColor();
}

void SetMaterialColor::Start() {
  if (material) material->SetMainColor(originalColor);
}

void SetMaterialColor::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  engine::RenderTweens::MaterialColor(material.get(), newColor, duration).SetEase(ease);
}

void SetMaterialColor::OnApplicationQuit() {
  if (material) material->SetMainColor(originalColor);
}

}  // namespace Veltor
