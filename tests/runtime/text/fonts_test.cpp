/*
 * Lays out text with pango through the contexts that rt::Fonts hands out and looks at the fonts
 * pango really picked, not the ones asked for. The tests rely on the app's own font list being the
 * whole choice: a family outside it must fall back to a listed one, even when the machine has it
 * installed.
 */
#include "runtime/display/fonts.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <memory>
#include <set>
#include <string>

namespace {

using Unref = decltype([](gpointer object) { g_object_unref(object); });
// Holds the pango contexts, layouts and fonts, which are GObjects. A PangoFontDescription is not
// one and needs pango_font_description_free.
template <class T>
using Owned = std::unique_ptr<T, Unref>;

// The family of every font pango picks to show `text` asked for in `family`.
std::set<std::string> families_used(const rt::Fonts& fonts, const std::string& family, const char* text) {
  Owned<PangoContext> context(fonts.new_context());
  Owned<PangoLayout> layout(pango_layout_new(context.get()));
  PangoFontDescription* description = pango_font_description_from_string("12px");
  pango_font_description_set_family(description, fonts.family_list(family).c_str());
  pango_layout_set_font_description(layout.get(), description);
  // The layout keeps its own copy of the description, so this one can go at once.
  pango_font_description_free(description);
  pango_layout_set_text(layout.get(), text, -1);

  std::set<std::string> used;
  PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    // The iterator gives a null run at the end of a line. In a do-while, continue still evaluates
    // the condition, so the iterator moves on.
    if (run == nullptr) continue;
    PangoFontDescription* font = pango_font_describe(run->item->analysis.font);
    // The name belongs to the description, so it is copied into the set before the description is
    // freed.
    used.insert(pango_font_description_get_family(font));
    pango_font_description_free(font);
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  return used;
}

TEST(AppFonts, LoadsAndikaFirstThenDejaVuSans) {
  // The order matters: Andika is tried first, and DejaVu Sans fills in the glyphs it lacks.
  EXPECT_EQ(rt::Fonts::app_fonts().families(), (std::vector<std::string>{"Andika", "DejaVu Sans"}));
}

TEST(AppFonts, AFamilyTheAppHasNotFallsBackToItsOwn) {
  // DejaVu Serif is on the machine but not among the app's fonts.
  for (const std::string family : {"DejaVu Serif", "Comic Sans MS", ""}) {
    // The sets must be equal, so a single run in another font fails the case.
    EXPECT_EQ(families_used(rt::Fonts::app_fonts(), family, "Read a book"), std::set<std::string>{"Andika"})
        << family;
  }
}

TEST(AppFonts, GlyphsAndikaLacksComeFromDejaVuSans) {
  // U+2A0C (quadruple integral) is in DejaVu Sans and not in Andika.
  EXPECT_EQ(families_used(rt::Fonts::app_fonts(), "Andika", "ab \u2A0C"),
            (std::set<std::string>{"Andika", "DejaVu Sans"}));
}

TEST(AppFonts, BoldAndItalicUseTheirOwnFaces) {
  Owned<PangoContext> context(rt::Fonts::app_fonts().new_context());
  for (const char* style : {"Bold", "Italic", "Bold Italic"}) {
    PangoFontDescription* asked = pango_font_description_from_string((std::string("Andika ") + style + " 12px").c_str());
    Owned<PangoFont> font(pango_font_map_load_font(rt::Fonts::app_fonts().font_map(), context.get(), asked));
    PangoFontDescription* got = pango_font_describe(font.get());
    // Compares with the parsed request instead of fixed constants, so one check serves all three
    // styles.
    EXPECT_EQ(pango_font_description_get_weight(got), pango_font_description_get_weight(asked)) << style;
    EXPECT_EQ(pango_font_description_get_style(got), pango_font_description_get_style(asked)) << style;
    pango_font_description_free(got);
    pango_font_description_free(asked);
  }
}

TEST(AppFonts, UnreadableFilesAreSkipped) {
  rt::Fonts fonts({"/nonexistent/font.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
  // A path that cannot be read must not stop the ones after it from loading.
  EXPECT_EQ(fonts.families(), std::vector<std::string>{"DejaVu Sans"});
  EXPECT_EQ(families_used(fonts, "Andika", "abc"), std::set<std::string>{"DejaVu Sans"});
}

}  // namespace
