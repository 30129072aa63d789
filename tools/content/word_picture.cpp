/*
 * Paints one word's shape on a rounded card in memory and returns the image encoded as PNG. The
 * card goes first because the shape is painted over it, and both share one cairo context. Cairo
 * keeps the first error in that context, so the drawing helpers report nothing and png() checks
 * once at the end.
 */
#include "tools/content/word_picture.h"

#include <cairo.h>

#include <cmath>
#include <memory>

namespace content {

namespace {

struct Colour {
  double red, green, blue;
};

// Expects "#" and six hex digits: "#e53935" gives red e5, which is 229 / 255, about 0.9. Text that
// is too short or not hex makes substr or stoi throw.
Colour colour_of(const std::string& hex) {
  auto channel = [&](int at) { return std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0; };
  return {channel(1), channel(3), channel(5)};
}

// Cairo's y axis points down, so the arcs run clockwise from the top right corner, and cairo adds
// the straight sides between them. Outside the card the image stays transparent.
void draw_card(cairo_t* cr, double width, double height) {
  constexpr double inset = 8, radius = 28;
  const double right = width - inset, bottom = height - inset;
  cairo_new_sub_path(cr);
  cairo_arc(cr, right - radius, inset + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, right - radius, bottom - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, inset + radius, bottom - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, inset + radius, inset + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // Keeps the path, which the grey outline below still needs.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void draw_shape(cairo_t* cr, const DemoWord& word, double width, double height) {
  // The shape's size is fixed: on a 256 card it spans 48 to 208 each way, and a wider card only
  // moves its centre.
  const double x = width / 2.0, y = height / 2.0, half = 80;
  if (word.shape == "circle") {
    cairo_arc(cr, x, y, half, 0, 2 * M_PI);
  } else if (word.shape == "square") {
    // Any shape other than circle or square falls through to the triangle.
    cairo_rectangle(cr, x - half, y - half, 2 * half, 2 * half);
  } else {
    cairo_move_to(cr, x, y - half);
    cairo_line_to(cr, x + half, y + half);
    cairo_line_to(cr, x - half, y + half);
    cairo_close_path(cr);
  }
  auto colour = colour_of(word.color);
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
  cairo_fill(cr);
}

// Cairo hands over the PNG in pieces, so each call appends to the vector behind `closure`.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> WordPicture::png(const DemoWord& word, int width, int height) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  // Declared after the surface, so it is destroyed before it.
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  draw_card(cr.get(), width, height);
  draw_shape(cr.get(), word, width, height);
  cairo_surface_flush(surface.get());
  std::vector<std::uint8_t> bytes;
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_write_to_png_stream(surface.get(), append_bytes, &bytes) != CAIRO_STATUS_SUCCESS) {
    return {};
  }
  return bytes;
}

}  // namespace content
