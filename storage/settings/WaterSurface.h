#pragma once
// What a low-poly water component offers the quality simplification: build its surface once, after
// which the component is switched off and the surface stays as built.
namespace Veltor::NewUI {

class WaterSurface {
 public:
  virtual ~WaterSurface() = default;
  virtual void GenerateSurfaceOnce() = 0;
};

}  // namespace Veltor::NewUI
