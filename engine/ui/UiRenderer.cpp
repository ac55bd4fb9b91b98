/*
 * Wraps a render backend so that the canvases are drawn when a frame ends and the real end waits
 * for the GUI pass. Inside a frame loop EndFrame only marks the frame pending, and the system in
 * the Gui phase calls Finish, which draws the GUI list and ends the inner frame. ReadFrame and the
 * next BeginFrame also finish a pending frame first.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/UiUpdate.h"
#include "src/UiRun.h"

namespace engine {
namespace {

class OverlayBackend;
// The wrapper that last began a frame, not owned. Its destructor clears this, so the Gui system
// does not call a destroyed backend.
OverlayBackend* gCurrent = nullptr;

class OverlayBackend final : public RenderBackend {
 public:
  explicit OverlayBackend(std::shared_ptr<RenderBackend> inner) : inner_(std::move(inner)) {}
  ~OverlayBackend() override {
    if (gCurrent == this) gCurrent = nullptr;
  }
  std::string Name() const override { return inner_->Name(); }
  bool NeedsDrawLists() const override { return inner_->NeedsDrawLists(); }
  void BeginFrame(int width, int height, int samples) override {
    // The inner backend must see the end of one frame before the start of the next.
    if (pending_) Finish();
    gCurrent = this;
    inner_->BeginFrame(width, height, samples);
  }
  void DrawView(const RenderView& view, const RenderEnvironment& env) override { inner_->DrawView(view, env); }
  void DrawUi(const UiDrawList& list) override { inner_->DrawUi(list); }
  void EndFrame() override {
    UiRenderer::DrawOverlay(*inner_);
    pending_ = true;
    // Outside a frame loop nothing would come back to finish the frame.
    if (!FrameLoop::InFrame()) Finish();
    // Inside a frame loop these are interim figures; Finish takes them again after the real end.
    stats_ = inner_->Stats();
  }
  bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) override {
    if (pending_) Finish();
    return inner_->ReadFrame(width, height, rgba);
  }
  // The GUI pass, then the real end of the frame.
  void Finish() {
    // Several callers may ask, but only the first after an EndFrame has work to do.
    if (!pending_) return;
    pending_ = false;
    const UiDrawList& gui = GuiPass::DrawList();
    if (!gui.Empty()) inner_->DrawUi(gui);
    GuiPass::Clear();
    inner_->EndFrame();
    stats_ = inner_->Stats();
  }

 private:
  std::shared_ptr<RenderBackend> inner_;
  bool pending_ = false;
};

}  // namespace

const UiDrawList& UiRenderer::CollectOverlay() {
  UiUpdate::Run();
  return ui_internal::CombinedDrawList();
}

void UiRenderer::DrawOverlay(RenderBackend& backend) {
  // The update ran in the render phase before the cameras; outside a frame run it now.
  if (!FrameLoop::InFrame()) UiUpdate::Run();
  const UiDrawList& list = ui_internal::CombinedDrawList();
  if (!list.Empty()) backend.DrawUi(list);
}

std::shared_ptr<RenderBackend> UiRenderer::WrapBackend(std::shared_ptr<RenderBackend> inner) {
  // A null backend is handed back as it is, with nothing installed.
  if (!inner) return inner;
  UiUpdate::Install();
  FrameLoop::AddSystem(
      FramePhase::Gui, "ui-gui-pass",
      [] {
        if (gCurrent) gCurrent->Finish();
      },
      1000);
  return std::make_shared<OverlayBackend>(std::move(inner));
}

}  // namespace engine
