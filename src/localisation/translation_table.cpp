/*
 * Turns the JSON text of a flat translation table into a key-to-text map, for two kinds of caller.
 * One pass of parser events fills a TranslationTableRead with the entries and the keys that were
 * repeated or not text. The authored path reports those keys through a JsonReader and then returns
 * no table, while the cached path logs them and returns the entries that remain. Loading from disk
 * only reads the file and passes its contents to the authored path.
 */
#include "localisation/translation_table.h"

#include <fstream>
#include <sstream>

#include "platform/log/log.h"

namespace brimhold {
namespace {

// Builds the flat table straight from the parser's events: no document tree is made, and
// the first text of a repeated key stays (the tree parser would keep the last).
class TableBuilder final : public nlohmann::json_sax<Json> {
public:
  explicit TableBuilder(TranslationTableRead& read) : read_(read) {}

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool string(string_t& text) override {
    // Depth 1 is directly inside the outermost container. Deeper strings belong to a member that
    // Open has already recorded, and a string at depth 0 is the whole document.
    if (depth_ != 1) return Value();
    // try_emplace leaves the existing entry alone when the key is taken. key_ is copied rather
    // than moved because it may still be needed for Repeated.
    if (!read_.Entries.try_emplace(key_, std::move(text)).second) read_.Repeated.push_back(key_);
    return true;
  }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    // Nested names are ignored, so key_ keeps naming the top-level member being read.
    if (depth_ == 1) key_ = std::move(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    // Returning false stops the parse and makes sax_parse return false.
    read_.Problem = error.what();
    return false;
  }
  bool TopWasObject() const { return topWasObject_; }

private:
  // A value where a text belongs: the top of the document, or a member that is not text.
  bool Value() {
    if (depth_ == 1) read_.NotText.push_back(key_);
    return true;
  }
  bool Open(bool object) {
    if (depth_ == 0) topWasObject_ = object;
    // Recorded before the depth grows, so {"a":{"b":1}} lists "a" once and says nothing of "b".
    if (depth_ == 1) read_.NotText.push_back(key_);
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }

  TranslationTableRead& read_;
  std::string key_;
  int depth_ = 0;
  bool topWasObject_ = false;
};

}  // namespace

TranslationTableRead ReadTranslationTable(std::string_view text) {
  TranslationTableRead read;
  TableBuilder builder(read);
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
  // Valid JSON of another shape, such as an array or a bare number, raises no parse error, so the
  // problem is set here.
  if (parsed && !builder.TopWasObject()) read.Problem = "must hold a JSON object";
  read.Parsed = parsed && builder.TopWasObject();
  // Entries can already hold texts read before a syntax error, or strings of a top-level array
  // stored under an empty key.
  if (!read.Parsed) read.Entries.clear();
  return read;
}

std::optional<TranslationTable> ParseAuthoredTable(std::string_view text, JsonReader& reader) {
  TranslationTableRead read = ReadTranslationTable(text);
  if (!read.Parsed) {
    // ReadTranslationTable's own message begins with "must" and reads well alone; parser messages
    // get the prefix. Rewording that message means changing this test too.
    reader.AddError({}, read.Problem.starts_with("must") ? read.Problem : "invalid JSON: " + read.Problem);
    return std::nullopt;
  }
  for (const std::string& key : read.Repeated) reader.AddError(key, "appears twice in one object");
  for (const std::string& key : read.NotText) reader.AddError(key, "expected a string");
  // Checked after both loops, so one run reports all the bad keys together.
  if (!reader.Ok()) return std::nullopt;
  // A member of a local is not moved implicitly on return; without std::move the whole map would
  // be copied.
  return std::move(read.Entries);
}

std::optional<TranslationTable> LoadAuthoredTable(const std::filesystem::path& file, JsonReader& reader) {
  std::error_code error;
  std::ifstream in;
  // The error_code overload reports a failed lookup as false instead of throwing, so a missing
  // file ends in the same error as an unopenable one.
  if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
  if (!in.is_open()) {
    reader.AddError({}, "cannot be read");
    return std::nullopt;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  return ParseAuthoredTable(contents.str(), reader);
}

std::optional<TranslationTable> ParseCachedTable(std::string_view text, std::string_view language) {
  const std::string source = "cached " + std::string(language) + " table";
  // Empty text is caught before the parser, which would otherwise report it as a syntax error;
  // here it is only a warning.
  if (text.empty()) {
    LogWarning("Empty translation", source);
    return std::nullopt;
  }
  TranslationTableRead read = ReadTranslationTable(text);
  if (!read.Parsed) {
    LogError(read.Problem, source);
    return std::nullopt;
  }
  for (const std::string& key : read.Repeated) LogWarning("Duplicate key found! " + EscapeForLog(key), source);
  for (const std::string& key : read.NotText) LogWarning("Not a text, left out: " + EscapeForLog(key), source);
  return std::move(read.Entries);
}

}  // namespace brimhold
