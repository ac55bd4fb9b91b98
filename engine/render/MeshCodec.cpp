/*
 * Maps built-in shapes to and from the names used in documents. Reading, the list of names in
 * error messages and writing all go through one table, so they agree on the spelling.
 */
#include "engine/render/MeshCodec.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<const char*, PrimitiveType>, 5> kPrimitives{{{"Sphere", PrimitiveType::Sphere},
                                                                            {"Cylinder", PrimitiveType::Cylinder},
                                                                            {"Cube", PrimitiveType::Cube},
                                                                            {"Plane", PrimitiveType::Plane},
                                                                            {"Quad", PrimitiveType::Quad}}};

}  // namespace

bool mesh_codec::FindPrimitive(std::string_view name, PrimitiveType& out) {
  for (const auto& [n, type] : kPrimitives)
    if (name == n) {
      out = type;
      return true;
    }
  return false;
}

std::string mesh_codec::PrimitiveNames() {
  std::string names;
  for (const auto& [n, type] : kPrimitives) names += std::string(names.empty() ? "" : ", ") + n;
  return names;
}

// Shapes are recognised by pointer, which works because Primitive returns the same object each
// time. A clone of the cube does not match and goes to WriteAsset, as does null.
Json FieldCodec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& value, WriteContext& ctx) {
  if (value)
    for (const auto& [n, type] : kPrimitives)
      if (value == Mesh::Primitive(type)) return Json{{"primitive", n}};
  return ctx.WriteAsset(value);
}

}  // namespace engine
