// The floor of a sign run: the least a program must do to leave the same file, an 8-bit BMP of
// the box with a 256-entry colour table, filled with memset and written with one fwrite.
// Usage: sign_floor WIDTH HEIGHT OUT.BMP
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void PutLittleEndian(unsigned char* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: sign_floor WIDTH HEIGHT OUT.BMP\n");
    return 2;
  }
  const uint32_t width = std::strtoul(argv[1], nullptr, 10);
  const uint32_t height = std::strtoul(argv[2], nullptr, 10);
  const uint32_t header = 54 + 256 * 4;
  const uint32_t pixels = width * height;  // every box width is a multiple of 4: no row padding
  std::vector<unsigned char> file(header + pixels);
  unsigned char* h = file.data();
  h[0] = 'B';
  h[1] = 'M';
  PutLittleEndian(h + 2, header + pixels, 4);
  PutLittleEndian(h + 10, header, 4);
  PutLittleEndian(h + 14, 40, 4);
  PutLittleEndian(h + 18, width, 4);
  PutLittleEndian(h + 22, height, 4);
  PutLittleEndian(h + 26, 1, 2);
  PutLittleEndian(h + 28, 8, 2);
  PutLittleEndian(h + 34, pixels, 4);
  PutLittleEndian(h + 46, 256, 4);
  std::memset(file.data() + header, 1, pixels);
  std::FILE* out = std::fopen(argv[3], "wb");
  if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[3]);
    return 1;
  }
  return 0;
}
