#pragma once
// What the speech data tests share: a storage root with a small application folder beside it, reply nodes
// as the speech scripts send them, and the stored speech files read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/XMLManager.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/fs/storage.h"
#include "tests/app/temporary_storage_root.h"

namespace srdata_test {

struct reply_node {
  std::string id;
  std::string text;
  std::string score;  // no score attribute when empty
};

// `<node word_id="11" score="3">hen</node>` (or sentence_id), each in a document of its own.
inline std::vector<app::XMLManager::Element> reply_nodes(const std::vector<reply_node>& nodes,
                                                         bool words = true) {
  std::vector<app::XMLManager::Element> elements;
  for (const auto& node : nodes) {
    auto element = app::XMLManager::Element::New("node");
    element.node.append_attribute(words ? "word_id" : "sentence_id").set_value(node.id.c_str());
    if (!node.score.empty()) element.node.append_attribute("score").set_value(node.score.c_str());
    element.node.text().set(node.text.c_str());
    elements.push_back(element);
  }
  return elements;
}

class speech_storage {
 public:
  // The application folder holds the speech files of the build's layout, each a short text naming itself.
  speech_storage() : application_(storage.outside() / "application") {
    write(application_ / "SR/main.dict", "shipped main.dict");
    write(application_ / "SR/app1/SRList.xml", "<?xml version=\"1.0\"?>\n<list/>\n");
    for (const auto& model : app::SRGlobal::ACOUSTIC_MODEL_FILE_NAME_LIST) {
      write(application_ / "SR/AMFiles" / model, "shipped " + model);
    }
    rt::fs::set_application_folder(application_);
  }
  ~speech_storage() { rt::fs::set_application_folder({}); }

  static void write(const rt::fs::Path& path, const std::string& text) {
    ASSERT_TRUE(rt::fs::write_text(path, text));
  }

  const rt::fs::Path& application() const { return application_; }
  rt::fs::Path stored(const std::string& relative) const { return storage.root() / "SR" / relative; }
  std::string text(const std::string& relative) const {
    return rt::fs::read_text(stored(relative)).value_or("");
  }
  std::string score_file() const { return "SRScorestudentS1001.xml"; }

  app_test::temporary_storage_root storage;

 private:
  rt::fs::Path application_;
};

}  // namespace srdata_test
