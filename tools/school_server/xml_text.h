#pragma once
// The text of an XML document as replies carry it: no declaration, no indentation.

#include <pugixml.hpp>
#include <string>

namespace school {

class XmlText {
 public:
  static std::string of(const pugi::xml_document& document);
};

}  // namespace school
