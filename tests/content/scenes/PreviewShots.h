#pragma once
// What the window screenshot tests of the scenes share: a preview program run
// under a virtual X server at a screen size, the PNG it saves read back, the
// interface's layout mapping, and how much of a box is near a colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <stb/stb_image.h>
#include <unistd.h>

namespace previewshots {

namespace fs = std::filesystem;

struct Picture {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  std::array<int, 3> at(int x, int y) const {
    const unsigned char* p = px.get() + (static_cast<std::size_t>(y) * w + x) * 3;
    return {p[0], p[1], p[2]};
  }
};

using Box = std::array<float, 4>;  // x0, y0, x1, y1 in pixels

// Share of the pixels of a box that are near a colour.
inline double shareNear(const Picture& p, const Box& b, std::array<int, 3> c, int tolerance = 30) {
  int n = 0, all = 0;
  for (int y = std::max(0, static_cast<int>(b[1])); y < std::min(p.h, static_cast<int>(b[3])); ++y)
    for (int x = std::max(0, static_cast<int>(b[0])); x < std::min(p.w, static_cast<int>(b[2])); ++x, ++all) {
      const auto v = p.at(x, y);
      if (std::abs(v[0] - c[0]) <= tolerance && std::abs(v[1] - c[1]) <= tolerance && std::abs(v[2] - c[2]) <= tolerance)
        ++n;
    }
  return all ? static_cast<double>(n) / all : 0.0;
}

// The interface's mapping: a 1280 x 720 layout, matched half on width, half on height.
struct Layout {
  float scale, cw, ch;
  Layout(int w, int h)
      : scale(std::sqrt((static_cast<float>(w) / 1280.0f) * (static_cast<float>(h) / 720.0f))),
        cw(static_cast<float>(w) / scale),
        ch(static_cast<float>(h) / scale) {}
  // A box placed like the layout places an element: anchor, centre offset, size (canvas units).
  Box place(float ax, float ay, float dx, float dy, float bw, float bh) const {
    const float cx = ax * cw + dx, cy = ay * ch + dy;
    return {(cx - bw / 2) * scale, (cy - bh / 2) * scale, (cx + bw / 2) * scale, (cy + bh / 2) * scale};
  }
};

struct Shot {
  int w, h;
  const char* mode;
};

// Runs `program PNG WxH MODE` in a window and reads the PNG back (empty when
// it failed; its output is beside the PNG as .log). One folder per run, named
// by `tag`: two trees testing at once must not share pictures.
inline Picture shoot(const std::string& program, const std::string& tag, const Shot& s, fs::path& png) {
  const fs::path dir = fs::temp_directory_path() / ("skyjeep-" + tag + "-shots-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  png = dir / (std::string(s.mode) + "-" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png");
  fs::remove(png);
  const std::string run = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 "
                          "xvfb-run -a -s '-screen 0 1920x1080x24' " +
                          program + " " + png.string() + " " + std::to_string(s.w) + "x" + std::to_string(s.h) + " " +
                          s.mode + " >" + png.string() + ".log 2>&1";
  Picture p;
  if (std::system(run.c_str()) != 0) return p;
  int channels = 0;
  p.px.reset(stbi_load(png.c_str(), &p.w, &p.h, &channels, 3));
  return p;
}

// shoot(), and the checks every picture must pass: it was saved, at the size
// asked. Empty, with the failure recorded, when it was not; its path is printed
// for people to look at.
inline Picture shootChecked(const std::string& program, const std::string& tag, const Shot& s) {
  fs::path png;
  Picture p = shoot(program, tag, s, png);
  if (!p.px) {
    ADD_FAILURE() << "no picture; see " << png << ".log";
    return p;
  }
  std::printf("saved %s\n", png.c_str());
  if (p.w != s.w || p.h != s.h) {
    ADD_FAILURE() << "the picture is " << p.w << "x" << p.h << ", not " << s.w << "x" << s.h;
    p.px.reset();
  }
  return p;
}

}  // namespace previewshots
