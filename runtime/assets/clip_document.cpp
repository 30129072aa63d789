/*
 * Parses with a fresh ClipDocumentReader for each call, so no error or child count carries over
 * from another document, and finds classes by full name.
 */
#include "runtime/assets/clip_document.h"

#include "runtime/assets/clip_document_reader.h"

namespace rt {

ClipDocument::Parsed ClipDocument::parse(std::string_view text, std::filesystem::path image_folder,
                                         const Limits& limits) {
  return ClipDocumentReader(limits).read(text, std::move(image_folder));
}

const ClipClassDescription* ClipDocument::find(std::string_view class_name) const {
  auto found = classes_.find(class_name);
  return found == classes_.end() ? nullptr : &found->second;
}

}  // namespace rt
