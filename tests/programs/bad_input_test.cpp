// Bad input and faults through the real programs, one row each: what is done, what the user
// is told and the exit status. Every row must also end by itself within seconds, with a status
// from 0 to 2, without the words of an exception, an assertion or a sanitizer, without a file
// over a few megabytes, and with the files it was given as they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/crafted_streams.h"
#include "tests/support/process_runner.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessOptions;
using testing_support::ProcessResult;

enum class Program { kKeldovar, kVorpex, kPrintPreview };

const char* PathOf(Program p) {
  switch (p) {
    case Program::kKeldovar: return KELDOVAR_PATH;
    case Program::kVorpex: return VORPEX_RUNNER_PATH;
    case Program::kPrintPreview: return VORPEX_PRINTPREVIEW_PATH;
  }
  return "";
}

// What is done to the run's surroundings.
enum class Fault {
  kNone,
  kFileSizeLimit,      // RLIMIT_FSIZE of kFileSizeLimitBytes
  kSmallDisk,          // the work directory is a tmpfs of kSmallDiskBytes (needs root)
  kReadOnlyDirectory,  // the work directory cannot be written (as nobody when run by root)
};
constexpr uint64_t kFileSizeLimitBytes = 64 * 1024;
constexpr uint64_t kSmallDiskBytes = 64 * 1024;
constexpr uintmax_t kLargestFileBytes = 4 << 20;

// One row, built by chained calls: Row("WhatIsDone").input(...).expect(1, "words").
struct Row {
  std::string name;  // what is done, as a test name
  Program program = Program::kKeldovar;
  std::vector<std::string> args;
  std::string stdinText;
  std::vector<std::string> environment;      // NAME=value
  std::map<std::string, std::string> given;  // files in the work directory before the run
  std::set<std::string> folders;             // and directories
  Fault fault = Fault::kNone;
  int status = 0;
  std::string says;  // a fragment of stdout or stderr
  // Every file in the work directory afterwards, given ones included; none unexpected.
  std::set<std::string> leaves;
  // Input that is too long to keep in the list: `repeats` times `filler` after stdinText,
  // then stdinTail.
  std::size_t repeats = 0;
  char filler = ' ';
  std::string stdinTail;
  ProcessOptions streams;       // stdin, stdout, the directory and the memory, when not the usual
  std::optional<long> peakMib;  // the most memory the run may take
  bool endless = false;         // the program reads for ever: still running, unharmed, at the limit

  explicit Row(std::string n) : name(std::move(n)) {}
  Row& run(Program p, std::vector<std::string> a = {}) {
    program = p;
    args = std::move(a);
    return *this;
  }
  Row& input(std::string text) {
    stdinText = std::move(text);
    return *this;
  }
  Row& thenRepeated(std::size_t count, char c, std::string tail) {
    repeats = count;
    filler = c;
    stdinTail = std::move(tail);
    return *this;
  }
  Row& inputFrom(const fs::path& path) {
    streams.in = testing_support::Source::kFile;
    streams.inputFile = path;
    return *this;
  }
  Row& outputTo(const fs::path& path) {
    streams.out = testing_support::Sink::kFile;
    streams.outputFile = path;
    return *this;
  }
  Row& outputClosed() {
    streams.out = testing_support::Sink::kClosed;
    return *this;
  }
  Row& inRemovedDirectory() {
    streams.directoryRemoved = true;
    return *this;
  }
  Row& addressSpace(uint64_t bytes) {
    streams.addressSpaceLimit = bytes;
    return *this;
  }
  Row& peakBelowMib(long mib) {
    peakMib = mib;
    return *this;
  }
  Row& readsForEver() {
    endless = true;
    return *this;
  }
  Row& env(std::string entry) {
    environment.push_back(std::move(entry));
    return *this;
  }
  // The program's close() or fsync() of its temporary file fails (see failing_calls_shim).
  Row& failing(const std::string& call) {
    environment.push_back(std::string("LD_PRELOAD=") + FAILING_CALLS_SHIM);
    environment.push_back("FAILING_CALL=" + call);
    environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
    return *this;
  }
  Row& file(const std::string& fileName, std::string bytes) {
    given[fileName] = std::move(bytes);
    leaves.insert(fileName);
    return *this;
  }
  Row& folder(const std::string& folderName) {
    folders.insert(folderName);
    leaves.insert(folderName);
    return *this;
  }
  Row& under(Fault f) {
    fault = f;
    return *this;
  }
  Row& expect(int exitStatus, std::string fragment) {
    status = exitStatus;
    says = std::move(fragment);
    return *this;
  }
  Row& leaving(const std::string& fileName) {
    leaves.insert(fileName);
    return *this;
  }
};

