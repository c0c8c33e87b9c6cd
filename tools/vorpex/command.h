// A library operation as a script line calls it: its name, its in-arguments in order, and
// the out-arguments and result the runner prints afterwards.
//
// A group of operations is one file commands_GROUP.cpp whose function returns its list, made
// with MakeCommand from the operations' own signatures; groups.def names the group.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "graphics/display/real_text.h"
#include "tools/vorpex/script_error.h"
#include "tools/vorpex/script_parser.h"

namespace vorpex_tool {

struct Command {
  std::string name;
  std::vector<std::string> parameters;  // every parameter's name, in order
  std::vector<bool> outParameter;       // per parameter: written by the operation, not given
  bool hasResult = false;
  // Calls the operation with the line's in-arguments; returns the "name=value" items to print.
  std::function<std::vector<std::string>(const std::vector<Token>&)> invoke;

  std::size_t inCount() const;
  std::string usage() const;  // "Name in1 in2 -> out1 result"
};

using CommandList = std::vector<Command>;

namespace binding {

// How each parameter type reads its argument and prints its value.
template <typename T>
struct Parameter;

[[noreturn]] void RefuseWholeNumber(const Token& t, const std::string& name,
                                    const std::string& range);

template <typename Int>
struct IntegerParameter {
  static constexpr bool kOut = false;
  using Holder = Int;
  static Int Read(const Token& t, const std::string& name) {
    int64_t v = 0;
    if (t.quoted || !ParseInteger(t.text, v) || v < std::numeric_limits<Int>::min() ||
        v > std::numeric_limits<Int>::max())
      RefuseWholeNumber(t, name,
                        "from " + std::to_string(std::numeric_limits<Int>::min()) + " to " +
                            std::to_string(std::numeric_limits<Int>::max()));
    return static_cast<Int>(v);
  }
};
// A 16-bit signed argument is often a bit pattern (a line style): 0x8000-0xFFFF are taken as
// the negative values with those bits.
template <>
struct Parameter<int16_t> {
  static constexpr bool kOut = false;
  using Holder = int16_t;
  static int16_t Read(const Token& t, const std::string& name) {
    int16_t v = 0;
    if (t.quoted || !ParseWord(t.text, v))
      RefuseWholeNumber(t, name, "from -32768 to 32767 or 0x0000 to 0xFFFF");
    return v;
  }
};
template <>
struct Parameter<int32_t> : IntegerParameter<int32_t> {};
template <>
struct Parameter<uint16_t> : IntegerParameter<uint16_t> {};

template <>
struct Parameter<float> {
  static constexpr bool kOut = false;
  using Holder = float;
  static float Read(const Token& t, const std::string& name) {
    float v = 0;
    if (t.quoted || !ParseReal(t.text, v))
      throw ScriptError(name + " must be a number, not " +
                        (t.quoted ? QuoteString(t.text) : t.text));
    return v;
  }
};

struct StringParameter {
  static constexpr bool kOut = false;
  using Holder = std::string;
  static std::string Read(const Token& t, const std::string& name) {
    if (!t.quoted) throw ScriptError(name + " must be a string in double quotes, not " + t.text);
    return t.text;
  }
};
template <>
struct Parameter<std::string> : StringParameter {};
template <>
struct Parameter<const std::string&> : StringParameter {};
template <>
struct Parameter<std::string_view> : StringParameter {};

template <typename T>
struct Parameter<T&> {
  static constexpr bool kOut = true;
  using Holder = T;
};

inline std::string Text(float v) {
  return vorpex::ShortestText(v);
}
inline std::string Text(const std::string& v) {
  return QuoteString(v);
}
template <typename Int, typename = std::enable_if_t<std::is_integral_v<Int>>>
std::string Text(Int v) {
  return std::to_string(v);
}

template <typename R, typename... P, std::size_t... I>
std::vector<std::string> Call(R (*operation)(P...), const std::vector<std::string>& names,
                              const std::vector<Token>& args, std::index_sequence<I...>) {
  std::tuple<typename Parameter<P>::Holder...> holders;
  std::size_t next = 0;
  [[maybe_unused]] const auto read = [&](auto& holder, auto tag, const std::string& name) {
    using Param = Parameter<typename decltype(tag)::type>;
    if constexpr (!Param::kOut) holder = Param::Read(args[next++], name);
  };
  (read(std::get<I>(holders), std::type_identity<P>{}, names[I]), ...);

  std::vector<std::string> printed;
  [[maybe_unused]] const auto print = [&](auto& holder, auto tag, const std::string& name) {
    if constexpr (Parameter<typename decltype(tag)::type>::kOut)
      printed.push_back(name + "=" + Text(holder));
  };
  if constexpr (std::is_void_v<R>) {
    std::apply(operation, holders);
    (print(std::get<I>(holders), std::type_identity<P>{}, names[I]), ...);
  } else {
    const R result = std::apply(operation, holders);
    (print(std::get<I>(holders), std::type_identity<P>{}, names[I]), ...);
    printed.push_back("result=" + Text(result));
  }
  return printed;
}

std::vector<std::string> SplitNames(std::string_view names);

}  // namespace binding

// A command for a library operation; `names` lists its parameters, blank-separated, in order.
template <typename R, typename... P>
Command MakeCommand(std::string name, R (*operation)(P...), std::string_view names) {
  Command c;
  c.name = std::move(name);
  c.parameters = binding::SplitNames(names);
  if (c.parameters.size() != sizeof...(P))
    throw std::logic_error("parameter names of " + c.name + " do not match its signature");
  c.outParameter = {binding::Parameter<P>::kOut...};
  c.hasResult = !std::is_void_v<R>;
  std::vector<std::string> parameterNames = c.parameters;
  c.invoke = [operation, parameterNames](const std::vector<Token>& args) {
    return binding::Call(operation, parameterNames, args, std::index_sequence_for<P...>{});
  };
  return c;
}

}  // namespace vorpex_tool
