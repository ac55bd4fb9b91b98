#pragma once
// Writes interleaved stereo samples as Ogg Vorbis through libsndfile, reproducibly: the Ogg layer
// picks a random stream serial number on every open, so it is rewritten to a constant afterwards
// (with the page checksums). The Vorbis encoder itself is deterministic for identical samples.
#include <string>
#include <vector>

namespace musicgen {

class OggWriter {
 public:
  static constexpr double kQuality = 0.4;  // libsndfile's 0..1 scale; about 128 kbit/s in stereo

  // Logs "[musicgen] PATH: ..." and returns false when the file cannot be written.
  static bool Write(const std::string& path, const std::vector<float>& interleavedStereo, int sampleRate);
  // Sets every page's serial number to the constant one; false when the bytes are no Ogg stream.
  static bool FixSerial(std::vector<unsigned char>& bytes);
  // The same for a file written by another Ogg writer; false when it cannot be read or written back.
  static bool FixSerialInFile(const std::string& path);
};

}  // namespace musicgen
