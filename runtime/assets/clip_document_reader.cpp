/*
 * Turns JSON text into a ClipDocument, or into an error that says where reading stopped. Size and
 * nesting are measured on the raw text before the parser runs; then the read_ methods descend from
 * classes to keyframes, children and their content, passing down a location text for messages. The
 * small field helpers leave `out` at its default and return true when a key is missing, and return
 * false once a failure is recorded, so chains of || stop at the first one. References are resolved
 * last. error_ and children_read_ are not reset, so a reader serves one document.
 */
#include "runtime/assets/clip_document_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <set>
#include <tuple>

#include "runtime/assets/built_in_sound.h"

namespace rt {
namespace {

constexpr int format_version = 1;
constexpr double max_coordinate = 1e6;
constexpr double max_scale = 1e4;
constexpr double max_rotation = 3600;
constexpr std::size_t max_name_chars = 200;

// The parser itself has no depth limit, so nesting is measured on the text first.
bool nesting_within(std::string_view text, int max_depth) {
  int depth = 0;
  // Brackets inside strings must not count, and an escaped quote must not end a string. With a
  // limit of 2, ["[[["] reaches depth 1 and passes, while [[[ fails at its third bracket.
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      if (++depth > max_depth) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

bool is_identifier_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// `name` must not be empty, since front() and back() need a character; the callers check that
// first. "a.b" passes, while ".a", "a." and "a..b" fail.
bool valid_class_name(std::string_view name) {
  if (name.front() == '.' || name.back() == '.' || name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return is_identifier_char(c) || c == '.'; });
}

bool valid_label(std::string_view name) {
  // The cast keeps bytes above 0x7f, which UTF-8 uses for other scripts, from turning negative
  // where char is signed and being refused as control characters.
  return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// A relative path of plain names, ending in `extension`: never absolute, never "..", no backslash or drive.
bool valid_relative_path(std::string_view path, std::string_view extension) {
  // The size test comes first, so front() and back() have a character to read. It also demands a
  // name before the extension: ".png" alone fails.
  if (path.size() <= extension.size() || path.front() == '/' || path.back() == '/') return false;
  if (!path.ends_with(extension)) return false;
  bool ok_chars = std::all_of(path.begin(), path.end(), [](char c) {
    return is_identifier_char(c) || c == '.' || c == '-' || c == '/';
  });
  if (!ok_chars || path.find("//") != std::string_view::npos) return false;
  // For "a/b.png" the parts are "a" (0 to 1) and "b.png" (2 to 7); start then becomes 8, past the
  // size of 7, and the loop ends.
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = std::min(path.find('/', start), path.size());
    auto part = path.substr(start, end - start);
    // A part is never empty here, because leading, trailing and doubled slashes were refused
    // above, so front() is valid. Names that begin with a dot are refused along with "." and "..".
    if (part == "." || part == ".." || part.front() == '.') return false;
    start = end + 1;
  }
  return true;
}

bool valid_sound(std::string_view sound) {
  // The suffix decides which rule applies, so a name ending in ".mp3" is judged as a file and
  // never as a built-in sound.
  return sound.ends_with(".mp3") ? valid_relative_path(sound, ".mp3") : BuiltInSound::valid_name(sound);
}

std::string at(const std::string& where, std::string_view key) {
  // The top of the document has an empty location, so its keys appear bare, as "format"; deeper
  // ones read like "classes.Hero.frames[2].label".
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string at(const std::string& where, std::size_t index) { return where + "[" + std::to_string(index) + "]"; }

}  // namespace

ClipDocument::Parsed ClipDocumentReader::read(std::string_view text, std::filesystem::path image_folder) {
  if (text.size() > limits_.max_bytes) {
    return {nullptr, "document too large: " + std::to_string(text.size()) + " bytes"};
  }
  if (!nesting_within(text, limits_.max_depth)) return {nullptr, "document nested too deeply"};
  // The last argument turns exceptions off, so malformed text comes back as a discarded value,
  // tested next, instead of a throw.
  Json node = Json::parse(text, nullptr, false);
  if (node.is_discarded()) return {nullptr, "not a JSON document"};
  auto document = std::make_shared<ClipDocument>();
  document->image_folder_ = std::move(image_folder);
  if (!read_document(node, *document)) return {nullptr, error_};
  // Must follow the reading of all classes, because an instance may name a class that the document
  // defines further on.
  resolve_references(*document);
  return {document, {}};
}

bool ClipDocumentReader::read_document(const Json& node, ClipDocument& document) {
  if (!is_object(node, "document") || !only_keys(node, "", {"format", "package", "root", "classes"})) return false;
  auto format = node.find("format");
  // Unlike the optional keys, format has to be present. Its type is tested before get, which would
  // throw on a text.
  if (format == node.end() || !format->is_number_integer() || format->get<std::int64_t>() != format_version) {
    return fail("format", "must be " + std::to_string(format_version));
  }
  if (!name(node, "package", "", NameKind::identifier, document.package_)) return false;
  if (!name(node, "root", "", NameKind::class_name, document.root_)) return false;
  auto classes = node.find("classes");
  if (classes == node.end()) return fail("classes", "missing");
  if (!is_object(*classes, "classes")) return false;
  if (classes->size() > limits_.max_classes) return fail("classes", "too many");
  // Package "zoo" and key "Bear" give the full name "zoo.Bear"; without a package the key is the
  // full name.
  std::string prefix = document.package_.empty() ? "" : document.package_ + ".";
  for (const auto& [key, value] : classes->items()) {
    std::string where = at("classes", key);
    if (key.empty() || key.size() > max_name_chars || !valid_class_name(key)) return fail(where, "not a class name");
    ClipClassDescription description;
    description.name = prefix + key;
    if (!read_class(value, where, description)) return false;
    // The map's pair builds its key before its value, so the name is copied before the description
    // that holds it is moved from.
    document.classes_.emplace(description.name, std::move(description));
  }
  return true;
}

bool ClipDocumentReader::read_class(const Json& node, const std::string& where, ClipClassDescription& description) {
  if (!is_object(node, where) || !only_keys(node, where, {"frame_rate", "frames"})) return false;
  if (!number(node, "frame_rate", where, 1, 240, description.frame_rate)) return false;
  auto frames = node.find("frames");
  std::string frames_at = at(where, "frames");
  if (frames == node.end() || !frames->is_array() || frames->empty()) return fail(frames_at, "needs at least one frame");
  std::int64_t frame_total = 0;
  std::set<std::string, std::less<>> labels;
  for (std::size_t i = 0; i < frames->size(); ++i) {
    FrameDescription frame;
    if (!read_keyframe((*frames)[i], at(frames_at, i), frame)) return false;
    // Tested after each keyframe, and one span is at most max_frames, so the total cannot run far
    // past the limit. Spans of 60000 and 50000 reach 110000 and fail at the default 100000. The
    // limit also keeps the int sums in ClipClassDescription from overflowing.
    frame_total += frame.span;
    if (frame_total > limits_.max_frames) return fail(frames_at, "too many frames");
    // Labels are unique within a class, so a label stands for one frame; unlabelled keyframes may
    // repeat freely.
    if (!frame.label.empty() && !labels.insert(frame.label).second) {
      return fail(at(frames_at, i), "label \"" + frame.label + "\" used twice");
    }
    description.keyframes.push_back(std::move(frame));
  }
  return true;
}

bool ClipDocumentReader::read_keyframe(const Json& node, const std::string& where, FrameDescription& frame) {
  if (!is_object(node, where) ||
      !only_keys(node, where, {"label", "stop", "event", "sound", "span", "children"})) {
    return false;
  }
  if (!name(node, "label", where, NameKind::label, frame.label) || !boolean(node, "stop", where, frame.stop) ||
      !name(node, "event", where, NameKind::identifier, frame.event) ||
      !text(node, "sound", where, max_name_chars * 5, frame.sound) ||
      !integer(node, "span", where, 1, limits_.max_frames, frame.span)) {
    return false;
  }
  // text() accepts an empty string, so presence is tested here as well: "sound": "" is an error,
  // while leaving the key out means no sound.
  if (node.contains("sound") && (frame.sound.empty() || !valid_sound(frame.sound))) {
    return fail(at(where, "sound"), "must be a relative path to an .mp3 inside its folder or a built-in sound");
  }
  auto children = node.find("children");
  if (children == node.end()) return true;
  std::string children_at = at(where, "children");
  if (!children->is_array()) return fail(children_at, "must be a list");
  if (children->size() > limits_.max_children_per_frame) return fail(children_at, "too many children");
  std::set<std::string, std::less<>> names;
  for (std::size_t i = 0; i < children->size(); ++i) {
    // Counts over the whole document and not per frame, so many frames that are each within their
    // own limit still cannot pass the total.
    if (++children_read_ > limits_.max_children) return fail(children_at, "too many children in the document");
    ChildDescription child;
    if (!read_child((*children)[i], at(children_at, i), child)) return false;
    // Named children are matched between keyframes by name, so a name may return on another frame
    // but not occur twice on one.
    if (!child.name.empty() && !names.insert(child.name).second) {
      return fail(at(children_at, i), "name \"" + child.name + "\" used twice on one frame");
    }
    frame.children.push_back(std::move(child));
  }
  return true;
}

bool ClipDocumentReader::read_child(const Json& node, const std::string& where, ChildDescription& child) {
  if (!is_object(node, where) ||
      !only_keys(node, where, {"name", "x", "y", "scale", "scale_x", "scale_y", "rotation", "alpha", "visible",
                               "instance", "shape", "text", "bitmap"})) {
    return false;
  }
  double scale = 1;
  if (!name(node, "name", where, NameKind::identifier, child.name) ||
      !number(node, "x", where, -max_coordinate, max_coordinate, child.x) ||
      !number(node, "y", where, -max_coordinate, max_coordinate, child.y) ||
      !number(node, "scale", where, -max_scale, max_scale, scale)) {
    return false;
  }
  // The common scale goes in first so that scale_x and scale_y can override it: scale 2 with
  // scale_y 3 gives 2 across and 3 down. Reading them in the other order would lose the overrides.
  child.scale_x = child.scale_y = scale;
  if (!number(node, "scale_x", where, -max_scale, max_scale, child.scale_x) ||
      !number(node, "scale_y", where, -max_scale, max_scale, child.scale_y) ||
      !number(node, "rotation", where, -max_rotation, max_rotation, child.rotation) ||
      !number(node, "alpha", where, 0, 1, child.alpha) || !boolean(node, "visible", where, child.visible)) {
    return false;
  }
  int kinds = 0;
  for (auto key : {"instance", "shape", "text", "bitmap"}) kinds += node.contains(key) ? 1 : 0;
  // Exactly one kind is present from here on. The lookups below depend on it, because operator[]
  // on a const Json needs the key to exist, and the bitmap case at the end is reached by
  // elimination.
  if (kinds != 1) return fail(where, "needs exactly one of instance, shape, text, bitmap");
  if (node.contains("instance")) {
    InstanceDescription instance;
    // The name is kept as written for now; resolve_references turns it into a full name.
    if (!name(node, "instance", where, NameKind::class_name, instance.class_name)) return false;
    child.content = std::move(instance);
    return true;
  }
  if (node.contains("shape")) {
    ShapeDescription shape;
    if (!read_shape(node["shape"], at(where, "shape"), shape)) return false;
    child.content = std::move(shape);
    return true;
  }
  if (node.contains("text")) {
    TextDescription text_field;
    if (!read_text_field(node["text"], at(where, "text"), text_field)) return false;
    child.content = std::move(text_field);
    return true;
  }
  BitmapDescription bitmap;
  if (!read_bitmap(node["bitmap"], at(where, "bitmap"), bitmap)) return false;
  child.content = std::move(bitmap);
  return true;
}

bool ClipDocumentReader::read_shape(const Json& node, const std::string& where, ShapeDescription& shape) {
  if (!is_object(node, where) || !only_keys(node, where, {"kind", "x", "y", "width", "height", "radius", "path",
                                                          "fill", "stroke", "stroke_width"})) {
    return false;
  }
  std::string kind;
  if (!text(node, "kind", where, max_name_chars, kind)) return false;
  static const std::pair<std::string_view, ShapeDescription::Kind> kinds[] = {{"rect", ShapeDescription::Kind::rect},
                                                                       {"rounded_rect", ShapeDescription::Kind::rounded_rect},
                                                                       {"ellipse", ShapeDescription::Kind::ellipse},
                                                                       {"path", ShapeDescription::Kind::path}};
  auto found = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return k.first == kind; });
  // A missing kind leaves the text empty, which matches no entry, so this test also makes the key
  // required.
  if (found == std::end(kinds)) return fail(at(where, "kind"), "must be rect, rounded_rect, ellipse or path");
  shape.kind = found->second;
  if (!number(node, "x", where, -max_coordinate, max_coordinate, shape.x) ||
      !number(node, "y", where, -max_coordinate, max_coordinate, shape.y) ||
      !number(node, "width", where, 0, max_coordinate, shape.width) ||
      !number(node, "height", where, 0, max_coordinate, shape.height) ||
      !number(node, "radius", where, 0, max_coordinate, shape.corner_radius) ||
      !color(node, "fill", where, shape.fill) || !color(node, "stroke", where, shape.stroke) ||
      !number(node, "stroke_width", where, 0, 1000, shape.stroke_width)) {
    return false;
  }
  bool is_path = shape.kind == ShapeDescription::Kind::path;
  // `path` must be there for kind path and absent for the others; the test compares the two facts,
  // so either mismatch fails.
  if (is_path != node.contains("path")) return fail(at(where, "path"), is_path ? "missing" : "only for kind path");
  return !is_path || read_path(node["path"], at(where, "path"), shape.path);
}

