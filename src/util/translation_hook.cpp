/*
 * Keeps one lookup function per client context and sends keys through it. Setting a new lookup
 * replaces the old one, and an empty function restores the plain keys.
 */
#include "util/translation_hook.h"

#include <utility>

#include "platform/context/client_context.h"

namespace brimhold::utility {
namespace {

struct TranslationHookState {
  TranslationLookup lookup;
};

}  // namespace

void SetTranslationLookup(TranslationLookup lookup) {
  ClientContext::Current().Get<TranslationHookState>().lookup = std::move(lookup);
}

std::string Translate(std::string_view key) {
  const auto& lookup = ClientContext::Current().Get<TranslationHookState>().lookup;
  return lookup ? lookup(key) : std::string(key);
}

}  // namespace brimhold::utility
