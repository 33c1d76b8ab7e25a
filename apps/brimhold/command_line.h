#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brimhold {

// One flag of a program's command line, as its usage text shows it. A flag with a
// placeholder takes "--name VALUE" or "--name=VALUE"; a switch takes nothing. Take receives
// the value (none when it is missing, or for a switch) and answers the error to print,
// empty when the value was taken.
struct CommandLineOption {
  using Taker = std::function<std::string(std::optional<std::string_view> value)>;

  std::string_view name;
  std::string_view placeholder;  // "N", "FILE"; empty for a switch
  std::string_view help;         // may run over several lines
  Taker take;
};

using OptionTable = std::vector<CommandLineOption>;

// A program's options as its command line gave them.
template <class Options> struct OptionsParse {
  Options options;
  std::string error;  // empty when the command line was understood
};

// Reads argv[1..] by the table and stops at the first error, which it returns ("unknown
// flag '--x'" for a flag the table lacks). With rest, flags the table lacks are kept there
// instead, in order, after argv[0].
std::string ParseCommandLine(const OptionTable& table, int argc, const char* const* argv,
                             std::vector<const char*>* rest = nullptr);

// "usage: PROGRAM [--a N] [--b]..." wrapped at 100 columns, then a line per flag.
std::string Usage(std::string_view program, const OptionTable& table);
// The flags' lines alone: name and placeholder, then the help from column 23.
std::string OptionLines(const OptionTable& table);

// A whole number from low to high. The error names the flag and the bounds.
CommandLineOption::Taker WholeNumber(std::string_view flag, std::int64_t low, std::int64_t high,
                                     std::function<void(std::int64_t)> set);
// Sets the flag to true; a switch.
CommandLineOption::Taker Switch(bool& flag);
// A non-empty text; what names it in the error ("--say needs a text").
CommandLineOption::Taker Text(std::string_view flag, std::string_view what, std::string& target);
// A file to write whose folder exists: a missing folder is refused, not made.
CommandLineOption::Taker FileToWrite(std::string_view flag, std::string& target);

// A room server to play on, from "--server HOST:PORT".
struct ServerAddress {
  std::string host;
  std::uint16_t port = 0;
};

// "HOST:PORT" with a non-empty host and a port in 1..65535.
std::optional<ServerAddress> ParseServerAddress(std::string_view text);

// "got 'VALUE'", the end of most errors.
std::string Got(std::optional<std::string_view> value);

}  // namespace brimhold