bool ClipDocumentReader::read_path(const Json& node, const std::string& where, std::vector<PathStep>& path) {
  if (!node.is_array() || node.empty()) return fail(where, "must be a list of steps");
  if (node.size() > limits_.max_path_steps) return fail(where, "too many steps");
  // Op letter, step and how many coordinates follow it. draw_path indexes coordinates by these
  // same counts, so the two must change together.
  static const std::tuple<std::string_view, PathStep::Op, std::size_t> ops[] = {
      {"M", PathStep::Op::move, 2}, {"L", PathStep::Op::line, 2}, {"Q", PathStep::Op::quad, 4},
      {"C", PathStep::Op::cubic, 6}, {"Z", PathStep::Op::close, 0}};
  for (std::size_t i = 0; i < node.size(); ++i) {
    const Json& step = node[i];
    std::string step_at = at(where, i);
    if (!step.is_array() || step.empty() || !step[0].is_string()) return fail(step_at, "must be [op, numbers...]");
    auto op = step[0].get<std::string>();
    auto found = std::find_if(std::begin(ops), std::end(ops), [&](const auto& o) { return std::get<0>(o) == op; });
    if (found == std::end(ops)) return fail(step_at, "op must be M, L, Q, C or Z");
    // The op itself takes one place: a Q step has 4 numbers and so a size of 5.
    if (step.size() != std::get<2>(*found) + 1) return fail(step_at, "wrong number of coordinates for " + op);
    if (i == 0 && std::get<1>(*found) != PathStep::Op::move) return fail(step_at, "a path starts with M");
    PathStep parsed{std::get<1>(*found), {}};
    for (std::size_t c = 1; c < step.size(); ++c) {
      // is_number is tested before get<double>, which would throw on another type. The bound
      // applies to the absolute value, so it holds on both sides of zero.
      if (!step[c].is_number() || !std::isfinite(step[c].get<double>()) ||
          std::abs(step[c].get<double>()) > max_coordinate) {
        return fail(at(step_at, c), "must be a coordinate");
      }
      parsed.coordinates.push_back(step[c].get<double>());
    }
    path.push_back(std::move(parsed));
  }
  return true;
}

