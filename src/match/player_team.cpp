#include "match/player_team.h"

#include "localisation/language_helper.h"

namespace brimhold {

const std::string& PlayerTeam::FullName() {
  if (translation_.empty()) translation_ = LanguageHelper::GetTranslation(GetDescription(team));
  return translation_;
}

void PlayerTeam::RefreshGloves() {
  if (glovesMaterial) glovesMaterial->mainTexture = glovesTexture;
}

}  // namespace brimhold
