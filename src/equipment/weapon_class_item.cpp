/*
 * Ties one menu button to one class. A press only hands the class to ClassItems; the look follows
 * in ApplyClass, which runs once at Start and again on each class change. The listener is added in
 * Awake and reset in OnDestroy, since it captures this object.
 */
#include "equipment/weapon_class_item.h"

#include "equipment/class_items.h"
#include "match/event_handler.h"
#include "platform/prefs/pref_store.h"

namespace brimhold {

void WeaponClassItem::Awake() {
  classListener_ = EventHandler::OnClassChanged().Add([this](WeaponClass current) { ApplyClass(current); });
}

void WeaponClassItem::Start() { ApplyClass(ClassItems::CurrentClass()); }

void WeaponClassItem::OnDestroy() { classListener_.Reset(); }

void WeaponClassItem::SelectClass() { ClassItems::SetCurrentClass(ActivatedWeaponClass); }

void WeaponClassItem::ApplyClass(WeaponClass current) {
  active_ = current == ActivatedWeaponClass;
  if (active_) PrefStore::Current().SetInt(ClassItems::LastClassKey, static_cast<int>(current));
  for (const Handle<GameObject>& object : activatedGameObjects)
    if (object) object->SetActive(active_);
  background = active_ ? activeColor : inactiveColor;
}

}  // namespace brimhold
