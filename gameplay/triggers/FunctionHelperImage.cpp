/*
 * Builds a canvas object with an image object under it and returns only the image. The caller owns
 * both and reaches the canvas through the image's parent, as HideScreen does.
 */
#include "gameplay/triggers/FunctionHelperImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Veltor::NewUI {

engine::Image* FunctionHelperImage::InstantiateImage(engine::Color basicColor, bool alpha) {
  engine::GameObject* canvasObject = engine::GameObject::Create("One shot canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  canvasObject->AddComponent<engine::RectTransform>();

  engine::GameObject* imageObject = engine::GameObject::Create("One shot image");
  imageObject->GetTransform()->SetParent(canvasObject->GetTransform(), false);
  auto* rect = imageObject->AddComponent<engine::RectTransform>();
  // The screen size is sampled once, so a cover already up keeps these numbers.
  const engine::Rect screen = engine::Canvas::ScreenRect();
  rect->sizeDelta = {screen.width, screen.height};
  rect->anchoredPosition = {0, 0};
  auto* image = imageObject->AddComponent<engine::Image>();
  image->raycastTarget = false;
  image->color = basicColor;
  // Only alpha is cleared, so {1, 0, 0, 1} becomes {1, 0, 0, 0} and a fade-in keeps its tint.
  if (alpha) image->color.a = 0;
  return image;
}

}  // namespace Veltor::NewUI
