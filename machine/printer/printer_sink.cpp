/*
 * Takes printed bytes in order and hands them to a file or to a child process through a pipe.
 * aim() sets the destination, the first write() opens it, and close() ends it. The pair fd_ and
 * child_ tells the state: no descriptor means not open, and a child id means that the descriptor
 * is a pipe. Errors from each step end in fail(), which latches failed_ until the next aim().
 */
#include "machine/printer/printer_sink.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "host/portable.h"

namespace pc {

std::vector<std::string> SplitCommandWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Trailing blanks leave i equal to start, and no empty word is added.
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

void PrinterSink::aim(PrinterDestination destination) {
  // Closing comes first because it may still report on the old command, whose words the next line
  // replaces. A failure found here is reported but then cleared for the new job.
  close();
  destination_ = std::move(destination);
  taken_ = 0;
  failed_ = false;
}

bool PrinterSink::write(std::string_view bytes) {
  if (failed_) return false;
  if (fd_ < 0 && !open()) return false;
  // taken_ never passes the limit, so this cannot wrap. With limit 10 and 8 bytes taken, a write
  // of 5 sends 2 bytes and then fails; a write of 2 fills the limit and succeeds.
  const std::uint64_t room = destination_.limit - taken_;
  const bool fits = bytes.size() <= room;
  if (!fits) bytes = bytes.substr(0, static_cast<std::size_t>(room));
  taken_ += bytes.size();
  if (!(child_ >= 0 ? writeToPipe(bytes) : writeToFile(bytes))) return false;
  if (fits) return true;
  fail("the output reached its limit of " + std::to_string(destination_.limit) +
       " bytes; nothing more is printed");
  return false;
}

bool PrinterSink::writeToFile(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail("cannot write to " + destination_.file.string() + ": " + std::strerror(errno));
      return false;
    }
    // A write may take just part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool PrinterSink::open() {
  return destination_.command.empty() ? openFile() : startCommand();
}

bool PrinterSink::openFile() {
  fd_ = ::open(destination_.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    fail("cannot open " + destination_.file.string() + " for writing: " + std::strerror(errno));
    return false;
  }
  return true;
}

bool PrinterSink::startCommand() {
  int ends[2];
  // Close-on-exec keeps the command from inheriting the write end. If it held one itself, it would
  // never see the end of its input.
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    fail("cannot make a pipe for " + commandText() + ": " + std::strerror(errno));
    return false;
  }
  std::vector<char*> argv;
  // The pointers lead into destination_.command, which must stay unchanged until the process has
  // started.
  for (std::string& word : destination_.command) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 does not carry close-on-exec, so it stays open as the command's standard
  // input.
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  if (!destination_.workingDirectory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, destination_.workingDirectory.c_str());
  int pid = -1;
  const int error = portable::StartProcess(pid, argv[0], actions, argv.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (error != 0) {
    ::close(ends[1]);
    fail("cannot start " + commandText() + ": " + std::strerror(error));
    return false;
  }
  child_ = pid;
  fd_ = ends[1];
  return true;
}

// A command that has stopped reading raises SIGPIPE on the write; it is held back for this
// write only, so the program sees EPIPE instead of being killed.
bool PrinterSink::writeToPipe(std::string_view bytes) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  int error = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = errno;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error == EPIPE) {
    const timespec noWait{0, 0};
    // Takes the SIGPIPE that is still pending, without waiting. Left there, it would be delivered
    // as soon as the old mask is restored.
    sigtimedwait(&pipeSignal, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (error != 0) {
    fail(commandText() + " stopped taking output: " + std::strerror(error));
    return false;
  }
  return true;
}

// The pipe is closed before the wait, because a command that reads to the end of its input would
// otherwise never exit and the wait would hang. A second call finds both fields at -1 and does
// nothing.
void PrinterSink::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ < 0) return;
  int status = 0;
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    fail(commandText() + " ended with exit status " + std::to_string(WEXITSTATUS(status)));
  else if (WIFSIGNALED(status))
    fail(commandText() + " ended by signal " + std::to_string(WTERMSIG(status)));
}

// Only the first failure since aim() is printed. A file is closed at once, while a pipe stays open
// until close(), which also collects the child.
void PrinterSink::fail(const std::string& what) {
  if (!failed_) terminal_.writeErr("printer: " + what + "\n");
  failed_ = true;
  if (fd_ >= 0 && child_ < 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

std::string PrinterSink::commandText() const {
  std::string text = "printer command '";
  for (std::size_t i = 0; i < destination_.command.size(); ++i)
    text += (i ? " " : "") + destination_.command[i];
  return text + "'";
}

}  // namespace pc
