#pragma once
// One picture layer of the level menu's cross-fades, kept in named pools: a page turn fades the shown
// layer out and an idle one in, and a pool grows only when pages turn faster than a fade.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RawImage.h"

namespace engine {
class Transform;
}

namespace Veltor::NewUI {

class LevelCoverImage {
 public:
  static constexpr float FadeDuration = 0.4f;
  // The grey of background layers.
  static constexpr float GreyValue = 0.72f;

  bool Active = false;
  bool TweenCompleted = true;
  engine::Ref<engine::RawImage> Image;

  using Layer = std::shared_ptr<LevelCoverImage>;
  inline static std::map<std::string, int> AvailableImageCount;
  inline static std::map<std::string, std::vector<Layer>> Images;
  inline static std::map<std::string, std::vector<Layer>> AvailableImages;
  inline static std::map<std::string, std::vector<Layer>> ActiveImages;

  static void CheckName(const std::string& name);
  static bool AnyAvailable(const std::string& name);
  // Refuses (logged, none) a missing template or texture.
  static Layer Create(const std::string& name, engine::Transform* canvas, const engine::RawImage* prefab,
                      std::shared_ptr<engine::Texture> texture, bool grey);
  static Layer Display(const std::string& name, std::shared_ptr<engine::Texture> texture);
  static Layer DisplayOrCreateNew(const std::string& name, engine::Transform* canvas, const engine::RawImage* prefab,
                                  std::shared_ptr<engine::Texture> texture, bool grey);
  static void FadeOutAll(const std::string& name);
  // Forgets every pool (their layers belong to a scene that is gone).
  static void ClearAll();

  void FadeIn(std::shared_ptr<engine::Texture> texture);
  void FadeOut();
  void ForceStopTween();

  const std::string& GroupName() const { return _groupName; }

 private:
  void TweenAlphaToZero(Layer self);
  static void MoveToIdle(const Layer& layer);
  static void Remove(std::vector<Layer>& list, const LevelCoverImage* layer);

  std::string _groupName;
  engine::Tween _runningTween;
};

}  // namespace Veltor::NewUI
