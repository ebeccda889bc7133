// The add-ons that give each jeep its character. Each stays inside the
// jeep's overall length and width, which the catalogue's sizes count them in.
#include <cmath>
#include <numbers>

#include "content/jeeps/ModelParts.h"

namespace content::jeeps::parts {

namespace {

// The top of whatever the roof is: the roof cap, the canvas, or the cage's rails.
float roofTop(const JeepEntry& e, const BodyFrame& f) {
  // The two offsets repeat the heights addTop gives the painted cap and the canvas ribs; change
  // them there and here together, or lamps and rack float or sink.
  switch (e.shape.cabin) {
    case Cabin::HardTop: return f.yRoof + 0.03f;
    case Cabin::SoftTop: return f.yRoof + 0.015f;
    case Cabin::OpenRollBar: break;
  }
  // The cage's rails are centred one tube radius below yRoof, so their upper edge is yRoof itself.
  return f.yRoof;
}

void addBullBar(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  const glm::vec4 c = e.shape.silverRims ? kSilver : kBlack;
  constexpr float kR = 0.035f;
  // With the 0.035 tube radius, the bar's front stays 0.025 behind zNose and the guards end 0.005
  // inside halfWidth.
  const float z = f.zNose - 0.06f, ux = 0.42f * f.halfWidth, wx = f.halfWidth - 0.04f;
  const float top = f.yBelt + 0.02f;
  for (const float s : {-1.0f, 1.0f}) {
    tube(b, {s * ux, f.yLow + 0.02f, z}, {s * ux, top, z}, kR, 6, c);
    // Stubs running back towards zFront tie the uprights to the body.
    tube(b, {s * ux, f.yLow + 0.08f, f.zFront + 0.08f}, {s * ux, f.yLow + 0.08f, z}, kR, 6, c);
    // Guards swept back round the headlamps.
    tube(b, {s * ux, top - 0.04f, z}, {s * wx, top - 0.08f, z - 0.05f}, kR, 6, c);
    tube(b, {s * wx, top - 0.08f, z - 0.05f}, {s * wx, f.yLow + 0.12f, f.zFront + 0.11f}, kR, 6, c);
  }
  tube(b, {-ux, top, z}, {ux, top, z}, kR, 6, c);
  tube(b, {-ux, f.yLow + 0.3f, z}, {ux, f.yLow + 0.3f, z}, kR, 6, c);
}

void addRoofLights(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  const float y = roofTop(e, f);
  // On a cage the feet stand on the front crossbar. On a roof the bar moves back, so the lamp
  // faces, 0.07 ahead of z, end just behind the cap's front edge at zRoofFront - 0.06.
  const float z = e.shape.cabin == Cabin::OpenRollBar ? f.zRoofFront : f.zRoofFront - 0.14f;
  blockPair(b, {0.40f, y - 0.01f, z - 0.02f}, {0.44f, y + 0.03f, z + 0.02f}, kBlack);
  block(b, {-0.56f, y + 0.03f, z - 0.05f}, {0.56f, y + 0.13f, z + 0.05f}, kBlack);
  for (int i = 0; i < 4; ++i) {
    // Centres fall at -0.39, -0.13, 0.13 and 0.39; lamps 0.2 wide leave gaps of 0.06 and stay
    // within the 0.56 half bar.
    const float x = -0.39f + 0.26f * static_cast<float>(i);
    block(b, {x - 0.1f, y + 0.045f, z + 0.05f}, {x + 0.1f, y + 0.115f, z + 0.07f}, kLamp);
  }
}

void addSnorkel(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  // Up the right windscreen pillar, clear of the wading line, head facing the wind.
  const float t = std::tan(e.shape.screenRake * std::numbers::pi_v<float> / 180.0f);
  const float x = f.halfWidth + 0.02f, z = f.zScreen + 0.16f;
  const float top = e.shape.cabin == Cabin::OpenRollBar ? f.yScreenTop + 0.12f : f.yRoof + 0.02f;
  // Leans the pipe back with the screen: at a 12 degree rake, a rise of 0.8 m moves the top back
  // about 0.17 m.
  const float zTop = z - (top - f.yBelt) * t;
  tube(b, {x, f.yMid + 0.06f, z}, {x, f.yBelt, z}, 0.05f, 8, kBlack);
  tube(b, {x, f.yBelt, z}, {x, top, zTop}, 0.05f, 8, kBlack);
  block(b, {x - 0.05f, top - 0.02f, zTop - 0.07f}, {x + 0.05f, top + 0.12f, zTop + 0.15f}, kBlack);
}

void addSpareWheel(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  const float R = 0.92f * e.shape.wheelRadius, w = 0.85f * e.shape.wheelWidth;
  const glm::vec3 back(0, 0, -1);  // its hub faces backwards
  const float y = f.yLow + 0.19f + R;
  // Hub, rim, tyre and bracket are stacked forward from here, hub, rim and tyre each overlapping
  // the one before by 0.01 so no gap shows.
  const float zHub = f.zTail + 0.005f;  // the hub's face is the jeep's rearmost point
  b.cylinder(R * 0.18f, 0.03f, 8, kTrim, alongAxis({0, y, zHub + 0.015f}, back));
  b.cylinder(R * 0.56f, 0.03f, 10, rimColor(e), alongAxis({0, y, zHub + 0.035f}, back));
  b.cylinder(R, w, 14, kRubber, alongAxis({0, y, zHub + 0.04f + 0.5f * w}, back));
  block(b, {-0.06f, y - 0.06f, zHub + 0.04f + w}, {0.06f, y + 0.06f, f.zRear}, kBlack);
}

void addRoofRack(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  const bool open = e.shape.cabin == Cabin::OpenRollBar;
  const float base = roofTop(e, f), y = base + 0.10f;
  const float x = f.halfWidth - 0.12f;
  const float zBack = open ? f.zHoop - 0.05f : f.zRear + 0.2f;
  // With roof lights fitted the rack stops shorter, leaving room behind the light bar, whose back
  // is at most 0.19 behind zRoofFront.
  const float zFront = f.zRoofFront - (e.shape.has(kRoofLights) ? 0.35f : 0.15f);
  const glm::vec4 c = kBlack;
  for (const float s : {-1.0f, 1.0f}) {
    tube(b, {s * x, y, zBack}, {s * x, y, zFront}, 0.025f, 6, c);
    for (const float z : {zBack + 0.05f, zFront - 0.05f})
      block(b, {s * x - 0.025f, base - 0.01f, z - 0.025f}, {s * x + 0.025f, y, z + 0.025f}, c);
  }
  for (int i = 0; i < 4; ++i) {
    // Dividing by 3 puts the first and last of the four crossbars exactly at the rack's ends.
    const float z = zBack + (zFront - zBack) * static_cast<float>(i) / 3.0f;
    tube(b, {-x, y, z}, {x, y, z}, 0.02f, 6, c);
  }
  // Some cargo: a crate, a jerry can and a rolled tarp in the accent colour.
  const float mid = 0.5f * (zBack + zFront);
  block(b, {-0.45f, y, mid - 0.25f}, {0.05f, y + 0.26f, mid + 0.2f}, kWood);
  block(b, {0.15f, y, mid - 0.2f}, {0.45f, y + 0.16f, mid + 0.24f}, kJerryCan);
  // The roll reaches 0.23 ahead of zBack and the crate starts 0.25 behind the middle, so a rack
  // under 0.96 m long would make them overlap.
  b.cylinder(0.09f, 0.9f, 8, shade(e.accent, 0.85f), alongAxis({0, y + 0.09f, zBack + 0.14f}, {1, 0, 0}));
}

void addMudFlaps(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  const float x = 0.5f * e.shape.track, w = 0.45f * e.shape.wheelWidth;
  for (const float zAxle : f.axleZ) {
    const float z = zAxle - f.archRadius - 0.04f;
    // The lower edge is a fixed height above the ground, whatever the jeep's size; the flap spans
    // 0.9 of the tyre's width.
    blockPair(b, {x - w, 0.16f, z - 0.01f}, {x + w, f.yLow + 0.03f, z + 0.01f}, kBlack);
  }
}

void addStripes(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  const glm::vec4 c = opaque(e.accent);
  blockPair(b, {0.06f, f.yBelt + 0.035f, f.zScreen + 0.06f}, {0.18f, f.yBelt + 0.045f, f.zFront - 0.05f}, c);
  blockPair(b, {f.halfWidth, f.yBelt - 0.18f, f.zRear + 0.03f}, {f.halfWidth + 0.008f, f.yBelt - 0.12f, f.zFront - 0.03f},
            c);
}

}  // namespace

void addDetails(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  const JeepShape& s = e.shape;
  // Each add-on reads only the entry and the frame, so their order here doesn't matter; the rack
  // checks the roof lights' bit itself.
  if (s.has(kBullBar)) addBullBar(b, e, f);
  if (s.has(kRoofLights)) addRoofLights(b, e, f);
  if (s.has(kSnorkel)) addSnorkel(b, e, f);
  if (s.has(kSpareWheel)) addSpareWheel(b, e, f);
  if (s.has(kRoofRack)) addRoofRack(b, e, f);
  if (s.has(kMudFlaps)) addMudFlaps(b, e, f);
  if (s.has(kStripes)) addStripes(b, e, f);
}

}  // namespace content::jeeps::parts
