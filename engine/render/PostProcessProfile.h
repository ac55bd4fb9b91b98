#pragma once
// A set of post-processing effects, at most one of each kind; shared by volumes.
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/PostProcessEffects.h"

namespace engine {

class PostProcessProfile final : public Asset {
 public:
  using Asset::Asset;

  // Adds the effect (or returns the one already there).
  template <class T>
  T* AddSettings() {
    if (T* t = GetSetting<T>()) return t;
    settings_.push_back(std::make_unique<T>());
    return static_cast<T*>(settings_.back().get());
  }
  template <class T>
  T* GetSetting() const {
    for (auto& s : settings_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetSettings(T*& out) const {
    out = GetSetting<T>();
    return out != nullptr;
  }
  template <class T>
  bool HasSettings() const {
    return GetSetting<T>() != nullptr;
  }
  template <class T>
  void RemoveSettings() {
    std::erase_if(settings_, [](auto& s) { return dynamic_cast<T*>(s.get()) != nullptr; });
  }
  const std::vector<std::unique_ptr<PostProcessEffectSettings>>& Settings() const { return settings_; }

 private:
  std::vector<std::unique_ptr<PostProcessEffectSettings>> settings_;
};

}  // namespace engine
