#include "machine/keyboard/keyboard.h"

#include <chrono>

#include "host/portable.h"
#include "machine/front_end.h"
#include "machine/keyboard/escape_keys.h"
#include "machine/machine.h"
#include "platform/core/control_codes.h"
#include "platform/core/cp437.h"
#include "platform/core/program_stop.h"

namespace pc {
namespace {

constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kDelete = 0x7F;  // what a terminal's Backspace key sends
// How long a poll that finds no key sleeps, and how long an Esc waits for the rest of a
// sequence before it counts as the Esc key alone.
constexpr auto kIdlePoll = std::chrono::milliseconds(5);
constexpr auto kEscapeStep = std::chrono::milliseconds(2);
constexpr int kEscapeSteps = 15;

std::string ExtendedKey(uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

}  // namespace

Keyboard::Keyboard(Machine& machine) : machine_(machine) {}

Keyboard::~Keyboard() {
  machine_.terminal().setRawKeys(false);
}

void Keyboard::reset() {
  queue_.clear();
  pushedBack_.reset();
  skipLineFeed_ = false;
  exhaustedPolls_ = 0;
  waitingForLine_ = false;
  machine_.terminal().setRawKeys(false);
}

void Keyboard::queueKeys(const std::string& keys) {
  for (char c : keys) queue_.push_back(c == '\n' ? kEnter : static_cast<uint8_t>(c));
}

std::string Keyboard::poll() {
  machine_.showScreen(ScreenMoment::kKeyPoll);
  if (auto key = nextKey(false)) return *key;
  // Nothing can arrive from an input at its end, so there is nothing to wait for.
  if (exhaustedPolls_ == 0) portable::Sleep(kIdlePoll);
  return {};
}

// With keys from a front end the wait polls, so that the front end keeps showing the screen and
// taking its events; otherwise it blocks on the terminal.
std::string Keyboard::waitKey(bool forLine) {
  const bool polling = machine_.keysFromFrontEnd();
  waitingForLine_ = forLine;
  for (;;) {
    machine_.showScreen(ScreenMoment::kKeyWait);
    if (auto key = nextKey(!polling)) {
      waitingForLine_ = false;
      return *key;
    }
    if (polling) portable::Sleep(kIdlePoll);
  }
}

std::string Keyboard::readLine(std::size_t maxLength) {
  machine_.showScreen(ScreenMoment::kKeyWait);
  std::string line;
  while (!queue_.empty()) {
    const uint8_t c = queue_.front();
    queue_.pop_front();
    if (c == kEnter) return line;
    if (c == kBackspace) {
      if (!line.empty()) line.pop_back();
    } else if (c == 0) {
      if (!queue_.empty()) queue_.pop_front();  // an extended key types nothing
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
  machine_.terminal().setRawKeys(false);
  const std::size_t room = line.size() < maxLength ? maxLength - line.size() : 0;
  std::u32string typed;
  Utf8Decoder decoder;
  bool anyByte = !line.empty();
  for (;;) {
    const int b = hostByte(true);
    if (b == Terminal::kEndOfInput) {
      if (!anyByte) throw ProgramStop("end of input while waiting for an answer", 1);
      break;
    }
    const bool lineFeedAfterCr = skipLineFeed_ && b == '\n';
    skipLineFeed_ = b == '\r';
    if (lineFeedAfterCr) continue;
    if (b == '\r' || b == '\n') break;
    anyByte = true;
    if (typed.size() < room) decoder.feed(static_cast<uint8_t>(b), typed);
  }
  decoder.finish(typed);
  if (typed.size() > room) typed.resize(room);
  for (char32_t c : typed) line.push_back(static_cast<char>(UnicodeToCp437OrQuestionMark(c)));
  return line;
}

std::optional<std::string> Keyboard::nextKey(bool wait) {
  if (queue_.empty()) return keyFromHost(wait);
  exhaustedPolls_ = 0;
  std::string key(1, static_cast<char>(queue_.front()));
  queue_.pop_front();
  if (key[0] == '\0' && !queue_.empty()) {
    key.push_back(static_cast<char>(queue_.front()));
    queue_.pop_front();
  }
  return key;
}

std::optional<std::string> Keyboard::keyFromHost(bool wait) {
  machine_.terminal().setRawKeys(true);
  for (;;) {
    const int b = hostByte(wait);
    if (b == Terminal::kNoByte) return std::nullopt;
    if (b == Terminal::kEndOfInput) {
      if (machine_.keysFromFrontEnd()) return std::nullopt;  // the front end still has keys
      // A program may look for a key a few times and go on; one that keeps looking waits for
      // a key that cannot come.
      if (!wait && ++exhaustedPolls_ < kExhaustedPollLimit) return std::nullopt;
      throw ProgramStop("end of input while waiting for a key", 1);
    }
    exhaustedPolls_ = 0;
    const bool lineFeedAfterCr = skipLineFeed_ && b == '\n';
    skipLineFeed_ = b == '\r';
    if (lineFeedAfterCr) continue;
    if (b == '\r' || b == '\n') return std::string(1, static_cast<char>(kEnter));
    if (b == kDelete) return std::string(1, static_cast<char>(kBackspace));
    if (b >= 0x80) return std::string(1, static_cast<char>(decodeUtf8(static_cast<uint8_t>(b))));
    if (b != kEscape) return std::string(1, static_cast<char>(b));
    if (auto key = decodeEscape()) return key;
    // A sequence that names no PC key is dropped.
  }
}

// After an Esc: the rest of a terminal's key sequence, or the Esc key alone when nothing
// follows at once. Another character right after it is read as the next key.
std::optional<std::string> Keyboard::decodeEscape() {
  const int introducer = hostByteSoon();
  if (introducer != '[' && introducer != 'O') {
    if (introducer >= 0) pushedBack_ = introducer;
    return std::string(1, static_cast<char>(kEscape));
  }
  std::string parameters;
  for (;;) {
    const int b = hostByteSoon();
    if (b < 0) return std::nullopt;
    const bool linuxFunctionKey = introducer == '[' && parameters.empty() && b == '[';
    if ((b >= 0x30 && b <= 0x3F) || linuxFunctionKey) {
      parameters.push_back(static_cast<char>(b));
      continue;
    }
    const auto scanCode =
        ScanCodeOfEscape(static_cast<char>(introducer), parameters, static_cast<char>(b));
    if (!scanCode) return std::nullopt;
    return ExtendedKey(*scanCode);
  }
}

// The code page 437 key of a character typed as UTF-8; '?' for one the code page lacks.
uint8_t Keyboard::decodeUtf8(uint8_t lead) {
  Utf8Decoder decoder;
  std::u32string characters;
  decoder.feed(lead, characters);
  while (characters.empty() && decoder.midSequence()) {
    const int b = hostByte(true);
    if (b < 0 || (b & 0xC0) != 0x80) {
      if (b >= 0) pushedBack_ = b;
      return '?';
    }
    decoder.feed(static_cast<uint8_t>(b), characters);
  }
  return characters.empty() ? '?' : UnicodeToCp437OrQuestionMark(characters[0]);
}

int Keyboard::hostByte(bool wait) {
  if (pushedBack_) {
    const int b = *pushedBack_;
    pushedBack_.reset();
    return b;
  }
  return machine_.terminal().readByte(wait);
}

// The next byte if it arrives within a few milliseconds, as the rest of a key sequence does.
int Keyboard::hostByteSoon() {
  for (int step = 0;; ++step) {
    const int b = hostByte(false);
    if (b != Terminal::kNoByte || step == kEscapeSteps) return b;
    portable::Sleep(kEscapeStep);
  }
}

}  // namespace pc
