// The jeep's body below the belt line: lower body cut around the wheels,
// flares over them, the tub and the bonnet, then the two ends.
#include <cmath>

#include "content/jeeps/ModelParts.h"

namespace content::jeeps::parts {

namespace {

// The path pushed out by `by` along its outward side (left of its direction,
// as it runs rear to front over the wheel), with mitred corners.
std::vector<glm::vec2> offsetPath(const std::vector<glm::vec2>& path, float by) {
  auto normalOf = [&](std::size_t i) {
    const glm::vec2 d = glm::normalize(path[i + 1] - path[i]);
    return glm::vec2(-d.y, d.x);
  };
  std::vector<glm::vec2> out(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    const glm::vec2 a = i > 0 ? normalOf(i - 1) : normalOf(i);
    const glm::vec2 c = i + 1 < path.size() ? normalOf(i) : normalOf(i - 1);
    const glm::vec2 n = glm::normalize(a + c);
    out[i] = path[i] + n * (by / glm::dot(n, a));
  }
  return out;
}

void addArch(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f, float axleZ) {
  const std::vector<glm::vec2> in = archPath(e, f, axleZ);
  const std::vector<glm::vec2> out = offsetPath(in, f.flareBand);
  const glm::vec4 paint = opaque(e.paint);
  const glm::vec4 flare = flareColor(e);
  for (std::size_t i = 0; i + 1 < in.size(); ++i) {
    const glm::vec2 p = in[i], q = in[i + 1];
    // The body over this stretch of the opening, up to the tub floor.
    if (q.x - p.x > 1e-4f) {
      const glm::vec2 over[] = {p, q, {q.x, f.yMid}, {p.x, f.yMid}};
      sideSlab(b, over, -f.halfWidth, f.halfWidth, paint, f.yLow);
    }
    const glm::vec2 band[] = {p, q, out[i + 1], out[i]};
    sideSlab(b, band, f.halfWidth - 0.03f, f.outerHalf, flare, f.yLow);
    sideSlab(b, band, -f.outerHalf, -f.halfWidth + 0.03f, flare, f.yLow);
  }
}

}  // namespace

void addShell(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  const JeepShape& s = e.shape;
  const glm::vec4 paint = opaque(e.paint);
  const float hw = f.halfWidth, R = f.archRadius;
  const float zF = f.axleZ[0], zR = f.axleZ[1];

  // Between the wheels, the dark inner wall the arches open onto.
  // It stops short of the body's ends, whose faces would otherwise flicker against its own.
  const float well = 0.5f * (s.track - s.wheelWidth) - 0.04f;
  block(b, {-well, f.yLow, zR - R - 0.05f}, {well, f.yMid, zF + R + 0.05f}, kBlack);
  // Full-width lower body wherever there is no wheel.
  block(b, {-hw, f.yLow, f.zRear}, {hw, f.yMid, zR - R}, paint);
  block(b, {-hw, f.yLow, zR + R}, {hw, f.yMid, zF - R}, paint);
  block(b, {-hw, f.yLow, zF + R}, {hw, f.yMid, f.zFront}, paint);
  addArch(b, e, f, zF);
  addArch(b, e, f, zR);

  // Above the arches: a solid engine bay ahead of the screen, and behind it
  // either a closed tub (a cabin covers it) or an open one with a floor.
  block(b, {-hw, f.yMid, f.zScreen}, {hw, f.yBelt, f.zFront}, paint);
  if (s.cabin == Cabin::OpenRollBar) {
    constexpr float kWall = 0.07f;
    // The classic doorless opening: the side dips between the screen and the rear seats.
    const float zDoor = std::max(f.zScreen - 0.9f, f.zRear + 0.4f);
    const float yDoor = f.yBelt - 0.10f;
    blockPair(b, {hw - kWall, f.yMid, f.zRear}, {hw, f.yBelt, zDoor}, paint);
    blockPair(b, {hw - kWall, f.yMid, zDoor}, {hw, yDoor, f.zScreen}, paint);
    block(b, {-hw + kWall, f.yMid, f.zRear}, {hw - kWall, f.yBelt, f.zRear + kWall}, paint);
    block(b, {-hw + kWall, f.yMid, f.zRear + kWall}, {hw - kWall, f.yMid + 0.02f, f.zScreen}, kInterior);
  } else {
    block(b, {-hw, f.yMid, f.zRear}, {hw, f.yBelt, f.zScreen}, paint);
  }
  // The bonnet: a raised panel a shade darker, so it reads as a lid.
  block(b, {-0.8f * hw, f.yBelt, f.zScreen + 0.04f}, {0.8f * hw, f.yBelt + 0.035f, f.zFront - 0.03f},
        shade(e.paint, 0.92f));
  // Rock sliders along the sills between the flares.
  blockPair(b, {hw - 0.02f, f.yLow, zR + R + f.flareBand}, {hw + 0.05f, f.yLow + 0.07f, zF - R - f.flareBand}, kTrim);
  // The axles, seen under the body between the wheels.
  for (const float z : f.axleZ) tube(b, {-well, s.wheelRadius, z}, {well, s.wheelRadius, z}, 0.06f, 6, kBlack);
}

void addEnds(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  const glm::vec4 paint = opaque(e.paint);
  const float hw = f.halfWidth;

  // Grille: slots of dark between body-coloured bars.
  const float gw = 0.45f * hw;  // half its width
  const float gLo = f.yLow + 0.14f, gHi = f.yBelt - 0.06f;
  block(b, {-gw, gLo, f.zFront}, {gw, gHi, f.zFront + 0.015f}, kBlack);
  constexpr int kSlots = 7;
  for (int i = 1; i < kSlots; ++i) {
    const float x = -gw + 2.0f * gw * static_cast<float>(i) / kSlots;
    block(b, {x - 0.018f, gLo, f.zFront}, {x + 0.018f, gHi, f.zFront + 0.03f}, paint);
  }

  // Headlamps either side of it, with an indicator further out.
  const float lampR = 0.095f;
  const float lampX = gw + 0.05f + lampR, lampY = f.yBelt - 0.07f - lampR;
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec3 c(side * lampX, lampY, f.zFront);
    if (e.shape.lamps == Lamps::Round) {
      b.cylinder(lampR + 0.025f, 0.03f, 10, kTrim, alongAxis(c + glm::vec3(0, 0, 0.015f), {0, 0, 1}));
      b.cylinder(lampR, 0.02f, 10, kLamp, alongAxis(c + glm::vec3(0, 0, 0.035f), {0, 0, 1}));
    } else {
      const glm::vec3 bezel(lampR + 0.025f, lampR + 0.01f, 0.0f), lens(lampR, lampR - 0.015f, 0.0f);
      block(b, c - bezel, c + bezel + glm::vec3(0, 0, 0.03f), kTrim);
      block(b, c - lens, c + lens + glm::vec3(0, 0, 0.045f), kLamp);
    }
  }
  blockPair(b, {hw - 0.11f, lampY - 0.03f, f.zFront}, {hw - 0.03f, lampY + 0.03f, f.zFront + 0.02f}, kIndicator);

