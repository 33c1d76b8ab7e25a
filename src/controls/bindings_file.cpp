/*
 * Turns a JSON text into the bindings from keys, buttons and axes to virtual inputs.
 * LoadDeviceBindings reads the file and passes it to ParseDeviceBindings, where ReadBindings looks
 * each name up and collects errors in the JsonReader. The result is all or nothing: a single error
 * discards what was read, and the built-in bindings are returned.
 */
#include "controls/bindings_file.h"

#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "controls/default_bindings.h"
#include "platform/json/json_reader.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

// N must equal the number of rows. A larger N still compiles but leaves rows with an empty name,
// and those would match an empty string in the file.
template <class E, std::size_t N> using NameTable = std::array<std::pair<std::string_view, E>, N>;

// A key has to be listed here before the file can bind it. The table covers the keys that
// DefaultDeviceBindings uses, so a file can express the built-in layout.
constexpr NameTable<Key, 23> kKeys{{
    {"A", Key::A},
    {"B", Key::B},
    {"C", Key::C},
    {"D", Key::D},
    {"E", Key::E},
    {"F", Key::F},
    {"G", Key::G},
    {"Q", Key::Q},
    {"R", Key::R},
    {"S", Key::S},
    {"W", Key::W},
    {"X", Key::X},
    {"Z", Key::Z},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Space", Key::Space},
    {"LeftControl", Key::LeftControl},
    {"LeftShift", Key::LeftShift},
    {"Tab", Key::Tab},
    {"Escape", Key::Escape},
    {"Return", Key::Return},
}};
// "Left" and "Right" are arrow keys in kKeys as well; they do not clash because each list of the
// file is looked up in its own table.
constexpr NameTable<MouseButton, 3> kMouseButtons{
    {{"Left", MouseButton::Left}, {"Right", MouseButton::Right}, {"Middle", MouseButton::Middle}}};
constexpr NameTable<ControllerButton, 14> kControllerButtons{{
    {"South", ControllerButton::South},
    {"East", ControllerButton::East},
    {"West", ControllerButton::West},
    {"North", ControllerButton::North},
    {"LeftShoulder", ControllerButton::LeftShoulder},
    {"RightShoulder", ControllerButton::RightShoulder},
    {"LeftStick", ControllerButton::LeftStick},
    {"RightStick", ControllerButton::RightStick},
    {"Back", ControllerButton::Back},
    {"Start", ControllerButton::Start},
    {"DPadUp", ControllerButton::DPadUp},
    {"DPadDown", ControllerButton::DPadDown},
    {"DPadLeft", ControllerButton::DPadLeft},
    {"DPadRight", ControllerButton::DPadRight},
}};
// The triggers are axes and have no entry among the buttons, so a file binds them through
// controllerAxes with a scale.
constexpr NameTable<ControllerAxis, 6> kControllerAxes{{
    {"LeftX", ControllerAxis::LeftX},
    {"LeftY", ControllerAxis::LeftY},
    {"RightX", ControllerAxis::RightX},
    {"RightY", ControllerAxis::RightY},
    {"LeftTrigger", ControllerAxis::LeftTrigger},
    {"RightTrigger", ControllerAxis::RightTrigger},
}};

// Compares exactly, including case. The unknown-name error is added only when the field is
// present.
template <class E, std::size_t N>
std::optional<E> Named(const JsonField& field, const NameTable<E, N>& table, JsonReader& reader) {
  const std::string name = field.String();
  for (const auto& [text, value] : table)
    if (text == name) return value;
  if (field.Present()) reader.AddError(field.Path(), "unknown name '" + name + "'");
  return std::nullopt;
}

// Only the game's own virtual inputs may be bound.
std::optional<InputAction> Input(const JsonField& field, JsonReader& reader) {
  const std::string name = field.String();
  if (const std::optional<InputAction> input = InputActionNamed(name)) return input;
  if (field.Present()) reader.AddError(field.Path(), "unknown virtual input '" + name + "'");
  return std::nullopt;
}

// Calls add for each element of the array member.
template <class Add> void Each(const JsonField& root, std::string_view member, Add add) {
  const JsonField list = root[member];
  for (std::size_t i = 0; i < list.Size(); ++i) add(list[i]);
}

// Both names of an entry are looked up before either is tested, so an entry with two wrong names
// reports both. An entry is added only when both are known.
void ReadBindings(const JsonField& root, JsonReader& reader, InputBindings& b) {
  // Passes the current value as the fallback, so a file without mouseScale keeps the one
  // InputBindings starts with.
  b.mouseScale = root["mouseScale"].Float(b.mouseScale);
  Each(root, "keyAxes", [&](const JsonField& e) {
    const auto key = Named(e["key"], kKeys, reader);
    const auto axis = Input(e["axis"], reader);
    const float value = e["value"].Float();
    if (key && axis) b.keyAxes.push_back({*key, *axis, value});
  });
  Each(root, "keyButtons", [&](const JsonField& e) {
    const auto key = Named(e["key"], kKeys, reader);
    const auto input = Input(e["input"], reader);
    if (key && input) b.keyButtons.push_back({*key, *input});
  });
  Each(root, "mouseButtons", [&](const JsonField& e) {
    const auto button = Named(e["button"], kMouseButtons, reader);
    const auto input = Input(e["input"], reader);
    if (button && input) b.mouseButtons.push_back({*button, *input});
  });
  Each(root, "controllerButtons", [&](const JsonField& e) {
    const auto button = Named(e["button"], kControllerButtons, reader);
    const auto input = Input(e["input"], reader);
    if (button && input) b.controllerButtons.push_back({*button, *input});
  });
  // Here "axis" names the controller's axis and "input" the virtual one; in keyAxes "axis" is the
  // virtual input.
  Each(root, "controllerAxes", [&](const JsonField& e) {
    const auto axis = Named(e["axis"], kControllerAxes, reader);
    const auto input = Input(e["input"], reader);
    const float scale = e["scale"].Float();
    if (axis && input) b.controllerAxes.push_back({*axis, *input, scale});
  });
}

}  // namespace

// The caller's string gets the first error only, while the log gets them all. The error pointer
// may be null.
InputBindings ParseDeviceBindings(std::string_view json, const std::string& source, std::string* error) {
  JsonReader reader(source);
  InputBindings bindings;
  // The document lives only as long as this statement, so ReadBindings must copy whatever it
  // keeps.
  if (const std::optional<Json> document = reader.Parse(json)) ReadBindings(reader.Root(*document), reader, bindings);
  if (reader.Ok()) return bindings;
  if (error) *error = reader.Errors().front();
  reader.LogErrors();
  return DefaultDeviceBindings();
}

// An unreadable file gives one warning and the built-in bindings. Errors in the content go to the
// log alone, since no error string is passed on.
InputBindings LoadDeviceBindings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogWarning(path + ": cannot be read; using the built-in bindings");
    return DefaultDeviceBindings();
  }
  // The empty braces make the end-of-stream iterator, so the whole file is read.
  const std::string text(std::istreambuf_iterator<char>(in), {});
  return ParseDeviceBindings(text, path, nullptr);
}

}  // namespace brimhold
