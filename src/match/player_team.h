#pragma once

#include <string>

#include "localisation/translated_text.h"
#include "match/team.h"

namespace brimhold {

// The material the local first-person gloves share; a side's texture goes on it.
struct GlovesMaterial {
  std::string mainTexture;
};

// A side as a mode presents it (authored).
class PlayerTeam {
public:
  Team team = Team::None;
  GlovesMaterial* glovesMaterial = nullptr;
  std::string glovesTexture;

  // The translated side name, looked up again after a language change.
  const std::string& FullName();
  void RefreshGloves();

private:
  TranslatedText translation_;
};

}  // namespace brimhold
