// The image-array loader: any file is loaded into the storage it is given, or stops the
// program with a report; nothing is read or written outside that storage.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/file_layer.h"
#include "app/image_array_file.h"
#include "fuzz/work_directory.h"
#include "graphics/display/graphics_state.h"
#include "host/string_terminal.h"
#include "machine/machine.h"
#include "platform/core/program_stop.h"
#include "platform/platform.h"

// The first byte chooses the storage (1 to 256 KiB in the far heap), the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::filesystem::path& directory = vorpex_fuzz::WorkDirectory("image-array");
  std::ofstream(directory / "FUZZ.GET", std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  pc::StringTerminal terminal;
  pc::HostServices host;
  host.terminal = &terminal;
  host.currentDirectory = directory;
  pc::Machine machine(std::move(host));
  pc::MachineBinding binding(machine);
  vorpex::graphicsState = vorpex::GraphicsState{};
  keldovar::BuildDosCallStub();
  const int32_t storage = (data[0] + 1) * 1024;
  try {
    keldovar::LoadImageArray("FUZZ.GET", 0x2000, 0, storage);
  } catch (const pc::ProgramStop&) {
  }
  return 0;
}
