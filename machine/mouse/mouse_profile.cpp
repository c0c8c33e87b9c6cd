#include "machine/mouse/mouse_profile.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "host/user_file.h"
#include "machine/mouse/config_text.h"

namespace pc {

namespace {

// The graphics modes whose default range differs from 640 x 480 at a grid of 1. In the modes
// 320 pixels wide the driver counts 640 units across and keeps x on even units.
//        mode  gridX gridY maxX maxY
const std::array<MouseModeEntry, 8> kStandardModes{{
    {0x04, {2, 1, 639, 199}},  // 320 x 200, 4 colours
    {0x05, {2, 1, 639, 199}},
    {0x06, {1, 1, 639, 199}},  // 640 x 200, 2 colours
    {0x0D, {2, 1, 639, 199}},  // 320 x 200, 16 colours
    {0x0E, {1, 1, 639, 199}},  // 640 x 200, 16 colours
    {0x0F, {1, 1, 639, 349}},  // 640 x 350
    {0x10, {1, 1, 639, 349}},
    {0x13, {2, 1, 639, 199}},  // 320 x 200, 256 colours
}};

ConfigFile<MouseProfileError> File(const std::string& name) {
  return {"mouse profile", name};
}

// GRIDX GRIDY MAXX MAXY from words first ... first + 3.
MouseModeSettings ModeSettings(const std::string& name, const ConfigLine& line, size_t first) {
  MouseModeSettings s;
  s.gridX = static_cast<int16_t>(File(name).number(line, first, 1, 4096));
  s.gridY = static_cast<int16_t>(File(name).number(line, first + 1, 1, 4096));
  s.maxX = static_cast<int16_t>(File(name).number(line, first + 2, 0, 32767));
  s.maxY = static_cast<int16_t>(File(name).number(line, first + 3, 0, 32767));
  return s;
}

// A setting of a profile file: its word, the values it takes and how they set the profile;
// what it means is the comment over it.
struct Setting {
  std::string_view key;
  size_t values;
  void (*set)(const std::string& name, const ConfigLine& line, MouseProfile& p);
};

// clang-format off
const Setting kSettings[] = {
    // present, or none: int 33h returns at once
    {"driver", 1,
     [](const std::string& name, const ConfigLine& line, MouseProfile& p) {
       if (line.words[1] != "none" && line.words[1] != "present")
         File(name).fail(line.number, "\"driver\" is \"present\" or \"none\"");
       p.present = line.words[1] == "present";
     }},
    // 2 or 3 buttons; the reset reports as many
    {"buttons", 1,
     [](const std::string& name, const ConfigLine& line, MouseProfile& p) {
       p.buttons = File(name).number(line, 1, 2, 3);
       p.resetButtons = static_cast<uint16_t>(p.buttons);
     }},
    // BX that function 0000h returns
    {"reset-buttons", 1,
     [](const std::string& name, const ConfigLine& line, MouseProfile& p) {
       p.resetButtons = static_cast<uint16_t>(File(name).number(line, 1, 0, 0xFFFF));
     }},
    // mickeys per 8 driver units, across and down
    {"mickeys", 2,
     [](const std::string& name, const ConfigLine& line, MouseProfile& p) {
       p.mickeysX = static_cast<int16_t>(File(name).number(line, 1, 1, 32767));
       p.mickeysY = static_cast<int16_t>(File(name).number(line, 2, 1, 32767));
     }},
    // GRIDX GRIDY MAXX MAXY of the text modes
    {"text", 4,
     [](const std::string& name, const ConfigLine& line, MouseProfile& p) {
       p.text = ModeSettings(name, line, 1);
     }},
    // GRIDX GRIDY MAXX MAXY of the graphics modes
    {"graphics", 4,
     [](const std::string& name, const ConfigLine& line, MouseProfile& p) {
       p.graphics = ModeSettings(name, line, 1);
     }},
    // MODE GRIDX GRIDY MAXX MAXY: one video mode's own
    {"mode", 5,
     [](const std::string& name, const ConfigLine& line, MouseProfile& p) {
       const auto mode = static_cast<uint16_t>(File(name).number(line, 1, 0, 0xFFFF));
       const MouseModeSettings settings = ModeSettings(name, line, 2);
       std::erase_if(p.modes, [mode](const MouseModeEntry& e) { return e.mode == mode; });
       p.modes.push_back({mode, settings});
     }},
};
// clang-format on

}  // namespace

const MouseModeSettings& MouseProfile::settingsFor(uint16_t mode, bool textMode) const {
  const auto entry = std::find_if(modes.begin(), modes.end(),
                                  [mode](const MouseModeEntry& e) { return e.mode == mode; });
  if (entry != modes.end()) return entry->settings;
  return textMode ? text : graphics;
}

MouseProfile StandardMouseProfile() {
  MouseProfile p;
  p.name = "standard";
  p.modes.assign(kStandardModes.begin(), kStandardModes.end());
  return p;
}

MouseProfile ParseMouseProfile(std::string_view text, const std::string& name) {
  MouseProfile p = StandardMouseProfile();
  p.name = name;
  for (const ConfigLine& line : SplitConfigLines(text)) {
    const std::string& key = line.words[0];
    const auto setting = std::find_if(std::begin(kSettings), std::end(kSettings),
                                      [&key](const Setting& s) { return s.key == key; });
    if (setting == std::end(kSettings))
      File(name).fail(line.number, "unknown setting \"" + key + "\"");
    if (line.words.size() != setting->values + 1)
      File(name).fail(line.number,
                      "\"" + key + "\" takes " + std::to_string(setting->values) + " value(s)");
    setting->set(name, line, p);
  }
  return p;
}

MouseProfile LoadMouseProfile(std::string_view nameOrFile, const std::filesystem::path& directory) {
  if (nameOrFile == "standard") return StandardMouseProfile();
  if (nameOrFile == "three-button") return ParseMouseProfile("buttons 3", "three-button");
  if (nameOrFile == "ffff-buttons")
    return ParseMouseProfile("reset-buttons 0xFFFF", "ffff-buttons");
  if (nameOrFile == "none") return ParseMouseProfile("driver none", "none");
  const std::filesystem::path path = directory / std::filesystem::path(nameOrFile);
  try {
    return ParseMouseProfile(ReadUserFile(path), path.string());
  } catch (const UserFileError& e) {
    throw MouseProfileError("mouse profile \"" + std::string(nameOrFile) +
                            "\" is not a built-in profile (standard, three-button, "
                            "ffff-buttons, none), and the file " +
                            e.what());
  }
}

}  // namespace pc
