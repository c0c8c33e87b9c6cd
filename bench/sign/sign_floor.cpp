// The floor of a sign run: the least a program must do to leave the same file, an 8-bit BMP of
// the box with a 256-entry colour table, filled with memset and written with one fwrite.
// With --durable it saves as a program must for the file to survive a power loss: into a
// temporary file beside it, synced, renamed over the name, and the directory synced.
// Usage: sign_floor [--durable] WIDTH HEIGHT OUT.BMP
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void PutLittleEndian(unsigned char* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::vector<unsigned char> BmpOfOneColour(uint32_t width, uint32_t height) {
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
  return file;
}

bool WriteAll(const std::vector<unsigned char>& file, const char* path, bool durable) {
  std::FILE* out = std::fopen(path, durable ? "wbx" : "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size() &&
                       (!durable || (std::fflush(out) == 0 && fsync(fileno(out)) == 0));
  return std::fclose(out) == 0 && written;
}

// The directory of path ("." for a bare name) synced, so that a rename in it is on the disk.
bool SyncDirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

}  // namespace

int main(int argc, char** argv) {
  const bool durable = argc == 5 && std::strcmp(argv[1], "--durable") == 0;
  if (argc != 4 && !durable) {
    std::fprintf(stderr, "usage: sign_floor [--durable] WIDTH HEIGHT OUT.BMP\n");
    return 2;
  }
  char** args = argv + (durable ? 2 : 1);
  const uint32_t width = std::strtoul(args[0], nullptr, 10);
  const uint32_t height = std::strtoul(args[1], nullptr, 10);
  const std::string out = args[2];
  const std::string written = durable ? out + ".tmp" : out;
  if (!WriteAll(BmpOfOneColour(width, height), written.c_str(), durable) ||
      (durable && (std::rename(written.c_str(), out.c_str()) != 0 || !SyncDirectoryOf(out)))) {
    std::perror(out.c_str());
    return 1;
  }
  return 0;
}
