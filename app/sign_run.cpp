#include "app/sign_run.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/bmp_export.h"
#include "app/image_array_file.h"
#include "app/save_report.h"
#include "graphics/display/clear.h"
#include "graphics/display/graphics_state.h"
#include "graphics/display/screen_mode.h"
#include "graphics/display/text_cursor.h"
#include "graphics/draw/images.h"
#include "graphics/draw/lines.h"
#include "graphics/text/text_output.h"
#include "platform/console.h"
#include "platform/core/block_allocator.h"
#include "platform/core/convert.h"
#include "platform/core/memory_map.h"
#include "platform/host_services.h"
#include "platform/platform.h"
#include "platform/terminal.h"

namespace keldovar {

namespace {

const std::string kImageArrayFileName = "KELDOVAR.GET";

// The box's size in pixels and its ImageBuffer's size and storage shape.
struct Layout {
  int16_t charHeight = 0;
  float boxWidth = 0;   // x of the bottom-right pixel
  float boxHeight = 0;  // y of the bottom-right pixel
  int32_t imageBytes = 0;
  int32_t imageCells = 0;
  int16_t imageColumns = 1;
  int32_t storageBytes() const { return int32_t{imageColumns} * imageCells * 4; }
};

// The layout arithmetic runs in 32 bits: a line count whose box height would leave 16 bits
// still gives a box clipped to the screen.
Layout LayOut(const DialogueAnswers& a) {
  const vorpex::GraphicsState& g = vorpex::graphicsState;
  Layout l;
  l.charHeight = pc::PeekByte(pc::kBiosDataSegment, pc::kBdaCharHeight);
  if (l.charHeight == 14) l.charHeight = 16;
  l.boxWidth = static_cast<float>(int32_t{a.maxLength} * 8 + 15);
  l.boxHeight = static_cast<float>((int32_t{a.lineCount} + 2) * l.charHeight - 1);
  if (l.boxWidth > g.maxX) l.boxWidth = g.maxX;
  if (l.boxHeight > g.maxY) l.boxHeight = g.maxY;
  l.imageBytes = pc::ToInt32(l.boxHeight + 1) * pc::ToInt32(l.boxWidth + 1) + 4;
  l.imageCells = (l.imageBytes + 3) / 4;
  int16_t halvings = 0;
  while (l.imageCells > 32767) {
    ++halvings;
    l.imageCells = (l.imageCells + 1) / 2;
  }
  l.imageColumns = static_cast<int16_t>(1 << halvings);
  return l;
}

// imageArray: storage in the far heap for the run, released at its end.
class ImageArray {
 public:
  explicit ImageArray(uint32_t bytes) {
    const auto start = pc::FarHeap().allocate((bytes + 15) / 16);
    if (start) segment_ = static_cast<uint16_t>(*start);
  }
  ~ImageArray() {
    if (segment_) pc::FarHeap().release(*segment_);
  }
  ImageArray(const ImageArray&) = delete;
  ImageArray& operator=(const ImageArray&) = delete;
  bool allocated() const { return segment_.has_value(); }
  // The segment of the storage and the offset of cell (1, 1), as 16-bit integers.
  int16_t segment() const { return static_cast<int16_t>(*segment_); }
  int16_t offset() const { return 0; }

