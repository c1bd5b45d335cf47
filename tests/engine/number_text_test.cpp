#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tide::engine::ReadFloat;
using tide::engine::ReadWholeFloat;
using tide::engine::WriteFloat;
namespace float_writers = tide::engine::float_writers;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One way of writing a float, by name.
struct Writer {
  const char* name;
  std::to_chars_result (*write)(char*, char*, float);
};

template <class F>
std::to_chars_result ByStd(char* first, char* last, F value) {
  if constexpr (float_writers::StdWrites<F>) {
    return float_writers::WithStd(first, last, value);
  } else {
    return {first, std::errc::not_supported};
  }
}

// Both ways the engine can be built to write floats, whichever this build uses, and the one it
// uses. Where the C++ library has no std::to_chars for floats, only fmt's can be checked.
std::vector<Writer> Writers() {
  std::vector<Writer> out = {{"fmt", &float_writers::WithFmt}, {"WriteFloat", &WriteFloat}};
  if (float_writers::kStdWritesFloats) out.push_back({"std::to_chars", &ByStd<float>});
  return out;
}

std::string Written(const Writer& w, float value) {
  char buffer[tide::engine::kFloatTextMax];
  const auto result = w.write(buffer, buffer + sizeof buffer, value);
  if (result.ec != std::errc()) return "<error>";
  return std::string(buffer, result.ptr);
}

// The texts the save files and traces have always held: the shortest digits, in plain or
// exponent form, whichever is shorter (plain on a tie).
TEST(FloatTextTest, WritesEachFloatAsItsShortestText) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f, "1"},
      {-2.5f, "-2.5"},
      {0.1f, "0.1"},
      {0.2f, "0.2"},
      {0.001f, "0.001"},
      {0.0001f, "1e-04"},
      {0.00015f, "0.00015"},
      {1e-5f, "1e-05"},
      {1.5e-5f, "1.5e-05"},
      {0.000123456f, "0.000123456"},
      {10.0f, "10"},
      {10000.0f, "10000"},
      {100000.0f, "1e+05"},
      {123456.0f, "123456"},
      {1234567.0f, "1234567"},
      // Plain and exponent forms of one length: plain.
      {1200000.0f, "1200000"},
      {12000000.0f, "1.2e+07"},
      {16777216.0f, "16777216"},
      {123456.75f, "123456.75"},
      // Plain, with zeros after the shortest digits: the float's exact whole value.
      {8589973504.0f, "8589973504"},
      {1e10f, "1e+10"},
      {12345678913536.0f, "1.2345679e+13"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::lowest(), "-3.4028235e+38"},
      {std::numeric_limits<float>::min(), "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {kInf, "inf"},
      {-kInf, "-inf"},
      {kNaN, "nan"},
      {-kNaN, "-nan"},
  };
  for (const Writer& w : Writers()) {
    for (const auto& c : cases) EXPECT_EQ(Written(w, c.value), c.text) << w.name;
  }
}

TEST(FloatTextTest, ReportsARangeTooSmallForTheText) {
  for (const Writer& w : Writers()) {
    for (float value : {-3.4028235e+38f, 8589973504.0f, -0.000123456f, 1.0f}) {
      char buffer[tide::engine::kFloatTextMax];
      const std::size_t size = Written(w, value).size();
      std::memset(buffer, '#', sizeof buffer);
      const auto result = w.write(buffer, buffer + size - 1, value);
      EXPECT_EQ(result.ec, std::errc::value_too_large) << w.name << " " << value;
      EXPECT_EQ(buffer[size - 1], '#') << w.name << " " << value;
    }
  }
}

// FNV-1a over every text, each followed by a space.
struct Digest {
  std::uint64_t value = 1469598103934665603ull;
  void Add(std::string_view text) {
    for (char c : text) Byte(static_cast<unsigned char>(c));
    Byte(' ');
  }
  void Byte(unsigned char c) {
    value ^= c;
    value *= 1099511628211ull;
  }
};

// Every whole float from -20000 to 20000 and each one and a half, as the serialiser's tests
// sweep them; and a million floats from random bits (NaNs and infinities among them).
std::vector<float> WholeFloats() {
  std::vector<float> out;
  for (int n = -20000; n <= 20000; ++n) {
    out.push_back(static_cast<float>(n));
    out.push_back(static_cast<float>(n) + 0.5f);
  }
  return out;
}
std::vector<float> RandomFloats() {
  std::mt19937 random(25);
  std::vector<float> out(1000000);
  for (float& f : out) f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
  return out;
}

// The texts as the program wrote them before fmt could stand in for std::to_chars (GCC's
// libstdc++), held as digests of the two sets.
TEST(FloatTextTest, WritesTheSameTextsAsBefore) {
  const struct {
    const char* name;
    std::vector<float> values;
    std::uint64_t digest;
  } sets[] = {
      {"whole", WholeFloats(), 0xc6f18e52e511a51aull},
      {"random", RandomFloats(), 0xb9e1e7159cd8f813ull},
  };
  const std::vector<Writer> writers = Writers();
  for (const auto& set : sets) {
    for (const Writer& w : writers) {
      Digest digest;
      int differ = 0;
      for (float value : set.values) {
        const std::string text = Written(w, value);
        digest.Add(text);
        // Where the writers can be told apart value by value, the first few differences show.
        if (w.write != writers.back().write && text != Written(writers.back(), value) && ++differ <= 5)
          ADD_FAILURE() << w.name << " writes " << text << " where " << writers.back().name << " writes "
                        << Written(writers.back(), value) << " (bits " << std::bit_cast<std::uint32_t>(value) << ")";
      }
      EXPECT_EQ(digest.value, set.digest) << set.name << " by " << w.name;
    }
  }
}

