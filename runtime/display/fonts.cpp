/*
 * Builds a Pango font map over a fontconfig configuration that holds only the given files, and
 * makes layout contexts from it. The constructor adds the files, reads back which families loaded
 * and then ties the map to the configuration.
 */
#include "runtime/display/fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <array>

namespace rt {
namespace {

struct FontFolder {
  const char* folder;
  std::array<const char*, 4> files;
};

// Where Debian's packages put the faces, in the order of preference.
constexpr std::array<FontFolder, 2> debian_fonts{{
    {"/usr/share/fonts/truetype/andika",
     {"Andika-Regular.ttf", "Andika-Bold.ttf", "Andika-Italic.ttf", "Andika-BoldItalic.ttf"}},
    {"/usr/share/fonts/truetype/dejavu",
     {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
}};

std::vector<std::string> loaded_families(FcConfig* config) {
  std::vector<std::string> families;
  // Null when no file was added. The set belongs to the configuration and is not freed here.
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
    std::string name(reinterpret_cast<const char*>(family));
    // The four faces of a family share one name; the search drops repeats and keeps the load
    // order.
    if (std::find(families.begin(), families.end(), name) == families.end()) families.push_back(name);
  }
  return families;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps the values of its patterns behind offsets instead of pointers, so the leak checker
// cannot follow them and reports the app's live fonts (and pango's caches of them) as lost.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

std::vector<std::filesystem::path> Fonts::installed_font_files() {
  std::vector<std::filesystem::path> found;
  for (const auto& package : debian_fonts) {
    for (const char* file : package.files) {
      std::filesystem::path path = std::filesystem::path(package.folder) / file;
      std::error_code error;
      // With the error_code overload a missing or unreachable file is just false, not an
      // exception.
      if (std::filesystem::is_regular_file(path, error)) found.push_back(path);
    }
  }
  return found;
}

const Fonts& Fonts::app_fonts() {
  static const Fonts fonts(installed_font_files());
  return fonts;
}

Fonts::Fonts(const std::vector<std::filesystem::path>& files) : config_(FcConfigCreate()) {
  for (const auto& file : files) {
    // A file that fails to load adds nothing and does not stop the others.
    FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(file.c_str()));
  }
  families_ = loaded_families(config_);
  // The FreeType kind is asked for by name because the cast below needs a fontconfig-based map,
  // which the platform's default need not be.
  font_map_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(font_map_), config_);
}

Fonts::~Fonts() {
  // The map goes first, as it works on the configuration.
  g_object_unref(font_map_);
  FcConfigDestroy(config_);
}

std::string Fonts::family_list(const std::string& family) const {
  std::string list = family;
  for (const auto& own : families_) {
    // With Andika and DejaVu Sans loaded, asking for DejaVu Sans gives "DejaVu Sans,Andika"; an
    // empty family gives "Andika,DejaVu Sans" with no leading comma.
    if (own == family) continue;
    if (!list.empty()) list += ',';
    list += own;
  }
  return list;
}

PangoContext* Fonts::new_context() const {
  PangoContext* context = pango_font_map_create_context(font_map_);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  // The context keeps its own copy of the options.
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  return context;
}

}  // namespace rt
