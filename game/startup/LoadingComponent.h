#pragma once
// A stand-alone loading screen a scene can carry, with LoadLevelOnClick on the
// same object: a tap loads the scene named levelName, a picture covers the
// screen, a caption, an empty bar, its growing fill and the percentage are
// drawn over it, and the screen stays over the new scene for startDelay
// seconds before it removes itself.
//
// The engine draws interfaces from elements rather than in an immediate-mode
// pass, so the component keeps a screen of its own elements (a canvas in
// screen pixels, inactive until the load starts) and lays them out again in
// every LateUpdate, after the frame's routines and before it is drawn.
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// What one drawing style puts on screen (a background picture and the text's look).
struct LoadingStyle {
  std::string background;  // the picture behind the element; empty: none
  std::string font;
  glm::vec4 textColor{0.0f};
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 0;
  bool centred = false;  // text centred both ways
};

// Where the screen's parts go for a screen of W x H pixels at progress p.
struct LoadingLayout {
  engine::ui::Rect caption, bar, fill;
  bool percentage = false;
  std::string percentText;  // the whole percent, then "%"
};

// p * 100 to the nearest whole number, a half to the even neighbour.
int roundHalfToEven(float value);

class LoadingComponent : public engine::Behaviour<LoadingComponent> {
 public:
  // Settings, set by the scene's builder.
  std::string levelName;
  std::string backgroundImage;
  engine::audio::ClipPtr loadingAudio;
  std::string loadingText = "Loading Now...";
  std::string fontType;
  glm::vec4 loadingTextColor{0.0f, 0.0f, 0.0f, 0.0f};
  FontStyle loadingTextFont = FontStyle::Normal;
  int loadingTextSize = 5;
  std::string loadingBarImage;
  std::string emptyBarImage;
  float loadingBarHeight = 25.0f;
  glm::vec2 loadingBarPosition{0.0f, 0.0f};
  bool normalized = false;
  bool showProgressPercentage = true;
  float startDelay = 1.0f;

  // The running load (none until the first LoadNextLevel) and the three styles.
  std::shared_ptr<engine::AsyncOperation> asy;
  LoadingStyle style, textStyle, emptyStyle;

  // Names of the screen's own elements, under the object.
  static constexpr const char* kScreenName = "LoadingScreen";

  LoadingComponent();
  void Start() override;
  void Update() override;
  // The drawing pass.
  void LateUpdate() override;
  // The message LoadLevelOnClick sends: shows the picture and starts the load.
  void LoadNextLevel();

  LoadingLayout layout(int screenW, int screenH, float progress, bool done) const;

 private:
  void draw();
  engine::Ref<engine::GameObject> screen_;
  engine::Ref<engine::ui::Image> background_, emptyBar_, fill_;
  engine::Ref<engine::ui::Text> caption_, percent_;
};

}  // namespace game