bool ClipDocumentReader::read_text_field(const Json& node, const std::string& where, TextDescription& field) {
  if (!is_object(node, where) ||
      !only_keys(node, where, {"font", "size", "color", "bold", "align", "width", "height", "wrap", "multiline",
                               "input", "restrict", "max_chars", "password", "background", "border", "text"})) {
    return false;
  }
  // color() writes to an optional, while field.color is a plain value. Starting from the default
  // means the optional still holds a colour when the key is missing, so reading it below is valid.
  std::optional<Rgba> color_value = field.color;
  std::string align;
  if (!text(node, "font", where, max_name_chars, field.font) || !number(node, "size", where, 1, 1000, field.size) ||
      !color(node, "color", where, color_value) || !boolean(node, "bold", where, field.bold) ||
      !text(node, "align", where, max_name_chars, align) ||
      !number(node, "width", where, 0, max_coordinate, field.width) ||
      !number(node, "height", where, 0, max_coordinate, field.height) ||
      !boolean(node, "wrap", where, field.wrap) || !boolean(node, "multiline", where, field.multiline) ||
      !boolean(node, "input", where, field.input) ||
      !optional_text(node, "restrict", where, max_name_chars * 5, field.restrict) ||
      !integer(node, "max_chars", where, 0, static_cast<int>(limits_.max_text_chars), field.max_chars) ||
      !boolean(node, "password", where, field.password) || !color(node, "background", where, field.background) ||
      !color(node, "border", where, field.border) ||
      !text(node, "text", where, limits_.max_text_chars, field.text)) {
    return false;
  }
  field.color = *color_value;
  static const std::pair<std::string_view, TextAlign> aligns[] = {
      {"left", TextAlign::left}, {"center", TextAlign::center}, {"right", TextAlign::right},
      {"justify", TextAlign::justify}};
  // A missing align and an empty one both keep the default.
  if (align.empty()) return true;
  auto found = std::find_if(std::begin(aligns), std::end(aligns), [&](const auto& a) { return a.first == align; });
  if (found == std::end(aligns)) return fail(at(where, "align"), "must be left, center, right or justify");
  field.align = found->second;
  return true;
}