// keldovar's answers for a sign of these lines on 640 x 480 in colours 1 and 14, then the key.
std::string Sign(const std::vector<std::string>& lines, const std::string& key) {
  std::string s = "1\n" + std::to_string(lines.size()) + "\n1,14\n";
  for (const std::string& l : lines) s += l + "\n";
  return s + key;
}

// A sign too large for kSmallDiskBytes and kFileSizeLimitBytes: 336 x 352 pixels.
std::string LargeSign(const std::string& key) {
  return Sign(std::vector<std::string>(20, std::string(40, 'W')), key);
}

// Files that stand for the ones an earlier run saved.
const std::string kOldBmp = "BM an older sign";
const std::string kOldGet = "\xFD an older image array";

// The row with files that an older saver left: KELDOVAR.$00 to $99.
Row WithOldTemporaries(Row row) {
  for (int k = 0; k < 100; ++k)
    row.file("KELDOVAR.$" +
                 std::string{static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10)},
             "a stray");
  return row;
}

std::string Lines(int count, const std::string& line) {
  std::string s;
  for (int i = 0; i < count; ++i) s += line + "\n";
  return s;
}

const std::string kMode14 = "SetScreenMode 14 15 0 0\n";
constexpr std::size_t k256Mib = std::size_t{256} << 20;

// A small 24-pin page: one band of 8 columns of set dots.
const std::string kSmallPage = std::string("\x1b*\x27\x08\x00", 5) + std::string(24, '\xFF') + "\f";

