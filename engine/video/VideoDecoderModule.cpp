/*
 * Finds the shared library that holds the decoder, opens it with dlopen and keeps one function
 * pointer from it: the factory that CreateDecoder calls for each new decoder. An object searches
 * at most once, because the first CreateDecoder runs Load and tried_ then stops later calls from
 * searching again, whether or not it worked. The contract with the library is two C functions
 * looked up by name, and the version it reports must match before the factory is stored.
 */
#include "engine/video/VideoDecoderModule.h"

#include <dlfcn.h>

#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {
const Logger kLog("VideoPlayer");
}

const char* const VideoDecoderModule::kFileName = "liblinegame_video_decoder.so";

VideoDecoderModule::VideoDecoderModule(std::vector<std::filesystem::path> candidates)
    : candidates_(std::move(candidates)) {}

VideoDecoderModule& VideoDecoderModule::Shared() {
  // Never destroyed: decoders made from it may be released during exit.
  static VideoDecoderModule* shared = new VideoDecoderModule(DefaultCandidates());
  return *shared;
}

std::vector<std::filesystem::path> VideoDecoderModule::DefaultCandidates() {
  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  // The link resolves to the running executable, so this candidate does not depend on the working
  // directory; on an error it is left out.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) candidates.push_back(exe.parent_path() / kFileName);
#ifdef LINEGAME_VIDEO_DECODER_MODULE
  candidates.emplace_back(LINEGAME_VIDEO_DECODER_MODULE);
#endif
  return candidates;
}

void VideoDecoderModule::Load() {
  tried_ = true;
  std::string reasons;
  for (const std::filesystem::path& path : candidates_) {
    std::error_code ec;
    // A missing file adds no reason, so when no candidate exists the log says "not found".
    if (!std::filesystem::exists(path, ec)) continue;
    // Kept loaded for the life of the process: decoders from it may live until exit.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const char* why = nullptr;
    if (!handle) {
      why = dlerror();
    } else {
      // The version is compared before create is kept, since objects built against another
      // interface could have a different virtual table.
      auto version = reinterpret_cast<int (*)()>(dlsym(handle, "LinegameVideoDecoderInterface"));
      auto create = reinterpret_cast<VideoDecoder* (*)()>(dlsym(handle, "LinegameCreateVideoDecoder"));
      if (!version || !create)
        why = "no decoder entry points";
      else if (version() != VideoDecoder::kInterfaceVersion)
        why = "built for another version of the player";
      if (!why) {
        create_ = create;
        return;
      }
      dlclose(handle);
    }
    reasons += (reasons.empty() ? "" : "; ") + std::string(why ? why : "unknown error");
  }
  std::string tried;
  for (const std::filesystem::path& path : candidates_) tried += (tried.empty() ? "\"" : ", \"") + path.string() + "\"";
  kLog.Error("cannot load the video decoder (tried " + (tried.empty() ? std::string("nothing") : tried) +
             "): " + (reasons.empty() ? std::string("not found") : reasons) + "; videos show nothing");
}

std::unique_ptr<VideoDecoder> VideoDecoderModule::CreateDecoder() {
  if (!tried_) Load();
  if (!create_) return nullptr;
  return std::unique_ptr<VideoDecoder>(create_());
}

}  // namespace engine
