/*
 * Opens score documents and fills them through pugixml handles, which point into the document and
 * so stay usable only while it lives. A rebuild runs in order: ReadOrCreate gives a root,
 * ReplaceUnitList hangs an empty list on it, and AppendScores fills that list.
 */
#include "app/sr_manager_package/SRScoreLists.h"

#include <algorithm>
#include <cctype>

#include "app/sr_manager_package/SRGlobal.h"

namespace app {

// Eighteen digits always fit a signed 64-bit integer, whose largest value has nineteen, so an
// accepted id can be converted without overflow. A sign, a blank or an empty text is refused.
bool SRScoreLists::IsWholeId(std::string_view text) {
  return !text.empty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

void SRScoreLists::ReadOrCreate(XMLManager& document, const std::string& path, const std::string& rootName) {
  if (document.ReadXmlFile(path) && document.IsFileExists() && document.xml &&
      rootName == document.xml.node.name()) {
    return;
  }
  document = XMLManager();
  document.CreateNewXml();
  document.AddNode("", XMLManager::Element::New(rootName));
}

pugi::xml_node SRScoreLists::ReplaceUnitList(XMLManager& document, const std::string& listName,
                                             const std::string& unitKey) {
  // Removal comes first because the new list carries the same name and unit key.
  document.RemoveNode(listName, SRGlobal::SCOREXML_UNITNAME_ATTR_NAME, unitKey);
  auto list = document.xml.node.append_child(listName.c_str());
  SetAttribute(list, SRGlobal::SCOREXML_UNITNAME_ATTR_NAME, unitKey);
  return list;
}

void SRScoreLists::AppendScores(pugi::xml_node list, const std::vector<XMLManager::Element>& nodes,
                                const std::string& scoreNodeName, const std::string& idAttrName) {
  for (const auto& node : nodes) {
    std::string id = node.node.attribute(idAttrName.c_str()).value();
    if (!IsWholeId(id)) continue;
    auto score = list.append_child(scoreNodeName.c_str());
    SetAttribute(score, SRGlobal::SCOREXML_SCORE_ID_ATTR_NAME, id);
    score.text().set(node.node.attribute(SRGlobal::XML_SCORE_ATTR_NAME.c_str()).value());
  }
}

void SRScoreLists::SetAttribute(pugi::xml_node node, const std::string& name, const std::string& value) {
  auto attribute = node.attribute(name.c_str());
  if (!attribute) attribute = node.append_attribute(name.c_str());
  attribute.set_value(value.c_str());
}

}  // namespace app
