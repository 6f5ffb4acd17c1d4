// Wide pens set exactly the pixels that Cairo's own unantialiased stroke sets, wherever they draw.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/gdiinternal.h"
#include "platform/testing.h"

namespace {

// Draws random wide strokes twice, through the GDI calls on one surface and through Cairo's own
// stroke on another, and demands equal pixels. Each shape starts on two whitened surfaces and is
// drawn at four places through one device context, with clip, origin, pen and colour handed alike
// to gdistroke and cairostroke. The surfaces are compared after the fourth place, so strokes may
// overlap and both sides must draw them in the same order.
constexpr int surfacew = 200, surfaceh = 160;

// The width is in pixels; cap and join hold PS_ENDCAP_ and PS_JOIN_ values, which gdistroke
// combines into the pen style and cairostroke translates into Cairo's own.
struct Pen {
  int width, cap, join;
};

// The reference: the stroke as Cairo draws it straight onto the surface, through the pixel centres.
void cairostroke(cairo_surface_t* surface, const cairo_region_t* clip, int originx, int originy, const Pen& pen,
                 COLORREF colour, const std::vector<POINT>& points, bool closed) {
  cairo_t* cr = cairo_create(surface);
  cairo_rectangle_int_t all{0, 0, surfacew, surfaceh};
  // Without a clip the whole surface stays visible. Its rectangles are added to one path, so that
  // a single cairo_clip takes their union; clipping to them one after another would leave their
  // intersection.
  cairo_region_t* visible = cairo_region_create_rectangle(&all);
  if (clip) cairo_region_intersect(visible, clip);
  for (int i = 0; i < cairo_region_num_rectangles(visible); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(visible, i, &r);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
  cairo_region_destroy(visible);
  cairo_clip(cr);
  // The translation comes after the clip, because the clip is in surface coordinates and the
  // origin moves just the shape.
  cairo_translate(cr, originx, originy);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      // Half a pixel leads from a pixel's corner to its centre. A vertical line of width 3 at x 20
      // runs along 20.5 and covers 19 to 22, which is columns 19, 20 and 21.
      cairo_move_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    } else {
      cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    }
  }
  // Closing the path puts a join at the first point; a line drawn back to it would end in two caps
  // instead.
  if (closed) cairo_close_path(cr);
  cairo_set_line_width(cr, pen.width);
  cairo_set_line_cap(cr, pen.cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                         : pen.cap == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT
                                                     : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, pen.join == PS_JOIN_BEVEL   ? CAIRO_LINE_JOIN_BEVEL
                          : pen.join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                                      : CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
  cairo_stroke(cr);
  cairo_destroy(cr);
}

void gdistroke(HDC dc, const Pen& pen, COLORREF colour, const std::vector<POINT>& points, bool closed) {
  LOGBRUSH lb{BS_SOLID, colour, 0};
  HPEN made =
      ExtCreatePen(PS_GEOMETRIC | PS_SOLID | DWORD(pen.cap) | DWORD(pen.join), DWORD(pen.width), &lb, 0, nullptr);
  HGDIOBJ oldpen = SelectObject(dc, made);
  // Polygon also fills its inside with the current brush, which the reference stroke does not do,
  // so the brush is the empty one.
  HGDIOBJ oldbrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  if (closed) {
    Polygon(dc, points.data(), int(points.size()));
  } else if (points.size() == 2) {
    // Two points go through MoveToEx and LineTo and longer open shapes through Polyline, so that
    // both ways of drawing lines are compared.
    MoveToEx(dc, points[0].x, points[0].y, nullptr);
    LineTo(dc, points[1].x, points[1].y);
  } else {
    Polyline(dc, points.data(), int(points.size()));
  }
  SelectObject(dc, oldbrush);
  SelectObject(dc, oldpen);
  DeleteObject(made);
}

void whiten(cairo_surface_t* s) {
  cairo_surface_flush(s);
  memset(cairo_image_surface_get_data(s), 0xFF, size_t(cairo_image_surface_get_stride(s)) * surfaceh);
  cairo_surface_mark_dirty(s);
}

// The first differing pixel as "(x, y) ours AARRGGBB, Cairo's AARRGGBB"; empty when alike.
std::string difference(cairo_surface_t* ours, cairo_surface_t* theirs) {
  cairo_surface_flush(ours);
  cairo_surface_flush(theirs);
  const int stride = cairo_image_surface_get_stride(ours);
  for (int y = 0; y < surfaceh; ++y) {
    auto* a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(ours) + size_t(y) * size_t(stride));
    auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(theirs) + size_t(y) * size_t(stride));
    for (int x = 0; x < surfacew; ++x)
      if (a[x] != b[x]) {
        char text[96];
        snprintf(text, sizeof text, "(%d, %d) ours %08X, Cairo's %08X", x, y, a[x], b[x]);
        return text;
      }
  }
  return {};
}

