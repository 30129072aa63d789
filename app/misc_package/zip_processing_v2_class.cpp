#include "app/misc_package/zip_processing_v2_class.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "app/misc_package/statics.h"

namespace app {
namespace {

constexpr std::string_view zip_suffix = ".zip";

// Compared without case, since a storage folder on a case-insensitive volume answers to any case.
bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool names_an_entry_of_ours(std::string_view folder) {
  const std::array<std::string_view, 5> ours{".", "..", statics::USER_XML_FOLDER, "SR", "AUDIO"};
  return std::any_of(ours.begin(), ours.end(),
                     [&](std::string_view name) { return same_name(folder, name); }) ||
         same_name(folder, statics::app_custom_logo);
}

}  // namespace

std::optional<rt::fs::Path> zip_processing_v2_class::book_folder_path(std::string_view filename) {
  if (!filename.ends_with(zip_suffix)) return std::nullopt;
  if (filename.find_first_of(std::string_view("/\\\0:", 4)) != std::string_view::npos) return std::nullopt;
  std::string folder(filename);
  folder.erase(folder.find(zip_suffix), zip_suffix.size());
  if (folder.empty() || names_an_entry_of_ours(folder)) return std::nullopt;
  return rt::fs::storage_root() / folder;
}

bool zip_processing_v2_class::check_avaliability_function(std::string_view filename, std::string_view) {
  auto folder = book_folder_path(filename);
  return folder && rt::fs::exists(*folder);
}

void zip_processing_v2_class::delete_book_folder_function(std::string_view file_name_var) {
  auto folder = book_folder_path(file_name_var);
  if (folder && rt::fs::exists(*folder)) rt::fs::remove_all(*folder);
}

}  // namespace app
