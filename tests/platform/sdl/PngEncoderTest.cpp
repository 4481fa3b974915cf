// Screenshots are written by the streaming PNG encoder: what it writes decodes to the same
// pixels, whichever way the rows are handed over, and a reader's failure is an error.
#include "platform/sdl/PngEncoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/assets/ImageDecoder.h"

namespace fp::sdl::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Pattern(int width, int height) {
  std::vector<uint8_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  return px;
}

fs::path TempPng(const char* name) { return fs::temp_directory_path() / (std::string("fp_png_") + name + ".png"); }

TEST(PngEncoderTest, RowsHandedOverInBandsDecodeToTheSamePixels) {
  // Small, one row, wide enough for several bands with a part band at the end, and more
  // bands than are compressed at once.
  for (const auto& [width, height] : {std::pair{3, 2}, std::pair{17, 1}, std::pair{1000, 131}, std::pair{64, 9000}}) {
    const int w = width, h = height;  // clang 14 cannot capture a structured binding in a lambda
    const std::vector<uint8_t> px = Pattern(w, h);
    const fs::path whole = TempPng("whole"), banded = TempPng("banded");
    std::string error;
    ASSERT_TRUE(PngEncoder::WriteFile(whole.string(), w, h, px.data(), &error)) << error;
    int nextRow = 0;
    const PngEncoder::RowReader read = [&](int y, int rows, uint8_t* pixels, int pitch) {
      EXPECT_EQ(y, nextRow);  // top to bottom, each row once
      nextRow = y + rows;
      for (int r = 0; r < rows; ++r) std::memcpy(pixels + r * pitch, &px[static_cast<std::size_t>((y + r) * w) * 4], static_cast<std::size_t>(w) * 4);
      return true;
    };
    ASSERT_TRUE(PngEncoder::WriteFile(banded.string(), w, h, read, &error)) << error;
    EXPECT_EQ(nextRow, h);
    for (const fs::path& path : {whole, banded}) {
      const auto png = ImageDecoder{}.DecodeFile(path, &error);
      ASSERT_TRUE(png) << error;
      EXPECT_EQ(png->width, w);
      EXPECT_EQ(png->height, h);
      EXPECT_EQ(png->rgba, px) << path << " " << w << "x" << h;
      fs::remove(path);
    }
  }
}

TEST(PngEncoderTest, AReaderThatFailsIsAnError) {
  std::string error;
  const PngEncoder::RowReader fails = [](int, int, uint8_t*, int) { return false; };
  EXPECT_FALSE(PngEncoder::WriteFile(TempPng("fails").string(), 8, 8, fails, &error));
  EXPECT_FALSE(error.empty());
  fs::remove(TempPng("fails"));
  EXPECT_FALSE(PngEncoder::WriteFile("/nonexistent-dir/x.png", 8, 8, Pattern(8, 8).data(), &error));
  EXPECT_FALSE(PngEncoder::WriteFile(TempPng("empty").string(), 0, 8, Pattern(8, 8).data(), &error));
}

}  // namespace
}  // namespace fp::sdl::test
