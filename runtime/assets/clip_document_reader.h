/*
 * Declares a reader that walks parsed JSON with one method per kind of node, each filling a
 * description that its caller owns and passes by reference. The `where` argument carries the
 * node's position down, so that a fault can say where it lies. The limits, the error text and the
 * count of children belong to the reader as a whole and are shared by its methods, while the field
 * helpers get their bounds as arguments.
 */
#pragma once
// Reads the JSON text of a ClipDocument, refusing with the first fault found (where, and why) anything
// outside the format or its bounds. Used through ClipDocument::parse.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/assets/clip_document.h"

namespace rt {

class ClipDocumentReader {
 public:
  explicit ClipDocumentReader(const ClipDocument::Limits& limits) : limits_(limits) {}
  ClipDocument::Parsed read(std::string_view text, std::filesystem::path image_folder);

 private:
  using Json = nlohmann::json;
  enum class NameKind { class_name, identifier, label };

  bool read_document(const Json& node, ClipDocument& document);
  bool read_class(const Json& node, const std::string& where, ClipClassDescription& description);
  bool read_keyframe(const Json& node, const std::string& where, FrameDescription& frame);
  bool read_child(const Json& node, const std::string& where, ChildDescription& child);
  bool read_shape(const Json& node, const std::string& where, ShapeDescription& shape);
  bool read_path(const Json& node, const std::string& where, std::vector<PathStep>& path);
  bool read_text_field(const Json& node, const std::string& where, TextDescription& text);
  bool read_bitmap(const Json& node, const std::string& where, BitmapDescription& bitmap);
  // Takes the whole document and returns nothing, unlike the bool methods above, so the call
  // itself gives its caller no result to test.
  void resolve_references(ClipDocument& document);

  bool fail(const std::string& where, const std::string& why);
  bool is_object(const Json& node, const std::string& where);
  bool only_keys(const Json& node, const std::string& where, std::initializer_list<std::string_view> allowed);
  // Each reads `key` of `node` when present and leaves `out` as it is when absent.
  bool number(const Json& node, std::string_view key, const std::string& where, double min, double max,
              double& out);
  bool integer(const Json& node, std::string_view key, const std::string& where, int min, int max, int& out);
  bool boolean(const Json& node, std::string_view key, const std::string& where, bool& out);
  bool text(const Json& node, std::string_view key, const std::string& where, std::size_t max_chars,
            std::string& out);
  // With an `out` that starts empty, the caller can tell an absent key from a present but empty
  // text, which a plain string cannot show.
  bool optional_text(const Json& node, std::string_view key, const std::string& where, std::size_t max_chars,
                     std::optional<std::string>& out);
  bool name(const Json& node, std::string_view key, const std::string& where, NameKind kind, std::string& out);
  bool color(const Json& node, std::string_view key, const std::string& where, std::optional<Rgba>& out);

  // A reference, not a copy: the limits given to the constructor must outlive the reader.
  const ClipDocument::Limits& limits_;
  std::string error_;
  // A member, not a local, so the count can run on across nested calls.
  std::size_t children_read_ = 0;
};

}  // namespace rt
