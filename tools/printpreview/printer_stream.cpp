#include "tools/printpreview/printer_stream.h"

#include <optional>

#include "tools/printpreview/escp_reader.h"
#include "tools/printpreview/pcl_reader.h"

namespace printpreview {

namespace {

// Hands the byte to a reader that has not rejected the stream yet; keeps its rejection.
template <typename Reader>
void Offer(Reader& reader, std::optional<StreamError>& rejection, std::size_t start, uint8_t b) {
  if (rejection) return;
  try {
    reader.plainByte(start, b);
  } catch (const StreamError& e) {
    rejection = e;
  }
}

}  // namespace

std::size_t ReadPrinterStream(ByteSource& source, LineSpacingRules rules, const PageSink& sink) {
  ByteReader in(source);
  EscPReader escp(in, rules, sink);
  PclReader pcl(in, sink);
  // Until an escape sequence names the language, both read each byte.
  std::optional<StreamError> escpRejection, pclRejection;
  while (!in.atEnd() && in.peek() != kEsc && !(escpRejection && pclRejection)) {
    const std::size_t start = in.offset();
    const uint8_t b = in.take("the stream");
    Offer(escp, escpRejection, start, b);
    Offer(pcl, pclRejection, start, b);
  }
  if (escpRejection && pclRejection) throw *escpRejection;
  const uint8_t kind = in.peek(1);
  // PCL: ESC E, ESC &, or a parameterized character (21h-2Fh) followed by a group character.
  const bool parameterized = kind >= 0x21 && kind <= 0x2F;
  const bool group = in.peek(2) >= 0x60 && in.peek(2) <= 0x7E;
  const bool isPcl = in.peek() == kEsc && (kind == 'E' || kind == '&' || (parameterized && group));
  if (isPcl) {
    if (pclRejection) throw *pclRejection;
    return pcl.read();
  }
  if (escpRejection) throw *escpRejection;
  return escp.read();
}

std::size_t ReadPrinterStream(std::span<const uint8_t> stream, LineSpacingRules rules,
                              const PageSink& sink) {
  SpanSource source(stream);
  return ReadPrinterStream(source, rules, sink);
}

}  // namespace printpreview
