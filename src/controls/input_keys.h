#pragma once

namespace brimhold {

// The controller and gyroscope switches: preference keys of the current client, made on
// first use, when their stored value is applied to the input once.
class InputKeys {
public:
  static constexpr bool StartingControllerSetting = false;
  static constexpr bool StartingGyroSetting = false;

  InputKeys() = delete;

  // "controller": also read the named inputs from a game controller.
  static bool UsingController();
  static void SetUsingController(bool on);
  // "gyro": the device gyroscope turns the view.
  static bool UsingGyro();
  static void SetUsingGyro(bool on);
};

}  // namespace brimhold
