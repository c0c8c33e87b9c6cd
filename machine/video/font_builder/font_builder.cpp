// Build-time tool: makes the video ROM's 8x8, 8x14 and 8x16 fonts for the 256 characters of
// code page 437 from console fonts (PSF 1 or 2, unpacked, with a Unicode table), and
// writes them as a C++ source file.
//
//   vorpex_font_builder OUT.cpp 8 FONT... -- 14 FONT... -- 16 FONT...
//
// For each height the fonts are tried in order; the first that maps a character's Unicode
// point gives its glyph, else the first with a fitting stand-in (below). A character that no font
// of height 8 has is made from its 8x16 glyph, a row ink where either of two rows is. Anything
// still missing fails the build with the list of codes.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/cp437.h"

namespace {

using Glyph = std::vector<uint8_t>;  // one byte per row, bit 7 leftmost

// Characters that fonts may carry under another code point. A font whose glyph for the stand-in
// also shows another code page 437 character (an arrow drawn for a triangle) is passed over.
const std::map<char32_t, char32_t> kStandIns = {
    {0x25BA, 0x25B6},  // black right-pointing pointer: black right-pointing triangle
    {0x25C4, 0x25C0},  // black left-pointing pointer: black left-pointing triangle
};

struct ConsoleFont {
  std::string path;
  unsigned height = 0;
  std::vector<Glyph> glyphs;
  std::map<char32_t, size_t> unicode;  // first glyph that shows each code point

  // A blank glyph for a character that is not a space is a hole in the font, not a glyph.
  std::optional<Glyph> find(char32_t u) const {
    const auto it = unicode.find(u);
    if (it == unicode.end()) return std::nullopt;
    const Glyph& g = glyphs[it->second];
    const bool blank = std::all_of(g.begin(), g.end(), [](uint8_t row) { return row == 0; });
    if (blank && u != 0x0020 && u != 0x00A0) return std::nullopt;
    return g;
  }
  std::optional<Glyph> findStandIn(char32_t u) const {
    const auto alt = kStandIns.find(u);
    if (alt == kStandIns.end()) return std::nullopt;
    const auto it = unicode.find(alt->second);
    if (it == unicode.end()) return std::nullopt;
    for (unsigned code = 0; code < 256; ++code) {
      const char32_t other = pc::Cp437ToUnicode(static_cast<uint8_t>(code));
      const auto o = unicode.find(other);
      if (other != u && o != unicode.end() && o->second == it->second) return std::nullopt;
    }
    return glyphs[it->second];
  }
};

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return data;
}

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

// Decodes one UTF-8 sequence at d[i]; advances i.
char32_t Utf8(const std::vector<uint8_t>& d, size_t& i) {
  const uint8_t b = d[i++];
  int more = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
  char32_t u = more == 0 ? b : more == 1 ? (b & 0x1F) : more == 2 ? (b & 0x0F) : (b & 0x07);
  while (more-- > 0 && i < d.size()) u = (u << 6) | (d[i++] & 0x3F);
  return u;
}

ConsoleFont Load(const std::string& path) {
  const std::vector<uint8_t> d = ReadFile(path);
  ConsoleFont font;
  font.path = path;
  size_t count = 0, glyphBytes = 0, start = 0;
  bool psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    count = d[2] & 1 ? 512 : 256;
    font.height = d[3];
    glyphBytes = font.height;
    start = 4;
    if (!(d[2] & 0x06)) throw std::runtime_error(path + " has no Unicode table");
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572) {
    psf2 = true;
    start = Le32(d, 8);
    count = Le32(d, 16);
    glyphBytes = Le32(d, 20);
    font.height = Le32(d, 24);
    if (Le32(d, 28) != 8) throw std::runtime_error(path + " is not 8 pixels wide");
    if (!(Le32(d, 12) & 1)) throw std::runtime_error(path + " has no Unicode table");
  } else {
    throw std::runtime_error(path + " is not a PSF console font");
  }
  if (glyphBytes != font.height || start + count * glyphBytes > d.size())
    throw std::runtime_error(path + " is truncated or not 8 pixels wide");
  for (size_t g = 0; g < count; ++g) {
    const auto* p = d.data() + start + g * glyphBytes;
    font.glyphs.emplace_back(p, p + glyphBytes);
  }
  // The Unicode table: per glyph a list of code points, then sequences (after FEh / FFFEh)
  // that the ROM has no use for, then the end mark (FFh / FFFFh).
  size_t i = start + count * glyphBytes;
  for (size_t g = 0; g < count && i < d.size(); ++g) {
    bool sequence = false;
    while (i < d.size()) {
      char32_t u = 0;
      if (psf2) {
        if (d[i] == 0xFF) {
          ++i;
          break;
        }
        if (d[i] == 0xFE) {
          sequence = true;
          ++i;
          continue;
        }
        u = Utf8(d, i);
      } else {
        if (i + 1 >= d.size()) break;
        u = d[i] | d[i + 1] << 8;
        i += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) {
          sequence = true;
          continue;
        }
      }
      if (!sequence) font.unicode.emplace(u, g);
    }
  }
  return font;
}