bool ClipDocumentReader::read_bitmap(const Json& node, const std::string& where, BitmapDescription& bitmap) {
  if (!node.is_string()) return fail(where, "must be a path");
  bitmap.path = node.get<std::string>();
  if (bitmap.path.size() > max_name_chars * 5 || !valid_relative_path(bitmap.path, ".png")) {
    return fail(where, "must be a relative path to a .png inside its folder");
  }
  return true;
}

// Tries the name as written, then with the package in front: in package "zoo", "Bear" becomes
// "zoo.Bear", while "zoo.Bear" is found at once. A name found neither way stays as written and is
// listed as an outside reference, to be looked up when the document joins.
void ClipDocumentReader::resolve_references(ClipDocument& document) {
  auto resolve = [&](std::string& name) {
    if (document.classes_.count(name)) return true;
    if (!document.package_.empty()) {
      std::string full = document.package_ + "." + name;
      if (document.classes_.count(full)) {
        name = full;
        return true;
      }
    }
    return false;
  };
  for (auto& [class_name, description] : document.classes_) {
    for (auto& frame : description.keyframes) {
      for (auto& child : frame.children) {
        auto* instance = std::get_if<InstanceDescription>(&child.content);
        if (instance && !resolve(instance->class_name)) document.outside_references_.insert(instance->class_name);
      }
    }
  }
  // The root follows the same rule as an instance name, but an empty root means the document names
  // none and is skipped.
  if (!document.root_.empty() && !resolve(document.root_)) document.outside_references_.insert(document.root_);
}

