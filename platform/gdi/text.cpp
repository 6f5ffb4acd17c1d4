// Fonts through fontconfig and Cairo, and text output of Windows-1252 texts.
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/charset.h"
#include "platform/gdi/gdiobjects.h"

namespace {

// ---- faces and fonts

// Faces are kept for the whole run: fonts come and go with every paint.
cairo_font_face_t* findface(const std::string& family, int weight, bool italic) {
  using Key = std::tuple<std::string, int, bool>;
  static auto* faces = new std::map<Key, cairo_font_face_t*>();
  std::string key = family;
  for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
  Key k{key, weight, italic};
  auto it = faces->find(k);
  if (it != faces->end()) return it->second;

  // The Windows faces the game names go to the metric-compatible Liberation faces we install,
  // ahead of whatever else the machine prefers for those names, so text looks the same everywhere.
  static const std::pair<const char*, const char*> liberation[] = {
      {"arial", "Liberation Sans"},         {"helvetica", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"}, {"times new roman", "Liberation Serif"},
      {"times", "Liberation Serif"},        {"courier new", "Liberation Mono"},
      {"courier", "Liberation Mono"}};
  FcPattern* pattern = FcPatternCreate();
  for (const auto& [windows, ours] : liberation)
    if (key == windows || (key.empty() && std::strcmp(windows, "arial") == 0))
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(ours));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.empty() ? "Arial" : family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight <= 0 ? FW_NORMAL : weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  cairo_font_face_t* face = nullptr;
  if (match) {
    face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(face);
      face = nullptr;
    }
  }
  (*faces)[k] = face;
  return face;
}

cairo_scaled_font_t* makescaled(cairo_font_face_t* face, double sizex, double sizey, double angle, bool hinted,
                                bool antialias) {
  cairo_matrix_t font, ctm;
  cairo_matrix_init_scale(&font, sizex, sizey);
  if (angle != 0) {
    cairo_matrix_t rotation;
    cairo_matrix_init_rotate(&rotation, -angle);  // y grows downward
    cairo_matrix_multiply(&font, &font, &rotation);
  }
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_metrics(options, hinted ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(
      options, !hinted ? CAIRO_HINT_STYLE_NONE : (antialias ? CAIRO_HINT_STYLE_SLIGHT : CAIRO_HINT_STYLE_FULL));
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &font, &ctm, options);
  cairo_font_options_destroy(options);
  if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(scaled);
    return nullptr;
  }
  return scaled;
}

// The face's average character width per em, as Windows measures it for a requested width:
// the weighted mean of the lower-case letters and the space. Arial and Times New Roman state
// that mean in their tables; their metric twins state a mean over all glyphs, far wider, so it
// is measured here and the table's figure serves only when a letter is missing.
double averagewidthratio(cairo_scaled_font_t* scaled) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz ";
  static const int weights[] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  double sum = 0;
  bool complete = cairo_scaled_font_text_to_glyphs(scaled, 0, 0, letters, int(sizeof letters - 1), &glyphs, &count,
                                                   nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
                  count == int(sizeof letters - 1);
  for (int i = 0; complete && i < count; ++i) {
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(scaled, &glyphs[i], 1, &extents);
    if (glyphs[i].index == 0 || extents.x_advance <= 0) complete = false;
    sum += extents.x_advance * weights[i];
  }
  cairo_glyph_free(glyphs);
  if (complete) return sum / 1000.0;
  double ratio = 0.5;
  FT_Face ft = cairo_ft_scaled_font_lock_face(scaled);
  if (ft) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    if (os2 && ft->units_per_EM > 0 && os2->xAvgCharWidth > 0) ratio = double(os2->xAvgCharWidth) / ft->units_per_EM;
    cairo_ft_scaled_font_unlock_face(scaled);
  }
  return ratio;
}

// What makes two fonts draw alike: face, sizes, escapement, weight, italic, quality.
using FontKey = std::tuple<std::string, LONG, LONG, LONG, int, bool, BYTE>;
std::map<FontKey, std::unique_ptr<GdiFont>>& fontcache() {
  static auto* cache = new std::map<FontKey, std::unique_ptr<GdiFont>>();
  return *cache;
}

