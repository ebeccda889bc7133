#include "content/scenes/TrackBuilder.h"

#include <cmath>
#include <string>

#include "content/autopilot/CoinLane.h"
#include "content/autopilot/TrackPath.h"
#include "content/scenes/PickupMeshes.h"
#include "content/scenes/PickupPalette.h"
#include "content/scenes/Theme.h"
#include "content/track/Generator.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/SightlineFade.h"
#include "game/level/SceneryWidgets.h"
#include "game/level/triggercomplete.h"
#include "game/level/triggerfail.h"

namespace content::scenes {

using engine::GameObject;
using engine::render::MeshBuilder;
using track::MarkerKind;
using track::Surface;

namespace {

glm::vec4 surfaceColor(const Theme& t, Surface s, glm::vec3 centroid) {
  switch (s) {
    case Surface::DeckTop: return t.deck;
    case Surface::DeckSide: return t.deckSide;
    case Surface::Curb: {
      // Stripes every two metres, whichever way the track runs.
      const int band = static_cast<int>(std::floor(centroid.x * 0.5f)) + static_cast<int>(std::floor(centroid.z * 0.5f));
      return (band & 1) ? t.curbA : t.curbB;
    }
    case Surface::Pillar: return t.pillar;
    case Surface::Kicker: return t.kicker;
    case Surface::Plank: return t.plank;
    // The end of the road in every theme: red and white, as road barriers are.
    case Surface::Barrier: return {0.86f, 0.14f, 0.10f, 1.0f};
    case Surface::BarrierStripe: return {0.95f, 0.95f, 0.93f, 1.0f};
  }
  return t.deck;
}

void addTriangles(MeshBuilder& b, const track::Mesh& m, const Theme& t, Surface uniform,
                  const std::vector<Surface>* perTriangle) {
  const auto& ix = m.indices;
  auto surfaceOf = [&](std::size_t tri) { return perTriangle ? (*perTriangle)[tri] : uniform; };
  for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
    const glm::vec3 a = m.positions[ix[i]], c1 = m.positions[ix[i + 1]], c2 = m.positions[ix[i + 2]];
    const Surface s = surfaceOf(i / 3);
    // The generator lays its strips as pairs (a, b, c) (c, b, d) sharing the
    // edge b-c: drawn as one quad they need four corners instead of six.
    if (i + 5 < ix.size() && ix[i + 3] == ix[i + 2] && ix[i + 4] == ix[i + 1] && surfaceOf(i / 3 + 1) == s) {
      const glm::vec3 d = m.positions[ix[i + 5]];
      // Fanned from b, the quad keeps both triangles and their winding.
      b.quad(c1, d, c2, a, surfaceColor(t, s, (a + c1 + c2 + d) / 4.0f));
      i += 3;
      continue;
    }
    b.triangle(a, c1, c2, surfaceColor(t, s, (a + c1 + c2) / 3.0f));
  }
}

// Which stretch of about 120 m of track a piece's decoration is drawn with.
std::size_t stretchOf(const track::TrackLayout& layout, int piece) {
  constexpr float kStretch = 120.0f;
  if (piece < 0 || static_cast<std::size_t>(piece) >= layout.pieces.size()) return 0;
  const int first = layout.pieces[static_cast<std::size_t>(piece)].firstSample;
  if (first < 0 || static_cast<std::size_t>(first) >= layout.centreline.size()) return 0;
  return static_cast<std::size_t>(layout.centreline[static_cast<std::size_t>(first)].distance / kStretch);
}

// A marker's object: placed, facing along the track, tagged.
GameObject& markerObject(engine::Scene& s, GameObject& parent, const std::string& name, const track::Marker& m,
                         const char* tag) {
  GameObject& g = s.createObject(name, &parent);
  g.transform().setLocalPosition(m.position);
  g.transform().setLocalEulerAngles({0.0f, m.yaw, 0.0f});
  g.setTag(tag);
  return g;
}

GameObject& pickup(engine::Scene& s, GameObject& parent, const char* name, const track::Marker& m, const char* tag,
                   const std::shared_ptr<const engine::render::Mesh>& mesh, float radius, float glow) {
  GameObject& g = markerObject(s, parent, name, m, tag);
  g.transform().setLocalEulerAngles({-90.0f, m.yaw, 0.0f});
  auto& look = g.addComponent<engine::render::MeshRenderer>(mesh);
  look.material.emissive = glow;
  // The spin is the look's alone: the trigger, a sphere, stays as placed.
  look.spin = {0.0f, 0.0f, game::roateobject::kDegreesPerSecond};
  auto& trigger = g.addComponent<engine::physics::SphereCollider>();
  trigger.isTrigger = true;
  trigger.radius = radius;
  return g;
}

// A part of the track, held hidden while it is filled: components wake with
// their object, and a collider must already know its shape when it does.
GameObject& part(engine::Scene& s, GameObject& root, const char* name) {
  GameObject& g = s.createObject(name, &root);
  g.setActive(false);
  return g;
}

GameObject& triggerBox(engine::Scene& s, GameObject& parent, const std::string& name, glm::vec3 centre,
                       glm::vec3 halfExtents, float yaw) {
  GameObject& g = s.createObject(name, &parent);
  g.transform().setLocalPosition(centre);
  g.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
  auto& box = g.addComponent<engine::physics::BoxCollider>();
  box.isTrigger = true;
  box.size = halfExtents * 2.0f;
  return g;
}

// Two poles and a banner across the deck (checkpoints and the finish arch).
void gate(engine::Scene& s, GameObject& parent, glm::vec3 halfExtents, glm::vec4 bannerColor, float height) {
  const PickupMeshes& meshes = pickupMeshes();
  for (float side : {-1.0f, 1.0f}) {
    GameObject& pole = s.createObject("Pole", &parent);
    pole.transform().setLocalPosition({side * (halfExtents.x + 0.2f), 0.0f, 0.0f});
    pole.transform().setLocalScale({1.0f, height, 1.0f});
    pole.addComponent<engine::render::MeshRenderer>(meshes.pole);
  }
  MeshBuilder b;
  b.box({halfExtents.x * 2.0f + 0.6f, 0.9f, 0.12f}, bannerColor, engine::render::placement({0, height - 0.45f, 0}));
  GameObject& banner = s.createObject("Banner", &parent);
  banner.addComponent<engine::render::MeshRenderer>(b.build()).material.emissive = 0.35f;
}

}  // namespace

