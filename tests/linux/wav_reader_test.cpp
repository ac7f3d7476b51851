// The WAV reader on built files (chunk order, padding, sizes that lie) and on the real chime.
#include "platform/linux/wav_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "wav_builder.h"

namespace {

using platform_linux::read_wav;
using platform_linux::WavFormat;
using namespace wav_builder;

// Eight header bytes plus a 16-byte body make 24 bytes.
const Bytes kMonoFmt = chunk("fmt ", fmt_body(1, 1, 22050, 8));
// As a padded chunk this takes 8 + 5 + 1 = 14 bytes; the size field still says 5.
const Bytes kSamples{0x80, 0x81, 0x7F, 0x90, 0x10};  // odd length on purpose

struct GoodCase {
  const char* name;
  Bytes file;
  WavFormat format;
  Bytes data;
};

TEST(WavReader, ReadsFormatAndDataOfWellFormedFiles) {
  Bytes with_tail = riff({kMonoFmt, chunk("data", kSamples)});
  // These nine bytes go on after riff() has stored its size, so they lie past the declared end
  // although they look like a chunk.
  with_tail.insert(with_tail.end(), {'j', 'u', 'n', 'k', 1, 0, 0, 0, 9});
  const GoodCase cases[] = {
      {"plain", riff({kMonoFmt, chunk("data", kSamples)}), {1, 1, 22050, 8}, kSamples},
      {"odd chunk with pad byte before fmt",
       riff({chunk("LIST", {1, 2, 3}), kMonoFmt, chunk("data", kSamples)}),
       {1, 1, 22050, 8},
       kSamples},
      {"odd data chunk with pad byte, then another chunk",
       riff({kMonoFmt, chunk("data", kSamples), chunk("cue ", {4, 5, 6, 7})}),
       {1, 1, 22050, 8},
       kSamples},
      {"last pad byte missing",
       riff({kMonoFmt, chunk("data", kSamples, false)}),
       {1, 1, 22050, 8},
       kSamples},
      {"data before fmt",
       riff({chunk("data", {1, 2}), chunk("fmt ", fmt_body(1, 2, 44100, 16))}),
       {1, 2, 44100, 16},
       {1, 2}},
      {"extended fmt",
       riff({chunk("fmt ", fmt_body(1, 1, 8000, 16, 18)), chunk("data", {})}),
       {1, 1, 8000, 16},
       {}},
      {"first of two data chunks",
       riff({kMonoFmt, chunk("data", {7}), chunk("data", {8, 9})}),
       {1, 1, 22050, 8},
       {7}},
      {"RIFF size larger than the file",
       riff({kMonoFmt, chunk("data", kSamples)}, 100000),
       {1, 1, 22050, 8},
       kSamples},
      {"bytes after the RIFF end ignored", with_tail, {1, 1, 22050, 8}, kSamples},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The result points into c.file, which lives in the cases array for the whole loop.
    auto sound = read_wav(c.file);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->format.format_tag, c.format.format_tag);
    EXPECT_EQ(sound->format.channels, c.format.channels);
    EXPECT_EQ(sound->format.sample_rate, c.format.sample_rate);
    EXPECT_EQ(sound->format.bits_per_sample, c.format.bits_per_sample);
    EXPECT_EQ(Bytes(sound->data.begin(), sound->data.end()), c.data);
    // The "extended fmt" case yields no data, and an empty view's pointer need not lie inside the
    // file.
    if (!sound->data.empty()) {
      // A view into the caller's bytes, not a copy.
      EXPECT_GE(sound->data.data(), c.file.data());
      EXPECT_LE(sound->data.data() + sound->data.size(), c.file.data() + c.file.size());
    }
  }
}

struct BadCase {
  const char* name;
  Bytes file;
};

TEST(WavReader, RejectsMalformedFiles) {
  Bytes not_riff = riff({kMonoFmt, chunk("data", kSamples)});
  // Offset 3 is the last letter of RIFF and offset 8 below the first of WAVE; all else stays well
  // formed, so only the id can cause the rejection.
  not_riff[3] = 'X';
  Bytes not_wave = riff({kMonoFmt, chunk("data", kSamples)});
  not_wave[8] = 'A';
  // Built by hand because chunk() stores the true size. In 32-bit arithmetic 0xFFFFFFFF plus the 8
  // header bytes would wrap to 7 and seem to fit.
  Bytes huge_data{'d', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 1, 2};
  // Cutting the body to 14 bytes drops exactly the bits-per-sample field, which is written last.
  Bytes short_fmt = chunk("fmt ", fmt_body(1, 1, 22050, 8, 14));
  // In the last case the RIFF size covers WAVE (4) and the padded data chunk (14), so the fmt
  // chunk starts just past the declared end.
  const BadCase cases[] = {
      {"empty", {}},
      {"shorter than the RIFF header", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'}},
      {"not RIFF", not_riff},
      {"not WAVE", not_wave},
      {"no chunks", riff({})},
      {"no data chunk", riff({kMonoFmt})},
      {"no fmt chunk", riff({chunk("data", kSamples)})},
      {"fmt chunk too short", riff({short_fmt, chunk("data", kSamples)})},
      {"data chunk longer than the file",
       [] {
         Bytes b = riff({kMonoFmt, chunk("data", kSamples)});
         // Takes the pad byte and two samples: the chunk still declares 5 bytes but 3 remain. The
         // RIFF size is now too large as well, which alone is accepted above.
         b.erase(b.end() - 3, b.end());
         return b;
       }()},
      {"chunk size near 4 GiB", riff({kMonoFmt, huge_data})},
      {"fmt beyond a short RIFF size", riff({chunk("data", kSamples), kMonoFmt}, 4 + 14)},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(read_wav(c.file).has_value());
  }
}

TEST(WavReader, EveryCutBeforeTheEndOfTheDataIsRejected) {
  const Bytes whole = riff({chunk("LIST", {1, 2, 3}), kMonoFmt, chunk("data", kSamples)});
  // The file is 12 + 12 + 24 + 14 = 62 bytes, so data_end is 61: lengths 0 to 60 must fail and 61
  // must pass.
  const std::size_t data_end = whole.size() - 1;  // the pad byte may go
  for (std::size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    // An exact-size copy, so a read past the end is a read past the allocation.
    Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_EQ(read_wav(cut).has_value(), length >= data_end);
  }
}

TEST(WavReader, ReadsTheChime) {
  std::ifstream in(TW_SOURCE_DIR "/src/resources/ding.wav", std::ios::binary);
  // Stops here if the file cannot be opened, so that is not mistaken for a reader failure.
  ASSERT_TRUE(in);
  Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto sound = read_wav(file);
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->format.format_tag, 1);
  EXPECT_EQ(sound->format.channels, 1);
  EXPECT_EQ(sound->format.sample_rate, 22050u);
  EXPECT_EQ(sound->format.bits_per_sample, 8);
  // One byte per sample at 22050 a second gives about 1.9 seconds of sound.
  EXPECT_EQ(sound->data.size(), 41836u);
}

}  // namespace