// The fonts asked for last, by their fields as given: the painters ask for the same few fonts
// over and over, and a match spares the folding of the face name and the table's look-up.
struct RecentFont {
  LOGFONTA log{};
  const GdiFont* made = nullptr;  // in the table
};
std::array<RecentFont, 8> recentfonts;
size_t nextrecentfont = 0;

const GdiFont* recentfont(const LOGFONTA& log) {
  for (const RecentFont& r : recentfonts)
    if (r.made && r.log.lfHeight == log.lfHeight && r.log.lfWidth == log.lfWidth &&
        r.log.lfEscapement == log.lfEscapement && r.log.lfWeight == log.lfWeight && r.log.lfItalic == log.lfItalic &&
        r.log.lfQuality == log.lfQuality && strcmp(r.log.lfFaceName, log.lfFaceName) == 0)
      return r.made;
  return nullptr;
}

void rememberfont(const LOGFONTA& log, const GdiFont* made) {
  recentfonts[nextrecentfont] = RecentFont{log, made};
  nextrecentfont = (nextrecentfont + 1) % recentfonts.size();
}

// A font takes what a font made alike has worked out.
void sharefont(GdiFont* font, const GdiFont& made) {
  font->scaled = cairo_scaled_font_reference(made.scaled);
  font->ascent = made.ascent;
  font->descent = made.descent;
  font->avecharwidth = made.avecharwidth;
  font->maxcharwidth = made.maxcharwidth;
  font->glyphs = made.glyphs;
}

// ---- glyphs and their masks

GdiGlyph& glyphof(GdiFont* font, unsigned char byte) {
  GdiGlyph& g = (*font->glyphs)[byte];
  if (g.known) return g;
  g.known = true;
  std::string utf8 = cp1252toutf8(std::string(1, char(byte)));
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(font->scaled, 0, 0, utf8.c_str(), int(utf8.size()), &glyphs, &count, nullptr,
                                       nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
      count > 0) {
    g.index = glyphs[0].index;
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font->scaled, glyphs, 1, &extents);
    g.advancex = extents.x_advance;
    g.advancey = extents.y_advance;
  }
  cairo_glyph_free(glyphs);
  return g;
}

// Renders a glyph's coverage once; drawing it is then a blend of its mask into the pixels.
void rendermask(GdiFont* font, GdiGlyph& g) {
  g.rendered = true;
  cairo_glyph_t glyph{g.index, 0, 0};
  cairo_text_extents_t ink;
  cairo_scaled_font_glyph_extents(font->scaled, &glyph, 1, &ink);
  if (ink.width <= 0 || ink.height <= 0) return;
  // Masks are for text of ordinary sizes (see upright()); anything else is not kept.
  if (ink.width > 4096 || ink.height > 4096 || std::abs(ink.x_bearing) > 4096 || std::abs(ink.y_bearing) > 4096) return;
  g.left = int(std::floor(ink.x_bearing)) - 1;
  g.top = int(std::floor(ink.y_bearing)) - 1;
  g.width = int(std::ceil(ink.width)) + 3;
  g.height = int(std::ceil(ink.height)) + 3;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, g.width, g.height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_scaled_font(cr, font->scaled);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  glyph.x = -g.left;
  glyph.y = -g.top;
  cairo_show_glyphs(cr, &glyph, 1);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  g.mask.resize(size_t(g.width) * size_t(g.height));
  g.inked.assign(size_t(g.height), {0, 0});
  for (int y = 0; y < g.height; ++y) {
    const uint8_t* row = &g.mask[size_t(y) * size_t(g.width)];
    memcpy(&g.mask[size_t(y) * size_t(g.width)], data + size_t(y) * size_t(stride), size_t(g.width));
    int first = 0, last = g.width;
    while (first < last && row[first] == 0) ++first;
    while (last > first && row[last - 1] == 0) --last;
    g.inked[size_t(y)] = {int16_t(first), int16_t(last)};
  }
  cairo_surface_destroy(surface);
}