GameObject& addTrack(engine::Scene& s, GameObject& parent, int level, int themeIndex) {
  GameObject& root = s.createObject("Track" + std::to_string(level), &parent);
  auto& content = root.addComponent<TrackContent>();
  content.level = level;
  content.theme = themeIndex;
  root.setActive(false);
  return root;
}

void TrackContent::Awake() { buildTrack(gameObject().scene(), gameObject(), track::generateTrack(level), theme); }

void buildTrack(engine::Scene& s, GameObject& root, const track::TrackLayout& layout, int themeIndex) {
  const Theme& t = theme(themeIndex);
  auto& path = root.addComponent<autopilot::TrackPath>();
  path.samples = layout.centreline;
  path.pieces = layout.pieces;
  path.lane = autopilot::coinLane(layout);
  path.branches = layout.branches;

  GameObject& deck = part(s, root, "Deck");
  for (std::size_t i = 0; i < layout.slabs.size(); ++i) {
    const track::Slab& slab = layout.slabs[i];
    GameObject& piece = s.createObject("Piece" + std::to_string(i), &deck);
    MeshBuilder b;
    addTriangles(b, slab.mesh, t, Surface::DeckTop, &slab.triangleSurface);
    piece.addComponent<engine::render::MeshRenderer>(b.build());
    auto& collider = piece.addComponent<engine::physics::MeshCollider>();
    collider.vertices = slab.mesh.positions;
    collider.indices = slab.mesh.indices;
  }
  // Curbs and pillars are drawn only, merged into a mesh per stretch of track:
  // few draw calls, and the renderer can still leave out the stretches the
  // camera does not see (one mesh for a long track's lot never is).
  std::vector<MeshBuilder> stretches;
  for (const track::VisualPart& v : layout.visuals) {
    const std::size_t k = stretchOf(layout, v.piece);
    if (stretches.size() <= k) stretches.resize(k + 1);
    addTriangles(stretches[k], v.mesh, t, v.surface, nullptr);
  }
  if (!stretches.empty()) {
    GameObject& decor = part(s, root, "Decor");
    for (std::size_t k = 0; k < stretches.size(); ++k)
      if (!stretches[k].empty())
        s.createObject("Stretch" + std::to_string(k), &decor).addComponent<engine::render::MeshRenderer>(stretches[k].build());
  }

  const PickupMeshes& meshes = pickupMeshes();
  GameObject& pickups = part(s, root, "Pickups");
  pickups.addComponent<PickupPalette>();  // the colour-blind setting swaps their meshes
  GameObject& markers = part(s, root, "Markers");
  for (const track::Marker& m : layout.markers) {
    switch (m.kind) {
      case MarkerKind::Start:
        markerObject(s, markers, "Carpos", m, "Carpos");
        break;
      case MarkerKind::Coin:
        pickup(s, pickups, "Coin", m, "coin", meshes.coin, 0.9f, 0.35f);
        break;
      case MarkerKind::Diamond:
        pickup(s, pickups, "Diamond", m, "Diamond", meshes.diamond, 0.9f, 0.5f);
        break;
      case MarkerKind::Heart:
        pickup(s, pickups, "Heart", m, "Heart", meshes.heart, 0.9f, 0.4f);
        break;
      case MarkerKind::Checkpoint: {
        // A gate marker stands at the centre of its box, which rests on the deck.
        GameObject& g = triggerBox(s, markers, "Checkpoint", m.position, m.halfExtents, m.yaw);
        g.setTag("checkpoint");
        GameObject& look = s.createObject("Gate", &g);
        look.transform().setLocalPosition({0.0f, -m.halfExtents.y, 0.0f});
        gate(s, look, m.halfExtents, glm::vec4(0.2f, 0.55f, 0.95f, 1), 4.2f);
        look.addComponent<engine::vehicle::SightlineFade>();  // its banner crosses the chase camera's path
        break;
      }
      case MarkerKind::SavePoint: {
        GameObject& g = triggerBox(s, markers, "SavePoint", m.position + glm::vec3(0, 1.5f, 0), {3.5f, 1.5f, 1.2f},
                                   m.yaw);
        g.setTag("savepoint");
        GameObject& look = s.createObject("Pad", &g);
        look.transform().setLocalPosition({0.0f, -1.48f, 0.0f});
        look.transform().setLocalScale({4.0f, 1.0f, 4.0f});
        look.addComponent<engine::render::MeshRenderer>(meshes.savePad).material.emissive = 0.4f;
        look.addComponent<engine::vehicle::SightlineFade>();
        break;
      }
      case MarkerKind::Finish: {
        GameObject& g = triggerBox(s, markers, "Finish", m.position, m.halfExtents, m.yaw);
        g.addComponent<game::triggercomplete>();
        GameObject& arch = s.createObject("Arch", &g);
        arch.transform().setLocalPosition({0.0f, -m.halfExtents.y, 0.0f});
        gate(s, arch, m.halfExtents, glm::vec4(1.0f, 0.82f, 0.2f, 1), 5.5f);
        arch.addComponent<engine::vehicle::SightlineFade>();
        break;
      }
    }
  }
  GameObject& zones = part(s, root, "FailureZones");
  for (std::size_t i = 0; i < layout.failureZones.size(); ++i) {
    const track::TriggerBox& z = layout.failureZones[i];
    triggerBox(s, zones, "FailZone" + std::to_string(i), z.centre, z.halfExtents, z.yaw)
        .addComponent<game::triggerfail>();
  }
  for (std::size_t i = 0; i < root.childCount(); ++i) root.child(i)->setActive(true);
}

}  // namespace content::scenes
