#pragma once
// One tab of a tab bar: idle it shows only its icon and can be pressed; selected it shows its
// background and animated ring instead.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor::NewUI {

class ButtonBannerController;

class BannerButton : public engine::Behaviour {
 public:
  engine::Ref<ButtonBannerController> controller;
  std::int32_t pageIndex = 0;
  engine::Ref<engine::GameObject> icon;
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> ring;

  void SetInteractable();
  void SetButtonIcon(bool interactable);

  static void Reflect(engine::TypeBuilder<BannerButton>& t);
};

}  // namespace Veltor::NewUI
