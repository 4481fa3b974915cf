#include "platform/sdl/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace fp::sdl {
namespace {

// About this many bytes of rows are read and compressed at a time.
constexpr std::size_t kBandBytes = 1 << 18;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, std::size_t size) {
  PutU32(out, static_cast<uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  PutU32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

bool PngEncoder::WriteFile(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error) {
  if (!rgba) {
    if (error) *error = "no pixels";
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(std::max(0, width)) * 4;
  const RowReader copy = [rgba, row](int y, int rows, uint8_t* pixels, int pitch) {
    for (int i = 0; i < rows; ++i) {
      std::memcpy(pixels + static_cast<std::size_t>(i) * static_cast<std::size_t>(pitch), rgba + row * static_cast<std::size_t>(y + i), row);
    }
    return true;
  };
  return WriteFile(path, width, height, copy, error);
}

bool PngEncoder::WriteFile(const std::string& path, int width, int height, const RowReader& read, std::string* error) {
  if (width <= 0 || height <= 0 || !read) {
    if (error) *error = "no pixels";
    return false;
  }
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  Chunk(out, "IHDR", header.data(), header.size());

  // A band of rows is read straight behind each row's filter byte (0: none), so the band is
  // the deflate input as it stands; each full output buffer becomes one IDAT chunk.
  z_stream z{};
  if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) {
    if (error) *error = "compression failed";
    return false;
  }
  const std::size_t line = static_cast<std::size_t>(width) * 4 + 1;
  const int bandRows = static_cast<int>(std::clamp<std::size_t>(kBandBytes / line, 1, static_cast<std::size_t>(height)));
  std::vector<uint8_t> band(line * static_cast<std::size_t>(bandRows), 0);
  std::vector<uint8_t> packed(1 << 16);
  bool ok = true, readOk = true;
  for (int y = 0, rows = 0; ok; y += rows) {
    const bool last = y >= height;
    rows = last ? 0 : std::min(bandRows, height - y);
    if (!last) {
      for (int i = 0; i < rows; ++i) band[line * static_cast<std::size_t>(i)] = 0;
      readOk = read(y, rows, band.data() + 1, static_cast<int>(line));
      ok = readOk;
      if (!ok) break;
    }
    z.next_in = last ? nullptr : band.data();
    z.avail_in = last ? 0 : static_cast<uInt>(line * static_cast<std::size_t>(rows));
    int rc = Z_OK;
    do {
      z.next_out = packed.data();
      z.avail_out = static_cast<uInt>(packed.size());
      rc = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      const std::size_t have = packed.size() - z.avail_out;
      if (rc == Z_STREAM_ERROR) ok = false;
      if (have > 0) Chunk(out, "IDAT", packed.data(), have);
    } while (ok && (z.avail_out == 0 || (last && rc != Z_STREAM_END)));
    if (out.size() >= packed.size() || last) {
      ok = ok && std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
      out.clear();
    }
    if (last) break;
  }
  deflateEnd(&z);
  if (!readOk) {
    if (error) *error = "the pixels could not be read";
    return false;
  }
  Chunk(out, "IEND", nullptr, 0);
  ok = ok && std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
  if (!ok && error) *error = "cannot write " + path;
  return ok;
}

}  // namespace fp::sdl
