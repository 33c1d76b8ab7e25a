/*
 * Times an object's stay and then hands it back to a pool above it, or deactivates it when there
 * is none.
 */
#include "util/components/destroy_after.h"

#include "util/components/simple_pool.h"

namespace brimhold {

DestroyAfter::DestroyAfter() {
  RegisterInvokable("ResetAfter", [this] { ResetAfter(); });
}

void DestroyAfter::OnEnable() { Invoke("ResetAfter", destroyAfter); }

// Cancelling here gives a reused object its full time again.
void DestroyAfter::OnDisable() { CancelInvoke("ResetAfter"); }

void DestroyAfter::ResetAfter() {
  Transform* parent = transform().parent();
  SimplePool* pool = parent ? parent->gameObject().GetComponentInParent<SimplePool>() : nullptr;
  if (pool)
    pool->Remove(&gameObject());
  else
    gameObject().SetActive(false);
}

}  // namespace brimhold
