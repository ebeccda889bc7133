// Above the belt line: the windscreen every jeep has, then the open cockpit
// under its roll cage, or the canvas or painted top with its windows.
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "content/jeeps/ModelParts.h"

namespace content::jeeps::parts {

namespace {

float rakeTan(const JeepEntry& e) { return std::tan(e.shape.screenRake * std::numbers::pi_v<float> / 180.0f); }

void addWindscreen(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  const float rake = e.shape.screenRake * std::numbers::pi_v<float> / 180.0f;
  // The screen's own frame: x across, y up its face, z through it.
  const glm::mat4 s = glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, f.yBelt, f.zScreen}), -rake, {1, 0, 0});
  auto part = [&](glm::vec3 size, glm::vec3 centre, glm::vec4 color) {
    b.box(size, color, glm::translate(s, centre));
  };
  const float w = 2.0f * f.halfWidth - 0.04f, h = f.screenHeight;
  const glm::vec4 paint = opaque(e.paint);
  part({0.06f, h, 0.06f}, {-0.5f * w + 0.03f, 0.5f * h, 0.0f}, paint);
  part({0.06f, h, 0.06f}, {0.5f * w - 0.03f, 0.5f * h, 0.0f}, paint);
  part({w, 0.06f, 0.06f}, {0.0f, h - 0.03f, 0.0f}, paint);
  part({w, 0.05f, 0.06f}, {0.0f, 0.025f, 0.0f}, paint);
  part({w - 0.12f, h - 0.11f, 0.02f}, {0.0f, 0.05f + 0.5f * (h - 0.11f), 0.0f}, kGlass);
  // Wipers parked at the foot of the glass.
  part({0.34f, 0.018f, 0.012f}, {-0.22f * w, 0.09f, 0.016f}, kBlack);
  part({0.34f, 0.018f, 0.012f}, {0.16f * w, 0.09f, 0.016f}, kBlack);
}

void addCockpit(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  const float hw = f.halfWidth;
  block(b, {-hw + 0.07f, f.yBelt - 0.22f, f.zScreen - 0.30f}, {hw - 0.07f, f.yBelt + 0.04f, f.zScreen - 0.06f},
        kInterior);
  // Left-hand drive: the wheel leans towards the driver on its column.
  const glm::vec3 wheel(-0.46f * hw, f.yBelt + 0.12f, f.zScreen - 0.44f);
  const glm::vec3 column = glm::normalize(glm::vec3(0.0f, -0.45f, 1.0f));
  b.cylinder(0.17f, 0.035f, 10, kBlack, alongAxis(wheel, column));
  tube(b, wheel, wheel + column * 0.3f, 0.025f, 5, kBlack);

  const float zSeat = f.zScreen - 0.80f;
  for (const float x : {-0.46f * hw, 0.46f * hw}) {
    block(b, {x - 0.23f, f.yMid + 0.02f, zSeat - 0.22f}, {x + 0.23f, f.yMid + 0.26f, zSeat + 0.24f}, kSeat);
    const glm::mat4 back = glm::rotate(glm::translate(glm::mat4(1.0f), {x, f.yMid + 0.56f, zSeat - 0.27f}),
                                       -0.17f, {1, 0, 0});
    b.box({0.46f, 0.66f, 0.12f}, kSeat, back);
  }
  if (f.zHoop - f.zRear > 0.75f) {
    block(b, {-hw + 0.12f, f.yMid + 0.02f, f.zRear + 0.12f}, {hw - 0.12f, f.yMid + 0.24f, f.zRear + 0.55f}, kSeat);
    block(b, {-hw + 0.12f, f.yMid + 0.24f, f.zRear + 0.07f}, {hw - 0.12f, f.yMid + 0.62f, f.zRear + 0.19f}, kSeat);
  }

  // The roll cage in the accent colour: a hoop behind the front seats, rails
  // forward to a bar over the screen, stays back to the tub's corners.
  const glm::vec4 cage = opaque(e.accent);
  constexpr float kR = 0.04f;
  const float x = hw - 0.06f, y = f.yRoof - kR;
  const float screenX = hw - 0.05f;
  for (const float s : {-1.0f, 1.0f}) {
    tube(b, {s * x, f.yBelt, f.zHoop}, {s * x, y, f.zHoop}, kR, 6, cage);
    tube(b, {s * x, y, f.zHoop}, {s * x, y, f.zRoofFront}, kR, 6, cage);
    tube(b, {s * x, y, f.zRoofFront}, {s * screenX, f.yScreenTop, f.zScreenTop}, kR, 6, cage);
    tube(b, {s * x, y, f.zHoop}, {s * x, f.yBelt, f.zRear + 0.12f}, kR, 6, cage);
  }
  tube(b, {-x, y, f.zHoop}, {x, y, f.zHoop}, kR, 6, cage);
  tube(b, {-x, y, f.zRoofFront}, {x, y, f.zRoofFront}, kR, 6, cage);
}

