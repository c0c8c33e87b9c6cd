// vorpex-convert: image-array files to PNG pictures and pictures to image-array files.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/convert/image_array_codec.h"
#include "tools/convert/palette.h"
#include "tools/convert/picture_files.h"

namespace {

constexpr const char* kUsage =
    "Usage: vorpex-convert [--palette FILE.BMP] [--16] INPUT OUTPUT\n"
    "Converts between image-array files (KELDOVAR.GET, or any file SaveImageArray writes) and\n"
    "pictures; the kind of INPUT is found from its first bytes:\n"
    "  image array (256 or 16 colours) -> OUTPUT as a PNG, through the default palette of its\n"
    "                                     mode, or through the colour table of --palette\n"
    "  8-bit BMP or PNG                -> OUTPUT as an image array of 256 colours, or of 16\n"
    "                                     colours in bit planes with --16, for LoadImageArray\n"
    "                                     and PutImage\n"
    "A picture's colours are mapped to the palette (the default one, or that of --palette, its\n"
    "first 16 colours with --16): a BMP index keeps its number when the palette has the same\n"
    "colour there; otherwise the first entry of exactly that colour, else the nearest in RGB\n"
    "(smallest sum of squared differences, the lower index on a tie).\n"
    "A file that cannot be read as asked (short, a header that does not fit the data, more\n"
    "than 1 MiB as an image array) is refused with the reason; exit status 1, 2 for bad usage.\n";

enum class Kind { kImageArray, kBmp, kPng, kOther };

// Each size test comes before the bytes are indexed, so an empty or one-byte file ends as kOther.
// FDh alone settles the first kind; whether the rest of the header fits is left to
// DecodeImageArray.
Kind KindOf(const std::vector<uint8_t>& bytes) {
  static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!bytes.empty() && bytes[0] == 0xFD) return Kind::kImageArray;
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return Kind::kBmp;
  if (bytes.size() >= sizeof kPngSignature &&
      std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0)
    return Kind::kPng;
  return Kind::kOther;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  // With an error code the query returns false instead of throwing, so a missing path and a
  // directory both end in the ConvertError below, to which OnFile adds the name.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    throw convert::ConvertError("not a readable file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw convert::ConvertError("cannot open it");
  // Stream buffer iterators skip no white space, and binary mode translates no line ends; both
  // matter because the bytes are data.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a disk that fills up at the last moment shows in
  // the stream state tested next. A failed open is caught by the same test.
  out.close();
  if (!out) throw convert::ConvertError("cannot write it");
}

// A picture's pixels as indexes of the palette.
convert::IndexedImage ToIndexes(Kind kind, const std::vector<uint8_t>& bytes,
                                const std::filesystem::path& path, int colours,
                                const convert::Palette& palette) {
  // One matcher serves the whole picture, so a colour that repeats is searched for once.
  convert::PaletteMatcher matcher(palette);
  convert::IndexedImage image;
  image.colours = colours;
  if (kind == Kind::kBmp) {
    const convert::BmpPicture bmp = convert::DecodeBmp(bytes);
    image.width = bmp.image.width;
    image.height = bmp.image.height;
    // The old index goes along as the preference. If palette entries 0 and 16 are both black, a
    // black pixel of index 16 stays 16, where a search by colour alone would give 0.
    for (uint8_t index : bmp.image.pixels)
      image.pixels.push_back(matcher.match(bmp.palette[index], index));
    return image;
  }
  // libpng reads the file itself, from the path; the bytes already in memory served only to find
  // the kind.
  const convert::RgbPicture png = convert::ReadPngFile(path);
  image.width = png.width;
  image.height = png.height;
  for (const convert::Rgb& colour : png.pixels) image.pixels.push_back(matcher.match(colour));
  return image;
}

// Convert takes files[0] as input and files[1] as output, and relies on ParseArguments having let
// exactly two through.
struct Options {
  std::optional<std::filesystem::path> paletteBmp;
  int colours = 256;
  std::vector<std::filesystem::path> files;
};

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // As the last argument, --palette has no file after it, fails this test and is refused by the
    // "--" branch below. Otherwise the next argument is taken as the file whatever it looks like,
    // and a repeated option replaces the earlier one.
    if (arg == "--palette" && i + 1 < argc) {
      options.paletteBmp = argv[++i];
    } else if (arg == "--16") {
      options.colours = 16;
    } else if (arg.starts_with("--")) {
      return std::nullopt;
    } else {
      // Only a double dash marks an option, so a name such as "-x" counts as a file.
      options.files.emplace_back(arg);
    }
  }
  if (options.files.size() != 2) return std::nullopt;
  return options;
}

// Reads the named file, tagging its faults with its name.
template <typename Step>
auto OnFile(const std::filesystem::path& path, Step step) {
  try {
    // Returning the call directly also works for steps that return void. Exceptions other than
    // ConvertError pass through untagged.
    return step();
  } catch (const convert::ConvertError& e) {
    throw convert::ConvertError(path.string() + ": " + e.what());
  }
}

// The kind of the input decides the direction. Writing comes last in both, so an input that is
// refused leaves an existing output file as it was.
void Convert(const Options& options) {
  const std::filesystem::path& input = options.files[0];
  const std::filesystem::path& output = options.files[1];
  std::optional<convert::Palette> given;
  if (options.paletteBmp)
    given = OnFile(*options.paletteBmp,
                   [&] { return convert::DecodeBmp(ReadFile(*options.paletteBmp)).palette; });
  const std::vector<uint8_t> bytes = OnFile(input, [&] { return ReadFile(input); });
  const Kind kind = KindOf(bytes);
  if (kind == Kind::kOther)
    throw convert::ConvertError(input.string() +
                                ": neither an image array (FDh first), a BMP nor a PNG");
  if (kind == Kind::kImageArray) {
    const convert::IndexedImage image =
        OnFile(input, [&] { return convert::DecodeImageArray(bytes); });
    // The layout found in the file picks the default palette; --16 has no say in this direction. A
    // given palette has 256 entries, enough for the indexes of either layout.
    const convert::Palette palette = given ? *given : convert::DefaultPalette(image.colours);
    OnFile(output, [&] { convert::WriteIndexedPng(image, palette, output); });
    return;
  }
  // A 16-colour picture takes the first 16 colours of a given palette.
  convert::Palette palette = given ? *given : convert::DefaultPalette(options.colours);
  // This has to happen before matching: with 16 entries left, no match can exceed 15, the largest
  // index four bit planes can hold.
  palette.resize(static_cast<std::size_t>(options.colours));
  const convert::IndexedImage image =
      OnFile(input, [&] { return ToIndexes(kind, bytes, input, options.colours, palette); });
  // A refusal here concerns the picture, so it carries the input's name, not the output's.
  const std::vector<uint8_t> file = OnFile(input, [&] { return convert::EncodeImageArray(image); });
  OnFile(output, [&] { WriteFile(output, file); });
}

}  // namespace

int main(int argc, char** argv) {
  // Help is recognised only as the first argument. Further on, --help is an unknown option and -h
  // a file name.
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) {
    std::fputs(
        "Usage: vorpex-convert [--palette FILE.BMP] [--16] INPUT OUTPUT (--help tells more)\n",
        stderr);
    return 2;
  }
  try {
    Convert(*options);
  } catch (const convert::ConvertError& e) {
    std::fprintf(stderr, "vorpex-convert: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {  // out of memory, for one
    std::fprintf(stderr, "vorpex-convert: %s\n", e.what());
    return 1;
  }
  return 0;
}
