// vorpex-convert: image-array files to PNG pictures and pictures to image-array files.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/told_failures.h"
#include "tools/convert/image_array_codec.h"
#include "tools/convert/palette.h"
#include "tools/convert/picture_files.h"
#include "tools/convert/picture_indexes.h"

namespace {

constexpr const char* kUsage =
    "Usage: vorpex-convert [OPTION]... INPUT OUTPUT\n"
    "Converts between image-array files (KELDOVAR.GET, or any file SaveImageArray writes) and\n"
    "pictures; the kind of INPUT is found from its first bytes, that of OUTPUT from the end of\n"
    "its name (.png, .bmp or .get, in any case):\n"
    "An image array (256 or 16 colours) becomes a PNG or an 8-bit BMP, through the default\n"
    "palette of its mode or through the colour table of --palette. An 8-bit BMP or a PNG\n"
    "becomes an image array (.get) of 256 colours, or of 16 colours in bit planes with --16,\n"
    "for LoadImageArray and PutImage.\n"
    "INPUT - reads stdin; OUTPUT - writes stdout: a PNG from an image array, an image array\n"
    "from a picture. Any other OUTPUT name is refused as bad usage.\n"
    "\n"
    "Options:\n"
    "      --palette FILE.BMP  the colours of this 8-bit BMP instead of the default palette\n"
    "      --16                a picture becomes an image array of 16 colours\n"
    "  -h, --help              show this help and exit\n"
    "      --version           show the version and exit\n"
    "\n"
    "A picture's colours are mapped to the palette (the default one, or that of --palette, its\n"
    "first 16 colours with --16): a BMP index keeps its number when the palette has the same\n"
    "colour there; otherwise the first entry of exactly that colour, else the nearest in RGB\n"
    "(smallest sum of squared differences, the lower index on a tie).\n"
    "A file that cannot be read as asked (short, a header that does not fit the data, more\n"
    "than 1 MiB as an image array) is refused with the reason; exit status 1, 2 for bad usage.\n";

// What OUTPUT's name asks for.
enum class Format { kPng, kBmp, kImageArray };

// The name's last extension decides, whatever its case: OUT.PNG gives kPng. A name that is nothing
// but ".png" has no extension for std::filesystem, so it gives nullopt, as does a name without a
// dot.
std::optional<Format> FormatOfName(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // std::tolower is defined for unsigned char values and EOF; without the inner cast, a byte above
  // 127 would be passed as a negative number where char is signed.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".png") return Format::kPng;
  if (extension == ".bmp") return Format::kBmp;
  if (extension == ".get") return Format::kImageArray;
  return std::nullopt;
}

// A usage fault found once INPUT has been read: an OUTPUT name that fits no conversion of it.
class UsageFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The format OUTPUT is written in: what its name asks for, when that fits INPUT's kind.
Format OutputFormat(convert::PictureKind input, const std::filesystem::path& output) {
  const bool imageArray = input == convert::PictureKind::kImageArray;
  // Standard output has no extension to ask, so INPUT's kind decides alone. This test comes before
  // FormatOfName, which would find no format in "-".
  if (output == "-") return imageArray ? Format::kPng : Format::kImageArray;
  const std::optional<Format> format = FormatOfName(output);
  if (!format)
    throw UsageFault(output.string() + ": the output's name ends in neither .png, .bmp nor .get");
  // The two tests below leave two kinds of conversion: image array to PNG or BMP, and picture to
  // image array. Convert relies on this, as its picture branch writes an image array without
  // looking at the format again.
  if (imageArray && *format == Format::kImageArray)
    throw UsageFault(output.string() + ": an image array converts to a picture (.png or .bmp)");
  if (!imageArray && *format != Format::kImageArray)
    throw UsageFault(output.string() +
                     ": a picture converts to an image array (.get), not to another picture");
  return *format;
}

// The file to write for OUTPUT: - is stdout.
std::filesystem::path OutputPath(const std::filesystem::path& output) {
  // A device path lets stdout go through the same writers as a named file, since both WriteFile
  // and WriteIndexedPng take a path.
  return output == "-" ? "/dev/stdout" : output;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  // The stream buffer iterator hands over raw characters, so bytes that look like white space are
  // kept.
  if (path == "-") return std::vector<uint8_t>(std::istreambuf_iterator<char>(std::cin), {});
  std::error_code error;
  // With an error code given, a failed lookup returns false instead of throwing filesystem_error.
  // A missing file, a directory and a named pipe thus end in the same ConvertError, which OnFile
  // can tag with the name.
  if (!std::filesystem::is_regular_file(path, error))
    throw convert::ConvertError("not a readable file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw convert::ConvertError("cannot open it");
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what the stream still buffers, so a full disk may show up only here. The test
  // has to follow it; a failed open or write also leaves the stream in a failed state, so one test
  // covers the three.
  out.close();
  if (!out) throw convert::ConvertError("cannot write it");
}

// What the command line asked for. Convert reads files[0] as INPUT and files[1] as OUTPUT without
// checking the count, so exactly two must be there; colours is 256 or 16.
struct Options {
  std::optional<std::filesystem::path> paletteBmp;
  int colours = 256;
  std::vector<std::filesystem::path> files;
};

// Reads the named file, tagging its faults with its name.
template <typename Step>
auto OnFile(const std::filesystem::path& path, Step step) {
  try {
    // Whatever the step returns is passed on, so the same wrapper serves reading, decoding and
    // writing. A ConvertError leaves as a new one with the path in front, such as "a.bmp: cannot
    // open it"; other exceptions, UsageFault among them, pass through unchanged.
    return step();
  } catch (const convert::ConvertError& e) {
    throw convert::ConvertError(path.string() + ": " + e.what());
  }
}

// Carries out one conversion: the palette and INPUT are read, INPUT's kind is found and OUTPUT's
// name is checked against it, and then the matching branch decodes, encodes and writes. OUTPUT is
// opened last, so a refused name or an undecodable INPUT leaves an existing output file as it was.
void Convert(const Options& options) {
  const std::filesystem::path& input = options.files[0];
  const std::filesystem::path& output = options.files[1];
  std::optional<convert::Palette> given;
  // Of this BMP just the colour table is kept. DecodeBmp makes it 256 entries long, which both
  // branches below count on.
  if (options.paletteBmp)
    given = OnFile(*options.paletteBmp,
                   [&] { return convert::DecodeBmp(ReadFile(*options.paletteBmp)).palette; });
  const std::vector<uint8_t> bytes = OnFile(input, [&] { return ReadFile(input); });
  const convert::PictureKind kind = convert::KindOf(bytes);
  if (kind == convert::PictureKind::kOther)
    throw convert::ConvertError(input.string() +
                                ": neither an image array (FDh first), a BMP nor a PNG");
  const Format format = OutputFormat(kind, output);
  if (kind == convert::PictureKind::kImageArray) {
    const convert::IndexedImage image =
        OnFile(input, [&] { return convert::DecodeImageArray(bytes); });
    // The image's own layout picks the default palette here, not options.colours. A given palette
    // has 256 entries, so it covers each one-byte index.
    const convert::Palette palette = given ? *given : convert::DefaultPalette(image.colours);
    // EncodeBmp runs as an argument, before WriteFile truncates the output, so a picture it
    // refuses does not cost the old file.
    if (format == Format::kBmp)
      OnFile(output, [&] { WriteFile(OutputPath(output), convert::EncodeBmp(image, palette)); });
    else
      OnFile(output, [&] { convert::WriteIndexedPng(image, palette, OutputPath(output)); });
    return;
  }
  // A 16-colour picture takes the first 16 colours of a given palette.
  convert::Palette palette = given ? *given : convert::DefaultPalette(options.colours);
  // Cutting 256 entries to 16 also bounds the matcher's answers to 0 to 15, the indexes that four
  // bit planes can hold.
  palette.resize(static_cast<std::size_t>(options.colours));
  const convert::IndexedImage image = OnFile(
      input, [&] { return convert::ReadPictureIndexes(kind, bytes, options.colours, palette); });
  // A refusal at this step concerns the picture's content, so it is tagged with INPUT's name.
  // OUTPUT's name is used for write faults below.
  const std::vector<uint8_t> file = OnFile(input, [&] { return convert::EncodeImageArray(image); });
  OnFile(output, [&] { WriteFile(OutputPath(output), file); });
}

// Turns the command line into Options, runs the conversion and maps its outcome to the exit
// status.
int Run(int argc, char** argv) {
  const auto arguments = pc::ReadCommandLine({.program = "vorpex-convert",
                                              .help = kUsage,
                                              .options = {{"--palette", true}, {"--16"}},
                                              .fewestOperands = 2,
                                              .mostOperands = 2,
                                              .operands = "INPUT and OUTPUT"},
                                             argc, argv);
  // The result holds either a finished exit status or the arguments. An int means there is nothing
  // to convert, so it is returned as it is.
  if (const int* status = std::get_if<int>(&arguments)) return *status;
  const pc::CommandLineArguments& given = std::get<pc::CommandLineArguments>(arguments);
  Options options;
  if (given.has("--palette")) options.paletteBmp = given.options.at("--palette");
  if (given.has("--16")) options.colours = 16;
  options.files.assign(given.operands.begin(), given.operands.end());
  // Handlers are tried in order, and both UsageFault and ConvertError derive from std::exception,
  // so the general handler must stay last. UsageFault needs its own because its status comes from
  // pc::UsageError, while the other two give 1.
  try {
    Convert(options);
  } catch (const UsageFault& e) {
    return pc::UsageError("vorpex-convert", e.what());
  } catch (const convert::ConvertError& e) {
    std::fprintf(stderr, "vorpex-convert: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {  // out of memory, for one
    std::fprintf(stderr, "vorpex-convert: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The command line is read outside Run's try block, so an exception from there leaves Run and
  // reaches this wrapper.
  return pc::RunTellingFailures("vorpex-convert", [&] { return Run(argc, argv); });
}
