// The desktop game seen through a real window: a small level scene and its
// interface rendered under a virtual X server, saved as a PNG and checked.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "platform/DesktopLoop.h"
#include "platform/SdlWindow.h"
#include "tests/kit/KeepGraphicsDriver.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr glm::vec4 kTrack{0.93f, 0.55f, 0.16f, 1.0f};    // orange deck
constexpr glm::vec4 kButton{0.12f, 0.70f, 0.32f, 1.0f};   // green button
constexpr glm::vec4 kText{1.0f, 0.86f, 0.10f, 1.0f};      // yellow digits
constexpr glm::vec4 kPanel{0.10f, 0.12f, 0.18f, 0.85f};   // dark panel behind the digits

// A picture as rows of three bytes per pixel without padding, so pixel (x, y) starts at (y * w +
// x) * 3.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  // Does no range check; the caller keeps x and y inside the picture, as count does by clipping
  // its rectangle.
  glm::ivec3 at(int x, int y) const {
    const unsigned char* p = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3];
    return {p[0], p[1], p[2]};
  }
  static Picture load(const std::string& path) {
    Picture p;
    int n = 0;
    // The final 3 asks for three channels whatever the file holds, which the indexing in at()
    // relies on. A file that cannot be opened leaves the width at 0, and the tests check for that.
    unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 3);
    if (data) {
      p.px.assign(data, data + static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h) * 3);
      stbi_image_free(data);
    }
    return p;
  }
  // Pixels in the rectangle for which the predicate holds.
  template <class Pred>
  int count(ui::Rect r, Pred pred) const {
    // The rectangle is clipped to the picture and its edges are cut to whole pixels, the right and
    // bottom ones excluded: x = 10.7 with a width of 5 covers columns 10 to 14.
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(h, static_cast<int>(r.y + r.h)); ++y)
      for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(w, static_cast<int>(r.x + r.w)); ++x)
        if (pred(at(x, y))) ++n;
    return n;
  }
};

// Compares channel by channel and ignores alpha. The button's red, 0.12 * 255 = 30.6, rounds to
// 31, so a tolerance of 3 accepts 28 to 34.
bool near(glm::ivec3 px, glm::vec4 c, int tolerance) {
  const glm::ivec3 want(glm::round(glm::vec3(c) * 255.0f));
  return std::abs(px.x - want.x) <= tolerance && std::abs(px.y - want.y) <= tolerance && std::abs(px.z - want.z) <= tolerance;
}