bool ClipDocumentReader::fail(const std::string& where, const std::string& why) {
  // Keeps the first failure. The false it returns lets a caller record an error and leave in one
  // statement.
  if (error_.empty()) error_ = where.empty() ? why : where + ": " + why;
  return false;
}

bool ClipDocumentReader::is_object(const Json& node, const std::string& where) {
  return node.is_object() || fail(where, "must be an object");
}

bool ClipDocumentReader::only_keys(const Json& node, const std::string& where,
                                   std::initializer_list<std::string_view> allowed) {
  for (const auto& [key, value] : node.items()) {
    // Refusing unknown keys makes a misspelt optional key an error; otherwise its default would be
    // used without notice.
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) return fail(at(where, key), "unknown key");
  }
  return true;
}

bool ClipDocumentReader::number(const Json& node, std::string_view key, const std::string& where, double min,
                                double max, double& out) {
  auto found = node.find(key);
  if (found == node.end()) return true;
  if (!found->is_number()) return fail(at(where, key), "must be a number");
  double value = found->get<double>();
  // Both ends of the range are allowed. `out` is written only after the tests, so a refused value
  // never reaches the description.
  if (!std::isfinite(value) || value < min || value > max) {
    return fail(at(where, key), "out of range");
  }
  out = value;
  return true;
}

