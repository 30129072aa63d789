#pragma once
// What the speech exercise's files and the book download's score job both do to a speech score document:
// open it (a missing or damaged file becomes a new document), rebuild a unit's score list from the
// server's nodes, and accept only ids that are whole numbers.

#include <string>
#include <string_view>
#include <vector>

#include "app/XMLManager.h"

namespace app {

class SRScoreLists {
 public:
  SRScoreLists() = delete;

  static bool IsWholeId(std::string_view text);
  // Reads the file into `document`; when it is missing, unreadable, not well-formed or rooted elsewhere,
  // `document` becomes a new one (saved with the declaration) whose root is `rootName`.
  static void ReadOrCreate(XMLManager& document, const std::string& path, const std::string& rootName);
  // Removes the unit's list named `listName` and appends a new empty one with its `unitName` to the root.
  static pugi::xml_node ReplaceUnitList(XMLManager& document, const std::string& listName,
                                        const std::string& unitKey);
  // One score element per node whose id attribute is a whole number: `scoreid` = the id, text = the node's
  // `score` attribute.
  static void AppendScores(pugi::xml_node list, const std::vector<XMLManager::Element>& nodes,
                           const std::string& scoreNodeName, const std::string& idAttrName);
  static void SetAttribute(pugi::xml_node node, const std::string& name, const std::string& value);
};

}  // namespace app
