#pragma once
// A selectable that raises onClick when clicked with the left button or submitted from the keyboard.
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  SceneEvent onClick;

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

  static void Reflect(TypeBuilder<Button>& t);

 private:
  void Press();
};

}  // namespace engine
