#pragma once

#include <deque>
#include <functional>

#include "util/notice.h"

namespace brimhold {

// Where the notices and loading screens of UtilityUI show. A client without one keeps its
// notices in a queue that Answer works through and finishes every loading fade at once; the
// windowed game installs one that draws them.
class UtilityView {
public:
  virtual ~UtilityView() = default;
  virtual void Open(Notice notice) = 0;
  // The shown notice first, then the waiting ones.
  virtual const std::deque<Notice>& Items() const = 0;
  virtual bool Showing() const = 0;
  // Presses the shown notice's confirm (or acknowledge) or deny button; false when none is
  // open or its buttons do not act yet.
  virtual bool Answer(bool confirm) = 0;
  virtual void SetLoading(bool intro, bool show, bool snap, bool pulse, std::function<void()> onFaded) = 0;
  virtual void SetLoadingProgress(float progress) = 0;
  virtual void Update(float deltaTime) = 0;
};

}  // namespace brimhold
