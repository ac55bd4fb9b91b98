/*
 * Encodes interleaved stereo floats to Ogg Vorbis through libsndfile, then reads the finished file
 * back, patches its page headers in memory and writes it out again. The patch walks the stream
 * page by page, so a wrong length or marker stops it. Both file-level entry points share that
 * patch and overwrite the file only after it has succeeded on the entire buffer.
 */
#include "tools/musicgen/OggWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace musicgen {
namespace {

constexpr uint32_t kSerial = 0x4D555347;  // "MUSG"

// Ogg's page checksum takes bits from the top down, starts at zero and has no final inversion, so
// a common reflected CRC-32 routine cannot replace it.
uint32_t OggCrc(const unsigned char* data, size_t size) {
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= static_cast<uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

void PutLe32(unsigned char* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace

// Patches in place, so on false the pages before the bad one are already changed and the buffer
// should be dropped.
bool OggWriter::FixSerial(std::vector<unsigned char>& bytes) {
  size_t at = 0;
  while (at + 27 <= bytes.size()) {
    unsigned char* page = bytes.data() + at;
    if (page[0] != 'O' || page[1] != 'g' || page[2] != 'g' || page[3] != 'S') return false;
    const size_t segments = page[26];
    if (at + 27 + segments > bytes.size()) return false;
    size_t body = 0;
    // The segment table holds the body length in pieces: entries 255 and 10 give a body of 265 and
    // a page of 27 + 2 + 265 = 294 bytes.
    for (size_t i = 0; i < segments; ++i) body += page[27 + i];
    const size_t size = 27 + segments + body;
    if (at + size > bytes.size()) return false;
    PutLe32(page + 14, kSerial);
    // The checksum is defined over the page with its own field zeroed, and must come after the new
    // serial.
    PutLe32(page + 22, 0);
    PutLe32(page + 22, OggCrc(page, size));
    at += size;
  }
  return at == bytes.size() && at > 0;
}

bool OggWriter::Write(const std::string& path, const std::vector<float>& interleavedStereo, int sampleRate) {
  const engine::Logger log("musicgen");
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    log.Error(path + ": cannot be written (" + sf_strerror(nullptr) + ")");
    return false;
  }
  double quality = kQuality;
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
  const sf_count_t frames = static_cast<sf_count_t>(interleavedStereo.size() / 2);
  // Small blocks: libvorbis sizes a stack buffer by the frames handed over in one call.
  constexpr sf_count_t kBlock = 4096;
  sf_count_t written = 0;
  while (written < frames) {
    const sf_count_t n = std::min(kBlock, frames - written);
    const sf_count_t got = sf_writef_float(file, interleavedStereo.data() + 2 * written, n);
    written += got;
    if (got != n) break;
  }
  // Closing flushes the encoder's last pages, so its result counts as part of the write.
  const int closed = sf_close(file);
  if (written != frames || closed != 0) {
    log.Error(path + ": short write");
    return false;
  }
  std::vector<unsigned char> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (!FixSerial(bytes)) {
    log.Error(path + ": the encoder wrote no well-formed Ogg stream");
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    log.Error(path + ": cannot be written");
    return false;
  }
  return true;
}

bool OggWriter::FixSerialInFile(const std::string& path) {
  std::vector<unsigned char> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (!FixSerial(bytes)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace musicgen
