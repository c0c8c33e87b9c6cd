#include "tests/support/process_runner.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include <fstream>
#include <sstream>

namespace testing_support {

namespace {
std::string ReadWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

std::vector<std::string> AsNobody(const std::vector<std::string>& argv) {
  std::vector<std::string> out = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                  "--clear-groups", "--"};
  out.insert(out.end(), argv.begin(), argv.end());
  return out;
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  char scratchName[] = "/tmp/vorpex-process-XXXXXX";
  const std::filesystem::path scratch = mkdtemp(scratchName);
  const std::filesystem::path in = scratch / "stdin", out = scratch / "stdout",
                              err = scratch / "stderr";
  std::ofstream(in, std::ios::binary) << options.input;
  const std::vector<std::string> command = options.asNobody ? AsNobody(argv) : argv;
  std::vector<char*> args;
  for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envStrings = options.environment;
  envStrings.push_back("PATH=/usr/bin:/bin");
  std::vector<char*> env;
  for (const std::string& e : envStrings) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const int i = open(options.inputFrom.value_or(in).c_str(), O_RDONLY);
    const int o = open(options.outputTo.value_or(out).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || e < 0 || chdir(options.directory.c_str()) != 0) _exit(127);
    if (options.directoryRemoved && rmdir(options.directory.c_str()) != 0) _exit(127);
    for (const auto& [resource, bytes] : {std::pair{RLIMIT_FSIZE, options.fileSizeLimit},
                                          std::pair{RLIMIT_AS, options.addressSpaceLimit}}) {
      const rlimit limit = {bytes.value_or(RLIM_INFINITY), bytes.value_or(RLIM_INFINITY)};
      if (bytes && setrlimit(resource, &limit) != 0) _exit(127);
    }
    dup2(i, 0);
    dup2(o, 1);
    dup2(e, 2);
    if (options.closedOutput) close(1);
    execve(args[0], args.data(), env.data());
    _exit(127);
  }
  ProcessResult result;
  int wstatus = 0;
  const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
  while (waitpid(child, &wstatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      waitpid(child, &wstatus, 0);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.status = WIFEXITED(wstatus) && !result.timedOut ? WEXITSTATUS(wstatus) : -1;
  result.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  result.out = ReadWhole(out);
  result.err = ReadWhole(err);
  std::filesystem::remove_all(scratch);
  return result;
}

}  // namespace testing_support
