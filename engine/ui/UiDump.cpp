/*
 * Walks each root canvas depth first and turns every active object that has a RectTransform into a
 * JSON entry. An object without one adds no entry, but its name still becomes part of the path and
 * its children are visited. The helpers choose the type and text of an entry, ToJson adds the
 * screen size, and Write puts the result in a file.
 */
#include "engine/ui/UiDump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
const engine::Logger kLog("UI");
}  // namespace

namespace engine {
namespace {

// The component that says what the element is: a control first, then a graphic, then the canvas.
std::string TypeOf(const GameObject& go) {
  // A selectable ends the search at once. The first graphic and the first other component are only
  // remembered, so a graphic listed before a selectable does not win.
  std::string graphic, other;
  for (const auto& c : go.Components()) {
    if (c->TypeName().empty()) continue;
    if (dynamic_cast<const Selectable*>(c.get())) return c->TypeName();
    if (graphic.empty() && dynamic_cast<const Graphic*>(c.get())) graphic = c->TypeName();
    if (other.empty() && !dynamic_cast<const RectTransform*>(c.get()) && !dynamic_cast<const Transform*>(c.get()))
      other = c->TypeName();
  }
  if (!graphic.empty()) return graphic;
  return other.empty() ? "RectTransform" : other;
}

// Null means the object has no text, and Visit then leaves the key out. The pointer refers to a
// string owned elsewhere, so nothing is copied until the entry is filled.
const std::string* TextOf(const GameObject& go) {
  if (auto* f = go.GetComponent<InputField>()) {
    // A password is dumped as it is shown: masked.
    const bool masked = f->contentType == ContentType::Password || f->contentType == ContentType::Pin;
    if (!masked) return &f->text;
    // Static because its address is returned and must outlive the call.
    static const std::string none;
    return f->textComponent ? &f->textComponent->text : &none;
  }
  if (auto* t = go.GetComponent<Text>()) return &t->text;
  return nullptr;
}

void Visit(const GameObject& go, const std::string& parentPath, nlohmann::ordered_json& out) {
  // An inactive object ends the walk for its whole subtree.
  if (!go.ActiveInHierarchy()) return;
  const std::string path = parentPath.empty() ? go.Name() : parentPath + "/" + go.Name();
  if (auto* rt = go.GetComponent<RectTransform>()) {
    const Rect r = rt->ScreenRect();
    const float height = Canvas::ScreenRect().height;
    nlohmann::ordered_json e;
    e["path"] = path;
    e["type"] = TypeOf(go);
    // The screen rectangle counts y from the bottom, the dump from the top. With a screen height
    // of 600, y 100 and height 50, the entry gets 600 - 100 - 50 = 450.
    e["rect"] = {r.x, height - r.y - r.height, r.width, r.height};
    if (const std::string* text = TextOf(go)) e["text"] = *text;
    const Graphic* g = go.GetComponent<Graphic>();
    // An object without a graphic is judged by its canvas groups alone.
    e["visible"] = CanvasGroup::GroupAlpha(go) > 0 && (!g || (g->IsActiveAndEnabled() && g->DrawnColor().a > 0));
    const Selectable* s = go.GetComponent<Selectable>();
    e["interactable"] = s ? s->IsActiveAndEnabled() && s->IsInteractable() : CanvasGroup::GroupInteractable(go);
    out.push_back(std::move(e));
  }
  for (const Transform* child : go.GetTransform()->Children()) Visit(*child->GetGameObject(), path, out);
}

}  // namespace

std::string UiDump::ToJson() {
  nlohmann::ordered_json elements = nlohmann::ordered_json::array();
  for (const Canvas* c : Canvas::All()) {
    // Nested canvases are skipped because Visit reaches them from their root; starting here too
    // would list them twice.
    if (!c->IsRootCanvas() || !c->GetGameObject()) continue;
    // The path starts at the canvas's own scene root, so two canvases never share one.
    std::string parent;
    // Climbs from the parent upwards, so each name goes in front of the path built so far.
    for (const Transform* t = c->GetTransform()->Parent(); t; t = t->Parent())
      parent = parent.empty() ? t->GetGameObject()->Name() : t->GetGameObject()->Name() + "/" + parent;
    Visit(*c->GetGameObject(), parent, elements);
  }
  nlohmann::ordered_json j;
  j["screen"] = {Canvas::ScreenRect().width, Canvas::ScreenRect().height};
  j["elements"] = std::move(elements);
  return j.dump(2);
}

bool UiDump::Write(const std::string& path) {
  std::ofstream out(path);
  out << ToJson() << "\n";
  // A failed open leaves the stream in a failed state, so this one check after the output catches
  // it too.
  if (!out) {
    kLog.ErrorF("cannot write the UI dump to \"{}\"", path);
    return false;
  }
  return true;
}

}  // namespace engine
