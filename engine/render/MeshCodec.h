#pragma once
// How documents give a mesh: a built-in shape {"primitive": "Cube"} (Sphere, Cylinder, Cube,
// Plane, Quad), a model file {"asset": "Meshes/Rock"} (".obj"), or null. Include this header in
// every file whose Reflect list has a std::shared_ptr<Mesh> field, so that all of them read and
// write meshes the same way.
#include <memory>
#include <string>

#include "engine/data/FieldCodec.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace mesh_codec {
// The built-in shape of that name; false when there is none.
bool FindPrimitive(std::string_view name, PrimitiveType& out);
std::string PrimitiveNames();  // "Sphere, Cylinder, ..."
}  // namespace mesh_codec

template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
  // Either kind of document value (the reader's view or a plain engine::Json).
  template <class J>
  static bool Read(const J& in, std::shared_ptr<Mesh>& out, ReadContext& ctx) {
    out.reset();
    if (!in.is_object() || in.find("primitive") == in.end()) {
      if (!in.is_object() && !in.is_null())
        return ctx.Fail(ReadContext::Expected(R"(a mesh {"primitive": "Cube"} or {"asset": "path"})", in));
      std::shared_ptr<Asset> a;
      if (!ctx.ReadAsset(in, typeid(Mesh), a)) return false;
      out = std::dynamic_pointer_cast<Mesh>(a);
      return true;
    }
    for (auto it = in.begin(); it != in.end(); ++it)
      if (it.key() != "primitive") return ctx.Fail("unknown key \"" + it.key() + "\" in a primitive mesh");
    const auto found = in.find("primitive");  // the reader's iterators own the value they show
    const auto& name = found.value();
    if (!name.is_string()) return ctx.Fail(ReadContext::Expected("a primitive name after \"primitive\"", name));
    PrimitiveType type{};
    if (!mesh_codec::FindPrimitive(name.template get_ref<const std::string&>(), type))
      return ctx.Fail("expected one of " + mesh_codec::PrimitiveNames() + ", got " + name.dump());
    // The shared shapes are made on first use, which belongs to the build pass on the main thread.
    if (ctx.Building()) out = Mesh::Primitive(type);
    return true;
  }
  static Json Write(const std::shared_ptr<Mesh>& value, WriteContext& ctx);
};

}  // namespace engine
