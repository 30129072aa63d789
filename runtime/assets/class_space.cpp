/*
 * Gathers the classes of the joining documents, checks them against each other and the classes
 * already held, and only then stores them, so an early return leaves the space as it was. Each
 * stored entry shares ownership of its document, which keeps the description pointer beside it
 * valid. Lookups hand out copies of entries.
 */
#include "runtime/assets/class_space.h"

#include <algorithm>
#include <map>

namespace rt {

std::string ClassSpace::add(std::span<const std::shared_ptr<const ClipDocument>> documents, bool built_in) {
  std::map<std::string_view, const ClipClassDescription*, std::less<>> joining;
  for (const auto& document : documents) {
    for (const auto& [name, description] : document->classes()) {
      if (!joining.emplace(name, &description).second) return "class \"" + name + "\" is defined twice";
      if (find(name).built_in) return "class \"" + name + "\" is already in the library";
    }
  }
  ClassGraphCheck check([&](std::string_view name) -> const ClipClassDescription* {
    auto found = joining.find(name);
    return found != joining.end() ? found->second : find(name).description;
  });
  for (const auto& [name, description] : joining) {
    if (auto error = check.check(name); !error.empty()) return error;
  }
  for (const auto& document : documents) {
    for (const auto& [name, description] : document->classes()) classes_[name] = Entry{document, &description, built_in};
  }
  return {};
}

void ClassSpace::remove(const ClipDocument& document) {
  // Matches by document and not by name, so a class that a later document has since replaced
  // stays.
  std::erase_if(classes_, [&](const auto& entry) { return entry.second.document.get() == &document; });
}

ClassSpace::Entry ClassSpace::find(std::string_view class_name) const {
  auto found = classes_.find(class_name);
  return found == classes_.end() ? Entry{} : found->second;
}

std::vector<std::string> ClassSpace::class_names() const {
  std::vector<std::string> names;
  names.reserve(classes_.size());
  for (const auto& [name, entry] : classes_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

ClassGraphCheck::Lookup ClassSpace::lookup_through(const ClipDocument* document) const {
  // Holds plain pointers to this space and `document`, so both must outlive the lookup; with a
  // null `document` just the space is searched.
  return [this, document](std::string_view name) -> const ClipClassDescription* {
    if (document) {
      if (const auto* own = document->find(name)) return own;
    }
    return find(name).description;
  };
}

}  // namespace rt
