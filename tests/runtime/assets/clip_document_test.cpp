/*
 * Parses clip documents from text and checks the descriptions that come out, the message for each
 * malformed text, and the separate check on how classes contain one another. Parsing judges one
 * document on its own and turns short class names into full ones. Whether the classes it names
 * exist, and how large or deep the result would grow, is left to the graph check, which asks a
 * lookup function for each class. The graph tests therefore skip the parser and fill in
 * descriptions by hand.
 */
#include "runtime/assets/clip_document.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/assets/class_graph_check.h"

namespace {

// The button is named once as "button" and once as "ui.button", and the star belongs to another
// package, so one document covers the short, the full and the outside form of a reference.
const char* const two_classes = R"({
  "format": 1,
  "package": "ui",
  "root": "panel",
  "classes": {
    "panel": {"frame_rate": 30, "frames": [
      {"label": "closed", "stop": true, "children": [
        {"name": "ok_btn", "instance": "button", "x": 10, "scale": 2},
        {"instance": "common_ui.star_linkage"}]},
      {"span": 3, "event": "opened_event", "children": [
        {"name": "ok_btn", "instance": "ui.button", "alpha": 0.5},
        {"name": "title_var", "text": {"color": "#336699", "input": true, "restrict": "A-Z a-z"}}]}]},
    "button": {"frames": [
      {"label": "up", "children": [{"shape": {"kind": "rounded_rect", "width": 80, "height": 48, "radius": 8,
                                              "fill": "#ffcc0080"}}]},
      {"label": "down", "children": [{"bitmap": "images/button_down.png"}]}]}
  }
})";

TEST(ClipDocument, ReadsClassesFramesAndChildren) {
  auto parsed = rt::ClipDocument::parse(two_classes, "/art");
  ASSERT_TRUE(parsed.document) << parsed.error;
  const auto& document = *parsed.document;
  EXPECT_EQ(document.root(), "ui.panel");
  ASSERT_NE(document.find("ui.button"), nullptr);
  EXPECT_EQ(document.find("button"), nullptr);  // names are full once read

  const auto& panel = *document.find("ui.panel");
  EXPECT_EQ(panel.frame_rate, 30);
  // The first keyframe lasts one frame and the second spans three: 1 + 3 = 4.
  EXPECT_EQ(panel.frame_count(), 4);
  EXPECT_EQ(panel.labels(), (std::vector<std::pair<std::string, int>>{{"closed", 1}}));
  // ok_btn is on both keyframes but is listed once, at its first appearance.
  EXPECT_EQ(panel.child_names(), (std::vector<std::string>{"ok_btn", "title_var"}));
  // Frames count from 1, and frames 2 to 4 share the second keyframe, so the same pointer comes
  // back. Frame 5 is past the end and gives null.
  EXPECT_EQ(panel.keyframe_at(4), panel.keyframe_at(2));
  EXPECT_EQ(panel.keyframe_at(5), nullptr);
  EXPECT_EQ(panel.keyframe_at(2)->event, "opened_event");

  const auto& first = panel.keyframes[0].children[0];
  EXPECT_EQ(std::get<rt::InstanceDescription>(first.content).class_name, "ui.button");
  // The document gives one "scale", which sets both directions.
  EXPECT_EQ(first.scale_x, 2);
  EXPECT_EQ(first.scale_y, 2);
  const auto& field = std::get<rt::TextDescription>(panel.keyframes[1].children[1].content);
  // Six digits leave out the opacity, and ff is added as the last byte, fully opaque. The shape's
  // fill below has eight digits and keeps its own 80.
  EXPECT_EQ(field.color, 0x336699ffu);
  EXPECT_TRUE(field.input);
  EXPECT_EQ(field.restrict, "A-Z a-z");
  const auto& shape = std::get<rt::ShapeDescription>(document.find("ui.button")->keyframes[0].children[0].content);
  EXPECT_EQ(shape.fill, 0xffcc0080u);
  EXPECT_FALSE(shape.stroke);

  // References within the document's own package are left out, so what remains is what a library
  // has to supply.
  EXPECT_EQ(document.outside_references(), (std::set<std::string, std::less<>>{"common_ui.star_linkage"}));
}

