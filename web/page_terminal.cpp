#include "web/page_terminal.h"

#include <emscripten.h>

// Appends text to one of the page's output panes (1 the program's output, 2 the platform's).
EM_JS(void, page_write, (int stream, const char* text, int length),
      { Module.pageWrite(stream, UTF8ToString(text, length)); });

namespace page {

void PageTerminal::writeOut(std::string_view utf8) {
  page_write(1, utf8.data(), static_cast<int>(utf8.size()));
}

void PageTerminal::writeErr(std::string_view utf8) {
  page_write(2, utf8.data(), static_cast<int>(utf8.size()));
}

}  // namespace page
