#pragma once
// Turns the frame's input into UI events, right after the input phase: pointers (each finger; the
// mouse is finger 0 and also hovers while no button is down) get enter/exit, down/up/click and
// drags by ray casts over the canvases; the wheel scrolls what is under the mouse; the selected
// object hears every frame (UpdateSelected) and, when that did not use the frame, arrows and the
// controller's pad move the selection, Tab / Shift+Tab step through the selectables in reading
// order, Enter and the south button submit, Escape and the east button cancel. One event system is
// current at a time: the first enabled one.
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;
template <class T>
class TypeBuilder;

class EventSystem final : public Behaviour {
 public:
  Ref<GameObject> firstSelectedGameObject;
  bool sendNavigationEvents = true;
  int pixelDragThreshold = 10;

  EventSystem();
  ~EventSystem() override;

  static EventSystem* Current();

  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  // Sends Deselect to the old selection and Select to the new one; calls made while a selection is
  // changing are ignored, so a handler cannot start a ping-pong.
  void SetSelectedGameObject(GameObject* go);
  bool AlreadySelecting() const { return selecting_; }

  // Whether the pointer's latest ray cast hit a UI element.
  bool IsPointerOverGameObject(int pointerId = 0) const;
  const PointerEventData* GetPointer(int pointerId) const;
  static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);

  // One frame's processing (run by the system Install adds; tests may call it).
  void Process();
  // Adds the "ui-events" system after the input phase's other systems (idempotent).
  static void Install();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  static void Reflect(TypeBuilder<EventSystem>& t);

 private:
  PointerEventData& Pointer(int id);
  GameObject* CastFor(PointerEventData& data, Vector2 position);
  void ProcessPointer(PointerEventData& data, Vector2 position, bool began, bool ended);
  void ProcessPress(PointerEventData& data, GameObject* over);
  void ProcessDrag(PointerEventData& data);
  void ProcessRelease(PointerEventData& data, GameObject* over);
  void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
  void ClearHover(PointerEventData& data);
  void ProcessScroll();
  bool ProcessNavigation();

  Ref<GameObject> selected_;
  bool selecting_ = false;
  std::map<int, PointerEventData> pointers_;
  std::vector<RaycastResult> hits_;
  std::vector<int> gone_;
  Vector2 lastMouse_;
  bool mouseSeen_ = false;
};

}  // namespace engine