// Random shapes, each drawn at several places with one pen so that later copies reuse the first:
// lines, polylines and closed outlines, widths 2 to 8, every cap and join, zero-length segments,
// places inside, across the edges of and outside the surface, unclipped and clipped to one or two boxes.
TEST(WideStrokes, SetTheSamePixelsAsCairoWhereverTheShapeLies) {
  // The fixed seed makes a failing shape number come back in the next run with the same standard
  // library. Adding or moving a call to between changes the shapes that follow.
  std::mt19937 random(20261219);
  auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
  // Both kinds of surface the layer draws on: bitmaps and windows' surfaces with alpha.
  cairo_surface_t* surfaces[2][2];
  // The first index is 0 for our surface and 1 for Cairo's, the second 0 for RGB24 and 1 for
  // ARGB32.
  for (auto& pair : surfaces)
    for (cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32})
      pair[format == CAIRO_FORMAT_ARGB32] = cairo_image_surface_create(format, surfacew, surfaceh);
  cairo_region_t* twoboxes = cairo_region_create();
  // The boxes touch at x 100 in rows 50 to 79, so the region is a stepped shape and not two
  // separate islands.
  for (cairo_rectangle_int_t r : {cairo_rectangle_int_t{10, 10, 90, 70}, cairo_rectangle_int_t{100, 50, 80, 100}})
    cairo_region_union_rectangle(twoboxes, &r);
  cairo_rectangle_int_t inner{15, 12, 160, 130};
  cairo_region_t* onebox = cairo_region_create_rectangle(&inner);
  const int caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
  const int joins[] = {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER};
  int failures = 0;
  // Stops after five differing shapes, which keeps a general fault from flooding the log.
  for (int shape = 0; shape < 3000 && failures < 5; ++shape) {
    // Seven pens in ten get round joins, the others bevel or miter. The braces fix the order of
    // the random draws from left to right.
    const Pen pen{between(2, 8), caps[between(0, 2)], joins[between(0, 9) < 7 ? 0 : between(1, 2)]};
    std::vector<POINT> offsets{{0, 0}};
    // One shape in four has 3 to 7 points, the others are single lines.
    const int count = between(0, 3) == 0 ? between(3, 7) : 2;
    for (int i = 1; i < count; ++i) {
      POINT last = offsets.back();
      // Of five equal chances one gives a horizontal step, one a vertical step, one repeats the
      // last point for a zero-length segment, and two go in a free direction.
      switch (between(0, 4)) {
        case 0: offsets.push_back({last.x + between(-50, 50), last.y}); break;
        case 1: offsets.push_back({last.x, last.y + between(-50, 50)}); break;
        case 2: offsets.push_back(last); break;
        default: offsets.push_back({last.x + between(-60, 60), last.y + between(-60, 60)}); break;
      }
    }
    const bool closed = count > 2 && between(0, 1) == 1;
    cairo_surface_t* ours = surfaces[0][shape % 2];
    cairo_surface_t* theirs = surfaces[1][shape % 2];
    const int clipping = between(0, 5);  // 0: two boxes, 1: one box, else none
    const cairo_region_t* clip = clipping == 0 ? twoboxes : clipping == 1 ? onebox : nullptr;
    const int originx = clip ? between(-5, 5) : 0, originy = clip ? between(-5, 5) : 0;
    HDC dc = gdi_createsurfacedc(ours, originx, originy, clip);
    whiten(ours);
    whiten(theirs);
    // Neither surface is whitened between places, so a wrong pixel stays visible to the final
    // comparison unless a later stroke covers it.
    for (int place = 0; place < 4; ++place) {
      const bool inside = between(0, 1) == 1;
      // An inside start keeps 20 pixels from the edges, though steps of up to 60 may still cross
      // them. Other starts range from -40 to 220 across and -40 to 180 down.
      const int x = inside ? between(20, surfacew - 20) : between(-40, surfacew + 20);
      const int y = inside ? between(20, surfaceh - 20) : between(-40, surfaceh + 20);
      std::vector<POINT> points;
      for (POINT o : offsets) points.push_back(POINT{x + o.x, y + o.y});
      // Each place has its own colour: place 3 has red 120 and blue 210. Green stays between 56
      // and 255, so no stroke is white and lost on the background.
      const COLORREF colour = RGB(40 * place, 255 - shape % 200, 60 + place * 50);
      gdistroke(dc, pen, colour, points, closed);
      cairostroke(theirs, clip, originx, originy, pen, colour, points, closed);
    }
    gdi_destroysurfacedc(dc);
    const std::string diff = difference(ours, theirs);
    if (!diff.empty()) {
      ++failures;
      ADD_FAILURE() << "shape " << shape << ": width " << pen.width << ", cap " << pen.cap << ", join " << pen.join
                    << ", " << count << " points, " << (closed ? "closed" : "open") << ", clip " << clipping
                    << (shape % 2 ? ", alpha" : "") << ": " << diff;
    }
  }
  cairo_region_destroy(twoboxes);
  cairo_region_destroy(onebox);
  for (auto& pair : surfaces)
    for (cairo_surface_t* surface : pair) cairo_surface_destroy(surface);
}

}  // namespace
