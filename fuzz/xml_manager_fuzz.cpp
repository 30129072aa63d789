// Any bytes as the file XMLManager reads: refused with the document unchanged, or a document whose queries
// (by the names and attributes it holds) and removals stay inside it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/XMLManager.h"

namespace {

// One file per fuzzing process, removed when it ends.
struct InputFile {
  std::string path =
      (std::filesystem::temp_directory_path() / ("xml_manager_fuzz_" + std::to_string(getpid()) + ".xml")).string();
  ~InputFile() { std::filesystem::remove(path); }
};

const std::string& input_file() {
  static const InputFile file;
  return file.path;
}

void query(app::XMLManager& manager) {
  pugi::xml_node root = manager.xml.node;
  pugi::xml_node first = root.first_child();
  if (!first || first.type() != pugi::node_element) first = root;
  pugi::xml_attribute attribute = first.first_attribute();
  std::string name = first.name();
  std::string attr_name = attribute.name();
  std::string condition = attribute.value();

  auto found = manager.GetNode(name, attr_name, condition);
  if (found && found.root() != root.root()) __builtin_trap();
  if (auto nodes = manager.GetNodes(name, attr_name, condition)) {
    for (const auto& node : *nodes) {
      if (node.root() != root.root()) __builtin_trap();
    }
  }
  manager.GetChildrenOfNode(name);
  manager.GetAttributeValueOfNode(name, attr_name);
  manager.RemoveNode(name, attr_name, condition);
  manager.GetNodes(root.name());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(input_file(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  app::XMLManager manager;
  bool read = manager.ReadXmlFile(input_file());
  if (!manager.IsFileExists()) __builtin_trap();
  if (!read) {
    if (manager.xml) __builtin_trap();
    return 0;
  }
  if (!manager.xml) __builtin_trap();
  query(manager);
  return 0;
}
