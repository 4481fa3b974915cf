#include "platform/sdl/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace fp::sdl {
namespace {

// About this many bytes of rows are read and compressed at a time, and at most this many
// bands are compressed at once.
constexpr std::size_t kBandBytes = 1 << 17;
constexpr std::size_t kMaxWorkers = 4;
// A small window and hash table keep each band's compressor small (about 100 KiB): a
// screenshot's repeats are mostly within a row or one row up.
constexpr int kWindowBits = 13;
constexpr int kMemLevel = 7;

// Bytes left uninitialised until written: a band's output is sized for the worst case, but
// deflate writes a fraction of it, and untouched pages of a big block are never made resident.
struct Bytes {
  std::unique_ptr<uint8_t[]> data;
  std::size_t size = 0;
  explicit Bytes(std::size_t n = 0) : data(n ? new uint8_t[n] : nullptr), size(n) {}
};

// One band compressed on its own: a raw deflate stream that ends on a byte boundary (a sync
// flush), or with the final block for the last band, so the bands' streams joined in order
// are the picture's one stream.
struct Band {
  Bytes packed;
  std::size_t packedSize = 0;
  uLong adler = 0;       // of the band's input
  std::size_t size = 0;  // bytes of input
  bool ok = false;
};

Band Compress(Bytes in, bool last) {
  Band band;
  band.size = in.size;
  band.adler = adler32(adler32(0, nullptr, 0), in.data.get(), static_cast<uInt>(in.size));
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -kWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) return band;
  band.packed = Bytes(deflateBound(&z, in.size) + 64);
  z.next_in = in.data.get();
  z.avail_in = static_cast<uInt>(in.size);
  for (std::size_t done = 0;;) {
    z.next_out = band.packed.data.get() + done;
    z.avail_out = static_cast<uInt>(band.packed.size - done);
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    done = band.packed.size - z.avail_out;
    if (rc == Z_STREAM_ERROR) break;
    if (last ? rc == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0) {
      band.packedSize = done;
      band.ok = true;
      break;
    }
    Bytes more(band.packed.size * 2);
    std::memcpy(more.data.get(), band.packed.data.get(), done);
    band.packed = std::move(more);
  }
  deflateEnd(&z);
  return band;
}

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
  static constexpr uint8_t kZlibHeader[2] = {0x58, 0x09};  // deflate, 8 KiB window, fastest
  Chunk(out, "IDAT", kZlibHeader, sizeof kZlibHeader);

  // A band of rows is read straight behind each row's filter byte (0: none), so the band is
  // the deflate input as it stands. Bands are compressed side by side, each on its own, and
  // each becomes one IDAT chunk, in order.
  const std::size_t line = static_cast<std::size_t>(width) * 4 + 1;
  const int bandRows = static_cast<int>(std::clamp<std::size_t>(kBandBytes / line, 1, static_cast<std::size_t>(height)));
  const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxWorkers);
  std::deque<std::future<Band>> flying;
  uLong adler = adler32(0, nullptr, 0);
  bool ok = true, readOk = true;
  const auto land = [&] {
    Band band = flying.front().get();
    flying.pop_front();
    ok = ok && band.ok;
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.size));
    Chunk(out, "IDAT", band.packed.data.get(), band.packedSize);
    ok = ok && std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
    out.clear();
  };
  for (int y = 0; y < height && ok;) {
    const int rows = std::min(bandRows, height - y);
    Bytes band(line * static_cast<std::size_t>(rows));  // every byte is written below
    for (int i = 0; i < rows; ++i) band.data[line * static_cast<std::size_t>(i)] = 0;
    readOk = read(y, rows, band.data.get() + 1, static_cast<int>(line));
    if (!readOk) break;
    y += rows;
    flying.push_back(std::async(std::launch::async, Compress, std::move(band), y >= height));
    if (flying.size() >= workers) land();
  }
  while (!flying.empty()) land();
  if (!readOk) {
    if (error) *error = "the pixels could not be read";
    return false;
  }
  uint8_t trailer[4];
  for (int i = 0; i < 4; ++i) trailer[i] = static_cast<uint8_t>(adler >> (24 - 8 * i));
  Chunk(out, "IDAT", trailer, sizeof trailer);
  Chunk(out, "IEND", nullptr, 0);
  ok = ok && std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
  if (!ok && error) *error = "cannot write " + path;
  return ok;
}

}  // namespace fp::sdl
