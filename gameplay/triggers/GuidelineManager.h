#pragma once
// Owns the tap fields below a holder: colours them from a palette, joins consecutive fields with
// guide lines, and can put the whole group in autoplay.
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "gameplay/line/WorldResetHook.h"
#include "gameplay/triggers/TapField.h"

namespace Veltor {

class GuidelineManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> guidelineHolder;
  float lineGap = 0.2f;
  bool drawLine = false;  // authored, unused
  bool isAuto = false;    // "auto" in documents
  std::vector<engine::Color> colorPresets;
  std::vector<engine::Ref<TapField>> tapFields;
  std::shared_ptr<engine::Template> linePrefab;

  static constexpr const char* FieldLinePath = "Prefabs/FieldLine";

  void GenerateLine(TapField& first, TapField& second);
  static void DisallowLineClick();

  // Forces autoplay on every guideline manager from now on: those of each scene loaded later and
  // those that have not started yet (the --autoplay switch). False returns to the authored modes.
  static void SetAutoplayAll(bool autoplay);
  static bool AutoplayAll() { return autoplayAll_; }

  void Start() override;
  static void Reflect(engine::TypeBuilder<GuidelineManager>& t);

 private:
  static void HookSceneLoads();
  // The engine's world reset: forgets the line whose taps were switched off and listens to the new
  // world's scene loads; the autoplay choice stays.
  static void ResetWorldState();
  static const WorldResetHook resetHook_;

  static inline bool autoplayAll_ = false;
  static inline bool sceneLoadsHooked_ = false;
  static inline std::vector<engine::EventToken> disallowTokens_;
  static inline engine::Ref<engine::Object> disallowLine_;
};

}  // namespace Veltor