inline uint32_t blend(uint32_t d, uint32_t c, unsigned a) {
  const unsigned inv = 255 - a;
  auto channel = [&](int shift) {
    unsigned v = ((c >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * inv + 128;
    return ((v + (v >> 8)) >> 8) << shift;  // v / 255, rounded
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Blends n pixels of one mask row; zero coverage leaves a pixel exactly as it was.
void blendrow(uint32_t* row, const uint8_t* m, int n, uint32_t colour) {
  int i = 0;
#ifdef __SSE2__
  // Four pixels at once, the same arithmetic as blend() in 16-bit lanes (no sum passes 65535).
  const __m128i zero = _mm_setzero_si128();
  const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
  const __m128i k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
  const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
  auto mix = [&](__m128i d, __m128i a) {
    const __m128i v =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(c16, a), _mm_mullo_epi16(d, _mm_sub_epi16(k255, a))), k128);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  for (; i + 4 <= n; i += 4) {
    uint32_t a4;
    memcpy(&a4, m + i, 4);
    if (a4 == 0) continue;
    if (a4 == ~uint32_t(0)) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_set1_epi32(int(colour)));
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    const __m128i a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(a4)), zero);
    const __m128i a2 = _mm_unpacklo_epi16(a16, a16);
    const __m128i out = _mm_or_si128(_mm_packus_epi16(mix(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a2, a2)),
                                                      mix(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a2, a2))),
                                     opaque);
    const __m128i keep = _mm_cmpeq_epi32(_mm_unpacklo_epi16(a16, zero), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i),
                     _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, out)));
  }
#endif
  for (; i < n; ++i) {
    const unsigned a = m[i];
    if (a != 0) row[i] = a == 255 ? colour : blend(row[i], colour, a);
  }
}

// Blends a glyph whose origin is at device point (x, y).
void blendglyph(GdiDC* dc, const PixelBuffer& px, const GdiGlyph& g, int x, int y, uint32_t colour) {
  const int sx = x + g.left + dc->originx, sy = y + g.top + dc->originy;
  const cairo_rectangle_int_t& b = dc->clipbox;
  const int x0 = std::max(sx, b.x), x1 = std::min(sx + g.width, b.x + b.width);
  const int y0 = std::max(sy, b.y), y1 = std::min(sy + g.height, b.y + b.height);
  if (dc->cliprect) {
    for (int yy = y0; yy < y1; ++yy) {
      const auto [first, last] = g.inked[size_t(yy - sy)];
      const int a = std::max(x0, sx + first), e = std::min(x1, sx + last);
      if (a < e)
        blendrow(px.data + size_t(yy) * size_t(px.stride) + a,
                 &g.mask[size_t(yy - sy) * size_t(g.width) + size_t(a - sx)], e - a, colour);
    }
    return;
  }
  for (int yy = y0; yy < y1; ++yy) {
    const uint8_t* m = &g.mask[size_t(yy - sy) * size_t(g.width)];
    uint32_t* row = px.data + size_t(yy) * size_t(px.stride);
    for (int xx = x0; xx < x1; ++xx) {
      const unsigned a = m[xx - sx];
      if (a == 0) continue;
      if (!dc->cliprect && !cairo_region_contains_point(dc->clip, xx, yy)) continue;
      row[xx] = a == 255 ? colour : blend(row[xx], colour, a);
    }
  }
}

// Upright text of ordinary size goes through the glyph masks; turned or huge text through Cairo.
bool upright(const GdiFont* font) { return font->angle == 0 && font->ascent + font->descent <= 1024; }

GdiFont* dcfont(GdiDC* dc) { return dc->font && dc->font->scaled ? dc->font : nullptr; }

// Width of a text along its baseline, in whole pixels for upright fonts.
double textwidth(GdiFont* font, LPCSTR text, int length) {
  double w = 0;
  for (int i = 0; i < length; ++i) {
    GdiGlyph& g = glyphof(font, static_cast<unsigned char>(text[i]));
    w += g.advancey == 0 ? std::abs(g.advancex) : std::hypot(g.advancex, g.advancey);
  }
  return font->angle == 0 ? std::round(w) : w;
}

}  // namespace