// The level in miniature: a sky, a deck of boxes high over the water, a jeep
// with four wheels and a blob shadow, and a HUD with a counter and a button.
void buildLevel(Scene& s) {
  RenderSettings& rs = s.extension<RenderSettings>();
  rs.skybox = std::make_shared<SkyMaterial>(0);
  rs.skybox->setFloat("_Rotation", 20.0f);
  rs.groundHeight = -60.0f;
  // The deck's top is at y = 0 wherever it runs.
  rs.groundFinder = [](glm::vec3 from) -> std::optional<glm::vec3> {
    // The deck is 8 wide and centred on x = 0, so beyond 4 to either side there is no ground to
    // find.
    if (std::abs(from.x) > 4.0f) return std::nullopt;
    return glm::vec3(from.x, 0.0f, from.z);
  };

  GameObject& cam = s.createObject("Camera");
  cam.addComponent<Camera>();
  cam.transform().setLocalPosition({5.5f, 5.0f, -10.0f});
  cam.transform().setEulerAngles({16.0f, -18.0f, 0.0f});
  s.createObject("Sun").addComponent<Light>().followSky = true;

  MeshBuilder deck;
  for (int i = 0; i < 12; ++i) {
    // Every other box is full orange and the rest 8% darker, so the joints show while all of them
    // still count as orange in the test.
    const glm::vec4 shade = i % 2 ? kTrack : kTrack * glm::vec4(0.92f, 0.92f, 0.92f, 1.0f);
    // Boxes 6 long at a spacing of 6 join without gaps: the centres run from z = 0 to 66 and the
    // deck from -3 to 69.
    deck.box({8.0f, 0.6f, 6.0f}, shade, placement({0.0f, -0.3f, static_cast<float>(i) * 6.0f}));
  }
  // One rail along each edge. At 72 long and centred on z = 33 it spans -3 to 69, the same as the
  // deck.
  for (int side : {-1, 1})
    deck.box({0.4f, 0.5f, 72.0f}, {0.92f, 0.92f, 0.95f, 1.0f}, placement({side * 4.2f, 0.05f, 33.0f}));
  s.createObject("Track").addComponent<MeshRenderer>(deck.build());

  MeshBuilder jeep;
  jeep.box({2.0f, 0.8f, 3.6f}, {0.85f, 0.12f, 0.12f, 1.0f}, placement({0.0f, 0.9f, 0.0f}));
  jeep.box({1.8f, 0.7f, 1.6f}, {0.20f, 0.22f, 0.26f, 1.0f}, placement({0.0f, 1.6f, -0.3f}));
  // Built once and appended four times below, so the wheels become part of the jeep's single mesh.
  const auto wheel = makeCylinder(0.5f, 0.4f, 10, {0.12f, 0.12f, 0.13f, 1.0f});
  for (float x : {-1.1f, 1.1f})
    for (float z : {-1.2f, 1.2f}) jeep.append(*wheel, placement({x, 0.5f, z}));
  GameObject& car = s.createObject("Jeep");
  car.transform().setLocalPosition({0.0f, 0.0f, 4.0f});
  car.addComponent<MeshRenderer>(jeep.build()).castsShadow = true;

  // The tests find the interface by path, such as "Canvas/CoinPanel/Coins", so these names and the
  // nesting must change together with them.
  GameObject& canvas = s.createObject("Canvas");
  canvas.addComponent<ui::Canvas>();
  canvas.addComponent<ui::RectTransform>().fillParent();
  GameObject& panel = s.createObject("CoinPanel", &canvas);
  panel.addComponent<ui::RectTransform>().place({0.0f, 0.0f}, {150.0f, 60.0f}, {260.0f, 90.0f});
  auto& panelImage = panel.addComponent<ui::Image>();
  panelImage.sprite = "roundrect";
  panelImage.color = kPanel;
  GameObject& coins = s.createObject("Coins", &panel);
  coins.addComponent<ui::RectTransform>().fillParent();
  auto& text = coins.addComponent<ui::Text>();
  text.text = "123";
  text.fontSize = 56.0f;
  text.color = kText;
  GameObject& pause = s.createObject("Pause", &canvas);
  pause.addComponent<ui::RectTransform>().place({1.0f, 0.0f}, {-80.0f, 70.0f}, {100.0f, 100.0f});
  pause.addComponent<ui::Image>().color = kButton;
  pause.addComponent<ui::Button>();
  GameObject& icon = s.createObject("Icon", &pause);
  icon.addComponent<ui::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f});
  // No colour is set here; the screenshot test counts near-white pixels over the button and so
  // depends on the default.
  icon.addComponent<ui::Image>().sprite = "pause";
}