  // Bumpers, and the accent-coloured tow hooks every off-roader has.
  block(b, {-hw - 0.03f, f.yLow - 0.02f, f.zFront - 0.04f}, {hw + 0.03f, f.yLow + 0.16f, f.zFront + 0.07f}, kTrim);
  blockPair(b, {0.5f * hw, f.yLow + 0.02f, f.zFront + 0.07f}, {0.5f * hw + 0.05f, f.yLow + 0.10f, f.zFront + 0.10f},
            opaque(e.accent));
  block(b, {-hw - 0.03f, f.yLow - 0.02f, f.zRear - 0.10f}, {hw + 0.03f, f.yLow + 0.16f, f.zRear + 0.04f}, kTrim);

  // Tail lamps high on the rear corners, indicators under them, a tailgate handle.
  blockPair(b, {hw - 0.18f, f.yBelt - 0.26f, f.zRear - 0.02f}, {hw - 0.06f, f.yBelt - 0.10f, f.zRear}, kTailLamp);
  blockPair(b, {hw - 0.18f, f.yBelt - 0.33f, f.zRear - 0.02f}, {hw - 0.06f, f.yBelt - 0.28f, f.zRear}, kIndicator);
  block(b, {-0.1f, f.yBelt - 0.16f, f.zRear - 0.02f}, {0.1f, f.yBelt - 0.12f, f.zRear}, kTrim);
}

}  // namespace content::jeeps::parts
