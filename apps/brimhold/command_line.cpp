/*
 * Reads command lines and prints usage from one table of flags. ParseCommandLine looks up each
 * argument, works out its value and hands it to the option's take function, which checks and
 * stores it or answers an error. The functions at the end build such takers for common kinds of
 * value. They keep references to their targets and views of their texts, so both must outlive the
 * table.
 */
#include "command_line.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace brimhold {
namespace {

constexpr std::size_t UsageWidth = 100;
constexpr std::size_t HelpColumn = 23;

const CommandLineOption* Find(const OptionTable& table, std::string_view flag) {
  // Without an equals sign this is the whole flag; "--rooms=3" is looked up as "--rooms".
  const std::string_view name = flag.substr(0, flag.find('='));
  const auto found = std::ranges::find(table, name, &CommandLineOption::name);
  if (found == table.end()) return nullptr;
  // The sizes differ only when an equals sign was given, which a switch does not accept.
  if (found->placeholder.empty() && name.size() != flag.size()) return nullptr;  // "--switch=x"
  return &*found;
}

std::string Synopsis(const CommandLineOption& option) {
  std::string text = "[" + std::string(option.name);
  if (!option.placeholder.empty()) text += " " + std::string(option.placeholder);
  return text + "]";
}

}  // namespace

// Options are stored as they are read, so those before an error have already been set when it is
// returned.
std::string ParseCommandLine(const OptionTable& table, int argc, const char* const* argv,
                             std::vector<const char*>* rest) {
  if (rest && argc > 0) rest->push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    // The short form is only looked up as --help. If the table lacks that flag, rest still
    // receives the argument as it was typed.
    const std::string_view flag = std::string_view(argv[i]) == "-h" ? "--help" : argv[i];
    const CommandLineOption* option = Find(table, flag);
    if (!option) {
      if (!rest) return "unknown flag '" + std::string(flag) + "'";
      rest->push_back(argv[i]);
      continue;
    }
    std::optional<std::string_view> value;
    // "--server=" gives an empty value, not a missing one. In the two-word form the next argument
    // is taken whatever it looks like: "--rooms --brains" hands "--brains" to --rooms, whose taker
    // refuses it.
    if (const std::size_t equals = flag.find('='); equals != std::string_view::npos)
      value = flag.substr(equals + 1);
    else if (!option->placeholder.empty() && i + 1 < argc)
      value = argv[++i];
    if (std::string error = option->take(value); !error.empty()) return error;
  }
  return {};
}

std::string OptionLines(const OptionTable& table) {
  std::string lines;
  for (const CommandLineOption& option : table) {
    std::string head = "  " + std::string(option.name);
    if (!option.placeholder.empty()) head += " " + std::string(option.placeholder);
    // Pads to the help column: "  --rooms R" has 11 characters and gets 12 spaces. A head too long
    // for that gets one space, and its help starts further right.
    head += head.size() + 1 < HelpColumn ? std::string(HelpColumn - head.size(), ' ') : std::string(" ");
    std::string_view help = option.help;
    // Runs at least once, so a flag with an empty help text still gets its line.
    for (bool first = true; first || !help.empty(); first = false) {
      const std::size_t end = std::min(help.find('\n'), help.size());
      lines += (first ? head : std::string(HelpColumn, ' ')) + std::string(help.substr(0, end)) + "\n";
      // Skips the line break as well; the min keeps the last line, which has none, from running
      // past the end.
      help.remove_prefix(std::min(end + 1, help.size()));
    }
  }
  return lines;
}

std::string Usage(std::string_view program, const OptionTable& table) {
  const std::string start = "usage: " + std::string(program);
  // text is the whole result, while line follows only the current row to measure its width.
  std::string text = start, line = start;
  for (const CommandLineOption& option : table) {
    const std::string item = Synopsis(option);
    // The 1 is the space before the item, and a row of exactly 100 characters still fits. Further
    // rows are indented to the end of the program's name, 20 columns for brimhold-bots.
    if (line.size() + 1 + item.size() > UsageWidth) {
      text += "\n" + std::string(start.size(), ' ');
      line = std::string(start.size(), ' ');
    }
    text += " " + item;
    line += " " + item;
  }
  return text + "\n" + OptionLines(table);
}

std::optional<ServerAddress> ParseServerAddress(std::string_view text) {
  // The last colon splits, so a host may contain colons itself: "a:b:80" is host "a:b" and port
  // 80.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view digits = text.substr(colon + 1);
  int port = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // from_chars stops at the first character it cannot use, so the end is checked to refuse "80x".
  // An empty port is an error already.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.starts_with('-') || port < 1 ||
      port > 65535)
    return std::nullopt;
  return ServerAddress{std::string(text.substr(0, colon)), static_cast<std::uint16_t>(port)};
}

// A missing value reads the same as an empty one, "got ''".
std::string Got(std::optional<std::string_view> value) { return "got '" + std::string(value.value_or("")) + "'"; }

CommandLineOption::Taker WholeNumber(std::string_view flag, std::int64_t low, std::int64_t high,
                                     std::function<void(std::int64_t)> set) {
  return [flag, low, high, set = std::move(set)](std::optional<std::string_view> value) -> std::string {
    const std::string_view text = value.value_or("");
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // A number too large for 64 bits sets error, and trailing text leaves end short. set therefore
    // sees only numbers within the bounds, which lets callers narrow them to int.
    if (value && error == std::errc() && end == text.data() + text.size() && n >= low && n <= high) {
      set(n);
      return {};
    }
    return std::string(flag) + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
           ", " + Got(value);
  };
}

// Ignores its argument, since a switch given with a value is turned away in Find.
CommandLineOption::Taker Switch(bool& flag) {
  return [&flag](std::optional<std::string_view>) {
    flag = true;
    return std::string();
  };
}

CommandLineOption::Taker Text(std::string_view flag, std::string_view what, std::string& target) {
  return [flag, what, &target](std::optional<std::string_view> value) -> std::string {
    if (!value || value->empty()) return std::string(flag) + " needs " + std::string(what);
    target = std::string(*value);
    return {};
  };
}

// Only checks the folder and neither opens nor creates the file.
CommandLineOption::Taker FileToWrite(std::string_view flag, std::string& target) {
  return [flag, &target](std::optional<std::string_view> value) -> std::string {
    if (!value || value->empty()) return std::string(flag) + " needs a path";
    const std::filesystem::path folder = std::filesystem::path(*value).parent_path();
    std::error_code error;
    // A bare name such as "out.txt" has no folder part and passes unchecked. With an error code
    // is_directory does not throw, and a folder that cannot be examined counts as missing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
      return std::string(flag) + ": the folder '" + folder.string() + "' does not exist";
    target = std::string(*value);
    return {};
  };
}

}  // namespace brimhold
