#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hud/flag_markers.h"
#include "hud/owned_canvas.h"
#include "hud/scope_overlay.h"
#include "platform/engine/component.h"
#include "platform/engine/registration.h"
#include "platform/math/vec3.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_text.h"

namespace brimhold {

// What one remote player's tag shows and when: the symbol and name close up, the symbol
// alone for a friend further off, nothing for an enemy beyond distanceHide.
struct DrawName {
  static constexpr float distanceHide = 10;
  static constexpr float friendlyDistance = 25;
  static constexpr const char* enemySymbol = "<color=#e64a00>\u25BC</color>";
  static constexpr const char* friendlySymbol = "<color=#3399ff>\u25BC</color>";

  void Setup(bool enemy, const std::string& playerName);
  // The tag's text for a point at depth z, projected that far from the screen's middle
  // (the peripheral distance is a quarter of the screen's width); none hides it.
  std::optional<std::string> TextAt(float z, float fromMiddle, float peripheral) const;

  bool Enemy = false;
  bool IsSetUp = false;
  bool visible = true;
  std::string CloseName, FarName;
};

// A remote player as its tag needs it.
struct TagSubject {
  int actor = 0;
  Vec3 head;
  std::string name;
  bool enemy = true;
};

// The name tags over the other players, each a pooled label placed at the player's head
// as the camera sees it. Hidden behind walls, at start, while the local player is dead and
// from the round's end; shown when the local player spawns. The flags' markers and the
// scope's overlay share its canvas.
class PlayerTagCanvas : public Component {
public:
  static constexpr int SortOrder = 3;
  static constexpr float HeadHeight = 1.25f;  // above the body's centre
  static PlayerTagCanvas* Instance();

  // The camera the tags are placed for; none takes the local player's eyes.
  std::optional<Camera> camera;
  // Walls hide tags; off where there is no physics to ask.
  bool wallsHide = true;

  // Places the tags of these players for the camera; players not listed lose theirs.
  void PlaceTags(const std::vector<TagSubject>& subjects, const Camera& eye);
  // The visibility switch of a player's tag (the kill camera hides the watched one's).
  void ToggleNameTag(int actor, bool shown);
  std::size_t shownTags() const;
  UiCanvas* canvas() const { return canvas_.get(); }
  const UiText* TagOf(int actor) const;
  // The camera of this frame: the one set, else the local player's eyes or the room's.
  Camera ViewCamera() const;
  FlagMarkers flags;
  ScopeOverlay scope;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override { canvas_.Release(); }

private:
  struct Tag {
    DrawName name;
    UiText* label = nullptr;
    std::string setupName;  // the nickname and side it was set up with
    bool setupEnemy = false;
    bool seen = false;
  };
  void GatherSubjects();
  UiText* TakeLabel();
  void Place(Tag& tag, Vec3 head, const Camera& eye, Vec2 screen);
  bool Hidden(const Camera& eye, Vec3 head) const;

  OwnedCanvas canvas_;
  UiWidget* tagLayer_ = nullptr;
  std::map<int, Tag> tags_;
  std::vector<UiText*> pool_;
  std::vector<TagSubject> subjects_;  // reused each frame
  Registration spawnListener_, deathListener_, phaseListener_;
};

}  // namespace brimhold
