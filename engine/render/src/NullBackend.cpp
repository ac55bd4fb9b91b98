// Draws nothing; counts what it was given so tests see the frame's work (or, for headless game runs,
// asks for none of it).
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

class NullBackend final : public RenderBackend {
 public:
  explicit NullBackend(bool countDraws) : countDraws_(countDraws) {}
  std::string Name() const override { return "Null"; }
  bool NeedsDrawLists() const override { return countDraws_; }
  void BeginFrame(int, int, int) override {}
  void DrawView(const RenderView& view, const RenderEnvironment& env) override {
    ++stats_.views;
    if (env.shadows) ++stats_.shadowPasses;
    for (const auto* list : {&view.opaque, &view.transparent})
      for (const DrawItem& item : *list) {
        ++stats_.drawCalls;
        stats_.triangles += static_cast<long long>(item.mesh->Triangles().size() / 3);
      }
  }
  void DrawUi(const UiDrawList& list) override {
    for (const UiDrawCommand& c : list.commands) {
      ++stats_.drawCalls;
      stats_.triangles += c.indexCount / 3;
    }
  }
  void EndFrame() override { ++stats_.frames; }
  bool ReadFrame(int&, int&, std::vector<uint8_t>&) override { return false; }

 private:
  bool countDraws_;
};

}  // namespace

std::shared_ptr<RenderBackend> RenderBackend::CreateNull(bool countDraws) {
  return std::make_shared<NullBackend>(countDraws);
}

}  // namespace engine
