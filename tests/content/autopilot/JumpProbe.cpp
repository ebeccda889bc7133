// A look at the big jumps of one level as the autopilot drives them through
// the real gameplay scene: each flight's length, and with --trace every step
// from just before each big landing to 3 s after it (wheel contacts, vertical
// speed, height over the deck, spring compression per wheel, chassis contacts
// with the track, the follow camera's place beside the jeep).
//
//   jump_probe LEVEL JEEP [--trace]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <charconv>
#include <cstring>
#include <system_error>
#include <string>

#include "content/autopilot/TrackPath.h"
#include "content/jeeps/JeepCatalogue.h"
#include "content/track/BigJump.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/ZuGameManager.h"
#include "game/level/triggercomplete.h"
#include "tests/content/autopilot/ChassisContacts.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

// A whole number from LO to HI, all of the argument and nothing else.
bool parseIn(const char* text, int lo, int hi, int& out) {
  // from_chars skips no spaces and takes no plus sign, and a number too big for int sets ec. For
  // "12x" it reads 12 and stops at the x, so p is short of the end and the argument is refused.
  // The range is tested last, so out may already hold a refused number.
  const char* end = text + std::strlen(text);
  const auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
  int level = 0, jeepIndex = 0;
  // The count is tested first, so argv[1] and argv[2] are read only when they exist.
  if (argc < 3 || argc > 4 || !parseIn(argv[1], 1, 50, level) ||
      !parseIn(argv[2], 0, content::jeeps::kJeepCount - 1, jeepIndex) ||
      (argc == 4 && std::strcmp(argv[3], "--trace") != 0)) {
    std::fprintf(stderr, "usage: %s LEVEL JEEP [--trace]  (LEVEL 1-50, JEEP 0-%d)\n", argv[0],
                 content::jeeps::kJeepCount - 1);
    return 2;
  }
  // A fourth argument other than --trace was refused above, so the count alone settles it.
  const bool trace = argc == 4;
  // The level as the gameplay tests build it, the autopilot driving from the start.
  gameplayscene::Level g(level, {}, jeepIndex);
  g.autopilot();
  game::ZuGameManager* gm = game::ZuGameManager::instance.get();
  engine::GameObject* jeep = gm ? gm->veh.get() : nullptr;
  engine::GameObject* root = g.game.find("Levels/Track" + std::to_string(level));
  if (!jeep || !root) return 3;
  auto* car = jeep->getComponent<engine::vehicle::VehicleController>();
  auto* body = jeep->getComponent<engine::physics::Rigidbody>();
  const auto* path = root->getComponent<content::autopilot::TrackPath>();
  engine::GameObject* camera = g.game.find("VehicleCamera");
  // Samples are in the track's own space: deck points go out through this matrix, the jeep's
  // position comes in through its inverse.
  const glm::mat4 toWorld = root->transform().worldMatrix();

  int hint = 0, fromSample = 0;
  // Zero air means the jeep was on its wheels the frame before. The 99 lies beyond every window
  // tested below (2, 3 and 4 s), so nothing counts as following a big landing until there is one.
  float air = 0.0f, sinceBig = 99.0f;
  glm::vec3 launch(0.0f);
  float landSpeed = 0.0f, minSpeed = 0.0f;
  int knocks = 0;
  const float dt = 1.0f / 60.0f;
  // Gives up after 90000 frames, 25 minutes at 60 a second.
  for (int frame = 0; frame < 60 * 1500 && !game::triggercomplete::finsihed; ++frame) {
    g.game.frames(1);
    const glm::vec3 p = jeep->transform().position();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    hint = path->nearest(glm::vec3(toLocal * glm::vec4(p, 1.0f)), hint);
    const content::track::Sample& s = path->samples[static_cast<std::size_t>(hint)];
    const content::track::Piece& piece = path->pieces[static_cast<std::size_t>(s.piece)];
    const bool big = content::track::isBigJump({piece.kind, piece.params});
    const int on = car->wheelsOnGround();
    // A single wheel touching ends the flight.
    if (on == 0) {
      // First frame off the ground: the take-off sample and velocity are kept here, since both
      // have changed by the time the flight is reported.
      if (air == 0.0f) {
        fromSample = hint;
        launch = body->linearVelocity();
      }
      air += dt;
    } else {
      // Hops of up to about a quarter second go unreported.
      if (air > 0.25f) {
        const content::track::Sample& from = path->samples[static_cast<std::size_t>(fromSample)];
        const content::track::Piece& fp = path->pieces[static_cast<std::size_t>(from.piece)];
        const bool fromBig = content::track::isBigJump({fp.kind, fp.params});
        // Speed over the ground, for the launch angle: 17 m/s along and 3 m/s up make about 10
        // degrees.
        const float flat = glm::length(glm::vec2(launch.x, launch.z));
        std::printf("at %.2f s: ", frame / 60.0);
        // Printed before sinceBig is reset below, so the closing note refers to an earlier big
        // landing, not to this one.
        std::printf("flight %.2f s from %.0f m (%s%s) to %.0f m, launched at %.1f m/s %.1f deg (laid for %.1f m/s %.1f deg, "
                    "designed air %.2f s)%s\n",
                    air, from.distance,
                    std::string(content::track::pieceName(fp.kind)).c_str(), fromBig ? ", big" : "", s.distance,
                    glm::length(launch), glm::degrees(std::atan2(launch.y, flat)),
                    fp.params.launchSpeed * static_cast<float>(content::track::kBigJumpNominal), fp.params.takeoffDeg,
                    fromBig ? content::track::airTime(fp.params, content::track::kBigJumpNominal * fp.params.launchSpeed)
                            : 0.0,
                    sinceBig < 4.0f ? "  <- after a big landing" : "");
        // A new big landing inside the 2 s window starts the measurement over, and the earlier one
        // gets no summary line.
        if (fromBig && air > 1.5f) {
          sinceBig = 0.0f;
          landSpeed = minSpeed = glm::length(body->linearVelocity());
          knocks = 0;
        }
      }
      air = 0.0f;
    }
    // Trace from just before the big landing (the jeep falling onto the hill) on.
    const bool nearLanding = big && on == 0 && air > 1.2f;
    if (trace && (sinceBig < 3.0f || nearLanding)) {
      const glm::vec3 deck = glm::vec3(toWorld * glm::vec4(s.position, 1.0f));
      const glm::vec3 v = body->linearVelocity();
      const glm::vec3 cam = camera ? camera->transform().position() : glm::vec3(0.0f);
      const glm::vec3 f = jeep->transform().forward();
      // Before touchdown the time is minus the seconds flown so far, so it runs from about -1.2
      // further down, then jumps to +0.000 on the landing step.
      std::printf(
          "  t%+.3f d %6.1f %-8s wh %d%d%d%d comp %.2f %.2f %.2f %.2f vy %+6.2f v %5.1f h %+5.2f pitch %+5.1f deck "
          "%+5.1f chassis %d cam up %+5.2f back %5.2f\n",
          sinceBig < 3.0f ? sinceBig : -air, s.distance, std::string(content::track::pieceName(piece.kind)).c_str(), car->wheelOnGround(0),
          car->wheelOnGround(1), car->wheelOnGround(2), car->wheelOnGround(3), car->suspensionCompression(0),
          car->suspensionCompression(1), car->suspensionCompression(2), car->suspensionCompression(3), v.y,
          glm::length(v), p.y - deck.y, glm::degrees(std::asin(f.y)), -s.pitch, autopilottest::chassisContacts(*jeep),
          cam.y - p.y, glm::length(glm::vec2(cam.x - p.x, cam.z - p.z)));
    }
    if (sinceBig < 2.0f) {
      minSpeed = std::min(minSpeed, glm::length(body->linearVelocity()));
      // Counts steps with any chassis contact, not the contacts themselves.
      knocks += autopilottest::chassisContacts(*jeep) > 0 ? 1 : 0;
      // True only on the window's last step: the same sum becomes sinceBig below and closes the
      // window, so the line prints once.
      if (sinceBig + dt >= 2.0f)
        std::printf("landing: speed %.1f m/s, lowest in 2 s %.1f m/s, chassis on the deck %d steps\n", landSpeed,
                    minSpeed, knocks);
    }
    // Advanced last, so the landing step itself is measured and traced at zero.
    sinceBig += dt;
  }
  std::printf("%s\n", game::triggercomplete::finsihed ? "finished" : "not finished");
  // Exit codes: 0 finished, 1 out of time, 2 bad arguments, 3 no jeep or track in the scene.
  return game::triggercomplete::finsihed ? 0 : 1;
}
