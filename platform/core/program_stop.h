// An abnormal stop of the program from inside a service: end of input while an answer is
// awaited, a failed file operation, an unknown machine instruction. The program's entry catches
// it, prints the report on stderr and exits with the status.
#pragma once

#include <stdexcept>
#include <string>

namespace pc {

class ProgramStop : public std::runtime_error {
 public:
  ProgramStop(const std::string& report, int exitStatus)
      : std::runtime_error(report), exitStatus_(exitStatus) {}
  int exitStatus() const { return exitStatus_; }

 private:
  int exitStatus_;
};

}  // namespace pc
