// Render values that keyframe clips and sequencer tracks can drive.
#include "RenderAnimProperties.h"

#include <string>

#include "engine/anim/AnimatableProperties.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {
namespace {

// A float field of component C, registered under each of the names.
template <class C>
void FloatField(const char* type, std::initializer_list<const char*> names, float C::*field) {
  // Each name gets its own pair of callbacks onto the same field. They capture the member pointer
  // by value, since they are called after this function has returned.
  for (const char* n : names)
    AnimatableProperties::Register(
        type, n,
        [field](GameObject& g) {
          // The component is looked up on every call and not remembered, so one removed in the
          // meantime is no danger: reading then gives 0 and writing does nothing.
          C* c = g.GetComponent<C>();
          return c ? c->*field : 0.0f;
        },
        [field](GameObject& g, float v) {
          if (C* c = g.GetComponent<C>()) c->*field = v;
        });
}

// The colour counterpart of FloatField; an object without the component reads as a default Color.
template <class C>
void ColorField(const char* type, std::initializer_list<const char*> names, Color C::*field) {
  for (const char* n : names)
    AnimatableProperties::RegisterColor(
        type, n,
        [field](GameObject& g) {
          C* c = g.GetComponent<C>();
          return c ? c->*field : Color();
        },
        [field](GameObject& g, const Color& v) {
          if (C* c = g.GetComponent<C>()) c->*field = v;
        });
}

// "material._Color.r" and the like: the renderer's own copy of its material, so that animating one
// object does not recolour every object sharing the material.
template <class R>
void MaterialColor(const char* type, const std::string& property) {
  AnimatableProperties::RegisterColor(
      type, "material." + property,
      [property](GameObject& g) {
        R* r = g.GetComponent<R>();
        if (!r) return Color();
        std::shared_ptr<Material> m = r->SharedMaterial();
        // Reading prefers the shared material and turns to GetMaterial only when there is none, so
        // sampling a value does not by itself ask for the renderer's own copy. Writing does.
        return (m ? m : r->GetMaterial())->GetColor(property);
      },
      [property](GameObject& g, const Color& c) {
        if (R* r = g.GetComponent<R>()) r->GetMaterial()->SetColor(property, c);
      });
}

template <class R>
void MaterialColors(const char* type) {
  MaterialColor<R>(type, "_Color");
  MaterialColor<R>(type, "_EmissionColor");
}

}  // namespace

// The first argument is the component name as RegisterRenderTypes registers it, so the two lists
// must agree. Where two names are given, such as "intensity" and "m_Intensity", both drive one
// field. A sprite or text mesh has two separate colours here: "color" is the component's field,
// "material._Color" belongs to its material.
void RegisterRenderAnimProperties() {
  ColorField("Light", {"color", "m_Color"}, &Light::color);
  FloatField("Light", {"intensity", "m_Intensity"}, &Light::intensity);
  FloatField("Light", {"range", "m_Range"}, &Light::range);
  FloatField("Light", {"shadowStrength", "m_ShadowStrength"}, &Light::shadowStrength);

  FloatField("Camera", {"fieldOfView"}, &Camera::fieldOfView);
  FloatField("Camera", {"nearClipPlane"}, &Camera::nearClipPlane);
  FloatField("Camera", {"farClipPlane"}, &Camera::farClipPlane);
  ColorField("Camera", {"backgroundColor"}, &Camera::backgroundColor);

  MaterialColors<MeshRenderer>("MeshRenderer");
  MaterialColors<SpriteRenderer>("SpriteRenderer");
  MaterialColors<TextMesh>("TextMesh");
  ColorField("SpriteRenderer", {"color", "m_Color"}, &SpriteRenderer::color);
  ColorField("TextMesh", {"color"}, &TextMesh::color);
}

}  // namespace engine
