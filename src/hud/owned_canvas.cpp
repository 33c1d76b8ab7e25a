/*
 * Holds at most one canvas: Create releases the previous one first, and Release removes it only if
 * the UI system still exists, then clears the pointer.
 */
#include "hud/owned_canvas.h"

#include "platform/context/client_context.h"
#include "platform/ui/ui_system.h"

namespace brimhold {

UiCanvas& OwnedCanvas::Create(std::string name, int sortOrder) {
  Release();
  canvas_ = &UiSystem::Current().AddCanvas(std::move(name), sortOrder);
  return *canvas_;
}

void OwnedCanvas::Release() {
  if (!canvas_) return;
  if (UiSystem* ui = ClientContext::Current().Find<UiSystem>()) ui->RemoveCanvas(*canvas_);
  canvas_ = nullptr;
}

}  // namespace brimhold
