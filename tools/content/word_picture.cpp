#include "tools/content/word_picture.h"

#include <cairo.h>

#include <cmath>
#include <memory>

namespace content {

namespace {

struct Colour {
  double red, green, blue;
};

Colour colour_of(const std::string& hex) {
  auto channel = [&](int at) { return std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0; };
  return {channel(1), channel(3), channel(5)};
}

void draw_card(cairo_t* cr) {
  constexpr double inset = 8, radius = 28, side = WordPicture::size - 2 * inset;
  cairo_new_sub_path(cr);
  cairo_arc(cr, inset + side - radius, inset + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, inset + side - radius, inset + side - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, inset + radius, inset + side - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, inset + radius, inset + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void draw_shape(cairo_t* cr, const DemoWord& word) {
  constexpr double centre = WordPicture::size / 2.0, half = 80;
  if (word.shape == "circle") {
    cairo_arc(cr, centre, centre, half, 0, 2 * M_PI);
  } else if (word.shape == "square") {
    cairo_rectangle(cr, centre - half, centre - half, 2 * half, 2 * half);
  } else {
    cairo_move_to(cr, centre, centre - half);
    cairo_line_to(cr, centre + half, centre + half);
    cairo_line_to(cr, centre - half, centre + half);
    cairo_close_path(cr);
  }
  auto colour = colour_of(word.color);
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
  cairo_fill(cr);
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> WordPicture::png(const DemoWord& word) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  draw_card(cr.get());
  draw_shape(cr.get(), word);
  cairo_surface_flush(surface.get());
  std::vector<std::uint8_t> bytes;
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_write_to_png_stream(surface.get(), append_bytes, &bytes) != CAIRO_STATUS_SUCCESS) {
    return {};
  }
  return bytes;
}

}  // namespace content