void addTop(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  const bool canvas = e.shape.cabin == Cabin::SoftTop;
  const glm::vec4 skin = canvas ? opaque(e.accent) : opaque(e.paint);
  const float side = canvas ? f.halfWidth - 0.02f : f.halfWidth;  // canvas sits inside the tub's sides
  const float t = rakeTan(e);
  // Side profile: the front follows the screen, the back is chamfered.
  const glm::vec2 profile[] = {{f.zRear + 0.02f, f.yBelt},
                               {f.zScreen - 0.03f, f.yBelt},
                               {f.zRoofFront - 0.03f, f.yRoof},
                               {f.zRear + 0.14f, f.yRoof},
                               {f.zRear + 0.02f, f.yRoof - 0.12f}};
  sideSlab(b, profile, -side, side, skin);

  // Side windows: the door's, its front edge along the screen, then the rear one.
  const float zPillar = std::max(f.zScreen - 1.0f, f.zRear + 0.6f);
  const float yLo = f.yBelt + 0.10f, yHi = f.yRoof - 0.08f;
  const float edge = f.zScreen - 0.13f;
  const glm::vec2 door[] = {
      {zPillar + 0.04f, yLo}, {edge - 0.10f * t, yLo}, {edge - (yHi - f.yBelt) * t, yHi}, {zPillar + 0.04f, yHi}};
  const glm::vec2 rear[] = {{f.zRear + 0.22f, yLo}, {zPillar - 0.04f, yLo}, {zPillar - 0.04f, yHi}, {f.zRear + 0.22f, yHi}};
  for (const float s : {-1.0f, 1.0f}) {
    const float x0 = s * (side - 0.005f), x1 = s * (side + 0.012f);
    sideSlab(b, door, std::min(x0, x1), std::max(x0, x1), kGlass);
    if (zPillar - f.zRear > 0.5f) sideSlab(b, rear, std::min(x0, x1), std::max(x0, x1), kGlass);
  }
  block(b, {-side + 0.2f, f.yBelt + 0.12f, f.zRear + 0.008f}, {side - 0.2f, f.yRoof - 0.12f, f.zRear + 0.025f}, kGlass);

  if (canvas) {
    // The bows under the canvas show as ribs across the roof.
    for (int i = 0; i < 3; ++i) {
      const float z = f.zRear + 0.3f + (f.zRoofFront - f.zRear - 0.6f) * static_cast<float>(i) / 2.0f;
      block(b, {-side - 0.01f, f.yRoof - 0.01f, z - 0.025f}, {side + 0.01f, f.yRoof + 0.015f, z + 0.025f},
            shade(e.accent, 0.8f));
    }
  } else {
    block(b, {-side + 0.05f, f.yRoof, f.zRear + 0.16f}, {side - 0.05f, f.yRoof + 0.03f, f.zRoofFront - 0.06f},
          opaque(e.accent));
  }
  // Door seams and handles.
  for (const float z : {f.zScreen - 0.06f, zPillar}) {
    blockPair(b, {f.halfWidth - 0.004f, f.yLow + 0.06f, z - 0.006f}, {f.halfWidth + 0.006f, f.yBelt, z + 0.006f},
              kBlack);
  }
  blockPair(b, {f.halfWidth, f.yBelt - 0.10f, zPillar + 0.08f}, {f.halfWidth + 0.02f, f.yBelt - 0.06f, zPillar + 0.2f},
            kTrim);
}

}  // namespace

void addCabin(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f) {
  addWindscreen(b, e, f);
  if (e.shape.cabin == Cabin::OpenRollBar)
    addCockpit(b, e, f);
  else
    addTop(b, e, f);
}

}  // namespace content::jeeps::parts
