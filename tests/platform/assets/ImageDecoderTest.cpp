// Pictures from outside (files, downloads) are decoded with a size cap; bad ones are refused.
#include "platform/assets/ImageDecoder.h"

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace fp::test {
namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<uint8_t>(v >> shift));
}

// A PNG signature and IHDR chunk claiming the given size (no pixel data follows).
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  Put32(b, 13);
  for (char c : std::string("IHDR")) b.push_back(static_cast<uint8_t>(c));
  Put32(b, w);
  Put32(b, h);
  for (uint8_t v : {8, 6, 0, 0, 0}) b.push_back(v);  // 8-bit RGBA, no interlace
  Put32(b, 0);  // crc (not checked by the header reader)
  return b;
}

// Real files: a red picture with a white square in its centre, written by stb as PNG or JPEG.
constexpr int kWidth = 40, kHeight = 30;

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::vector<uint8_t> Picture(bool jpeg) {
  std::vector<uint8_t> rgba(kWidth * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool centre = std::abs(x - kWidth / 2) < 6 && std::abs(y - kHeight / 2) < 6;
      uint8_t* p = &rgba[static_cast<std::size_t>(y * kWidth + x) * 4];
      p[0] = 255;
      p[1] = p[2] = centre ? 255 : 0;
      p[3] = 255;
    }
  }
  std::vector<uint8_t> out;
  const int ok = jpeg ? stbi_write_jpg_to_func(&Append, &out, kWidth, kHeight, 4, rgba.data(), 95)
                      : stbi_write_png_to_func(&Append, &out, kWidth, kHeight, 4, rgba.data(), kWidth * 4);
  EXPECT_TRUE(ok);
  return out;
}

std::vector<uint8_t> RealPng() { return Picture(false); }

class RealImageTest : public ::testing::TestWithParam<bool> {};

TEST_P(RealImageTest, DecodesAtItsSize) {
  const std::vector<uint8_t> bytes = Picture(GetParam());
  std::string error;
  const auto tex = DecodeImage(bytes, &error);
  ASSERT_TRUE(tex) << error;
  EXPECT_EQ(tex->width, kWidth);
  EXPECT_EQ(tex->height, kHeight);
  ASSERT_EQ(tex->rgba.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
  const uint8_t* centre = &tex->rgba[static_cast<std::size_t>((kHeight / 2) * kWidth + kWidth / 2) * 4];
  EXPECT_GT(centre[1], 230);  // white (JPEG is lossy: near enough)
  const uint8_t* corner = &tex->rgba[0];
  EXPECT_GT(corner[0], 230);
  EXPECT_LT(corner[1], 25);
  EXPECT_EQ(tex->rgba[3], 255);
  EXPECT_TRUE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Decoder, RealImageTest, ::testing::Values(false, true),
                         [](const auto& p) { return std::string(p.param ? "Jpeg" : "Png"); });

TEST(ImageDecoderTest, ThePixelCapIsConfigurable) {
  const std::vector<uint8_t> png = RealPng();
  ImageDecoder small;
  small.maxPixels = kWidth * kHeight - 1;
  std::string error;
  EXPECT_FALSE(small.Decode(png, &error));
  EXPECT_NE(error.find("40x30"), std::string::npos) << error;
  ImageDecoder exact;
  exact.maxPixels = kWidth * kHeight;
  EXPECT_TRUE(exact.Decode(png));
}

struct BadCase {
  const char* name;
  std::function<std::vector<uint8_t>(const std::vector<uint8_t>& realPng)> bytes;
};

class BadImageTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadImageTest, IsRefusedWithALoggedError) {
  const std::vector<uint8_t> bytes = GetParam().bytes(RealPng());
  LogCapture log;
  std::string error;
  const auto tex = DecodeImage(bytes, &error);
  EXPECT_FALSE(tex);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(log.Count(LogLevel::Error, "image refused"), 1);
}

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
                  for (std::size_t i = 45; i < b.size() - 16; i += 3) b[i] ^= 0x5a;
                  return b;
                }},
        BadCase{"ChunkClaimsTwoGigabytes",
                [](const auto& png) {
                  // After the header chunk, a data chunk that claims 2 GiB and holds 8 bytes.
                  std::vector<uint8_t> b(png.begin(), png.begin() + 33);
                  const uint8_t chunk[] = {0x7f, 0xff, 0xff, 0xf0, 'I', 'D', 'A', 'T', 0x78, 0x5e, 0, 0, 0, 0, 0, 0};
                  b.insert(b.end(), std::begin(chunk), std::end(chunk));
                  return b;
                }},
        BadCase{"ChunkHeaderCutShortClaimsAGigabyte",
                [](const auto& png) {
                  // After the header chunk, nine bytes of a data chunk's header, its length 0x5600004f.
                  std::vector<uint8_t> b(png.begin(), png.begin() + 33);
                  const uint8_t cut[] = {0x56, 0, 0, 0x4f, 'I', 'D', 'A', 'T', 0x78};
                  b.insert(b.end(), std::begin(cut), std::end(cut));
                  return b;
                }},
        BadCase{"JpegMarkersOnly", [](const auto&) { return std::vector<uint8_t>{0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F'}; }}),
    [](const auto& p) { return std::string(p.param.name); });

// The decoder would read a chunk header cut short as if zeros followed, and size its buffer
// from the length it claims before finding there is nothing: the file is refused before that.
TEST(ImageDecoderChunkTest, AChunkHeaderCutShortIsRefusedBeforeDecoding) {
  LogCapture log;
  std::vector<uint8_t> b = PngHeader(4, 4);
  const uint8_t cut[] = {0x56, 0, 0, 0x4f, 'I', 'D', 'A', 'T', 0x78};
  b.insert(b.end(), std::begin(cut), std::end(cut));
  std::string error;
  EXPECT_FALSE(ImageDecoder{}.Decode(b, &error));
  EXPECT_EQ(error, "a PNG chunk runs past the end of the file");
}

TEST(ImageDecoderFileTest, MissingFileIsRefused) {
  LogCapture log;
  std::string error;
  EXPECT_FALSE(ImageDecoder{}.DecodeFile("/nonexistent/picture.png", &error));
  EXPECT_EQ(log.Count(LogLevel::Error, "image refused"), 1);
}

}  // namespace
}  // namespace fp::test