bool ClipDocumentReader::integer(const Json& node, std::string_view key, const std::string& where, int min,
                                 int max, int& out) {
  auto found = node.find(key);
  if (found == node.end()) return true;
  // A number written with a fraction, even 2.0, is parsed as floating point and refused.
  if (!found->is_number_integer()) return fail(at(where, key), "must be a whole number");
  auto value = found->get<std::int64_t>();
  // Compared as 64 bits before narrowing, so a large number cannot wrap into range as an int. One
  // beyond the int64 range comes out negative and falls below the minimum of 0 or 1 that callers
  // pass.
  if (value < min || value > max) return fail(at(where, key), "out of range");
  out = static_cast<int>(value);
  return true;
}

bool ClipDocumentReader::boolean(const Json& node, std::string_view key, const std::string& where, bool& out) {
  auto found = node.find(key);
  if (found == node.end()) return true;
  if (!found->is_boolean()) return fail(at(where, key), "must be true or false");
  out = found->get<bool>();
  return true;
}

bool ClipDocumentReader::text(const Json& node, std::string_view key, const std::string& where,
                              std::size_t max_chars, std::string& out) {
  auto found = node.find(key);
  if (found == node.end()) return true;
  if (!found->is_string()) return fail(at(where, key), "must be a text");
  const auto& value = found->get_ref<const std::string&>();
  // size() counts bytes, so text outside ASCII reaches the limit with fewer characters.
  if (value.size() > max_chars) return fail(at(where, key), "too long");
  out = value;
  return true;
}

bool ClipDocumentReader::optional_text(const Json& node, std::string_view key, const std::string& where,
                                       std::size_t max_chars, std::optional<std::string>& out) {
  // Keeps a missing key apart from an empty text: the first leaves `out` without a value, the
  // second gives it an empty string.
  if (!node.contains(key)) return true;
  std::string value;
  if (!text(node, key, where, max_chars, value)) return false;
  out = std::move(value);
  return true;
}

bool ClipDocumentReader::name(const Json& node, std::string_view key, const std::string& where, NameKind kind,
                              std::string& out) {
  std::string value;
  if (!node.contains(key)) return true;
  if (!text(node, key, where, max_name_chars, value)) return false;
  // A key that is present must hold a non-empty name. The later tests run only while `valid` is
  // true, so valid_class_name never sees an empty text.
  bool valid = !value.empty();
  if (valid && kind == NameKind::class_name) valid = valid_class_name(value);
  if (valid && kind == NameKind::identifier) valid = std::all_of(value.begin(), value.end(), is_identifier_char);
  if (valid && kind == NameKind::label) valid = valid_label(value);
  if (!valid) return fail(at(where, key), "not a valid name");
  out = std::move(value);
  return true;
}

bool ClipDocumentReader::color(const Json& node, std::string_view key, const std::string& where,
                               std::optional<Rgba>& out) {
  std::string value;
  if (!node.contains(key)) return true;
  if (!text(node, key, where, 9, value)) return false;
  // The digits are checked before stoul, which would otherwise accept a sign, spaces or a 0x
  // prefix and throw on text without digits.
  bool hex = (value.size() == 7 || value.size() == 9) && value[0] == '#' &&
             std::all_of(value.begin() + 1, value.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  if (!hex) return fail(at(where, key), "must be #rrggbb or #rrggbbaa");
  auto parsed = static_cast<Rgba>(std::stoul(value.substr(1), nullptr, 16));
  // Six digits mean opaque: #ff8000 parses to 0xff8000, shifts to 0xff800000 and gains 0xff for
  // alpha, giving 0xff8000ff. Eight digits already carry their alpha and are used as they are.
  out = value.size() == 7 ? (parsed << 8) | 0xff : parsed;
  return true;
}

}  // namespace rt
