#pragma once

#include "connection_watch.h"

namespace brimhold {

class UiCanvas;
class UiText;
class UiSystem;

// The connection watch in the game window: what it says stays on screen until the game is
// in a room, so a player facing an empty sky reads the tries; when it gives up, the reason
// comes in a notification window that offers to try again or to quit.
class ConnectionNotice {
public:
  ConnectionNotice(ConnectionWatch& watch, UiSystem& ui);
  ~ConnectionNotice();
  ConnectionNotice(const ConnectionNotice&) = delete;
  ConnectionNotice& operator=(const ConnectionNotice&) = delete;

  // Once a frame, before the UI is laid out.
  void Update();
  bool QuitChosen() const { return quit_; }
  const UiText& line() const { return *line_; }

private:
  ConnectionWatch& watch_;
  UiSystem& ui_;
  UiCanvas& canvas_;
  UiText* line_;
  bool asked_ = false;
  bool quit_ = false;
};

}  // namespace brimhold
