/*
 * Registers the render mode names and the VideoPlayer type for use in documents, once per process;
 * a static flag makes later calls return at once.
 */
#include "engine/video/VideoModule.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void VideoModule::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  EnumNames::Register<VideoPlayer::RenderMode>({{"MaterialOverride", VideoPlayer::RenderMode::MaterialOverride},
                                                {"CameraNearPlane", VideoPlayer::RenderMode::CameraNearPlane}});
  TypeRegistry::Register<VideoPlayer>("VideoPlayer");
}

}  // namespace engine
