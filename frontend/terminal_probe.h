// Asks the terminal on stdin and stdout what pictures it can show: Sixel (its device attributes
// list 4), the kitty graphics protocol (it answers that protocol's query), and its size in
// pixels (CSI 14 t). The queries end with the device attributes request, which every terminal
// answers, so the probe waits only until that answer or a short time-out.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace pc {

struct TerminalGraphics {
  bool sixel = false;
  bool kitty = false;
  int widthPx = 0;  // the text area in pixels, 0 when not told
  int heightPx = 0;
  std::string typed;  // bytes that came in among the answers that are not part of any
};

// The queries, in the order they are sent.
inline constexpr std::string_view kTerminalQueries =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"  // kitty graphics: a query of a 1x1 picture
    "\x1b[14t"                                    // the text area's size in pixels
    "\x1b[c";                                     // primary device attributes

// What the answers say. complete is set when the device attributes answer was among them; an
// answer cut short at the end is left out.
TerminalGraphics ParseTerminalAnswers(std::string_view answers, bool* complete = nullptr);

// Sends the queries when stdin and stdout are both terminals, the process is in the terminal's
// foreground and no input is waiting, and
// reads the answers for at most timeout. The terminal's settings are restored before the call
// returns, and signals that would end the process wait until then. Nothing is sent, and
// nothing is found, when either is not a terminal.
TerminalGraphics ProbeTerminal(std::chrono::milliseconds timeout);

}  // namespace pc
