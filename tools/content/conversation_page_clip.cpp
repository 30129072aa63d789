/*
 * Builds a page's clip as a JSON document of named classes. of() lists the scenery first, then
 * adds a two-frame class per character and places an instance of it in the scene, and last wraps
 * the scene in the root class "page". Positions come from ConversationScript, so the figures stand
 * where the conversation document puts their spots.
 */
#include "tools/content/conversation_page_clip.h"

#include <nlohmann/json.hpp>

namespace content {

namespace {

using nlohmann::json;

const std::vector<std::string> character_colours = {"#ef476f", "#118ab2", "#2a9d8f"};

json shape(const std::string& kind, int x, int y, int width, int height, const std::string& fill) {
  return {
      {"shape", {{"kind", kind}, {"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fill", fill}}}};
}

json stroke(json path, int width) {
  return {{"shape",
           {{"kind", "path"}, {"path", std::move(path)}, {"stroke", "#5d4037"}, {"stroke_width", width}}}};
}

// The figure is drawn to fill a character's spot of 200 by 400: the body ends at 150 + 250 = 400,
// and the speaking strokes reach x = 200. A change of the spot's size needs new numbers here.
json character_frame(const std::string& colour, bool speaking) {
  json children = {shape("ellipse", 20, 150, 160, 250, colour), shape("ellipse", 30, 20, 140, 140, "#ffd6a5"),
                   shape("ellipse", 65, 70, 14, 14, "#333333"), shape("ellipse", 121, 70, 14, 14, "#333333")};
  if (speaking) {
    children.push_back(shape("ellipse", 82, 108, 36, 32, "#8d1b3d"));
    children.push_back(stroke({{"M", 176, 52}, {"L", 196, 38}}, 5));
    children.push_back(stroke({{"M", 180, 84}, {"L", 200, 84}}, 5));
  } else {
    children.push_back(stroke({{"M", 80, 122}, {"Q", 100, 136, 120, 122}}, 5));
  }
  return {{"stop", true}, {"children", std::move(children)}};
}

// Centred on the page: 150 + 724 = 874, which leaves 150 of the 1024 on the right.
json caption(const std::string& text) {
  return {{"x", 150},
          {"y", 40},
          {"text",
           {{"text", text},
            {"size", 40},
            {"bold", true},
            {"align", "center"},
            {"width", 724},
            {"height", 110},
            {"wrap", true},
            {"multiline", true},
            {"color", "#1d3557"}}}};
}

}  // namespace

std::string ConversationPageClip::of(const ConversationPage& page) {
  json classes = json::object();
  // The sky fills the page, so it comes before all that stands on it. The ground runs from 560 to
  // 720, and the characters' feet, at 230 + 400 = 630, fall within it.
  json scene = {
      shape("rect", 0, 0, ConversationScript::page_width, ConversationScript::page_height, "#bde0fe"),
      shape("ellipse", 860, 30, 120, 120, "#ffd166"),
      shape("rect", 0, 560, ConversationScript::page_width, 160, "#90be6d"), caption(page.narration)};
  const int count = page.characters;
  for (int j = 0; j < count; ++j) {
    const std::string name = "character_" + std::to_string(j);
    // The remainder keeps the index in range, so a fourth character would get the first colour
    // again.
    const auto& colour = character_colours[j % character_colours.size()];
    classes[name] = {{"frames", {character_frame(colour, false), character_frame(colour, true)}}};
    const auto spot = ConversationScript::spot(j, count);
    scene.push_back({{"name", name}, {"instance", name}, {"x", spot.x}, {"y", spot.y}});
  }
  classes["scene"] = {{"frames", {{{"stop", true}, {"children", std::move(scene)}}}}};
  classes["page"] = {
      {"frames", {{{"stop", true}, {"children", {{{"name", "scene"}, {"instance", "scene"}}}}}}}};
  json document = {
      {"format", 1}, {"package", "conver_page"}, {"root", "page"}, {"classes", std::move(classes)}};
  // dump throws when a text is not valid UTF-8.
  return document.dump(1) + "\n";
}

}  // namespace content
