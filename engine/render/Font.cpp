/*
 * Packs a TrueType font's glyphs into a region of the atlas image and turns UTF-8 strings into
 * textured quads. Loading settles the baked size first, then derives the metrics, the kerning
 * table, the dark edge round each glyph and the texture coordinates from it; everything is kept in
 * baked pixels. Layout decodes the string, breaks it into lines and places quads, scaling by
 * pixelSize over the baked size. A quad covers the bare glyph until it is grown over its edge in a
 * separate step. If the atlas is shortened after loading, the coordinates must be rescaled before
 * more text is laid out.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine::render {

Font::Font() = default;
Font::~Font() = default;

namespace {
// Latin-1 and the punctuation the game's texts use.
struct Range {
  char32_t first;
  int count;
};
// 207 code points in all. The order matters: the packed glyphs lie in one flat array in this
// order, and load walks the ranges again to match them up. '?' must stay covered, since glyph()
// falls back on it.
constexpr std::array<Range, 6> kRanges{{{0x20, 95}, {0xA0, 96}, {0x2013, 2}, {0x2018, 8}, {0x2022, 5}, {0x20AC, 1}}};
}  // namespace

namespace {
// Coverage grown by `reach` texels all round: each texel's distance to the
// nearest mostly covered one, by two chamfer passes (steps of 1 and the
// square root of 2: within a few per cent of the true distance), turned into
// a soft-edged band.
std::vector<unsigned char> grownCoverage(const std::vector<unsigned char>& alpha, int w, int h, float reach) {
  constexpr float kFar = 1.0e6f, kDiagonal = 1.41421356f;
  // kFar exceeds any distance inside the region, so a texel that no covered one reaches ends up
  // with coverage 0.
  std::vector<float> d(alpha.size(), kFar);
  const auto at = [w](int col, int row) { return static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col); };
  for (std::size_t i = 0; i < alpha.size(); ++i)
    if (alpha[i] >= 128) d[i] = 0.0f;
  // The first pass carries distances rightwards and down, reading only neighbours it has already
  // settled; the second runs the opposite way for the rest. Neither alone is enough: a texel left
  // of a glyph on the same row gets its distance only from the second.
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      float& v = d[at(col, row)];
      if (col > 0) v = std::min(v, d[at(col - 1, row)] + 1.0f);
      if (row > 0) {
        v = std::min(v, d[at(col, row - 1)] + 1.0f);
        if (col > 0) v = std::min(v, d[at(col - 1, row - 1)] + kDiagonal);
        if (col + 1 < w) v = std::min(v, d[at(col + 1, row - 1)] + kDiagonal);
      }
    }
  for (int row = h - 1; row >= 0; --row)
    for (int col = w - 1; col >= 0; --col) {
      float& v = d[at(col, row)];
      if (col + 1 < w) v = std::min(v, d[at(col + 1, row)] + 1.0f);
      if (row + 1 < h) {
        v = std::min(v, d[at(col, row + 1)] + 1.0f);
        if (col + 1 < w) v = std::min(v, d[at(col + 1, row + 1)] + kDiagonal);
        if (col > 0) v = std::min(v, d[at(col - 1, row + 1)] + kDiagonal);
      }
    }
  // The half texel softens the rim: with a reach of 5, a distance up to 4.5 gives 255, exactly 5
  // gives 128, and 5.5 or more gives 0.
  std::vector<unsigned char> out(alpha.size());
  for (std::size_t i = 0; i < alpha.size(); ++i)
    out[i] = static_cast<unsigned char>(std::lround(std::clamp(reach + 0.5f - d[i], 0.0f, 1.0f) * 255.0f));
  return out;
}
}  // namespace

// Every failing return comes before the first glyph is stored, so after a failure loaded() is
// false. The image is written to only once a size has fitted and the kerning has been read.
bool Font::load(const std::filesystem::path& ttf, AtlasImage& image, int x, int y, int w, int h) {
  glyphs_.clear();
  kerning_.clear();
  bottom_ = 0;
  std::ifstream in(ttf, std::ios::binary);
  if (!in) return false;
  // Only needed while loading: the glyphs go into the atlas, the kerning into a table.
  const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (data.size() < 12) return false;
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return false;
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > image.width || y + h > image.height) return false;

  // The largest size whose glyphs all fit; large glyphs keep big titles sharp
  // and the mip levels serve the small texts.
  std::vector<unsigned char> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::vector<stbtt_packedchar> packed;
  int total = 0;
  // The sum sizes the flat array that all the ranges share.
  for (const Range& r : kRanges) total += r.count;
  // Room between glyphs for both neighbours' edges and the mip levels' blur.
  constexpr int kPadding = 2 * kEdge + 2;
  for (float size : {72.0f, 64.0f, 56.0f, 48.0f, 40.0f, 32.0f, 24.0f}) {
    std::fill(alpha.begin(), alpha.end(), 0);
    packed.assign(static_cast<std::size_t>(total), stbtt_packedchar{});
    std::array<stbtt_pack_range, kRanges.size()> ranges{};
    int at = 0;
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
      // STBTT_POINT_SIZE makes the size mean pixels per em rather than ascent to descent. The
      // scale for the metrics and kerning below uses the same em mapping, so the two must change
      // together.
      ranges[i].font_size = STBTT_POINT_SIZE(size);
      ranges[i].first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
      ranges[i].num_chars = kRanges[i].count;
      // Each range fills its own slice of the array: the first starts at 0, the second at 95, the
      // third at 191.
      ranges[i].chardata_for_range = packed.data() + at;
      at += kRanges[i].count;
    }
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, alpha.data(), w, h, w, kPadding, nullptr)) return false;
    stbtt_PackSetOversampling(&pc, 1, 1);
    const int ok = stbtt_PackFontRanges(&pc, data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    // Ended before the result is looked at, so the packer's own memory is freed for a size that
    // did not fit as well.
    stbtt_PackEnd(&pc);
    if (!ok) continue;
    baked_ = size;
    break;
  }
  if (baked_ <= 0.0f) return false;

  // Turns font units into baked pixels, for the metrics and the kerning alike.
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, baked_);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  ascent_ = static_cast<float>(asc) * scale;
  descent_ = static_cast<float>(desc) * scale;
  lineGap_ = static_cast<float>(gap) * scale;

  // Every pair of the packed code points, asked of the font once (a couple
  // of hundred glyphs: some forty thousand pairs, a few hundred of them kerned).
  std::vector<std::pair<char32_t, int>> packedGlyphs;
  for (const Range& r : kRanges)
    for (int i = 0; i < r.count; ++i) {
      const char32_t c = r.first + static_cast<char32_t>(i);
      // Looked up once per code point here, so the pair loop below, 207 × 207 = 42,849 rounds,
      // asks only for the kerning. Pairs without any are not stored, and kerning() reads their
      // absence as 0.
      packedGlyphs.emplace_back(c, stbtt_FindGlyphIndex(&info, static_cast<int>(c)));
    }
  for (const auto& [a, ga] : packedGlyphs)
    for (const auto& [b, gb] : packedGlyphs)
      if (const int k = stbtt_GetGlyphKernAdvance(&info, ga, gb); k != 0)
        kerning_.emplace(pairKey(a, b), static_cast<float>(k) * scale);

  const std::vector<unsigned char> edge = grownCoverage(alpha, w, h, static_cast<float>(kEdge));
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col);
      std::uint8_t* px = image.pixel(x + col, y + row);
      px[0] = px[1] = px[2] = alpha[i];  // white, premultiplied
      // Taking the larger keeps the alpha at or above the grey, as premultiplied colour needs. A
      // texel with coverage 40 close to a stem gets grey 40 and alpha 255: mostly black edge with
      // a little white. The three equal colour channels also matter to uploadAtlas, which keeps
      // just the first of them and the alpha.
      px[3] = std::max(alpha[i], edge[i]);  // the rest of the alpha is the black edge
    }
  const float iw = 1.0f / static_cast<float>(image.width), ih = 1.0f / static_cast<float>(image.height);
  // Runs on across the ranges, in step with the slices handed to the packer.
  int at = 0;
  for (const Range& r : kRanges) {
    for (int i = 0; i < r.count; ++i, ++at) {
      const stbtt_packedchar& pc = packed[static_cast<std::size_t>(at)];
      Glyph g;
      // The packer counts texels from the region's corner, so x and y are added before dividing by
      // the whole image's size. The result is left, top, right, bottom.
      g.uv = {(static_cast<float>(x + pc.x0)) * iw, (static_cast<float>(y + pc.y0)) * ih, (static_cast<float>(x + pc.x1)) * iw,
              (static_cast<float>(y + pc.y1)) * ih};
      g.min = {pc.xoff, pc.yoff};
      g.max = {pc.xoff2, pc.yoff2};
      g.advance = pc.xadvance;
      glyphs_.emplace(r.first + static_cast<char32_t>(i), g);
      // The edge reaches kEdge texels past the glyph; the padding's rest keeps the mip levels' blur in.
      bottom_ = std::max(bottom_, std::min(y + h, y + pc.y1 + kPadding));
    }
  }
  return true;
}

// A texture coordinate is a row divided by the height, so it grows as the height shrinks: row 512
// of 2048 is 0.25, and after a cut to 1024 the factor 2 makes it 0.5. Call it once per cut, with
// the height the coordinates currently refer to. bottom_ counts rows and needs no change.
void Font::atlasCut(int oldHeight, int newHeight) {
  if (oldHeight <= 0 || newHeight <= 0) return;
  const float k = static_cast<float>(oldHeight) / static_cast<float>(newHeight);
  for (auto& [c, g] : glyphs_) {
    g.uv.y *= k;
    g.uv.w *= k;
  }
}

const Glyph* Font::glyph(char32_t c) const {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return &it->second;
  it = glyphs_.find(U'?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

// The order of the pair counts. The key uses the characters as given, so one that is drawn as '?'
// for want of a glyph gets no kerning.
float Font::kerning(char32_t a, char32_t b) const {
  const auto it = kerning_.find(pairKey(a, b));
  return it == kerning_.end() ? 0.0f : it->second;
}

std::filesystem::path findInterfaceFont() {
  constexpr const char* kName = "DejaVuSans-Bold.ttf";
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path dir = exe.parent_path();
    // Tries the executable's own folder and then up to three parents, fonts/ before the folder
    // itself at each level.
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
      for (const auto& candidate : {dir / "fonts" / kName, dir / kName})
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
      // The root is its own parent, so without this the same folder would be tried again.
      if (dir == dir.root_path()) break;
    }
  }
  const std::filesystem::path system = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / kName;
  if (std::filesystem::is_regular_file(system, ec)) return system;
  return {};
}

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length; 0 marks a byte that cannot start a sequence, such
    // as a stray continuation byte.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The shift leaves the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9 that is 3, then (3 << 6) | 0x29 = 0xE9, an é.
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cb & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cb & 0x3F);
    }
    // Only the lead byte is given up, so good characters behind it survive: E2 41 42 becomes
    // U+FFFD, A, B.
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

namespace {
// A `next` of 0 means the line ends here and no kerning applies.
float advanceOf(const Font& f, char32_t c, char32_t next) {
  const Glyph* g = f.glyph(c);
  return (g ? g->advance : 0.0f) + (next ? f.kerning(c, next) : 0.0f);
}

float widthOf(const Font& f, std::u32string_view line) {
  while (!line.empty() && line.back() == U' ') line.remove_suffix(1);
  float w = 0.0f;
  for (std::size_t i = 0; i < line.size(); ++i) w += advanceOf(f, line[i], i + 1 < line.size() ? line[i + 1] : 0);
  return w;
}

// Breaks a paragraph into lines no wider than maxWidth (baked pixels) at spaces;
// a single word wider than that keeps its own line.
void wrap(const Font& f, std::u32string_view para, float maxWidth, std::vector<std::u32string>& lines) {
  std::u32string line;
  std::size_t i = 0;
  // The `<=` lets an empty paragraph through once, so a blank line still yields a line. Repeated
  // spaces inside a line are kept as empty words, while leading ones vanish because no space is
  // added to an empty line.
  while (i <= para.size()) {
    std::size_t end = para.find(U' ', i);
    if (end == std::u32string_view::npos) end = para.size();
    const std::u32string_view word = para.substr(i, end - i);
    std::u32string candidate = line;
    if (!candidate.empty()) candidate.push_back(U' ');
    candidate.append(word);
    // The test for an empty line is what lets an overlong word stand alone rather than push out a
    // blank line first. A maxWidth of 0 or less turns breaking off.
    if (!line.empty() && maxWidth > 0.0f && widthOf(f, candidate) > maxWidth) {
      lines.push_back(line);
      line.assign(word);
    } else {
      line = std::move(candidate);
    }
    i = end + 1;
  }
  lines.push_back(line);
}
}  // namespace

TextLayout layoutText(const Font& font, std::string_view utf8, float pixelSize, const ui::Rect& rect,
                      ui::Text::Align align, glm::vec4 color) {
  TextLayout out;
  if (!font.loaded() || pixelSize <= 0.0f) return out;
  const float k = pixelSize / font.bakedSize();
  const std::u32string text = decodeUtf8(utf8);

  std::vector<std::u32string> lines;
  std::size_t start = 0;
  // A '\n' at the very end still opens a last, empty line, and an empty string gives one line.
  while (start <= text.size()) {
    std::size_t nl = text.find(U'\n', start);
    if (nl == std::u32string::npos) nl = text.size();
    // The wrapping works in baked pixels: 300 pixels at a k of 1/3 allow 900.5. The extra half
    // keeps rounding from breaking a line that fits exactly.
    wrap(font, std::u32string_view(text).substr(start, nl - start), rect.w / k + 0.5f, lines);
    start = nl + 1;
  }

  out.lineHeight = (font.ascent() - font.descent() + font.lineGap()) * k;
  // The gap below the last line is not counted. Two lines of height 30 with a gap of 3 make 57, so
  // a rectangle 100 high leaves 21.5 above them; a block too tall spills over equally at top and
  // bottom.
  const float blockHeight = out.lineHeight * static_cast<float>(lines.size()) - font.lineGap() * k;
  float baseline = rect.y + (rect.h - blockHeight) * 0.5f + font.ascent() * k;
  for (const std::u32string& line : lines) {
    const float width = widthOf(font, line) * k;
    out.lineWidths.push_back(width);
    float pen = rect.x;
    if (align == ui::Text::Align::Center) pen = rect.x + (rect.w - width) * 0.5f;
    if (align == ui::Text::Align::Right) pen = rect.x + rect.w - width;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const Glyph* g = font.glyph(line[i]);
      if (!g) continue;
      // A space has an empty box: it gets no quad but still moves the pen, so quads cannot be
      // matched to characters by index.
      if (g->max.x > g->min.x && g->max.y > g->min.y) {
        UiQuad q;
        q.rect = {pen + g->min.x * k, baseline + g->min.y * k, (g->max.x - g->min.x) * k, (g->max.y - g->min.y) * k};
        q.uv = g->uv;
        q.color = color;
        q.edge = 0.0f;
        out.glyphs.push_back(q);
      }
      pen += advanceOf(font, line[i], i + 1 < line.size() ? line[i + 1] : 0) * k;
    }
    baseline += out.lineHeight;
  }
  return out;
}

// Call it once per quad: the rectangle and the texture coordinates grow together by kEdge texels,
// and a second call would reach into the room kept for neighbouring glyphs.
void showEdge(const Font& font, UiQuad& q, float pixelSize, float strength) {
  if (!font.loaded() || q.rect.w <= 0.0f || q.rect.h <= 0.0f) return;
  // At 24 pixels with a baked size of 72, the 5 texels come to about 1.67 pixels on each side.
  const float grow = static_cast<float>(Font::kEdge) * pixelSize / font.bakedSize();
  // The quad's texture runs over as many texels as the glyph is wide.
  const float du = (q.uv.z - q.uv.x) / q.rect.w * grow, dv = (q.uv.w - q.uv.y) / q.rect.h * grow;
  q.rect = {q.rect.x - grow, q.rect.y - grow, q.rect.w + 2.0f * grow, q.rect.h + 2.0f * grow};
  q.uv = {q.uv.x - du, q.uv.y - dv, q.uv.z + du, q.uv.w + dv};
  q.edge = std::clamp(strength, 0.0f, 1.0f);
}

}  // namespace engine::render
