/*
 * Derives a command's argument count and usage line from its parameter names and the out flags
 * running parallel to them, and gives the argument-binding templates their name splitter and their
 * refusal message.
 */
#include "tools/vorpex/command.h"

#include <algorithm>

namespace vorpex_tool {

std::size_t Command::inCount() const {
  return static_cast<std::size_t>(std::count(outParameter.begin(), outParameter.end(), false));
}

std::string Command::usage() const {
  std::string in, out;
  for (std::size_t i = 0; i < parameters.size(); ++i)
    (outParameter[i] ? out : in) += " " + parameters[i];
  // The result goes last, as in the printed values: a in, b out and a result give "Name a  -> b
  // result".
  if (hasResult) out += " result";
  return name + in + (out.empty() ? "" : "  ->" + out);
}

namespace binding {

void RefuseWholeNumber(const Token& t, const std::string& name, const std::string& range) {
  // A quoted token is shown with its quotes, so that "5" refused for being a string does not look
  // like the number 5.
  throw ScriptError(name + " must be a whole number " + range + ", not " +
                    (t.quoted ? QuoteString(t.text) : t.text));
}

std::vector<std::string> SplitNames(std::string_view names) {
  std::vector<std::string> list;
  std::istringstream words{std::string(names)};
  for (std::string w; words >> w;) list.push_back(w);
  return list;
}

}  // namespace binding

}  // namespace vorpex_tool