// Glyphs of one height for every code page 437 character, or none where no font has it.
std::vector<std::optional<Glyph>> Collect(const std::vector<ConsoleFont>& fonts, unsigned height) {
  std::vector<std::optional<Glyph>> out(256);
  for (int c = 0; c < 256; ++c) {
    if (c == 0) {
      out[c] = Glyph(height, 0);  // NUL shows blank
      continue;
    }
    for (const ConsoleFont& f : fonts) {
      if (f.height != height)
        throw std::runtime_error(f.path + " is not " + std::to_string(height) + " rows high");
    }
    const char32_t u = pc::Cp437ToUnicode(static_cast<uint8_t>(c));
    for (const ConsoleFont& f : fonts)
      if (!out[c]) out[c] = f.find(u);
    for (const ConsoleFont& f : fonts)
      if (!out[c]) out[c] = f.findStandIn(u);
  }
  return out;
}

Glyph Halve(const Glyph& tall) {
  Glyph g(tall.size() / 2);
  for (size_t r = 0; r < g.size(); ++r) g[r] = static_cast<uint8_t>(tall[2 * r] | tall[2 * r + 1]);
  return g;
}

void Write(std::ofstream& out, const char* name, const std::vector<std::optional<Glyph>>& font) {
  out << "const uint8_t " << name << "[] = {\n";
  for (int c = 0; c < 256; ++c) {
    out << " ";
    for (uint8_t b : *font[c]) out << " 0x" << std::hex << int{b} << std::dec << ",";
    out << "  // " << c << "\n";
  }
  out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc < 2)
      throw std::runtime_error(
          "usage: vorpex_font_builder OUT.cpp 8 FONT... -- 14 FONT... -- 16 FONT...");
    std::map<unsigned, std::vector<ConsoleFont>> byHeight;
    unsigned height = 0;
    for (int a = 2; a < argc; ++a) {
      const std::string arg = argv[a];
      if (arg == "--") {
        height = 0;
      } else if (height == 0) {
        height = static_cast<unsigned>(std::stoul(arg));
      } else {
        byHeight[height].push_back(Load(arg));
      }
    }
    auto f8 = Collect(byHeight[8], 8);
    auto f14 = Collect(byHeight[14], 14);
    auto f16 = Collect(byHeight[16], 16);
    std::string missing;
    for (int c = 0; c < 256; ++c) {
      if (!f8[c] && f16[c]) f8[c] = Halve(*f16[c]);
      for (auto* font : {&f8, &f14, &f16}) {
        if (!(*font)[c]) {
          std::ostringstream code;
          code << ' ' << std::hex << std::uppercase << c << 'h';
          missing += code.str();
          break;
        }
      }
    }
    if (!missing.empty())
      throw std::runtime_error("no glyph in the console fonts for code page 437 codes" + missing);
    std::ofstream out(argv[1]);
    out << "// Generated by vorpex_font_builder from the system's console fonts.\n"
           "#include \"machine/video/rom_fonts.h\"\n\nnamespace pc {\n\nnamespace {\n";
    Write(out, "kFont8x8", f8);
    Write(out, "kFont8x14", f14);
    Write(out, "kFont8x16", f16);
    out << "}  // namespace\n\n"
           "std::span<const uint8_t> RomFontGlyphs(uint8_t height) {\n"
           "  if (height == 8) return kFont8x8;\n"
           "  if (height == 14) return kFont8x14;\n"
           "  return kFont8x16;\n"
           "}\n\n}  // namespace pc\n";
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorpex_font_builder: %s\n", e.what());
    return 1;
  }
}
