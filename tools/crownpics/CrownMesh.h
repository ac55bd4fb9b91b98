#pragma once
// The crown's model: a flared band whose top edge rises to five points, a small gem on each point
// and a low cap inside, as a Wavefront OBJ text with a normal on every corner (smooth round the
// band, flat elsewhere).
// Its origin is the crown's middle; it is about one unit across.
#include <filesystem>
#include <string>

namespace crownpics {

class CrownMesh {
 public:
  static constexpr const char* Name = "Crown";
  static constexpr const char* Folder = "Meshes";
  static constexpr int Points = 5;

  static std::string Obj();
  // Writes <assets>/Meshes/Crown.obj.
  static bool Write(const std::string& obj, const std::filesystem::path& assets, std::string& error);
};

}  // namespace crownpics
