#pragma once
// Assets by path under the assets root, without extension: the requested type picks the file.
// A missing or wrong-typed asset yields none and a logged error.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Routine.h"

namespace engine {

class ResourceRequest : public PendingOperation {
 public:
  bool IsDone() const override;
  float Progress() const override { return IsDone() ? 1.0f : 0.5f; }
  // The loaded asset, or none when the load failed; valid once done.
  std::shared_ptr<Asset> GetAsset() const;
  template <class T>
  std::shared_ptr<T> Get() const {
    return std::dynamic_pointer_cast<T>(GetAsset());
  }

 private:
  friend class Resources;
  mutable std::mutex mutex_;
  bool done_ = false;
  std::shared_ptr<Asset> asset_;
  std::function<void()> finishOnMainThread_;
};

class Resources {
 public:
  // Creates the asset from a file; returns none (after logging why) when the file is unusable.
  using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file)>;

  // The root defaults to $LINEGAME_ASSETS, else the source tree's assets/ folder.
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  // Registers how to read type T from files with these extensions (".json", ...). Loaders marked
  // thread-safe run on a worker for asynchronous loads; the others run on the main thread.
  template <class T>
  static void RegisterType(std::string typeName, std::vector<std::string> extensions, Loader loader,
                           bool threadSafe = true) {
    Register(std::type_index(typeid(T)), std::move(typeName), std::move(extensions), std::move(loader), threadSafe);
  }

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path, std::type_index(typeid(T))));
  }
  template <class T>
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
    return LoadAsync(path, std::type_index(typeid(T)));
  }
  static std::shared_ptr<Asset> Load(std::string_view path, std::type_index type);
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, std::type_index type);
  // Registered type by its name ("TextAsset", "Template"), for documents.
  static std::shared_ptr<Asset> LoadByTypeName(std::string_view path, std::string_view typeName);

  // The file a path resolves to for a type, if any.
  static std::filesystem::path Resolve(std::string_view path, std::type_index type);
  // The file a path names under the asset root, or none (logged) when the path leads outside it.
  // For readers that open files by their own path rather than through a registered type.
  static std::optional<std::filesystem::path> FileInsideRoot(std::string_view path);
  // Forgets the cached assets of one path (holders keep theirs).
  static void Unload(std::string_view path);
  // Drops cached assets no one else holds.
  static void UnloadUnusedAssets();
  static void ClearCache();
  // Finishes asynchronous loads whose loaders run on the main thread; called once per frame.
  static void Poll();
  // Ends every asynchronous load under way (waiting for the running ones); none of them enters the
  // cache. World resets call it; the program's exit joins whatever is left.
  static void CancelLoads();

 private:
  static void Register(std::type_index type, std::string typeName, std::vector<std::string> extensions, Loader loader,
                       bool threadSafe);
};

}  // namespace engine
