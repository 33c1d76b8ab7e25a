/*
 * Reads device bindings from JSON in three forms: the shipped file, a small document with an entry
 * of each kind, and broken documents. A parse reports through its error string, which stays empty
 * on success, while a failed one logs an error and still returns bindings. The tests therefore
 * check the error text or the captured log as well as the bindings.
 */
#include <gtest/gtest.h>

#include "controls/bindings_file.h"
#include "controls/default_bindings.h"
#include "platform/log/log.h"

namespace brimhold {
namespace {

TEST(BindingsFileTest, TheShippedFileReadsCleanly) {
  // A failed parse also returns filled lists, so the quiet log is what shows that the file itself
  // was read.
  LogCapture log;
  const InputBindings b = LoadDeviceBindings(std::string(BRIMHOLD_SOURCE_DIR) + "/data/" + DeviceBindingsFile);
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
  EXPECT_FALSE(b.keyAxes.empty());
  EXPECT_FALSE(b.controllerAxes.empty());
  ASSERT_EQ(b.mouseButtons.size(), 2u);
  EXPECT_EQ(b.mouseButtons[0].button, InputAction::Fire);
}

TEST(BindingsFileTest, ReadsEachKindOfBinding) {
  std::string error;
  const InputBindings b = ParseDeviceBindings(R"({"mouseScale": 0.2,
      "keyAxes": [{"key": "W", "axis": "Vertical", "value": 0.5}],
      "keyButtons": [{"key": "Space", "input": "Jump"}],
      "mouseButtons": [{"button": "Right", "input": "Fire2"}],
      "controllerButtons": [{"button": "North", "input": "Switch"}],
      "controllerAxes": [{"axis": "RightY", "input": "Look Y", "scale": -1}]})",
                                              "test.json", &error);
  EXPECT_EQ(error, "");
  EXPECT_FLOAT_EQ(b.mouseScale, 0.2f);
  ASSERT_EQ(b.keyAxes.size(), 1u);
  EXPECT_EQ(b.keyAxes[0].key, Key::W);
  EXPECT_FLOAT_EQ(b.keyAxes[0].value, 0.5f);
  ASSERT_EQ(b.controllerAxes.size(), 1u);
  EXPECT_EQ(b.controllerAxes[0].controllerAxis, ControllerAxis::RightY);
  // The file has its own names for inputs: "Switch" is read as SwitchWeapon.
  EXPECT_EQ(b.controllerButtons[0].button, InputAction::SwitchWeapon);
}

TEST(BindingsFileTest, ABadFileFallsBackToTheBuiltInBindingsNamingTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The first document is cut short. The other two each hold one unknown name, and the error must
  // give its list, index and field.
  const Case cases[] = {
      {"{", "parse error"},
      {R"({"mouseScale": 1, "keyAxes": [{"key": "F13", "axis": "Vertical", "value": 1}], "keyButtons": [],
          "mouseButtons": [], "controllerButtons": [], "controllerAxes": []})",
       "keyAxes[0].key"},
      {R"({"mouseScale": 1, "keyAxes": [], "keyButtons": [{"key": "R", "input": "Teleport"}],
          "mouseButtons": [], "controllerButtons": [], "controllerAxes": []})",
       "keyButtons[0].input"},
  };
  const InputBindings builtIn = DefaultDeviceBindings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    std::string error;
    const InputBindings b = ParseDeviceBindings(c.json, "test.json", &error);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_NE(error.find("test.json"), std::string::npos);
    // The last document has an empty keyAxes list, so keeping its readable part would give a size
    // of zero here.
    EXPECT_EQ(b.keyAxes.size(), builtIn.keyAxes.size());
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
  }
}

}  // namespace
}  // namespace brimhold