// ---- making fonts

HFONT CreateFontIndirectA(const LOGFONTA* log) {
  if (!log) return nullptr;
  auto* font = new GdiFont();
  font->log = *log;
  font->log.lfFaceName[LF_FACESIZE - 1] = '\0';
  font->weight = log->lfWeight <= 0 ? FW_NORMAL : int(std::min<LONG>(log->lfWeight, 1000));
  font->angle = (log->lfEscapement % 3600) * M_PI / 1800.0;
  if (const GdiFont* made = recentfont(font->log)) {
    sharefont(font, *made);
    return reinterpret_cast<HFONT>(gdiregister(font, HandleKind::font));
  }
  // Fonts made alike share their scaled font and glyphs; the table is kept small.
  std::string facekey = font->log.lfFaceName;
  for (char& c : facekey) c = char(std::tolower(static_cast<unsigned char>(c)));
  const FontKey key{facekey,      log->lfHeight,      log->lfWidth,  log->lfEscapement % 3600,
                    font->weight, log->lfItalic != 0, log->lfQuality};
  auto& cache = fontcache();
  if (auto it = cache.find(key); it != cache.end()) {
    sharefont(font, *it->second);
    rememberfont(font->log, it->second.get());
    return reinterpret_cast<HFONT>(gdiregister(font, HandleKind::font));
  }
  font->glyphs = std::make_shared<std::array<GdiGlyph, 256>>();
  cairo_font_face_t* face = findface(font->log.lfFaceName, font->weight, log->lfItalic != 0);
  if (face) {
    // A positive height is the cell (ascent + descent), a negative one the em size.
    cairo_scaled_font_t* unit = makescaled(face, 1, 1, 0, false, true);
    if (unit) {
      cairo_font_extents_t fe;
      cairo_scaled_font_extents(unit, &fe);
      double cellratio = fe.ascent + fe.descent > 0 ? fe.ascent + fe.descent : 1.15;
      double widthratio = averagewidthratio(unit);
      cairo_scaled_font_destroy(unit);
      double em;
      int cell;
      LONG h = log->lfHeight;
      if (h > 0) {
        em = h / cellratio;
        cell = int(h);
      } else if (h < 0) {
        em = -double(h);
        cell = int(std::lround(em * cellratio));
      } else {
        cell = 16;
        em = cell / cellratio;
      }
      if (cell < 1) cell = 1;
      font->ascent = int(std::lround(fe.ascent / cellratio * cell));
      font->descent = cell - font->ascent;
      double sizex = em;
      if (log->lfWidth != 0) sizex = std::abs(double(log->lfWidth)) / widthratio;
      font->avecharwidth = int(std::lround(sizex * widthratio));
      font->maxcharwidth = int(std::lround(fe.max_x_advance * sizex));
      // Small text stays crisp, as Windows' standard font smoothing leaves it; larger text is smoothed.
      const bool antialias =
          log->lfQuality == ANTIALIASED_QUALITY || (log->lfQuality != NONANTIALIASED_QUALITY && em >= 12.0);
      font->scaled = makescaled(face, sizex, em, font->angle, font->angle == 0, antialias);
    }
  }
  if (font->scaled) {
    if (cache.size() >= 64) {
      cache.clear();
      recentfonts = {};
    }
    auto made = std::make_unique<GdiFont>();
    made->scaled = cairo_scaled_font_reference(font->scaled);
    made->ascent = font->ascent;
    made->descent = font->descent;
    made->avecharwidth = font->avecharwidth;
    made->maxcharwidth = font->maxcharwidth;
    made->glyphs = font->glyphs;
    rememberfont(font->log, made.get());
    cache.emplace(key, std::move(made));
  }
  return reinterpret_cast<HFONT>(gdiregister(font, HandleKind::font));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeout, DWORD charset, DWORD outprecision, DWORD clipprecision, DWORD quality,
                  DWORD pitchandfamily, LPCSTR face) {
  LOGFONTA log{};
  log.lfHeight = height;
  log.lfWidth = width;
  log.lfEscapement = escapement;
  log.lfOrientation = orientation;
  log.lfWeight = weight;
  log.lfItalic = BYTE(italic != 0);
  log.lfUnderline = BYTE(underline != 0);
  log.lfStrikeOut = BYTE(strikeout != 0);
  log.lfCharSet = BYTE(charset);
  log.lfOutPrecision = BYTE(outprecision);
  log.lfClipPrecision = BYTE(clipprecision);
  log.lfQuality = BYTE(quality);
  log.lfPitchAndFamily = BYTE(pitchandfamily);
  if (face) strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&log);
}

