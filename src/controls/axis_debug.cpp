/*
 * Each Update writes four separate log lines, one per axis, by reading the value by name from the
 * current VirtualInput and appending it to a fixed label.
 */
#include "controls/axis_debug.h"

#include <sstream>
#include <string>

#include "platform/input/virtual_input.h"
#include "platform/log/log.h"

namespace brimhold {

namespace {

void LogAxis(const char* label, const char* axis) {
  std::ostringstream line;
  line << label << VirtualInput::Current().GetAxis(axis);
  LogInfo(line.str());
}

}  // namespace

void AxisDebug::Update() {
  LogAxis("Horizontal Axis ", "Horizontal");
  LogAxis("Vertical Axis ", "Vertical");
  LogAxis("Mouse X ", "Mouse X");
  LogAxis("Mouse Y ", "Mouse Y");
}

}  // namespace brimhold