// The text is pasted into the children list as it stands, so it may hold several children parted
// by commas, as the cases for repeated names and too many children need.
std::string with_child(const std::string& child) {
  return R"({"format": 1, "classes": {"c": {"frames": [{"children": [)" + child + "]}]}}}";
}

TEST(ClipDocument, RefusesMalformedAndHostileDocuments) {
  // Lowered limits let short texts go over them: 5000 letters against 4096 bytes, and four shapes
  // against three children. The limits not set here keep their defaults.
  rt::ClipDocument::Limits small;
  small.max_bytes = 4096;
  small.max_children_per_frame = 3;
  std::string many_children = with_child(R"({"shape": {"kind": "rect"}},{"shape": {"kind": "rect"}},)"
                                         R"({"shape": {"kind": "rect"}},{"shape": {"kind": "rect"}})");
  struct Case {
    std::string text;
    std::string fault;
  };
  // Each text is built to meet the check it is listed for. The thousand brackets, for example,
  // stay under the 4096 bytes, so they are refused for nesting and not for size, and a document
  // with both an unknown key and a wrong "classes" is expected to report the key.
  const Case cases[] = {
      {"", "not a JSON document"},
      {"[1, 2", "not a JSON document"},
      {std::string(1000, '['), "nested too deeply"},
      {R"({"format": 1, "classes": {}, "pad": ")" + std::string(5000, 'x') + "\"}", "too large"},
      {R"({"classes": {}})", "format"},
      {R"({"format": 2, "classes": {}})", "format"},
      {R"({"format": 1, "classes": [], "x": 1})", "x: unknown key"},
      {R"({"format": 1, "classes": {"../evil": {"frames": [{}]}}})", "not a class name"},
      {R"({"format": 1, "classes": {"c": {"frames": []}}})", "frames: needs at least one frame"},
      {R"({"format": 1, "classes": {"c": {"frames": [{"span": 0}]}}})", "span: out of range"},
      {R"({"format": 1, "classes": {"c": {"frames": [{"label": "a"}, {"label": "a"}]}}})", "used twice"},
      {R"({"format": 1, "classes": {"c": {"frame_rate": "fast", "frames": [{}]}}})", "must be a number"},
      {with_child(R"({"x": "12", "instance": "d"})"), "children[0].x: must be a number"},
      {with_child(R"({"x": 1e400, "instance": "d"})"), ""},
      {with_child(R"({"alpha": 2, "instance": "d"})"), "alpha: out of range"},
      {with_child(R"({"name": "a b", "instance": "d"})"), "name: not a valid name"},
      {with_child(R"({"name": "a", "instance": "d"}, {"name": "a", "instance": "d"})"), "used twice on one frame"},
      {with_child(R"({"instance": "d", "shape": {"kind": "rect"}})"), "exactly one of"},
      {with_child(R"({"visible": 1, "instance": "d"})"), "must be true or false"},
      {with_child(R"({"bitmap": "../secret.png"})"), "relative path"},
      {with_child(R"({"bitmap": "/etc/passwd.png"})"), "relative path"},
      {with_child(R"({"bitmap": "images\\x.png"})"), "relative path"},
      {with_child(R"({"bitmap": "images/.hidden.png"})"), "relative path"},
      {with_child(R"({"bitmap": "picture.exe"})"), "relative path"},
      {with_child(R"({"shape": {"kind": "star"}})"), "kind: must be"},
      {with_child(R"({"shape": {"kind": "rect", "fill": "red"}})"), "fill: must be #rrggbb"},
      {with_child(R"({"shape": {"kind": "path"}})"), "path: missing"},
      {with_child(R"({"shape": {"kind": "path", "path": [["L", 1, 2]]}})"), "starts with M"},
      {with_child(R"({"shape": {"kind": "path", "path": [["M", 1]]}})"), "wrong number of coordinates"},
      {with_child(R"({"text": {"align": "middle"}})"), "align: must be"},
      {with_child(R"({"text": {"size": -3}})"), "size: out of range"},
      {many_children, "too many children"},
      {R"({"format": 1, "classes": {"c": {"frames": [{"sound": "../song/theme.mp3"}]}}})", "sound: must be"},
      {R"({"format": 1, "classes": {"c": {"frames": [{"sound": "/etc/theme.mp3"}]}}})", "sound: must be"},
      {R"({"format": 1, "classes": {"c": {"frames": [{"sound": "song\\theme.mp3"}]}}})", "sound: must be"},
      {R"({"format": 1, "classes": {"c": {"frames": [{"sound": "../pop"}]}}})", "sound: must be"},
      {R"({"format": 1, "classes": {"c": {"frames": [{"sound": ""}]}}})", "sound: must be"},
      {R"({"format": 1, "classes": {"c": {"frames": [{"sound": 3}]}}})", "sound: must be a text"},
  };
  // The checks in the loop are not fatal, so one failing case does not hide those after it. The
  // text is cut to 200 characters to keep the long cases readable in the output.
  for (const auto& c : cases) {
    auto parsed = rt::ClipDocument::parse(c.text, "/art", small);
    EXPECT_FALSE(parsed.document) << c.text.substr(0, 200);
    EXPECT_NE(parsed.error.find(c.fault), std::string::npos) << parsed.error << " / wanted " << c.fault;
  }
}

