/*
 * Opens a list copied from the template, with one item per option, and carries the choice back
 * into value. Show builds the list and its blocker, fills the items, places the list through
 * KeepInside and then activates it. A toggled item calls Choose, which sets the value and calls
 * Hide. Changes made through the methods end in RefreshShownValue, which updates the caption and
 * records the index it shows. list_ decides whether the drop-down is open, so Show sets it once
 * the list is ready and Hide resets it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {
const engine::Logger kLog("UI");
}  // namespace

namespace engine {
namespace {

// The path from `root` down to `t` ("" for root itself); false when t is not below root.
bool PathBelow(const Transform* root, const Transform* t, std::string& path) {
  // Names are gathered from t upwards and joined in reverse, so a Label under Item under root
  // gives "Item/Label". If the climb runs out of parents, t was not below root.
  std::vector<std::string> parts;
  for (; t && t != root; t = t->Parent()) parts.push_back(t->GetGameObject()->Name());
  if (t != root) return false;
  path.clear();
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return true;
}

// Finds in the copy the component that sits where part sits in the original, or null if part is
// null or outside the original. The match is by object names below the root, so those must be the
// same in both; the root's own name is not in the path, which is why Show may rename the list
// first.
template <class T>
T* Counterpart(const GameObject& original, GameObject& copy, const Component* part) {
  if (!part) return nullptr;
  std::string path;
  if (!PathBelow(original.GetTransform(), part->GetTransform(), path)) return nullptr;
  Transform* t = path.empty() ? copy.GetTransform() : copy.GetTransform()->Find(path);
  return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

// An interval on one axis, in the root canvas' units.
struct Span {
  float lo, hi;
};

// The box around a rectangle in its root canvas' units.
Rect CanvasBox(const RectTransform& r) {
  std::array<Vector3, 4> c;
  r.GetLocalCorners(c);
  const Matrix4x4& m = r.LocalToCanvas();
  for (Vector3& v : c) v = m.MultiplyPoint(v);
  // Starts from a real corner, not an empty box, so the origin is not drawn in. All four corners
  // are then taken, because under rotation any of them can be the outermost.
  Rect box = Rect::MinMaxRect(c[0].x, c[0].y, c[0].x, c[0].y);
  for (const Vector3& v : c)
    box = Rect::MinMaxRect(std::min(box.XMin(), v.x), std::min(box.YMin(), v.y), std::max(box.XMax(), v.x),
                           std::max(box.YMax(), v.y));
  return box;
}

// Where the list goes on one axis: as authored when it fits the canvas, else mirrored about the
// drop-down, else on the drop-down's side with more room, cut at the canvas edge.
Span PlaceOnAxis(Span list, Span owner, Span canvas) {
  constexpr float kSlack = 1e-3f;  // rounding in the transforms must not flip a list that just fits
  auto fits = [&](Span s) { return s.lo >= canvas.lo - kSlack && s.hi <= canvas.hi + kSlack; };
  if (fits(list)) return list;
  // Twice the drop-down's middle, so mirroring needs no halving. With a canvas of -300 to 300, a
  // drop-down at -250 to -220 and a list at -400 to -250, the sum is -470 and the flipped list is
  // -220 to -70, which fits.
  const float twiceMid = owner.lo + owner.hi;
  const Span flipped{twiceMid - list.hi, twiceMid - list.lo};
  if (fits(flipped)) return flipped;
  const bool authoredLow = list.lo + list.hi <= twiceMid;
  const bool lowHasMoreRoom = owner.lo - canvas.lo >= canvas.hi - owner.hi;
  // Neither side fits, so the roomier one wins. With a canvas of -100 to 100, a drop-down at 10 to
  // 30 and a list at -190 to 10, the low side has 110 against 70, and the list is cut to -100 to
  // 10.
  Span s = authoredLow == lowHasMoreRoom ? list : flipped;
  const float size = std::min(s.hi - s.lo, canvas.hi - canvas.lo);
  s = {std::max(s.lo, canvas.lo), std::min(s.hi, canvas.hi)};
  // A list wholly outside (its drop-down at or past the edge) comes in at the nearest edge.
  if (s.hi - s.lo <= 0) s = s.lo >= canvas.hi ? Span{canvas.hi - size, canvas.hi} : Span{canvas.lo, canvas.lo + size};
  return s;
}

}  // namespace

int Dropdown::Value() const {
  if (options.empty()) return 0;
  // value is a public field and may be out of range; with three options, 7 reads as 2.
  return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
  Set(v, true);
}

void Dropdown::SetValueWithoutNotify(int v) {
  Set(v, false);
}

void Dropdown::Set(int v, bool notify) {
  // Compared after clamping: with three options and the last one chosen, setting 9 raises no
  // event.
  const int before = Value();
  value = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  // Comes before the events, so listeners find the caption already up to date.
  RefreshShownValue();
  if (!notify || Value() == before) return;
  onValueChanged.Invoke();
  valueChanged.Invoke(Value());
}

void Dropdown::RefreshShownValue() {
  shownValue_ = Value();
  const DropdownOption* o = options.empty() ? nullptr : &options[static_cast<size_t>(Value())];
  if (Text* t = captionText.Get()) t->SetText(o ? o->text : "");
  if (Image* i = captionImage.Get()) {
    i->sprite = o ? o->image : nullptr;
    // An option without a picture hides the caption image.
    i->SetEnabled(i->sprite != nullptr);
    i->SetAllDirty();
  }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value = 0;
  RefreshShownValue();
}

void Dropdown::Start() {
  if (RectTransform* t = templateRect.Get()) t->GetGameObject()->SetActive(false);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The blocker hangs under the root canvas, not under this object, so it has to be removed
  // explicitly.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::LateUpdate() {
  Selectable::LateUpdate();
  // Escape reaches the selected item of the open list, not the drop-down: close it from here.
  if (IsExpanded() && (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::GamepadEast))) Hide();
  // Catches direct writes to value and option changes that move the clamped index. Editing the
  // text of the shown option leaves the index alone and needs a call to RefreshShownValue.
  if (Value() != shownValue_) RefreshShownValue();
}

GameObject* Dropdown::MakeBlocker(Transform* rootCanvas) {
  GameObject* b = GameObject::Create("Blocker", GetGameObject()->GetScene());
  b->GetTransform()->SetParent(rootCanvas, false);
  auto* rt = b->AddComponent<RectTransform>();
  // Anchors at opposite corners with no extra size make the blocker cover the whole root canvas.
  rt->anchorMin = Vector2::Zero();
  rt->anchorMax = Vector2::One();
  rt->sizeDelta = Vector2::Zero();
  auto* c = b->AddComponent<Canvas>();
  c->overrideSorting = true;
  // One below the list, 29999 against 30000, so items stay above the blocker while it covers what
  // sorts lower.
  c->sortingOrder = kListSortingOrder - 1;
  auto* image = b->AddComponent<Image>();
  image->color = Color(0, 0, 0, 0);
  auto* button = b->AddComponent<Button>();
  button->transition = Selectable::Transition::None;
  button->navigation.mode = Navigation::Mode::None;
  button->onClick.AddListener([this] { Hide(); });
  return b;
}

void Dropdown::Show() {
  // An open drop-down returns here, so a second click cannot build a second list.
  if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
  RectTransform* templ = templateRect.Get();
  if (!templ) {
    kLog.WarningF("Dropdown \"{}\" has no template to open", GetGameObject()->Name());
    return;
  }
  GameObject* original = templ->GetGameObject();
  Toggle* itemToggle = original->GetComponentInChildren<Toggle>(true);
  if (!itemToggle) {
    kLog.WarningF("Dropdown \"{}\": its template has no item with a Toggle", GetGameObject()->Name());
    return;
  }
  Canvas* canvas = GetComponentInParent<Canvas>();
  Transform* rootCanvas = canvas && canvas->RootCanvas() ? canvas->RootCanvas()->GetTransform() : nullptr;

  // The copy shares the template's parent, so its anchors and offsets mean the same as authored.
  GameObject* list = Instantiate(*original, original->GetTransform()->Parent());
  if (!list) return;
  list->SetName("Dropdown List");
  auto* listCanvas = list->GetComponent<Canvas>() ? list->GetComponent<Canvas>() : list->AddComponent<Canvas>();
  listCanvas->overrideSorting = true;
  listCanvas->sortingOrder = kListSortingOrder;
  // Without a root canvas there is no blocker, and KeepInside is skipped below, so the list opens
  // where it was authored.
  if (rootCanvas) blocker_ = MakeBlocker(rootCanvas);

  // itemToggle, itemText and itemImage refer to the template; what gets filled in must be their
  // counterparts in the copy.
  Toggle* listItem = Counterpart<Toggle>(*original, *list, itemToggle);
  GameObject* item = listItem ? listItem->GetGameObject() : nullptr;
  Text* listItemText = item ? Counterpart<Text>(*original, *list, itemText.Get()) : nullptr;
  Image* listItemImage = item ? Counterpart<Image>(*original, *list, itemImage.Get()) : nullptr;
  items_.clear();
  if (item) {
    RectTransform* itemRect = item->GetComponent<RectTransform>();
    const float height = itemRect ? itemRect->GetRect().height : 0;
    std::string textPath, imagePath;
    // Paths are taken relative to the item, so the same parts can be found again in each copy of
    // it.
    const bool hasText = listItemText && PathBelow(item->GetTransform(), listItemText->GetTransform(), textPath);
    const bool hasImage = listItemImage && PathBelow(item->GetTransform(), listItemImage->GetTransform(), imagePath);
    // This item serves only as the pattern for the copies and stays hidden among them.
    item->SetActive(false);
    for (size_t i = 0; i < options.size(); ++i) {
      GameObject* copy = Instantiate(*item, item->GetTransform()->Parent());
      copy->SetName("Item " + std::to_string(i) + ": " + options[i].text);
      copy->SetActive(true);
      auto find = [&](const std::string& path) -> GameObject* {
        Transform* t = path.empty() ? copy->GetTransform() : copy->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
      };
      if (hasText)
        if (GameObject* g = find(textPath))
          if (Text* t = g->GetComponent<Text>()) t->SetText(options[i].text);
      if (hasImage)
        if (GameObject* g = find(imagePath))
          if (Image* im = g->GetComponent<Image>()) {
            im->sprite = options[i].image;
            im->SetEnabled(im->sprite != nullptr);
          }
      if (RectTransform* r = copy->GetComponent<RectTransform>(); r && itemRect)
        r->anchoredPosition = itemRect->anchoredPosition - Vector2(0, height * static_cast<float>(i));
      if (Toggle* t = copy->GetComponent<Toggle>()) {
        // Set silently and before the listener is added, so marking the current option does not
        // count as choosing it.
        t->SetIsOnWithoutNotify(static_cast<int>(i) == Value());
        const int index = static_cast<int>(i);
        // The new state is ignored: switching off the item that was already on also chooses it and
        // closes the list.
        t->valueChanged.Add([this, index](bool) { Choose(index); });
      }
      items_.emplace_back(copy);
    }
    // The items' parent (the list's content) takes their height, its top edge staying where it is.
    if (RectTransform* content = itemRect ? itemRect->ParentRect() : nullptr; content && content != templ) {
      // With items 20 high, five options and a content height of 20, extra is 80. Growing about a
      // pivot of 0.5 would raise the top edge by 40, so the position drops by 40.
      const float extra = height * static_cast<float>(options.size()) - content->GetRect().height;
      content->sizeDelta.y += extra;
      content->anchoredPosition.y -= extra * (1 - content->pivot.y);
    }
  }
  auto* listRect = list->GetComponent<RectTransform>();
  auto* canvasRect = rootCanvas ? rootCanvas->GetGameObject()->GetComponent<RectTransform>() : nullptr;
  if (listRect && canvasRect) KeepInside(*listRect, *canvasRect);
  list->SetActive(true);
  // IsExpanded turns true only here, so a Choose call during the build would have returned without
  // effect.
  list_ = list;
  if (EventSystem* es = EventSystem::Current(); es && !items_.empty())
    es->SetSelectedGameObject(items_[static_cast<size_t>(Value())].Get());
}

void Dropdown::KeepInside(RectTransform& list, const RectTransform& canvas) {
  RectTransform* parent = list.ParentRect();
  if (!parent) return;
  const Rect box = CanvasBox(list);
  const Rect owner = CanvasBox(*GetRectTransform());
  const Rect bounds = CanvasBox(canvas);
  const Span x = PlaceOnAxis({box.XMin(), box.XMax()}, {owner.XMin(), owner.XMax()}, {bounds.XMin(), bounds.XMax()});
  const Span y = PlaceOnAxis({box.YMin(), box.YMax()}, {owner.YMin(), owner.YMax()}, {bounds.YMin(), bounds.YMax()});
  // Exact comparison works because PlaceOnAxis returns a list that fits unchanged.
  if (x.lo == box.XMin() && x.hi == box.XMax() && y.lo == box.YMin() && y.hi == box.YMax()) return;
  // Move the corners in the parent's space, where the offsets live.
  const Matrix4x4 toParent = parent->LocalToCanvas().Inverse();
  auto local = [&](float px, float py) {
    const Vector3 v = toParent.MultiplyPoint({px, py, 0});
    return Vector2(v.x, v.y);
  };
  // Subtracting two converted points cancels the translation and leaves a pure shift. A list that
  // is moved whole gets the same shift at both corners; one cut only at the top gets just a
  // maxShift.
  const Vector2 minShift = local(x.lo, y.lo) - local(box.XMin(), box.YMin());
  const Vector2 maxShift = local(x.hi, y.hi) - local(box.XMax(), box.YMax());
  list.SetOffsetMin(list.OffsetMin() + minShift);
  list.SetOffsetMax(list.OffsetMax() + maxShift);
  // Half a unit of tolerance keeps rounding from being reported as a cut.
  const bool cut = y.hi - y.lo < box.height - 0.5f || x.hi - x.lo < box.width - 0.5f;
  if (cut && !list.GetGameObject()->GetComponentInChildren<ScrollRect>(true))
    kLog.WarningF("Dropdown \"{}\": its list is cut at the canvas edge and has no scroll view",
                  GetGameObject()->Name());
}

void Dropdown::Choose(int index) {
  // Hide resets list_, so a late toggle from an item of a closed list changes nothing.
  if (!IsExpanded()) return;
  SetValue(index);
  Hide();
}

void Dropdown::Hide() {
  if (GameObject* l = list_.Get()) Destroy(l);
  if (GameObject* b = blocker_.Get()) Destroy(b);
  // Read before the reset below, which clears it.
  const bool wasOpen = list_.WasSet();
  list_.Reset();
  blocker_.Reset();
  items_.clear();
  // The selected item goes away with the list, so selection returns to the drop-down, unless it is
  // being disabled.
  if (wasOpen && IsActiveAndEnabled()) Select();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Show();
}

void Dropdown::OnSubmit(BaseEventData& e) {
  Show();
  e.Use();
}

void Dropdown::OnCancel(BaseEventData& e) {
  // A closed drop-down leaves the event unused for another handler.
  if (!IsExpanded()) return;
  Hide();
  e.Use();
}

}  // namespace engine
