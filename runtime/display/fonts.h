#pragma once
// The app's own fonts: a literacy face (Andika) with DejaVu Sans behind it for what Andika lacks, loaded
// into a private font configuration so that no other font of the machine is ever used. Every text layout
// of the app is made from this font map, which keeps measurements the same on every machine that has the
// two packages.

#include <filesystem>
#include <string>
#include <vector>

typedef struct _FcConfig FcConfig;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace rt {

class Fonts {
 public:
  // The faces of Debian's fonts-sil-andika and fonts-dejavu-core that are installed, Andika first.
  static std::vector<std::filesystem::path> installed_font_files();
  // One font set for the whole program, made from installed_font_files() on first use.
  static const Fonts& app_fonts();

  // Files that cannot be read are skipped; families() tells what was loaded.
  explicit Fonts(const std::vector<std::filesystem::path>& files);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Family names of the loaded faces, each once, in the order of the files.
  const std::vector<std::string>& families() const { return families_; }
  // The family list a layout asks for: `family` first, then the app's families, so a family the app does
  // not have falls back to Andika and a glyph Andika lacks to DejaVu Sans.
  std::string family_list(const std::string& family) const;

  PangoFontMap* font_map() const { return font_map_; }
  // A new context on the private font map, set for layouts that scale linearly (no hinted metrics, no
  // rounded glyph positions), so text measured at one scale measures the same when drawn at another.
  // The caller owns it (g_object_unref).
  PangoContext* new_context() const;

 private:
  FcConfig* config_ = nullptr;
  PangoFontMap* font_map_ = nullptr;
  std::vector<std::string> families_;
};

}  // namespace rt