// ---- text state, measures and output

UINT SetTextAlign(HDC handle, UINT align) {
  GdiDC* dc = gdidc(handle);
  if (!dc) return GDI_ERROR;
  UINT old = dc->textalign;
  dc->textalign = align;
  return old;
}

UINT GetTextAlign(HDC handle) {
  GdiDC* dc = gdidc(handle);
  return dc ? dc->textalign : GDI_ERROR;
}

COLORREF SetTextColor(HDC handle, COLORREF colour) {
  GdiDC* dc = gdidc(handle);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->textcolour;
  dc->textcolour = colour & 0xFFFFFF;
  return old;
}

COLORREF GetTextColor(HDC handle) {
  GdiDC* dc = gdidc(handle);
  return dc ? dc->textcolour : CLR_INVALID;
}

COLORREF SetBkColor(HDC handle, COLORREF colour) {
  GdiDC* dc = gdidc(handle);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->bkcolour;
  dc->bkcolour = colour & 0xFFFFFF;
  return old;
}

COLORREF GetBkColor(HDC handle) {
  GdiDC* dc = gdidc(handle);
  return dc ? dc->bkcolour : CLR_INVALID;
}

int SetBkMode(HDC handle, int mode) {
  GdiDC* dc = gdidc(handle);
  if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  int old = dc->bkmode;
  dc->bkmode = mode;
  return old;
}

int GetBkMode(HDC handle) {
  GdiDC* dc = gdidc(handle);
  return dc ? dc->bkmode : 0;
}

BOOL GetTextExtentPoint32A(HDC handle, LPCSTR text, int length, LPSIZE size) {
  GdiDC* dc = gdidc(handle);
  if (!dc || !size || length < 0 || (!text && length > 0)) return FALSE;
  GdiFont* font = dcfont(dc);
  if (!font) {
    *size = SIZE{0, 0};
    return FALSE;
  }
  size->cx = LONG(std::lround(textwidth(font, text, length)));
  size->cy = font->ascent + font->descent;
  return TRUE;
}

BOOL GetTextMetricsA(HDC handle, TEXTMETRICA* tm) {
  GdiDC* dc = gdidc(handle);
  if (!dc || !tm) return FALSE;
  GdiFont* font = dcfont(dc);
  if (!font) return FALSE;
  *tm = TEXTMETRICA{};
  tm->tmHeight = font->ascent + font->descent;
  tm->tmAscent = font->ascent;
  tm->tmDescent = font->descent;
  tm->tmAveCharWidth = font->avecharwidth;
  tm->tmMaxCharWidth = font->maxcharwidth;
  tm->tmWeight = font->weight;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = font->log.lfItalic;
  tm->tmPitchAndFamily = 0x06;  // variable pitch, TrueType
  return TRUE;
}