std::filesystem::path outputDir() {
  // Lies under the working directory and stays after the run, so a test must remove its own old
  // pictures before it checks for new ones.
  const std::filesystem::path dir = std::filesystem::current_path() / "window_test_output";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

TEST(Window, RendersTheLevelAndItsInterfaceIntoTheScreenshot) {
  Engine engine;
  ui::PointerRouter router;
  engine.addModule(router);
  engine.scenes().registerScene(0, "Level", SimpleSceneBuilder(buildLevel));
  engine.scenes().loadScene(0);

  platform::WindowOptions o;
  o.vsync = false;
  // The loop ends by itself after 120 frames, which at a fixed 1/60 s each is two seconds of game
  // time however fast the machine is.
  o.frames = 120;
  o.fixedDelta = 1.0 / 60.0;
  o.screenshotPath = (outputDir() / "level.png").string();
  // Without this a picture from an earlier run could pass the checks when this run saved none.
  std::filesystem::remove(o.screenshotPath);
  int framesSeen = 0;
  // A non-zero result stops the test here, and the last log line is printed as the reason.
  ASSERT_EQ(platform::runWindowed(engine, o, [&] { ++framesSeen; }), 0) << engine.log().lines().back();
  EXPECT_EQ(framesSeen, 120);

  const Picture pic = Picture::load(o.screenshotPath);
  ASSERT_GT(pic.w, 0) << "no readable PNG at " << o.screenshotPath;
  // The sizes must agree because the rectangles from screenRect are used below as coordinates in
  // the picture.
  EXPECT_EQ(pic.w, engine.screenWidth());
  EXPECT_EQ(pic.h, engine.screenHeight());
  const ui::Rect whole{0, 0, static_cast<float>(pic.w), static_cast<float>(pic.h)};

  // The sky: blue over the top of the picture, brighter toward the horizon.
  const ui::Rect topBand{0, 0, whole.w, whole.h * 0.12f};
  EXPECT_GT(pic.count(topBand, [](glm::ivec3 c) { return c.z > c.x + 40 && c.z > 150; }), topBand.w * topBand.h * 0.5f);

  // The deck: lit orange (red over green over blue) in the middle of the view.
  const ui::Rect middle{0, whole.h * 0.35f, whole.w, whole.h * 0.55f};
  // Light and shade change the deck's colour, so only the order of the channels and their gaps are
  // tested. Unlit it is about (237, 140, 41), with gaps of 97 and 99 where 30 is enough.
  const int orange = pic.count(middle, [](glm::ivec3 c) { return c.x > 120 && c.x > c.y + 30 && c.y > c.z + 30; });
  EXPECT_GT(orange, static_cast<int>(middle.w * middle.h * 0.05f));
  // The jeep's red body.
  EXPECT_GT(pic.count(middle, [](glm::ivec3 c) { return c.x > 90 && c.y < c.x / 3 && c.z < c.x / 3; }), 300);

  // The interface, exactly in its colours: the button, and the digits' pixels inside their rectangle.
  engine::GameObject* pauseButton = engine.find("Canvas/Pause");
  engine::GameObject* coins = engine.find("Canvas/CoinPanel/Coins");
  ASSERT_TRUE(pauseButton && coins);
  const ui::Rect buttonRect = pauseButton->getComponent<ui::RectTransform>()->screenRect();
  // The icon's rectangle is 60 by 60 on a button of 100 by 100, so it can hide at most 36% of the
  // green; at least 64% should remain, well over the 40% asked for.
  EXPECT_GT(pic.count(buttonRect, [](glm::ivec3 c) { return near(c, kButton, 3); }), buttonRect.w * buttonRect.h * 0.4f);
  // The pause icon is drawn white over the button.
  EXPECT_GT(pic.count(buttonRect, [](glm::ivec3 c) { return c.x > 245 && c.y > 245 && c.z > 245; }), 300);
  const ui::Rect textRect = coins->getComponent<ui::RectTransform>()->screenRect();
  const int digitPixels = pic.count(textRect, [](glm::ivec3 c) { return near(c, kText, 6); });
  EXPECT_GT(digitPixels, 400) << "the text \"123\" left too few pixels of its colour";
  // The upper limit catches a solid block: a rectangle filled with the text colour would satisfy
  // the lower limit as well.
  EXPECT_LT(digitPixels, textRect.w * textRect.h * 0.5f) << "the text colour floods its rectangle";
  // None of the text colour outside the panel: the glyphs land where they are laid out.
  EXPECT_LT(pic.count(whole, [](glm::ivec3 c) { return near(c, kText, 6); }), digitPixels + 50);
}

TEST(Window, TheTextureLimitDrawsTheInterfaceFromCoarserMipLevels) {
  platform::WindowOptions o;
  o.vsync = false;
  // Created before the renderer, which draws into it, and so destroyed after it, as locals go in
  // reverse order.
  platform::SdlWindow window(o);
  ASSERT_TRUE(window.ok()) << window.error();
  Engine engine;
  // No window loop runs in this test, so the engine has to be told the drawable size by hand.
  engine.setScreenSize(window.drawableSize().x, window.drawableSize().y);
  Renderer renderer(engine);
  ASSERT_TRUE(renderer.ready());
  engine.addModule(renderer);
  engine.scenes().registerScene(0, "Level", SimpleSceneBuilder(buildLevel));
  engine.scenes().loadScene(0);
  engine.frame(1.0 / 60.0);
  const ui::Rect text = engine.find("Canvas/CoinPanel/Coins")->getComponent<ui::RectTransform>()->screenRect();

  // Sharp glyphs have many pixels of exactly the text colour; coarse mip
  // levels blur the edges into the panel and leave fewer.
  auto textPixels = [&](int limit) {
    // Set before the frame is run, so the picture read back below is already drawn with the new
    // limit.
    renderer.quality().textureLimit = limit;
    engine.frame(1.0 / 60.0);
    const Screenshot s = renderer.readPixels();
    Picture p{s.width, s.height, {}};
    // Drops each pixel's alpha, because Picture holds three bytes per pixel and the screenshot
    // four.
    for (std::size_t i = 0; i < s.rgba.size(); i += 4) p.px.insert(p.px.end(), {s.rgba[i], s.rgba[i + 1], s.rgba[i + 2]});
    // Swapped only after the pixels are read: a swap leaves the contents of the back buffer
    // undefined.
    window.swap();
    return p.count(text, [](glm::ivec3 c) { return near(c, kText, 6); });
  };
  const int full = textPixels(0);
  const int coarse = textPixels(3);
  EXPECT_GT(full, 400);
  // At least a fifth of the exact-colour pixels must go: with 1000 at full size, 800 or more at
  // limit 3 fails.
  EXPECT_LT(coarse, full * 0.8f) << "texture limit 3 still drew the full-size atlas";
  // Exact equality is fair because nothing in this scene moves between the frames; a difference
  // would mean the limit left something behind.
  EXPECT_EQ(textPixels(0), full) << "going back to full size gave a different picture";
  // The renderer is destroyed before the engine, so it is taken out first and the engine is not
  // left with a module that is gone.
  engine.removeModule(renderer);
}

TEST(Window, F12SavesTheFrameToTheScreenshotFolder) {
  Engine engine;
  engine.scenes().registerScene(0, "Level", SimpleSceneBuilder(buildLevel));
  engine.scenes().loadScene(0);
  const std::filesystem::path folder = outputDir() / "f12";
  // Emptied first, so the count of one picture below refers to this run alone.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  platform::WindowOptions o;
  o.vsync = false;
  // The key is pressed in the fifth of ten frames, which leaves frames after it for the event to
  // be read and the picture saved.
  o.frames = 10;
  o.fixedDelta = 1.0 / 60.0;
  o.screenshotFolder = folder.string();
  int frame = 0;
  ASSERT_EQ(platform::runWindowed(engine, o,
                                  [&] {
                                    // The player presses F12 once, in the fifth frame.
                                    if (++frame != 5) return;
                                    SDL_Event e{};
                                    e.type = SDL_KEYDOWN;
                                    e.key.keysym.sym = SDLK_F12;
                                    // Goes through SDL's own queue, as a real key press would. The
                                    // event is copied on the push, so the same variable can then
                                    // be turned into the release.
                                    SDL_PushEvent(&e);
                                    e.type = SDL_KEYUP;
                                    SDL_PushEvent(&e);
                                  }),
            0);
  std::vector<std::filesystem::path> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) pictures.push_back(entry.path());
  // Exactly one: a press that saved on its release too, or once per frame, would give more. It
  // also guards the indexing below.
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].extension(), ".png");
  // rfind with position 0 can match only at the start, so a result of 0 means the name begins with
  // this prefix.
  EXPECT_EQ(pictures[0].filename().string().rfind("skyjeep-", 0), 0u);
  EXPECT_GT(Picture::load(pictures[0].string()).w, 0);
}