// Classes made for the graph check: each name lists the classes its one frame holds instances of.
struct Graph {
  std::map<std::string, rt::ClipClassDescription, std::less<>> classes;

  // The inner names are stored without being looked up, so a class may name one that is added
  // later or not at all. The cycle and the "ghost" below rely on this.
  void add(const std::string& name, const std::vector<std::string>& instances) {
    rt::ClipClassDescription description{name, 24, {rt::FrameDescription{}}};
    for (const auto& inner : instances) description.keyframes[0].children.push_back({.content = rt::InstanceDescription{inner}});
    classes[name] = description;
  }
  // The lookup returns null for an unknown name and otherwise a pointer into the map, which stays
  // valid because nothing is added during the check.
  std::string check(const std::string& name) {
    return rt::ClassGraphCheck([this](std::string_view n) -> const rt::ClipClassDescription* {
             auto found = classes.find(n);
             return found == classes.end() ? nullptr : &found->second;
           }).check(name);
  }
};

TEST(ClassGraphCheck, RefusesMissingCyclicDeepAndExplodingClasses) {
  Graph graph;
  graph.add("leaf", {});
  // The same class twice in one frame is not a cycle, and the check must accept it.
  graph.add("pair", {"leaf", "leaf"});
  graph.add("holder", {"pair", "ghost"});
  graph.add("a", {"b"});
  graph.add("b", {"a"});
  // Ten of the one before, six times over: a million objects from a few lines.
  graph.add("boom0", {});
  // Each level holds ten of the one below. Level 4 comes to 10,000 innermost objects and is
  // accepted; level 6 comes to 1,000,000 and is refused, from only seven descriptions. The check
  // must therefore count instances and not classes.
  for (int level = 1; level <= 6; ++level) {
    graph.add("boom" + std::to_string(level), std::vector<std::string>(10, "boom" + std::to_string(level - 1)));
  }
  graph.add("deep0", {});
  // A chain with one instance at each level, so the number of objects stays small and depth alone
  // is the reason to refuse it.
  for (int level = 1; level <= 40; ++level) graph.add("deep" + std::to_string(level), {"deep" + std::to_string(level - 1)});

  EXPECT_EQ(graph.check("pair"), "");
  EXPECT_EQ(graph.check("boom4"), "");
  EXPECT_EQ(graph.check("holder"), "no class \"ghost\" (named in \"holder\")");
  // Asked for directly, the missing class has no holder to name, so the message ends without the
  // part in brackets.
  EXPECT_EQ(graph.check("nothing"), "no class \"nothing\"");
  EXPECT_NE(graph.check("a").find("contains itself"), std::string::npos);
  EXPECT_NE(graph.check("boom6").find("too many objects"), std::string::npos);
  EXPECT_NE(graph.check("deep40").find("too deeply"), std::string::npos);
}

}  // namespace
