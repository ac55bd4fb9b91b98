// Document names of the animation components and their enums.
#include "AnimTypes.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Director.h"
#include "engine/data/EnumNames.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Codecs below take either kind of document value (the reader's view or a plain engine::Json).
template <class J>
bool ReadClip(const J& in, std::shared_ptr<AnimationClip>& out, ReadContext& ctx) {
  // The context reads into the base Asset type, hence the cast. A null asset stays null through
  // it, so callers test the clip before asking for its name.
  std::shared_ptr<Asset> a;
  if (!ctx.ReadAsset(in, typeid(AnimationClip), a)) return false;
  out = std::dynamic_pointer_cast<AnimationClip>(a);
  return true;
}

}  // namespace

// A clip of an Animation's list: {"asset": "Animations/Open"} (played by the clip's own name), or
// {"name": "Open", "clip": {"asset": "Animations/DoorOpen"}}.
template <>
struct FieldCodec<Animation::Entry> {
  template <class J>
  static bool Read(const J& in, Animation::Entry& out, ReadContext& ctx) {
    // Starts from an empty entry so that nothing of the previous value survives in a field the
    // document leaves out.
    out = {};
    // An object with "name" or "clip" is the long form. Everything else, {"asset": ...} included,
    // goes whole to ReadClip, which decides whether it is a clip reference.
    if (!in.is_object() || (in.find("name") == in.end() && in.find("clip") == in.end())) {
      if (!ReadClip(in, out.clip, ctx)) return false;
      if (out.clip) out.name = out.clip->Name();
      return true;
    }
    for (auto it = in.begin(); it != in.end(); ++it) {
      // Mixing the forms is refused here too: "asset" beside "name" is an unknown field.
      if (it.key() != "name" && it.key() != "clip") return ctx.Fail("unknown field \"" + it.key() + "\"");
      auto scope = ctx.Field(it.key());
      const auto& v = it.value();
      if (it.key() == "clip") {
        if (!ReadClip(v, out.clip, ctx)) return false;
      } else if (!v.is_string()) {
        return ctx.Fail(ReadContext::Expected("a string", v));
      } else {
        out.name = v.template get<std::string>();
      }
    }
    // Done after the loop because the keys can come in either order. An explicit empty name is
    // treated like a missing one.
    if (out.clip && out.name.empty()) out.name = out.clip->Name();
    return true;
  }
  // Picks the shortest form that reads back the same. A clip called "DoorOpen" in an entry named
  // "DoorOpen" is written as the bare asset; under the name "Open" it needs the long form. An
  // entry without a clip also takes the long form, which keeps its name.
  static Json Write(const Animation::Entry& e, WriteContext& ctx) {
    Json clip = ctx.WriteAsset(e.clip);
    if (e.clip && e.name == e.clip->Name()) return clip;
    return Json{{"name", e.name}, {"clip", std::move(clip)}};
  }
};

