#pragma once

#include <string>

#include "platform/ui/ui_canvas.h"

namespace brimhold {

// A canvas of the current client's UI that goes when its owner goes (unless the whole UI
// went first, as when a client is torn down).
class OwnedCanvas {
public:
  OwnedCanvas() = default;
  OwnedCanvas(const OwnedCanvas&) = delete;
  OwnedCanvas& operator=(const OwnedCanvas&) = delete;
  ~OwnedCanvas() { Release(); }

  UiCanvas& Create(std::string name, int sortOrder);
  void Release();
  UiCanvas* get() const { return canvas_; }
  UiWidget& root() const { return canvas_->root(); }

private:
  UiCanvas* canvas_ = nullptr;
};

}  // namespace brimhold
