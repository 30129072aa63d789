/*
 * Walks the classes that a class names, depth first, and reports a missing class, a cycle, nesting
 * that is too deep or too many objects. A class that passes keeps its cost in done_, so check()
 * calls on one object share the work, and the lookup must give the same answers throughout.
 */
#include "runtime/assets/class_graph_check.h"

#include <algorithm>

namespace rt {

ClassGraphCheck::ClassGraphCheck(Lookup lookup, int max_nesting, std::size_t max_objects)
    : lookup_(std::move(lookup)), max_nesting_(max_nesting), max_objects_(max_objects) {}

std::string ClassGraphCheck::check(std::string_view class_name) {
  error_.clear();
  Cost cost;
  visit(std::string(class_name), "", 0, cost);
  in_progress_.clear();  // a failed visit leaves its path behind
  return error_;
}

bool ClassGraphCheck::visit(const std::string& class_name, const std::string& named_in, int depth, Cost& cost) {
  if (auto found = done_.find(class_name); found != done_.end()) {
    cost = found->second;
    return true;
  }
  if (in_progress_.count(class_name)) return fail("class \"" + class_name + "\" contains itself");
  if (depth > max_nesting_) return fail("class \"" + named_in + "\" nests instances too deeply");
  const ClipClassDescription* description = lookup_(class_name);
  if (!description) {
    return fail("no class \"" + class_name + "\"" + (named_in.empty() ? "" : " (named in \"" + named_in + "\")"));
  }
  in_progress_.insert(class_name);
  Cost mine;
  for (const auto& frame : description->keyframes) {
    std::size_t objects = 0;
    for (const auto& child : frame.children) {
      objects += 1;
      auto* instance = std::get_if<InstanceDescription>(&child.content);
      if (!instance) continue;
      Cost inner;
      if (!visit(instance->class_name, class_name, depth + 1, inner)) return false;
      mine.nesting = std::max(mine.nesting, inner.nesting + 1);
      objects += inner.objects;
      // Checked on the way, so the sum cannot grow without bound first.
      if (objects > max_objects_) return fail("class \"" + class_name + "\" makes too many objects");
    }
    // The costliest frame counts, not the sum: frames of 3 and 5 objects cost 5, not 8.
    mine.objects = std::max(mine.objects, objects);
  }
  // The depth test above does not walk into a remembered class, so its nesting is counted here.
  // With a limit of 3, a class holding a remembered one of nesting 3 comes to 4 and fails.
  if (mine.nesting > max_nesting_) return fail("class \"" + class_name + "\" nests instances too deeply");
  in_progress_.erase(class_name);
  done_.emplace(class_name, mine);
  cost = mine;
  return true;
}

bool ClassGraphCheck::fail(std::string why) {
  if (error_.empty()) error_ = std::move(why);
  return false;
}

}  // namespace rt
