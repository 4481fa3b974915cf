// Pictures from outside (files, downloads) are decoded with a size cap; bad ones are refused.
#include "platform/sdl/ImageDecoder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "RenderFixture.h"
#include "platform/engine/Log.h"

namespace fp::sdl::test {
namespace {

// Appends v with its most significant byte first, the byte order PNG uses for its integers: 13
// becomes 00 00 00 0d.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<uint8_t>(v >> shift));
}

// A PNG signature and IHDR chunk claiming the given size (no pixel data follows).
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  // The length counts only the chunk's data, not its type or crc: 4 bytes of width, 4 of height
  // and the 5 single bytes below make 13.
  Put32(b, 13);
  for (char c : std::string("IHDR")) b.push_back(static_cast<uint8_t>(c));
  Put32(b, w);
  Put32(b, h);
  for (uint8_t v : {8, 6, 0, 0, 0}) b.push_back(v);  // 8-bit RGBA, no interlace
  Put32(b, 0);  // crc (not checked by the header reader)
  return b;
}

// A real PNG: a headless backend's screenshot of a red square.
class ImageDecoderTest : public RenderFixture {
 protected:
  std::vector<uint8_t> RealPng() {
    Show([&](Scene& s) { AddSolid(s, "Box", {1, 0, 0, 1}, {0, 0}, 2); });
    // ctest runs each case as its own process, side by side: one file per case and process.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(getpid()) + ".png";
    // Parameterized suite and test names contain slashes, which the path would otherwise take for
    // directories that don't exist.
    std::replace(name.begin(), name.end(), '/', '_');
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    EXPECT_TRUE(backend->SaveScreenshot(path.string()));
    std::vector<uint8_t> bytes;
    {
      // The inner scope closes the stream before the file is removed.
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(path);
    return bytes;
  }
};

TEST_F(ImageDecoderTest, DecodesARealPngAtItsSize) {
  const std::vector<uint8_t> png = RealPng();
  std::string error;
  const auto tex = DecodeImage(png, &error);
  ASSERT_TRUE(tex) << error;
  EXPECT_EQ(tex->width, 1080);
  EXPECT_EQ(tex->height, 1920);
  // Four bytes per pixel, rows of 1080: row 960, column 540 starts at byte (960 * 1080 + 540) * 4
  // = 4149360. Index 3 further down is the alpha of the first pixel.
  const uint8_t* centre = &tex->rgba[(960u * 1080u + 540u) * 4];
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[1], 0);
  EXPECT_EQ(tex->rgba[3], 255);
  EXPECT_TRUE(error.empty());
}

TEST_F(ImageDecoderTest, ThePixelCapIsConfigurable) {
  const std::vector<uint8_t> png = RealPng();
  ImageDecoder small;
  // 1000000 is below the picture's 1080 * 1920 = 2073600 pixels, so it is refused, and the error
  // has to name the size.
  small.maxPixels = 1000 * 1000;
  std::string error;
  EXPECT_FALSE(small.Decode(png, &error));
  EXPECT_NE(error.find("1080x1920"), std::string::npos) << error;
  ImageDecoder big;
  // Exactly the picture's pixel count: the cap is inclusive.
  big.maxPixels = 1080 * 1920;
  EXPECT_TRUE(big.Decode(png));
}

struct BadCase {
  const char* name;
  // Gets a valid PNG so that a case can damage it; cases that build their bytes from nothing
  // ignore it.
  std::function<std::vector<uint8_t>(const std::vector<uint8_t>& realPng)> bytes;
};

class BadImageTest : public ImageDecoderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadImageTest, IsRefusedWithALoggedErrorAndDrawsNothing) {
  // The screenshot is taken before the log capture starts, so the capture covers the decoding
  // alone.
  const std::vector<uint8_t> bytes = GetParam().bytes(RealPng());
  LogCapture log;
  std::string error;
  const auto tex = DecodeImage(bytes, &error);
  EXPECT_FALSE(tex);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(log.Count(LogLevel::Error, "image refused"), 1);

  // A sprite made from the refused picture draws nothing and breaks nothing.
  GameObject& go = h.engine().scenes().active().CreateObject("Photo");
  auto& sr = go.AddComponent<SpriteRenderer>();
  sr.sprite = Sprite::FromTexture(tex, 16);
  go.transform().localPosition = {3, 3, 0};
  Draw();
  // The position (3, 3) lies 3 * 96 = 288 pixels right of and above the centre (540, 960), with
  // rows counted from the top. The 200 pixel square around that point starts at (728, 572).
  EXPECT_EQ(LitPixels(540 + 288 - 100, 960 - 288 - 100, 200, 200), 0);
}

// The last argument names each test after its case, so the names must be unique and made of
// characters googletest accepts.
INSTANTIATE_TEST_SUITE_P(
    Decoder, BadImageTest,
    ::testing::Values(
        BadCase{"Empty", [](const auto&) { return std::vector<uint8_t>{}; }},
        BadCase{"Garbage", [](const auto&) { return std::vector<uint8_t>{0x13, 0x37, 0xde, 0xad, 0xbe, 0xef, 0, 1, 2}; }},
        BadCase{"GifIsNotAccepted", [](const auto&) { return std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}; }},
        BadCase{"SignatureOnly", [](const auto&) { return std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a}; }},
        BadCase{"HeaderClaims100000Squared", [](const auto&) { return PngHeader(100000, 100000); }},
        BadCase{"ZeroWidth", [](const auto&) { return PngHeader(0, 10); }},
        BadCase{"TruncatedPng", [](const auto& png) { return std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 3)); }},
        BadCase{"CorruptedPixelData",
                [](const auto& png) {
                  auto b = png;
                  // Signature and IHDR end at byte 33, so starting at 60 leaves the header
                  // readable, and the last 20 bytes keep the closing IEND chunk whole. The xor
                  // with a nonzero value changes each byte it touches. The unsigned subtraction
                  // needs a picture of at least 20 bytes.
                  for (std::size_t i = 60; i < b.size() - 20; i += 7) b[i] ^= 0x5a;
                  return b;
                }},
        BadCase{"JpegMarkersOnly", [](const auto&) { return std::vector<uint8_t>{0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F'}; }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ImageDecoderFileTest, MissingFileIsRefused) {
  LogCapture log;
  std::string error;
  // A file that can't be read is reported like bad bytes: an empty result and one logged refusal.
  EXPECT_FALSE(ImageDecoder{}.DecodeFile("/nonexistent/picture.png", &error));
  EXPECT_EQ(log.Count(LogLevel::Error, "image refused"), 1);
}

}  // namespace
}  // namespace fp::sdl::test
