/*
 * Turns the bytes of a WAV file into a clip of interleaved float samples. The loader reads the
 * file and hands its bytes to the parser, which walks the chunks first, noting the format and
 * where the sample data lies, and converts only after both are checked. Failure at either stage
 * yields nullptr: the parser gives its reason in `error`, and the loader logs it with the file's
 * path.
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/file_reader.h"
#include "engine/log.h"

namespace tide::engine {

namespace {
// Little-endian whatever the host; the top byte is widened to unsigned first, as shifting it as an
// int could reach the sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::ParseWav(const std::vector<unsigned char>& bytes, std::string& error) {
  const size_t size = bytes.size();
  const unsigned char* b = bytes.data();
  if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  for (size_t at = 12; at + 8 <= size;) {
    const uint32_t chunk = U32(b + at + 4);
    const size_t body = at + 8;
    // The loop condition keeps `body` within `size`, so this subtraction cannot wrap, whereas
    // adding a huge chunk length to an offset might.
    if (chunk > size - body) {
      error = "a chunk runs past the end of the file";
      return nullptr;
    }
    if (std::memcmp(b + at, "fmt ", 4) == 0 && chunk >= 16) {
      format = U16(b + body);
      channels = U16(b + body + 2);
      rate = U32(b + body + 4);
      bits = U16(b + body + 14);
      if (format == 0xFFFE && chunk >= 26) format = U16(b + body + 24);  // extensible: the sub-format
    } else if (std::memcmp(b + at, "data", 4) == 0) {
      data = b + body;
      dataSize = chunk;
    }
    // Chunks are padded to even length: a 5-byte body at 20 puts the next header at 26.
    at = body + chunk + (chunk & 1);
  }
  // Channels and rate stay 0 without a format chunk, so this catches that too, and keeps the
  // division by `channels` below from being by zero.
  if (!data || channels < 1 || rate == 0) {
    error = "no format or data chunk";
    return nullptr;
  }
  // The clip keeps its rate as an int: a larger one would turn negative.
  if (rate > static_cast<uint32_t>(INT32_MAX)) {
    error = "a sample rate of " + std::to_string(rate) + " is past the largest there may be";
    return nullptr;
  }
  const bool isFloat = format == 3 && bits == 32;
  if (!(isFloat || (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)))) {
    error = "unsupported sample format";
    return nullptr;
  }
  const size_t width = static_cast<size_t>(bits) / 8;
  // Drops a trailing partial frame: 16 bytes of 24-bit stereo hold 5 whole samples, of which 4 are
  // kept.
  const size_t count = dataSize / width / channels * channels;
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* p = data + i * width;
    float v = 0;
    if (isFloat) {
      std::memcpy(&v, p, 4);
    } else if (bits == 8) {
      // 8-bit samples are unsigned with silence at 128, so 0 becomes -1.
      v = (static_cast<int>(p[0]) - 128) / 128.0f;
    } else if (bits == 16) {
      v = static_cast<int16_t>(U16(p)) / 32768.0f;
    } else if (bits == 24) {
      // Placed in the top three bytes, then shifted down to carry the sign: 00 00 80 gives
      // -8388608, which becomes -1.
      int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (uint32_t(p[2]) << 24)) >> 8;
      v = s / 8388608.0f;
    } else {
      v = static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
    samples[i] = v;
  }
  return std::make_shared<AudioClip>(std::move(samples), channels, static_cast<int>(rate));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, Log& log) {
  const FileText read = ReadFileChecked(file);
  // Holds the read failure, if any; a failed parse replaces it with its own reason.
  std::string error = read.problem;
  if (read.read) {
    const std::vector<unsigned char> bytes(read.text.begin(), read.text.end());
    if (auto clip = ParseWav(bytes, error)) {
      clip->name(file.stem().string());
      return clip;
    }
  }
  log.Error("Cannot read the sound file " + file.string() + ": " + error);
  return nullptr;
}

}  // namespace tide::engine
