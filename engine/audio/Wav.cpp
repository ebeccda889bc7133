/*
 * Writes a 44-byte header and then the samples, building each number from single bytes, low byte
 * first, so the host's byte order doesn't matter.
 */
#include "engine/audio/Wav.h"

#include <cstdint>
#include <fstream>

namespace engine::audio {

namespace {

void put16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  f.write(b, 2);
}

void put32(std::ofstream& f, std::uint32_t v) {
  put16(f, static_cast<std::uint16_t>(v & 0xffff));
  put16(f, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const std::string& path, const AudioClip& clip, std::string* error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    if (error) *error = "cannot open " + path + " for writing";
    return false;
  }
  const auto channels = static_cast<std::uint16_t>(clip.channels());
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
  f.write("RIFF", 4);
  // This size leaves out the 8 bytes up to its own end: 4 for WAVE, 24 for the format block and 8
  // for the data header make 36, plus the samples.
  put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  put32(f, 16);  // the PCM format block's size
  put16(f, 1);   // PCM
  put16(f, channels);
  put32(f, kSampleRate);
  put32(f, kSampleRate * channels * 2u);
  put16(f, static_cast<std::uint16_t>(channels * 2));
  put16(f, 16);
  f.write("data", 4);
  put32(f, dataBytes);
  // Written sample by sample so the file is little-endian on any machine.
  for (std::int16_t s : clip.samples()) put16(f, static_cast<std::uint16_t>(s));
  // Pushes buffered bytes out now, so a late write error shows in the check below.
  f.flush();
  if (!f) {
    if (error) *error = "writing " + path + " failed";
    return false;
  }
  return true;
}

}  // namespace engine::audio