// What each text reads as, as std::from_chars reads it; `value` keeps 42 unless it reads.
TEST(FloatTextTest, ReadsAsTheStandardReaderDoes) {
  const struct {
    const char* text;
    std::errc error;
    int used;
    float value;
  } cases[] = {
      {"0.25", std::errc(), 4, 0.25f},
      {"-0", std::errc(), 2, -0.0f},
      {".5", std::errc(), 2, 0.5f},
      {"5.", std::errc(), 2, 5.0f},
      {"-.5", std::errc(), 3, -0.5f},
      {"00001", std::errc(), 5, 1.0f},
      {"1e5", std::errc(), 3, 100000.0f},
      {"1.5E-3", std::errc(), 6, 0.0015f},
      {"3.4028235e+38", std::errc(), 13, std::numeric_limits<float>::max()},
      {"1e-45", std::errc(), 5, std::numeric_limits<float>::denorm_min()},
      {"0e999", std::errc(), 5, 0.0f},
      // Stops where the number does.
      {"1.5e-3x", std::errc(), 6, 0.0015f},
      {"1e", std::errc(), 1, 1.0f},
      {"1e+", std::errc(), 1, 1.0f},
      {"0x10", std::errc(), 1, 0.0f},
      {"1,5", std::errc(), 1, 1.0f},
      {"inf", std::errc(), 3, kInf},
      {"-Infinity", std::errc(), 9, -kInf},
      // Too large, or not zero but rounding to zero.
      {"1e50", std::errc::result_out_of_range, 4, 42.0f},
      {"-3.5e38", std::errc::result_out_of_range, 7, 42.0f},
      {"3.40282357e38", std::errc::result_out_of_range, 13, 42.0f},
      {"1e-46", std::errc::result_out_of_range, 5, 42.0f},
      {"-1e-400", std::errc::result_out_of_range, 7, 42.0f},
      {"0.000e-50", std::errc(), 9, 0.0f},
      // No number at all.
      {"", std::errc::invalid_argument, 0, 42.0f},
      {"-", std::errc::invalid_argument, 0, 42.0f},
      {"+1", std::errc::invalid_argument, 0, 42.0f},
      {" 1", std::errc::invalid_argument, 0, 42.0f},
      {"e5", std::errc::invalid_argument, 0, 42.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    float value = 42.0f;
    const auto result = ReadFloat(c.text, c.text + std::strlen(c.text), value);
    EXPECT_EQ(result.ec, c.error);
    EXPECT_EQ(result.ptr - c.text, c.used);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(c.value)) << value;
    float whole = 42.0f;
    const bool all = c.error == std::errc() && c.used == static_cast<int>(std::strlen(c.text));
    EXPECT_EQ(ReadWholeFloat(c.text, whole), all);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(whole), std::bit_cast<std::uint32_t>(all ? c.value : 42.0f));
  }
  float value = 0;
  EXPECT_TRUE(ReadWholeFloat("nan", value));
  EXPECT_TRUE(std::isnan(value));
}

// A double's range is its own: what is out of range for a float reads, to the double nearest.
TEST(FloatTextTest, ReadsDoublesInTheirOwnRange) {
  const struct {
    const char* text;
    std::errc error;
    double value;
  } cases[] = {
      {"0.2", std::errc(), 0.2},
      {"1e50", std::errc(), 1e50},
      {"1e-46", std::errc(), 1e-46},
      {"4.9e-324", std::errc(), 4.9e-324},
      {"-Inf", std::errc(), -std::numeric_limits<double>::infinity()},
      {"1e309", std::errc::result_out_of_range, 42.0},
      {"2e-324", std::errc::result_out_of_range, 42.0},
      {"+1", std::errc::invalid_argument, 42.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double value = 42.0;
    const auto result = tide::engine::ReadDouble(c.text, c.text + std::strlen(c.text), value);
    EXPECT_EQ(result.ec, c.error);
    EXPECT_EQ(value, c.value);
  }
}

// Every text the writer gives reads back to the float's own bits.
TEST(FloatTextTest, ReadsEveryWrittenFloatBack) {
  for (const auto& values : {WholeFloats(), RandomFloats()}) {
    int wrong = 0;
    for (float value : values) {
      if (!std::isfinite(value)) continue;
      char buffer[tide::engine::kFloatTextMax];
      const auto written = WriteFloat(buffer, buffer + sizeof buffer, value);
      float back = 0;
      const auto read = ReadFloat(buffer, written.ptr, back);
      if ((read.ec != std::errc() || read.ptr != written.ptr ||
           std::bit_cast<std::uint32_t>(back) != std::bit_cast<std::uint32_t>(value)) &&
          ++wrong <= 5)
        ADD_FAILURE() << std::string(buffer, written.ptr) << " reads as " << back;
    }
  }
}

}  // namespace
