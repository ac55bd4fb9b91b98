#pragma once
// A theme's colour: red, green, blue and alpha in 0..1, written [r, g, b] (alpha 1) or [r, g, b, a].
#include <array>

#include "engine/data/FieldCodec.h"

namespace levelbuilder {

struct Rgba : std::array<double, 4> {};

}  // namespace levelbuilder

template <>
struct engine::FieldCodec<levelbuilder::Rgba> {
  static bool Read(const engine::JsonValue& in, levelbuilder::Rgba& out, engine::ReadContext& ctx) {
    if (!in.is_array() || (in.size() != 3 && in.size() != 4))
      return ctx.Fail(engine::ReadContext::Expected("a colour [r, g, b] or [r, g, b, a]", in));
    levelbuilder::Rgba c{0, 0, 0, 1};
    for (size_t i = 0; i < in.size(); ++i) {
      auto scope = ctx.Index(i);
      if (!engine::codec::ReadDouble(in[i], c[i], ctx)) return false;
      if (c[i] < 0 || c[i] > 1) return ctx.Fail("a colour's parts lie between 0 and 1");
    }
    out = c;
    return true;
  }
  static engine::Json Write(const levelbuilder::Rgba& c, engine::WriteContext&) {
    return engine::Json::array({c[0], c[1], c[2], c[3]});
  }
};