 private:
  std::optional<uint16_t> segment_;
};

// The lines, each centred by padding cells, inside a blank cell frame, in drawColor.
void PrintLines(DialogueAnswers& a, const Layout& l) {
  const vorpex::GraphicsState& g = vorpex::graphicsState;
  vorpex::PrintText(" ");
  while ((int32_t{a.lineCount} + 2) * l.charHeight - 1 > g.maxY) --a.lineCount;
  for (int16_t i = 0; i < a.lineCount; ++i) {
    std::string& line = a.messageLines[i];
    int16_t& length = a.lineLengths[i];
    vorpex::PrintText(" ;");
    if (length - 1 > g.maxX) {
      const int16_t fit = pc::ToInt16(g.maxX + 1);
      if (length == a.maxLength) a.maxLength = fit;
      length = fit;
      line.resize(static_cast<size_t>(length));
    }
    // PrintText takes a final "," or ";" as a separator: doubled, it shows once.
    const char last = line.empty() ? '\0' : line.back();
    const bool separatorLast = last == ',' || last == ';';
    if (separatorLast) line.push_back(last);
    const int32_t pad =
        static_cast<int32_t>(std::floor(static_cast<float>(a.maxLength - length) / 2.0f));
    for (int32_t k = 0; k < pad; ++k) vorpex::PrintText(" ;");
    vorpex::PrintText(line);
    if (separatorLast) vorpex::PrintText(" ");
  }
  vorpex::PrintText(" ");
}

void Render(DialogueAnswers& a, const Layout& l, const ImageArray& array) {
  const vorpex::GraphicsState& g = vorpex::graphicsState;
  const float segment = array.segment();
  const float offset = array.offset();
  vorpex::DrawLine(0, 0, l.boxWidth, l.boxHeight, a.backColor, "BF", -1);
  vorpex::CaptureImage(0, 0, l.boxWidth, l.boxHeight, segment, offset);
  vorpex::ClearScreen(0);
  PrintLines(a, l);
  vorpex::PutImage(0, 0, segment, offset, "XOR");
  const float cellHeight = l.charHeight;
  if ((l.boxHeight + 1) / cellHeight < (g.maxY + 1) / cellHeight) {
    vorpex::SetDrawColor(15);
    vorpex::SetTextCursor((g.maxY + 1) / cellHeight, 1);
    vorpex::PrintText("Press any key but 'G' to save as BMP.;");
  }
  pc::ProgramConsole().bell();
}

// The key that decides the file. The wait is announced on a terminal, where the screen
// itself may not be in view.
std::string WaitForKey() {
  pc::Terminal& terminal = pc::HostTerminal();
  if (terminal.inputIsTerminal())
    terminal.writeErr(
        "keldovar: the sign is ready: G saves it as KELDOVAR.GET, any other key as .BMP\n");
  for (;;) {
    std::string key = pc::ProgramConsole().pollKey();
    if (!key.empty()) return key;
  }
}

// Saves the finished sign as an image array; false when the file could not be opened.
bool SaveAsImageArray(const Layout& l, const ImageArray& array) {
  vorpex::CaptureImage(0, 0, l.boxWidth, l.boxHeight, array.segment(), array.offset());
  return SaveImageArray(kImageArrayFileName, array.segment(), array.offset(), l.imageBytes);
}

}  // namespace

int RunSign(DialogueAnswers answers) {
  static constexpr float kLibraryModes[] = {14, 16, 18};
  const int choice = pc::ToInt32(answers.modeChoice);
  if (choice < 1 || choice > 3)
    throw std::invalid_argument("the resolution choice is not 1, 2 or 3");
  vorpex::SetScreenMode(kLibraryModes[choice - 1], answers.textColor, 0, 0);
  Layout layout = LayOut(answers);
  bool saved = true;
  bool outOfMemory = false;
  {
    std::optional<ImageArray> array;
    const uint32_t bytes = static_cast<uint32_t>(layout.storageBytes());
    if (bytes <= pc::FreeArrayBytes()) array.emplace(bytes);
    outOfMemory = !array || !array->allocated();
    if (!outOfMemory) {
      Render(answers, layout, *array);
      const std::string key = WaitForKey();
      const bool asImageArray = key == "g" || key == "G";
      if (asImageArray) {
        saved = SaveAsImageArray(layout, *array);
      } else {
        SaveBoxAsBmp(layout.boxWidth, layout.boxHeight, layout.imageBytes);
      }
      if (saved)
        ReportSaved(asImageArray ? kImageArrayFileName : kBmpFileName,
                    pc::ToInt32(layout.boxWidth + 1), pc::ToInt32(layout.boxHeight + 1));
    }
  }
  vorpex::SetScreenMode(0, 7, 0, 0);
  if (outOfMemory) pc::ProgramConsole().printLine("Insufficient memory to generate graphic.");
  return saved ? 0 : 1;
}

}  // namespace keldovar
