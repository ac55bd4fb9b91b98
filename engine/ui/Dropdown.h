#pragma once
// A button that shows its chosen option and, when pressed, opens a list of all options built from
// its template: the template (inactive in the scene) holds one item, a Toggle with the item text and
// image below it; the list is a copy with one item per option, drawn above everything, with a
// transparent blocker behind it that closes the list when the press lands elsewhere. Choosing an item
// sets value, shows it and closes the list; Escape closes it without a change. A list that would run
// past the canvas edge opens on the other side of the drop-down, or is cut at the edge where neither
// side has room (its scroll view, if any, reaches the rest).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/DropdownOption.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
 public:
  // The list draws at this sorting order, its blocker just below.
  static constexpr int kListSortingOrder = 30000;

  Ref<RectTransform> templateRect;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Ref<Text> itemText;
  Ref<Image> itemImage;
  std::vector<DropdownOption> options;
  int value = 0;
  SceneEvent onValueChanged;
  Event<int> valueChanged;

  int Value() const;
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The list's item objects while it is open, in option order.
  const std::vector<Ref<GameObject>>& Items() const { return items_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnCancel(BaseEventData& e) override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Reflect(TypeBuilder<Dropdown>& t);

 private:
  void Set(int v, bool notify);
  void Choose(int index);
  GameObject* MakeBlocker(Transform* rootCanvas);
  // Moves the open list where the whole of it shows inside the root canvas, or as much as fits.
  void KeepInside(RectTransform& list, const RectTransform& canvas);

  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
  std::vector<Ref<GameObject>> items_;
  int shownValue_ = -1;
  bool validTemplate_ = false;
};

}  // namespace engine
