#include "content/scenes/Theme.h"

#include <algorithm>
#include <array>

namespace content::scenes {

namespace {
constexpr std::array<Theme, 5> kThemes = {{
    // Summer coast: grey asphalt over a blue bay.
    {"coast", {0.36f, 0.37f, 0.4f, 1}, {0.55f, 0.5f, 0.44f, 1}, {0.9f, 0.2f, 0.18f, 1}, {0.95f, 0.95f, 0.95f, 1},
     {0.62f, 0.6f, 0.58f, 1}, {0.98f, 0.78f, 0.1f, 1}, {0.62f, 0.44f, 0.27f, 1}, {0.16f, 0.45f, 0.6f}, 0.0f, 0.0018f},
    // Canyon: red rock and a dry river bed.
    {"canyon", {0.42f, 0.33f, 0.28f, 1}, {0.7f, 0.42f, 0.28f, 1}, {0.95f, 0.6f, 0.1f, 1}, {0.2f, 0.16f, 0.14f, 1},
     {0.6f, 0.36f, 0.24f, 1}, {0.98f, 0.85f, 0.2f, 1}, {0.55f, 0.38f, 0.22f, 1}, {0.72f, 0.5f, 0.33f}, 0.0f, 0.0016f},
    // Snow peaks: pale deck over white fields.
    {"alpine", {0.3f, 0.33f, 0.38f, 1}, {0.82f, 0.86f, 0.9f, 1}, {0.2f, 0.45f, 0.95f, 1}, {0.96f, 0.97f, 1.0f, 1},
     {0.52f, 0.56f, 0.62f, 1}, {1.0f, 0.45f, 0.15f, 1}, {0.5f, 0.36f, 0.25f, 1}, {0.9f, 0.93f, 0.97f}, 0.0f, 0.0022f},
    // Jungle: dark deck, green canopy far below.
    {"jungle", {0.28f, 0.3f, 0.27f, 1}, {0.4f, 0.36f, 0.22f, 1}, {0.98f, 0.85f, 0.15f, 1}, {0.12f, 0.12f, 0.12f, 1},
     {0.36f, 0.3f, 0.22f, 1}, {0.95f, 0.35f, 0.6f, 1}, {0.48f, 0.33f, 0.18f, 1}, {0.18f, 0.42f, 0.2f}, 0.0f, 0.0026f},
    // Night city: dark steel over lit water.
    {"harbour", {0.22f, 0.23f, 0.28f, 1}, {0.3f, 0.32f, 0.4f, 1}, {0.1f, 0.9f, 0.95f, 1}, {0.9f, 0.2f, 0.8f, 1},
     {0.3f, 0.3f, 0.36f, 1}, {0.1f, 0.95f, 0.6f, 1}, {0.45f, 0.3f, 0.2f, 1}, {0.1f, 0.16f, 0.3f}, 0.0f, 0.002f},
}};
}  // namespace

const Theme& theme(int index) { return kThemes[static_cast<std::size_t>(std::clamp(index, 0, 4))]; }

}  // namespace content::scenes
