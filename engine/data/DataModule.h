#pragma once
// Joins the document format to the core: scene loads read assets/Scenes/<name>.scene.json,
// Resources reads templates (".prefab.json") as "Template", and Instantiate of a live object
// copies it through its authored fields. Also registers the engine's own document types
// ("Transform", "GameObject" with SetActive).
namespace engine {

class DataModule {
 public:
  // Idempotent. Call on the main thread at start-up.
  static void Install();
  // Whether the caller runs on the thread that installed the module.
  static bool OnMainThread();
};

}  // namespace engine