// {"track": 0 or "Track name", "target": {"ref": id} or {"ref": id, "component": "Type"}}.
template <>
struct FieldCodec<DirectorTrackBinding> {
  template <class J>
  static bool Read(const J& in, DirectorTrackBinding& out, ReadContext& ctx) {
    out = {};
    if (!in.is_object())
      return ctx.Fail(ReadContext::Expected(R"(a binding {"track": index or name, "target": reference})", in));
    bool hasTrack = false;
    for (auto it = in.begin(); it != in.end(); ++it) {
      if (it.key() != "track" && it.key() != "target") return ctx.Fail("unknown field \"" + it.key() + "\"");
      auto scope = ctx.Field(it.key());
      const auto& v = it.value();
      if (it.key() == "track") {
        hasTrack = true;
        // An empty string falls through to the error below, because Write takes an empty trackName
        // to mean that the binding goes by index.
        if (v.is_string() && !v.template get_ref<const std::string&>().empty()) {
          out.trackName = v.template get<std::string>();
        } else if (v.is_number_integer() && v.template get<int64_t>() >= 0 && v.template get<int64_t>() <= 1 << 20) {
          // The range was checked on the 64-bit value, at most 1 << 20 = 1048576, so the narrowing
          // loses nothing.
          out.track = static_cast<int>(v.template get<int64_t>());
        } else {
          return ctx.Fail(ReadContext::Expected("a track index (0 or more) or a track name", v));
        }
      } else {
        // Read into a plain pointer first, so out.target is assigned only once the reference has
        // been accepted.
        Object* target = nullptr;
        if (!ctx.ReadReference(v, RefKind::AnyTarget(), target)) return false;
        out.target = target;
      }
    }
    // Only "track" is required. Without this check a binding that lacks it would pass with the
    // default index; a missing "target" just leaves the target as it was reset.
    if (!hasTrack) return ctx.Fail("a binding needs a \"track\"");
    return true;
  }
  static Json Write(const DirectorTrackBinding& b, WriteContext& ctx) {
    Json out = Json::object();
    // The name takes precedence: with trackName "Door" and track 0, "Door" is written and the
    // index is dropped. Read fills just one of the two, so a binding that came from a document
    // loses nothing.
    if (b.trackName.empty())
      out["track"] = b.track;
    else
      out["track"] = b.trackName;
    out["target"] = ctx.WriteReference(b.target.Get());
    return out;
  }
};

// The strings are the keys used in documents, so renaming one breaks existing documents, while the
// members can be renamed freely.
void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller_)
      .Field("speed", &Animator::speed_)
      .Field("updateMode", &Animator::updateMode_);
}

// "clip" is the default clip and "clips" the list whose entries go through the Entry codec above.
// The cast on Play selects the overload without arguments, since the bare name would be ambiguous.
void Animation::Reflect(TypeBuilder<Animation>& t) {
  t.Field("clip", &Animation::defaultClip_)
      .Field("clips", &Animation::clips_)
      .Field("playAutomatically", &Animation::playAutomatically_)
      .Field("wrapMode", &Animation::wrapMode_)
      .Method("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
      .Method("Stop", &Animation::Stop);
}

// Keys needn't match the members: "bindings" fills documentBindings_.
void Director::Reflect(TypeBuilder<Director>& t) {
  t.Field("timeline", &Director::timeline_)
      .Field("playOnAwake", &Director::playOnAwake)
      .Field("wrapMode", &Director::wrapMode)
      .Field("updateMode", &Director::updateMode)
      .Field("bindings", &Director::documentBindings_)
      .Method("Play", &Director::Play)
      .Method("Pause", &Director::Pause)
      .Method("Resume", &Director::Resume)
      .Method("Stop", &Director::Stop);
}

void RegisterAnimTypes() {
  // Makes repeated calls return at once, so each enum and component is registered a single time.
  static bool done = false;
  if (done) return;
  done = true;
  EnumNames::Register<Animator::UpdateMode>(
      {{"Normal", Animator::UpdateMode::Normal}, {"UnscaledTime", Animator::UpdateMode::UnscaledTime}});
  EnumNames::Register<WrapMode>({{"Default", WrapMode::Default},
                                 {"Once", WrapMode::Once},
                                 {"Loop", WrapMode::Loop},
                                 {"PingPong", WrapMode::PingPong},
                                 {"ClampForever", WrapMode::ClampForever}});
  // Names are registered per enum type, so "Loop" here doesn't collide with the "Loop" of
  // WrapMode.
  EnumNames::Register<DirectorWrapMode>(
      {{"Hold", DirectorWrapMode::Hold}, {"Loop", DirectorWrapMode::Loop}, {"None", DirectorWrapMode::None}});
  EnumNames::Register<DirectorUpdateMode>({{"GameTime", DirectorUpdateMode::GameTime},
                                           {"UnscaledGameTime", DirectorUpdateMode::UnscaledGameTime},
                                           {"Manual", DirectorUpdateMode::Manual}});
  TypeRegistry::Register<Animator>("Animator");
  TypeRegistry::Register<Animation>("Animation");
  TypeRegistry::Register<Director>("Director");
}

}  // namespace engine
