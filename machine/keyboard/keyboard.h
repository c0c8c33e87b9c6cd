// The keyboard: keys from the host terminal or from a queue that a script fills.
//
// A key is one code page 437 character, or two characters for an extended key: 00h followed by
// the key's scan code (arrows, function keys, Insert, Delete, ...). Enter is 0Dh; a line feed
// from the host counts as Enter, and so does a CR LF pair. On a terminal, single keys are read
// in its raw mode (no Enter needed, no echo); whole lines in its line mode with its own editing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace pc {

class Machine;

class Keyboard {
 public:
  explicit Keyboard(Machine& machine);
  ~Keyboard();  // leaves the host terminal in its line mode
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // Empties the queue and returns the terminal to its line mode.
  void reset();

  // Keys to be read before any from the host, in the form above (a line feed is Enter).
  void queueKeys(const std::string& keys);

  // Polls in a row that find the input at its end before the program is stopped as waiting for
  // a key that cannot come.
  static constexpr int kExhaustedPollLimit = 100;

  // The next key if one is waiting, else the empty string. When nothing waits the call sleeps a
  // few milliseconds, so a polling loop does not spin. At the end of the input it returns the
  // empty string at once, and the kExhaustedPollLimit-th such poll in a row stops the program
  // as a read at the end of the input does.
  // An attached front end is given the moment first (and may queue keys).
  std::string poll();
  // Waits for the next key; end of input stops the program. When a front end supplies keys, the
  // wait polls it and the terminal instead, and the end of the terminal's input stops nothing.
  // forLine: the key is one of a typed line (the console's line input), which front ends
  // may tell the user apart from a wait for a single key.
  std::string waitKey(bool forLine = false);
  // True while keys from queueKeys are still to be read.
  bool hasQueuedKeys() const { return !queue_.empty(); }
  // True while a waitKey for a line waits.
  bool waitsForLine() const { return waitingForLine_; }
  // The characters typed up to Enter (without it), with the host's line editing. A last line
  // without a line end counts; end of input before any character stops the program. Of a line
  // from the host only the first maxLength characters are kept: the rest is read and dropped,
  // so a line of any length takes no more memory than that.
  std::string readLine(std::size_t maxLength);

 private:
  std::optional<std::string> nextKey(bool wait);
  std::optional<std::string> keyFromHost(bool wait);
  std::optional<std::string> decodeEscape();
  uint8_t decodeUtf8(uint8_t lead);
  int hostByte(bool wait);
  int hostByteSoon();

  Machine& machine_;
  std::deque<uint8_t> queue_;
  std::optional<int> pushedBack_;  // a host byte read ahead that belongs to the next key
  bool skipLineFeed_ = false;      // the last byte was a CR; a LF right after it is the same Enter
  int exhaustedPolls_ = 0;         // polls in a row that met the end of the input
  bool waitingForLine_ = false;
};

}  // namespace pc
