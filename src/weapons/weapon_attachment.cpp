/*
 * Shows or hides an attachment's model together with the objects tied to it.
 */
#include "weapons/weapon_attachment.h"

namespace brimhold {

void WeaponAttachment::ToggleVisible(bool visible) {
  for (const Handle<GameObject>& affected : affectedObjects) {
    if (affected) affected->SetActive(visible);
  }
  gameObject().SetActive(visible);
}

}  // namespace brimhold
