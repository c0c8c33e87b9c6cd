// The page's two programs, the sign maker and the script runner, on a machine whose screen is
// the page's canvas and whose keys are the page's. The page starts one of them on a fresh module
// instance (its environment set as the page's choices say) and then reads the files it left in
// the current directory of the module's file system.
#include <emscripten.h>

#include <memory>
#include <sstream>

#include "app/keldovar.h"
#include "frontend/canvas_front_end.h"
#include "machine/machine.h"
#include "tools/vorpex/script_runner.h"
#include "web/page_terminal.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int page_run_sign() {
  page::PageTerminal terminal;
  pc::Machine machine(pc::HostServices::OfProcess(terminal));
  page::CanvasFrontEnd frontEnd(machine);
  machine.attachFrontEnd(&frontEnd);
  const int status = keldovar::Run(machine);
  frontEnd.programEnded();
  machine.attachFrontEnd(nullptr);
  return status;
}

EMSCRIPTEN_KEEPALIVE int page_run_script(const char* script) {
  page::PageTerminal terminal;
  std::istringstream lines(script);
  return vorpex_tool::RunScript(
      lines, terminal, pc::Environment::FromProcess(),
      [](pc::Machine& machine) { return std::make_unique<page::CanvasFrontEnd>(machine); });
}

}  // extern "C"
