#pragma once
// One XML document read from a UTF-8 file or made new, with the few queries and edits the speech files and
// replies need: the first element by name (and attribute value), all such elements, appending, removing,
// reading an attribute, and saving as a UTF-8 file (atomically: the speech score file lives in it).
//
// The attribute test of the queries: an element passes when its attribute attrName holds exactly the text
// condition; it is applied only when both are non-empty. Queries look below the root, at any depth, in
// document order; GetNode also answers the root itself when it has the name asked for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/misc_package/record.h"
#include "runtime/fs/synced_writer.h"

namespace app {

class XMLManager {
 public:
  // An element with the document that owns it, so that managers handed the same element share one tree.
  struct Element {
    xml_document_ptr owner;
    pugi::xml_node node;

    explicit operator bool() const { return owner && node; }
    // A new element of its own, ready to fill and to add.
    static Element New(std::string_view name);
    // Outside text, parsed with bounded size and depth; empty when it is no well-formed document.
    static Element Parse(std::string_view text);
  };

  static constexpr std::string_view XML_HEAD_LINE = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

  // With a path, reads that file at once.
  explicit XMLManager(const std::string& fileDir = "");

  // Records whether the file exists and, when it does, parses it into `xml` (whitespace between elements,
  // comments and the declaration are not kept). False, with `xml` unchanged, when the file exists but is no
  // well-formed XML; a missing file also leaves `xml` unchanged.
  bool ReadXmlFile(const std::string& fileDir);
  // `xml` becomes an empty document, saved with the declaration line.
  void CreateNewXml();
  bool IsFileExists() const { return isFileExist; }

  // With an empty rootNodeName newNode itself becomes the document (shared, not copied). Otherwise newNode
  // is appended as the last child of the element GetNode finds (moved when it is of this document, else
  // copied) and the appended element is answered; a null element (false) when there is no such element or
  // no document.
  pugi::xml_node AddNode(std::string_view rootNodeName, const Element& newNode,
                         std::string_view attrName = "", std::string_view condition = "");
  pugi::xml_node GetNode(std::string_view nodeName, std::string_view attrName = "",
                         std::string_view condition = "") const;
  // Nothing without a document.
  std::optional<std::vector<pugi::xml_node>> GetNodes(std::string_view nodeName,
                                                      std::string_view attrName = "",
                                                      std::string_view condition = "") const;
  // The children (elements and texts) of the element GetNode finds; nothing when it finds none.
  std::optional<std::vector<pugi::xml_node>> GetChildrenOfNode(std::string_view nodeName,
                                                               std::string_view attrName = "",
                                                               std::string_view condition = "") const;
  // "" when there is no such element or it lacks the attribute.
  std::string GetAttributeValueOfNode(std::string_view nodeName, std::string_view targetAttrName,
                                      std::string_view attrName = "", std::string_view condition = "") const;
  // Removes the first element below the root that the query finds; later matches stay.
  bool RemoveNode(std::string_view nodeName, std::string_view attrName = "", std::string_view condition = "");

  // Writes the document indented, one element per line, the declaration first when it was made new,
  // creating the folders on the way, through the loop's synced writer: `done` runs on the loop once the file
  // is on disk, false when the write failed. Without a document nothing is written and `done` gets true.
  void SaveFile(const std::string& dir, rt::fs::SyncedWriter::Done done = {}) const;

  // The document, held as its root element; empty until a file is read, one is made or a caller sets it.
  Element xml;

 private:
  pugi::xml_node FindBelowRoot(std::string_view nodeName, std::string_view attrName,
                               std::string_view condition) const;

  bool isFileExist = false;
  bool isNew = false;
};

}  // namespace app