std::vector<Row> Rows() {
  return {
      // The dialogue's counters at the ends of 16 bits.
      Row("LineCountOf32767AndOneMoreLine")
          .input("1\n32767\n1,14\n" + Lines(32767, "X") + "X")
          .expect(0, "Line 32767 of message?")
          .leaving("KELDOVAR.BMP"),
      Row("LineCountOfMinus32768").input("1\n-32768\n").expect(0, "Well, thanks for the exercise."),
      Row("LineCountOf32768IsRedoneThenInputEnds").input("1\n32768\n").expect(1, "Redo from start"),
      Row("ColoursAtTheEndsOf16BitsAskAgain")
          .input("1\n1\n32767,-32768\n-32768,32767\n")
          .expect(1, "end of input while waiting for an answer"),
      // Overrides that cannot show the sign: followed, and told.
      Row("Mode14OfTheTextMode3")
          .env("MODE14=3")
          .input(Sign({"HELLO"}, "\n"))
          .expect(0, "warning: MODE14 names mode 3h, a text mode; it is used as asked")
          .leaving("KELDOVAR.BMP"),
      Row("Mode14OfMode7ThatTheCardDoesNotHave")
          .env("MODE14=7")
          .input(Sign({"HELLO"}, "\n"))
          .expect(0, "warning: MODE14 names mode 7h, which the video card does not have")
          .leaving("KELDOVAR.BMP"),
      Row("InputEndsWhileTheSignAwaitsItsKey")
          .input(Sign({"HELLO"}, ""))
          .expect(1, "end of input while waiting for a key"),
      // Waits that nothing can end.
      Row("RunnerInputNumberWithNoKeys")
          .run(Program::kVorpex)
          .input(kMode14 + "InputNumber \"N\"\n")
          .expect(1, "end of input while waiting for a key"),
      Row("RunnerInputNumberWithKeysButNoEnter")
          .run(Program::kVorpex)
          .input(kMode14 + ".keys \"12\"\nInputNumber \"N\"\n")
          .expect(1, "end of input while waiting for a key"),
      Row("RunnerMousePickPointWithoutADriver")
          .run(Program::kVorpex)
          .input(".mouse none\n" + kMode14 + "MousePickPoint\n")
          .expect(1, "the machine has no mouse driver"),
      Row("RunnerMouseWaitReleaseWithoutADriver")
          .run(Program::kVorpex)
          .input(".mouse none\n" + kMode14 + "MouseWaitRelease 0\n")
          .expect(1, "the machine has no mouse driver"),
      Row("RunnerMousePickBoxWithoutADriver")
          .run(Program::kVorpex)
          .input(".mouse none\n" + kMode14 + "MousePickBox\n")
          .expect(1, "the machine has no mouse driver"),
      // Work whose extent comes from a buffer header or an argument.
      Row("PutsAndCapturesOfAHeaderOrRectangleFarBeyondTheScreen")
          .run(Program::kVorpex)
          .input(kMode14 +
                 "PutBitmap 0 0 3 0xFFFF 0xFFFF \"OR\"\nPutImage 0 0 0xFFFF 0xFFFF \"XOR\"\n" +
                 "CaptureImage 0 0 32766 32766 0x2000 0\nCaptureBitmap 0 0 32766 32766 0x2000 0\n" +
                 ".state maxX\n")
          .expect(0, "maxX=639"),
      Row("DumpFarBeyondTheScreen")
          .run(Program::kVorpex)
          .input(kMode14 + "DumpTo24Pin -16000 -16000 16000 16000 0\n" +
                 "DumpToLaser -16000 -16000 16000 16000 300 1\n.state maxX\n")
          .expect(0, "maxX=639")
          .leaving("LPT1.PRN"),
      Row("PrintPreviewOfSixCraftedPagesOfTheLargestSize")
          .run(Program::kPrintPreview, {"stream.prn", "page"})
          .file("stream.prn", testing_support::LargestPreviewPages(6))
          .expect(0, "page-6.png: 8192 x 16344 dots")
          .leaving("page-1.png")
          .leaving("page-2.png")
          .leaving("page-3.png")
          .leaving("page-4.png")
          .leaving("page-5.png")
          .leaving("page-6.png"),
      // Input of any length is read in bounded memory, and input that cannot be read is told.
      Row("AnswerLineOf256MiBIsCutAndReadInLittleMemory")
          .input("1\n1\n1,14\n")
          .thenRepeated(k256Mib, 'W', "\n\n")
          .peakBelowMib(64)
          .expect(0, "Line 1 of message?\n" + std::string(255, 'W') + "\n")
          .leaving("KELDOVAR.BMP"),
      Row("AnswersFromDevZeroUnderAnAddressSpaceLimit")
          .inputFrom("/dev/zero")
          .addressSpace(uint64_t{1} << 30)  // memory that grew would end it
          .readsForEver()
          .expect(0, "Input an integer between 1 and 3."),
      Row("PrintPreviewOfAPageThen256MiBOfLineFeedsFromStdin")
          .run(Program::kPrintPreview, {"-", "page"})
          .input(kSmallPage)
          .thenRepeated(k256Mib, '\n', "")
          .peakBelowMib(64)
          .expect(0, "page-1.png: 8 x 24 dots at 180 x 180 dpi")
          .leaving("page-1.png"),
      Row("PrintPreviewOfAPageThenJunk")
          .run(Program::kPrintPreview, {"-", "page"})
          .input(kSmallPage + "junk")
          .expect(1, "offset 30: byte 6Ah outside an ESC/P command")
          .leaving("page-1.png"),
      Row("PrintPreviewOfDevZero")
          .run(Program::kPrintPreview, {"/dev/zero", "page"})
          .expect(1, "/dev/zero: offset 0: byte 00h outside an ESC/P command"),
      Row("PrintPreviewOfADirectory")
          .run(Program::kPrintPreview, {".", "page"})
          .expect(2, "cannot read .: Is a directory"),
      Row("RunnerScriptFromADirectory")
          .run(Program::kVorpex)
          .inputFrom(".")
          .expect(2, "the script could not be read from stdin to its end"),
      Row("RunnerOutputToAFullDevice")
          .run(Program::kVorpex)
          .input(kMode14 + ".state maxX\n")
          .outputTo("/dev/full")
          .expect(2, "vorpex: cannot write to stdout: No space left on device"),
      Row("RunnerOutputClosed")
          .run(Program::kVorpex)
          .input(kMode14 + ".state maxX\n")
          .outputClosed()
          .expect(2, "vorpex: cannot write to stdout: Bad file descriptor"),
      Row("RunnerInADeletedDirectory")
          .run(Program::kVorpex)
          .input(kMode14)
          .inRemovedDirectory()
          .expect(2, "vorpex: filesystem error: cannot get current path"),
      Row("KeldovarInADeletedDirectory")
          .input(Sign({"HELLO"}, "\n"))
          .inRemovedDirectory()
          .expect(2, "keldovar: filesystem error: cannot get current path"),
      Row("RunnerLineLongerThanAScriptFile")
          .run(Program::kVorpex)
          .thenRepeated((1 << 20) + 1, 'q', "\n")
          .expect(2, "line 1: the line is longer than 1048576 bytes"),
      Row("RunnerUnknownOperationOf1MiBIsToldAtOnce")
          .run(Program::kVorpex, {"word.vx"})
          .file("word.vx", std::string(1000000, 'q') + "\n")
          .expect(2, "line 1: unknown operation qqq"),
      // Work whose extent the input sets has limits that are told.
      Row("MouseScriptWaitBeyondItsLimit")
          .run(Program::kVorpex)
          .file("mouse.txt", "move 1 1\nwait 1000001\n")
          .input(kMode14 + ".mouse-events mouse.txt\nMousePickPoint\n")
          .expect(2, "mouse.txt, line 2: \"1000001\" is not a number from 0 to 1000000"),
      Row("MouseScriptLongerThanItsLimit")
          .run(Program::kVorpex)
          .file("mouse.txt", Lines(101, "wait 1000000"))
          .input(kMode14 + ".mouse-events mouse.txt\nMousePickPoint\n")
          .expect(2, "line 101: the script lasts longer than 100000000 queries"),
      Row("PrinterOutputStopsAtItsLimit")
          .run(Program::kVorpex)
          .env("VORPEX_PRINTER_LIMIT=1000")
          .input(kMode14 + "DumpTo24Pin 0 0 639 479 0\n.state maxX\n")
          .expect(0, "printer: the output reached its limit of 1000 bytes; nothing more is printed")
          .leaving("LPT1.PRN"),
      Row("Mode14ThatIsNotANumberIsToldAndIgnored")
          .env("MODE14=zzz")
          .input(Sign({"HELLO"}, "\n"))
          .expect(0, "warning: MODE14=zzz is not a hexadecimal mode number from 0 to FFFF")
          .leaving("KELDOVAR.BMP"),
      Row("Mode14Beyond16BitsIsToldAndIgnored")
          .env("MODE14=FFFFFFFFFF")
          .input(Sign({"HELLO"}, "\n"))
          .expect(0, "warning: MODE14=FFFFFFFFFF is not a hexadecimal mode number")
          .leaving("KELDOVAR.BMP"),
      // Files named by the user that are not small regular files.
      Row("RunnerOnADirectory").run(Program::kVorpex, {"."}).expect(2, "is a directory"),
      Row("AdapterProfileIsADevice")
          .run(Program::kVorpex)
          .env("VORPEX_ADAPTER=/dev/zero")
          .input(kMode14)
          .expect(2, "is a device, not a regular file"),
      Row("AdapterProfileIsADirectory")
          .env("VORPEX_ADAPTER=.")
          .input(Sign({"HELLO"}, "\n"))
          .expect(2, "is a directory"),
      Row("MouseProfileIsADirectory")
          .run(Program::kVorpex)
          .env("VORPEX_MOUSE=.")
          .input(kMode14)
          .expect(2, "is a directory"),
      Row("MouseScriptIsADevice")
          .run(Program::kVorpex)
          .input(kMode14 + ".mouse-events /dev/zero\n")
          .expect(2, "is a device, not a regular file"),
      // Saving where the file does not fit or cannot be made: the older file stays, no partial
      // one is left.
      Row("EnterOnAFullDisk")
          .input(LargeSign("\n"))
          .file("KELDOVAR.BMP", kOldBmp)
          .under(Fault::kSmallDisk)
          .expect(1, "keldovar: cannot write file KELDOVAR.BMP: disk full"),
      Row("GOnAFullDisk")
          .input(LargeSign("g"))
          .file("KELDOVAR.GET", kOldGet)
          .under(Fault::kSmallDisk)
          .expect(1, "keldovar: cannot write file KELDOVAR.GET: disk full"),
      Row("EnterBeyondTheFileSizeLimit")
          .input(LargeSign("\n"))
          .file("KELDOVAR.BMP", kOldBmp)
          .under(Fault::kFileSizeLimit)
          .expect(1, "keldovar: cannot write file KELDOVAR.BMP: disk full"),
      Row("GBeyondTheFileSizeLimit")
          .input(LargeSign("G"))
          .file("KELDOVAR.GET", kOldGet)
          .under(Fault::kFileSizeLimit)
          .expect(1, "keldovar: cannot write file KELDOVAR.GET: disk full"),
      Row("EnterInAReadOnlyDirectory")
          .input(Sign({"HELLO"}, "\n"))
          .under(Fault::kReadOnlyDirectory)
          .expect(1, "keldovar: cannot create file KELDOVAR.BMP: access denied"),
      Row("EnterInAReadOnlyDirectoryWithAnOlderBmp")
          .input(Sign({"HELLO"}, "\n"))
          .file("KELDOVAR.BMP", kOldBmp)
          .under(Fault::kReadOnlyDirectory)
          .expect(1, "keldovar: cannot create file KELDOVAR.BMP: access denied"),
      Row("EnterWhereADirectoryHasTheName")
          .input(Sign({"HELLO"}, "\n"))
          .folder("KELDOVAR.BMP")
          .expect(1, "keldovar: cannot replace file KELDOVAR.BMP: access denied"),
      Row("GInAReadOnlyDirectory")
          .input(Sign({"HELLO"}, "g"))
          .under(Fault::kReadOnlyDirectory)
          .expect(1, "\nError; file KELDOVAR.GET not opened.\n"),
      // The disk refuses the saved file at its commit or close: a failure, the older file kept.
      Row("EnterWhenTheCommitFails")
          .input(Sign({"HELLO"}, "\n"))
          .file("KELDOVAR.BMP", kOldBmp)
          .failing("fsync")
          .expect(1, "keldovar: cannot write file KELDOVAR.BMP: "),
      Row("GWhenTheCommitFails")
          .input(Sign({"HELLO"}, "g"))
          .file("KELDOVAR.GET", kOldGet)
          .failing("fsync")
          .expect(1, "Error writing file.\n\nkeldovar: cannot write file KELDOVAR.GET: "),
      Row("EnterWhenTheCloseFails")
          .input(Sign({"HELLO"}, "\n"))
          .file("KELDOVAR.BMP", kOldBmp)
          .failing("close")
          .expect(1, "keldovar: cannot close file KELDOVAR.BMP: "),
      Row("GWhenTheCloseFails")
          .input(Sign({"HELLO"}, "g"))
          .file("KELDOVAR.GET", kOldGet)
          .failing("close")
          .expect(1,
                  "Error; file with handle 5 not closed.\n\nkeldovar: cannot close file "
                  "KELDOVAR.GET: "),
      // A hundred temporaries of an older saver (not yet a day old) do not stop a save.
      WithOldTemporaries(Row("EnterBesideAHundredStrays"))
          .input(Sign({"HELLO"}, "\n"))
          .expect(0, "")
          .leaving("KELDOVAR.BMP"),
  };
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The work directory under its fault, undone at the end of the row.
class Surroundings {
 public:
  Surroundings(const fs::path& directory, Fault fault) : directory_(directory), fault_(fault) {
    if (fault_ == Fault::kSmallDisk) {
      const std::string size = "size=" + std::to_string(kSmallDiskBytes);
      mounted_ = mount("tmpfs", directory_.c_str(), "tmpfs", 0, size.c_str()) == 0;
    }
  }
  ~Surroundings() {
    if (mounted_) umount(directory_.c_str());
    chmod(directory_.c_str(), 0755);
  }
  Surroundings(const Surroundings&) = delete;
  Surroundings& operator=(const Surroundings&) = delete;
  bool ready() const { return fault_ != Fault::kSmallDisk || mounted_; }
  // Called once the given files are in place.
  void close() const {
    if (fault_ == Fault::kReadOnlyDirectory) chmod(directory_.c_str(), 0555);
  }

 private:
  fs::path directory_;
  Fault fault_;
  bool mounted_ = false;
};

void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

class BadInputTest : public testing::TestWithParam<Row> {};

TEST_P(BadInputTest, EndsCleanlyWithItsMessageAndStatus) {
  const Row& row = GetParam();
  const fs::path directory = testing_support::FreshScratchDirectoryForCurrentTest();
  Surroundings surroundings(directory, row.fault);
  if (!surroundings.ready()) GTEST_SKIP() << "a small tmpfs needs root: not mounted";
  const bool asNobody = row.fault == Fault::kReadOnlyDirectory && geteuid() == 0;
  if (asNobody && access("/usr/bin/setpriv", X_OK) != 0)
    GTEST_SKIP() << "root without setpriv cannot be kept from writing";
  for (const auto& [name, bytes] : row.given)
    std::ofstream(directory / name, std::ios::binary) << bytes;
  for (const std::string& name : row.folders) fs::create_directory(directory / name);
  surroundings.close();

  ProcessOptions options = row.streams;
  options.directory = directory;
  options.input = row.stdinText;
  if (row.repeats > 0) options.input += std::string(row.repeats, row.filler) + row.stdinTail;
  options.environment = row.environment;
  // Under AddressSanitizer freed memory is held back on purpose; the program's own peak is
  // measured without that.
  if (row.peakMib) options.environment.push_back("ASAN_OPTIONS=quarantine_size_mb=0");
#ifdef __SANITIZE_ADDRESS__
  options.addressSpaceLimit.reset();  // AddressSanitizer's shadow memory needs the space
#endif
  options.asNobody = asNobody;
  if (row.fault == Fault::kFileSizeLimit) options.fileSizeLimit = kFileSizeLimitBytes;
  options.timeLimit = row.endless ? std::chrono::seconds(3) : std::chrono::seconds(20);
  std::vector<std::string> argv = {PathOf(row.program)};
  argv.insert(argv.end(), row.args.begin(), row.args.end());
  // GNU time, a small process of its own, measures the program alone.
  const fs::path peakFile = testing_support::FreshScratchDirectory("peak-" + row.name) / "peak-kib";
  if (row.peakMib) {
    if (access("/usr/bin/time", X_OK) != 0) GTEST_SKIP() << "GNU time is not installed";
    argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M", "-o", peakFile.string()});
  }
  const ProcessResult result = testing_support::RunProcess(argv, options);

  const std::string said = result.out + result.err;
  if (row.endless) {
    EXPECT_TRUE(result.timedOut) << "ended with status " << result.status << ": " << result.err;
  } else {
    EXPECT_FALSE(result.timedOut) << "still running at the time limit";
    EXPECT_EQ(result.signal, 0) << "ended by signal " << result.signal;
    EXPECT_EQ(result.status, row.status) << result.err;
  }
  EXPECT_THAT(said, testing::HasSubstr(row.says)) << result.err;
  if (row.peakMib) {
    std::istringstream peak(ReadFile(peakFile));
    long peakKib = 0;
    EXPECT_TRUE(peak >> peakKib) << "no peak from GNU time";
    EXPECT_LT(peakKib, *row.peakMib * 1024) << "KiB at the peak";
  }
  for (const char* word : {"terminate called", "what():", "Assertion", "Sanitizer",
                           "runtime error:", "Segmentation fault", "core dumped"})
    EXPECT_THAT(result.err, testing::Not(testing::HasSubstr(word)));
  if (row.streams.directoryRemoved) fs::create_directory(directory);
  std::set<std::string> left;
  for (const fs::directory_entry& e : fs::directory_iterator(directory)) {
    left.insert(e.path().filename().string());
    if (e.is_regular_file()) {
      EXPECT_LE(e.file_size(), kLargestFileBytes) << e.path().filename();
    }
  }
  EXPECT_EQ(left, row.leaves);
  for (const auto& [name, bytes] : row.given)
    EXPECT_TRUE(ReadFile(directory / name) == bytes) << name << " changed";
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInputTest, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
