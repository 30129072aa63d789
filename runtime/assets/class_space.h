#pragma once
// The clip classes that can be made by name: the asset library's own, and those of animation files that
// joined later. A document joins whole or not at all, after every class it names is found and its classes
// pass the ClassGraphCheck. Built-in classes cannot be replaced; a class of an animation file that joined
// earlier is replaced by a later document defining the same name (the same file loaded again).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/assets/class_graph_check.h"
#include "runtime/assets/clip_document.h"

namespace rt {

class ClassSpace {
 public:
  struct Entry {
    std::shared_ptr<const ClipDocument> document;
    const ClipClassDescription* description = nullptr;
    bool built_in = false;
  };

  // Empty when every document joined; otherwise why not (and none of them did).
  std::string add(std::span<const std::shared_ptr<const ClipDocument>> documents, bool built_in);
  void remove(const ClipDocument& document);

  // Null description when there is no such class.
  Entry find(std::string_view class_name) const;
  std::vector<std::string> class_names() const;

  // A lookup that sees `document` first and then this space, for checking or making its classes.
  ClassGraphCheck::Lookup lookup_through(const ClipDocument* document) const;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> classes_;
};

}  // namespace rt