BOOL TextOutA(HDC handle, int x, int y, LPCSTR text, int length) {
  GdiDC* dc = gdidc(handle);
  if (!dc || length < 0 || (!text && length > 0)) return FALSE;
  GdiFont* font = dcfont(dc);
  if (!font) return FALSE;
  if (dc->textalign & TA_UPDATECP) {
    x = dc->position.x;
    y = dc->position.y;
  }
  // Checked after the current position is taken: MoveToEx and LineTo store any point.
  if (gdifar(x) || gdifar(y)) return FALSE;
  const double width = textwidth(font, text, length);
  const double cosa = font->angle == 0 ? 1.0 : std::cos(font->angle),
               sina = font->angle == 0 ? 0.0 : std::sin(font->angle);
  // Offsets along the baseline (u) and downward across it (v) from the reference point.
  double u = 0;
  switch (dc->textalign & 6) {
    case TA_CENTER: u = font->angle == 0 ? -std::floor(width / 2) : -width / 2; break;
    case TA_RIGHT: u = -width; break;
  }
  double v = 0;  // the baseline's offset from the reference point
  switch (dc->textalign & 24) {
    case TA_BASELINE: v = 0; break;
    case TA_BOTTOM: v = -font->descent; break;
    default: v = font->ascent; break;
  }
  // Device point of (u, v): u along the baseline, v downward across it.
  auto at = [&](double du, double dv, double& px, double& py) {
    px = x + du * cosa + dv * sina;
    py = y - du * sina + dv * cosa;
  };
  if (dc->bkmode == OPAQUE && length > 0) {
    const double top = v - font->ascent, bottom = v + font->descent;
    if (font->angle == 0) {
      auto edge = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };  // huge fonts stay in range
      gdifillrect(dc, edge(x + u), edge(y + top), edge(x + u + width), edge(y + bottom), dc->bkcolour);
    } else if (cairo_t* cr = gdicairo(dc)) {
      double px, py;
      cairo_new_path(cr);
      at(u, top, px, py);
      cairo_move_to(cr, px, py);
      at(u + width, top, px, py);
      cairo_line_to(cr, px, py);
      at(u + width, bottom, px, py);
      cairo_line_to(cr, px, py);
      at(u, bottom, px, py);
      cairo_line_to(cr, px, py);
      cairo_close_path(cr);
      gdisetsource(cr, dc->bkcolour);
      cairo_fill(cr);
    }
  }
  if (length > 0 && upright(font)) {
    // Upright text: integer glyph positions, so each glyph's mask is blended as rendered.
    PixelBuffer px = gdipixels(dc->surface);
    if (px) {
      double px0, py0;
      at(u, v, px0, py0);
      int64_t gx = std::lround(px0);
      const int gy = int(std::lround(py0));
      const uint32_t colour = gdipixel(dc->textcolour);
      // A long text runs past the coordinate range: what lies beyond it is never seen.
      for (int i = 0; i < length && gx <= gdimaxcoordinate; ++i) {
        GdiGlyph& g = glyphof(font, static_cast<unsigned char>(text[i]));
        if (!g.rendered) rendermask(font, g);
        if (!g.mask.empty() && !gdifar(gx)) blendglyph(dc, px, g, int(gx), gy, colour);
        gx += std::lround(g.advancex);
      }
      gdidirty(dc->surface);
    }
  } else if (length > 0) {
    if (cairo_t* cr = gdicairo(dc)) {
      cairo_glyph_t stackglyphs[64];
      std::vector<cairo_glyph_t> heapglyphs;
      cairo_glyph_t* glyphs = stackglyphs;
      if (length > 64) {
        heapglyphs.resize(size_t(length));
        glyphs = heapglyphs.data();
      }
      double px, py;
      at(u, v, px, py);
      for (int i = 0; i < length; ++i) {
        GdiGlyph& g = glyphof(font, static_cast<unsigned char>(text[i]));
        glyphs[i].index = g.index;
        glyphs[i].x = px;
        glyphs[i].y = py;
        px += g.advancex;
        py += g.advancey;
      }
      cairo_set_scaled_font(cr, font->scaled);
      gdisetsource(cr, dc->textcolour);
      cairo_show_glyphs(cr, glyphs, length);
    }
  }
  if (dc->textalign & TA_UPDATECP) {
    const double advanced =
        std::clamp(x + std::round(width * cosa), double(-gdimaxcoordinate), double(gdimaxcoordinate));
    dc->position.x = LONG(advanced);
  }
  return TRUE;
}
