/*
 * Holds one pugixml tree together with its owner and runs name and attribute queries on it.
 * Reading or creating replaces the held element, queries hand out light node handles into the
 * tree, and edits act on those same nodes. The handles own nothing, so they are valid while some
 * Element still keeps the document. Saving turns the held element into text and leaves the writing
 * to the loop's writer.
 */
#include "app/XMLManager.h"

#include "app/misc_package/xml_processing_class.h"
#include "runtime/fs/storage.h"

namespace app {
namespace {

bool named(const pugi::xml_node& node, std::string_view name) {
  return node.type() == pugi::node_element && name == node.name();
}

bool passes(const pugi::xml_node& node, std::string_view attrName, std::string_view condition) {
  if (attrName.empty() || condition.empty()) return true;
  // pugixml takes zero-terminated names, which a string_view does not promise, hence the copy.
  auto attribute = node.attribute(std::string(attrName).c_str());
  return attribute && condition == attribute.value();
}

// Every element below `node`, depth first in document order, that has the name and passes the test.
void collect_below(const pugi::xml_node& node, std::string_view name, std::string_view attrName,
                   std::string_view condition, std::vector<pugi::xml_node>& found) {
  for (const auto& child : node.children()) {
    if (named(child, name) && passes(child, attrName, condition)) found.push_back(child);
    // The search goes on inside an element that matched, so nested elements of the same name are
    // found too, after the outer one.
    collect_below(child, name, attrName, condition, found);
  }
}

}  // namespace

XMLManager::Element XMLManager::Element::New(std::string_view name) {
  auto owner = std::make_shared<pugi::xml_document>();
  auto node = owner->append_child(std::string(name).c_str());
  // The node is a handle into the document; handing out the owner with it keeps the node valid
  // after this function returns.
  return {owner, node};
}

XMLManager::Element XMLManager::Element::Parse(std::string_view text) {
  auto document = xml_processing_class::parse_function(text);
  if (!document) return {};
  return {document, document->document_element()};
}

XMLManager::XMLManager(const std::string& fileDir) {
  if (!fileDir.empty()) ReadXmlFile(fileDir);
}

bool XMLManager::ReadXmlFile(const std::string& fileDir) {
  isFileExist = rt::fs::exists(fileDir);
  // A missing file also counts as success; IsFileExists tells the two cases apart.
  if (!isFileExist) return true;
  auto document = xml_processing_class::read_file_function(fileDir);
  if (!document) return false;
  xml = {document, document->document_element()};
  // From here on a save leaves out the declaration line that CreateNewXml asks for.
  isNew = false;
  return true;
}

void XMLManager::CreateNewXml() {
  auto owner = std::make_shared<pugi::xml_document>();
  // This is the document node itself, not an element. It is non-null, so AddNode accepts it, and
  // an AddNode with an empty root name then puts the real root in its place while isNew stays
  // true.
  pugi::xml_node document = *owner;
  xml = {owner, document};
  isNew = true;
}

pugi::xml_node XMLManager::AddNode(std::string_view rootNodeName, const Element& newNode,
                                   std::string_view attrName, std::string_view condition) {
  if (!xml || !newNode) return {};
  if (rootNodeName.empty()) {
    xml = newNode;
    return xml.node;
  }
  auto parent = GetNode(rootNodeName, attrName, condition);
  if (!parent) return {};
  // pugixml moves nodes within one document only. The copy is deep, so in the other case newNode
  // still points at its original and later edits to it do not reach this tree.
  if (newNode.owner == xml.owner) return parent.append_move(newNode.node);
  return parent.append_copy(newNode.node);
}

pugi::xml_node XMLManager::GetNode(std::string_view nodeName, std::string_view attrName,
                                   std::string_view condition) const {
  if (!xml) return {};
  // The root is answered by name alone, without the attribute test, and ahead of any deeper
  // element of that name.
  if (named(xml.node, nodeName)) return xml.node;
  return FindBelowRoot(nodeName, attrName, condition);
}

std::optional<std::vector<pugi::xml_node>> XMLManager::GetNodes(std::string_view nodeName,
                                                                std::string_view attrName,
                                                                std::string_view condition) const {
  if (!xml) return std::nullopt;
  std::vector<pugi::xml_node> found;
  collect_below(xml.node, nodeName, attrName, condition, found);
  return found;
}

std::optional<std::vector<pugi::xml_node>> XMLManager::GetChildrenOfNode(std::string_view nodeName,
                                                                         std::string_view attrName,
                                                                         std::string_view condition) const {
  auto parent = GetNode(nodeName, attrName, condition);
  if (!parent) return std::nullopt;
  // Iterating a pugixml node walks its direct children, so an element without children gives an
  // empty list, not nothing.
  return std::vector<pugi::xml_node>(parent.begin(), parent.end());
}

std::string XMLManager::GetAttributeValueOfNode(std::string_view nodeName, std::string_view targetAttrName,
                                                std::string_view attrName, std::string_view condition) const {
  // No null checks are needed: a null pugixml node gives a null attribute, whose value is "".
  return GetNode(nodeName, attrName, condition).attribute(std::string(targetAttrName).c_str()).value();
}

bool XMLManager::RemoveNode(std::string_view nodeName, std::string_view attrName,
                            std::string_view condition) {
  if (!xml) return false;
  // The search starts below the root, so the root itself cannot be removed here, unlike with
  // GetNode.
  auto found = FindBelowRoot(nodeName, attrName, condition);
  return found && found.parent().remove_child(found);
}

pugi::xml_node XMLManager::FindBelowRoot(std::string_view nodeName, std::string_view attrName,
                                         std::string_view condition) const {
  return xml.node.find_node(
      [&](const pugi::xml_node& node) { return named(node, nodeName) && passes(node, attrName, condition); });
}

void XMLManager::SaveFile(const std::string& dir, rt::fs::SyncedWriter::Done done) const {
  auto& writer = rt::Loop::current().service<rt::fs::SyncedWriter>();
  if (!xml) {
    if (done) writer.after_writes([done = std::move(done)] { done(true); });
    return;
  }
  // The text is made now, so edits after this call are not part of this save.
  std::string text = xml_processing_class::xml_text_function(xml.node);
  if (isNew) text.insert(0, XML_HEAD_LINE);
  writer.write(dir, std::move(text), std::move(done));
}

}  // namespace app
