/*
 * Looks the view up by id on every call, so a view that is gone reads as not mine with owner 0.
 */
#include "match/net_object.h"

#include "platform/net/net_messaging.h"

namespace brimhold {

NetView* NetObject::View() const { return NetMessaging::Current().FindView(viewId); }

bool NetObject::IsMine() const {
  const NetView* view = View();
  return view && view->IsMine();
}

std::int32_t NetObject::OwnerActor() const {
  const NetView* view = View();
  return view ? view->OwnerActor() : 0;
}

}  // namespace brimhold
