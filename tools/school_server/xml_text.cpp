/*
 * Writes the document in pugixml's raw format, where the indent argument has no effect, and leaves
 * it to callers that need a declaration to add one.
 */
#include "tools/school_server/xml_text.h"

#include <sstream>

namespace school {

std::string XmlText::of(const pugi::xml_document& document) {
  std::ostringstream text;
  document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  return text.str();
}

}  // namespace school
