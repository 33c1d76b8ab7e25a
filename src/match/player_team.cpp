/*
 * Gives a side its translated name and puts its glove texture on the shared material.
 */
#include "match/player_team.h"

#include "localisation/translated_text.h"

namespace brimhold {

const std::string& PlayerTeam::FullName() {
  translation_.SetKey(GetDescription(team));
  return translation_.Text();
}

void PlayerTeam::RefreshGloves() {
  // A side without a material is skipped.
  if (glovesMaterial) glovesMaterial->mainTexture = glovesTexture;
}

}  // namespace brimhold
