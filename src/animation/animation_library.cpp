/*
 * Looks clips up by name in a linear scan and keeps one library per client context, so code
 * running under another context reads another set.
 */
#include "animation/animation_library.h"

#include "platform/context/client_context.h"

namespace brimhold {

// The pointer leads into the given vector, so it lasts only until that vector changes. With
// duplicate names the first wins.
const Clip* AnimationLibrary::FindIn(const std::vector<Clip>& clips, std::string_view name) {
  for (const Clip& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

Clip AnimationLibrary::ClipOr(const std::vector<Clip>& clips, std::string_view name) {
  const Clip* clip = FindIn(clips, name);
  // A clip without keys samples to an empty pose, and blending reads its joints as unturned.
  return clip ? *clip : Clip{std::string(name), 1, false, {}};
}

const AnimationLibrary& AnimationLibrary::Current() { return ClientContext::Current().Get<AnimationLibrary>(); }

void AnimationLibrary::InstallCurrent(AnimationLibrary library) {
  ClientContext::Current().Get<AnimationLibrary>() = std::move(library);
}

}  // namespace brimhold
