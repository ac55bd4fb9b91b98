/*
 * Moves picture layers through a cycle of idle, fading in, shown and fading out, with separate
 * pools for each name. Create adds a layer to the idle pool, Display takes the front one and fades
 * it in, and FadeOut or FadeOutAll starts the fade after which it becomes idle again. Images lists
 * a layer in all these states, AvailableImages only while it is idle and ActiveImages from the
 * start of its fade-in to the start of its fade-out. AvailableImageCount mirrors the length of the
 * idle list, so both must change together.
 */
#include "ui/menu/LevelCoverImage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Veltor::NewUI {
namespace {

// The lambdas hold their own copy of the reference and test it at each step, so an image that is
// gone reads as alpha 0 and is not written to.
engine::Tween FadeAlpha(const engine::Ref<engine::RawImage>& image, float to) {
  engine::Ref<engine::RawImage> ref = image;
  return engine::Tweens::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                                   [ref](const float& a) {
                                     if (ref) ref->color.a = a;
                                   },
                                   to, LevelCoverImage::FadeDuration)
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(image.Get());
}

}  // namespace

// A name's presence in the count map stands for all four maps; indexing the other three creates
// their empty lists.
void LevelCoverImage::CheckName(const std::string& name) {
  if (AvailableImageCount.contains(name)) return;
  AvailableImageCount[name] = 0;
  Images[name];
  AvailableImages[name];
  ActiveImages[name];
}

bool LevelCoverImage::AnyAvailable(const std::string& name) {
  CheckName(name);
  return AvailableImageCount[name] != 0;
}

void LevelCoverImage::ClearAll() {
  AvailableImageCount.clear();
  Images.clear();
  AvailableImages.clear();
  ActiveImages.clear();
}

LevelCoverImage::Layer LevelCoverImage::Create(const std::string& name, engine::Transform* canvas,
                                               const engine::RawImage* prefab, std::shared_ptr<engine::Texture> texture,
                                               bool grey) {
  if (!prefab) {
    engine::Log::Error("Trying to Create a CoverImage with the given Prefab being null.");
    return nullptr;
  }
  if (!texture) {
    engine::Log::Error("Trying to Create a CoverImage with the given Texture being null.");
    return nullptr;
  }
  CheckName(name);
  engine::GameObject* copy = engine::Instantiate(*prefab->GetGameObject(), canvas);
  auto* image = copy ? copy->GetComponent<engine::RawImage>() : nullptr;
  if (!image) {
    engine::Log::Error("[LevelCoverImage] the layer template could not be copied");
    return nullptr;
  }
  copy->GetTransform()->SetAsLastSibling();
  // A new layer starts as an idle one looks: inactive and with alpha 0. With grey set its colour
  // is (0.72, 0.72, 0.72, 0), and the fades change only the alpha.
  copy->SetActive(false);
  image->texture = std::move(texture);
  const float x = grey ? GreyValue : 1.0f;
  image->color = engine::Color(x, x, x, 0.0f);

  auto layer = std::make_shared<LevelCoverImage>();
  layer->Image = image;
  layer->_groupName = name;
  AvailableImageCount[name] += 1;
  AvailableImages[name].push_back(layer);
  Images[name].push_back(layer);
  return layer;
}

LevelCoverImage::Layer LevelCoverImage::Display(const std::string& name, std::shared_ptr<engine::Texture> texture) {
  CheckName(name);
  auto& idle = AvailableImages[name];
  if (AvailableImageCount[name] == 0 || idle.empty()) {
    engine::Log::Error("Trying to call Display of CoverImage while none is available.");
    return nullptr;
  }
  // This must be a copy of the pointer, not a reference into the list, because FadeIn erases the
  // entry from the idle list.
  Layer layer = idle.front();
  layer->FadeIn(std::move(texture));
  return layer;
}

LevelCoverImage::Layer LevelCoverImage::DisplayOrCreateNew(const std::string& name, engine::Transform* canvas,
                                                           const engine::RawImage* prefab,
                                                           std::shared_ptr<engine::Texture> texture, bool grey) {
  // The grey choice applies only to a layer created here; a reused one keeps the tint it was
  // created with. The texture is copied into Create because Display still needs it.
  if (!AnyAvailable(name) && !Create(name, canvas, prefab, texture, grey)) return nullptr;
  return Display(name, std::move(texture));
}

void LevelCoverImage::Remove(std::vector<Layer>& list, const LevelCoverImage* layer) {
  std::erase_if(list, [layer](const Layer& l) { return l.get() == layer; });
}

// Last step of a fade-out. Active is already false by now, so setting TweenCompleted is what lets
// FadeIn accept the layer again.
void LevelCoverImage::MoveToIdle(const Layer& layer) {
  layer->TweenCompleted = true;
  if (layer->Image) layer->Image->GetGameObject()->SetActive(false);
  AvailableImageCount[layer->_groupName] += 1;
  AvailableImages[layer->_groupName].push_back(layer);
}

void LevelCoverImage::FadeIn(std::shared_ptr<engine::Texture> texture) {
  if (Active || !TweenCompleted) {
    engine::Log::Error("Trying to call FadeIn of an Image that is active or whose Tween has not completed.");
    return;
  }
  // The lists store shared pointers, so the layer looks up its own by address in Images before it
  // can be added to the active list.
  Layer self;
  for (const Layer& l : Images[_groupName])
    if (l.get() == this) self = l;
  if (Image) {
    Image->GetGameObject()->SetActive(true);
    Image->texture = std::move(texture);
  }
  Active = true;
  TweenCompleted = false;
  AvailableImageCount[_groupName] -= 1;
  Remove(AvailableImages[_groupName], this);
  if (self) ActiveImages[_groupName].push_back(self);
  // The layer stores the tween, so a strong pointer in the callback could keep the layer alive
  // through itself. With a weak one, the callback does nothing once the layer is gone.
  std::weak_ptr<LevelCoverImage> weak = self;
  _runningTween = FadeAlpha(Image, 1.0f).OnComplete([weak] {
    if (auto l = weak.lock()) l->TweenCompleted = true;
  });
}

void LevelCoverImage::TweenAlphaToZero(Layer self) {
  std::weak_ptr<LevelCoverImage> weak = self;
  _runningTween = FadeAlpha(Image, 0.0f).OnComplete([weak] {
    if (auto l = weak.lock()) MoveToIdle(l);
  });
}

void LevelCoverImage::FadeOut() {
  if (!Active)
    engine::Log::Error("Trying to call FadeOut of an Image that is not active or whose Tween has not completed.");
  Layer self;
  for (const Layer& l : Images[_groupName])
    if (l.get() == this) self = l;
  Active = false;
  TweenCompleted = false;
  Remove(ActiveImages[_groupName], this);
  TweenAlphaToZero(self);
}

void LevelCoverImage::ForceStopTween() {
  if (TweenCompleted) return;
  _runningTween.Kill(false);
  TweenCompleted = true;
}

void LevelCoverImage::FadeOutAll(const std::string& name) {
  CheckName(name);
  const std::vector<Layer> shown = ActiveImages[name];
  for (const Layer& layer : shown) {
    layer->Active = false;
    // A fade-in may still be running, and it would write the same alpha as the fade-out started
    // below.
    layer->ForceStopTween();
    // ForceStopTween leaves this flag true, so it is cleared again to make FadeIn refuse the layer
    // until the fade-out has ended.
    layer->TweenCompleted = false;
    layer->TweenAlphaToZero(layer);
  }
  ActiveImages[name].clear();
}

}  // namespace Veltor::NewUI
