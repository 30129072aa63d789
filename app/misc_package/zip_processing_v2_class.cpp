/*
 * Maps a book's zip name to its folder under the storage root and uses that mapping to check for,
 * delete and download books. A download first settles the cases that need no transfer, then starts
 * a pack job and a score job on one manager. The manager reports to a listener, which passes
 * progress and the first ending on to the hub or the caller. Meanwhile the loop's keeper service
 * holds the manager.
 */
#include "app/misc_package/zip_processing_v2_class.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "app/misc_package/hub_services.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/sr_manager_package/LevelPackLoadingKeeper.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/SRScoreLists.h"
#include "runtime/loop/loop.h"

namespace app {
namespace {

constexpr std::string_view zip_suffix = ".zip";

// Compared without case, since a storage folder on a case-insensitive volume answers to any case.
bool same_name(std::string_view a, std::string_view b) {
  // Given both ends of both ranges, `std::equal` also compares lengths, so "xm" does not match
  // "xml".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// These names in the storage root do not belong to books. Were "XML.zip" accepted, deleting that
// book could remove the folder of account files.
bool names_an_entry_of_ours(std::string_view folder) {
  const std::array<std::string_view, 5> ours{".", "..", statics::USER_XML_FOLDER, "SR", "AUDIO"};
  return std::any_of(ours.begin(), ours.end(),
                     [&](std::string_view name) { return same_name(folder, name); }) ||
         same_name(folder, statics::app_custom_logo);
}

// The account's studentid when it is all digits; else -1, which names no speech score file.
long long student_id_of(const account_record& account) {
  const auto& text = account.text(statics::LOCAL_STUDID_STATIC);
  // `stoll` throws on text without a leading number, so the check has to come first.
  return SRScoreLists::IsWholeId(text) ? std::stoll(text) : -1;
}

// Hears the manager's events until the first COMPLETE or ERROR, which alone reaches the user. After an
// ERROR the book is not on the device: the manager places no pack once a job failed, and a book it placed
// before the other job failed is removed here.
LevelPackLoadingManager::StatusListener book_download_listener(const std::string& zip, bool show_progress,
                                                               std::function<void()> complete_function_call) {
  // Shared, because a listener kept in a `std::function` may be copied, and all copies must see
  // the same ending.
  auto heard_end = std::make_shared<bool>(false);
  return [=](const ManagerEvent& event) {
    // Done for every event, also those after the ending, so that a finished manager can be let go.
    rt::Loop::current().service<LevelPackLoadingKeeper>().ReleaseIdleSoon();
    if (*heard_end) return;
    // Only at the first ending: by a later one a new download may have placed the book.
    if (event.METype() == ManagerEvent::TYPE_ERROR) zip_processing_v2_class::delete_book_folder_function(zip);
    if (!hub_services::instance) return;
    if (event.METype() == ManagerEvent::TYPE_ON_PROGRESS) {
      if (show_progress) {
        hub_services::instance->animate_progress_function(std::strtod(event.MEData.c_str(), nullptr),
                                                          statics::PROGRESS_TYPE_LOAD);
      }
    } else if (event.METype() == ManagerEvent::TYPE_COMPLETE) {
      *heard_end = true;
      // The flag is set before this call, so an event raised from within it is already ignored.
      complete_function_call();
    } else if (event.METype() == ManagerEvent::TYPE_ERROR) {
      *heard_end = true;
      hub_services::instance->update_error_function(statics::ERROR_TYPE_CONNECTION, "", event.MECode());
    }
  };
}

}  // namespace

// The one place that turns a file name into a book folder; checking, deleting and downloading all
// rely on its refusals. The suffix must be ".zip" in lower case.
std::optional<rt::fs::Path> zip_processing_v2_class::book_folder_path(std::string_view filename) {
  if (!filename.ends_with(zip_suffix)) return std::nullopt;
  // The length 4 is given because the literal holds a zero character, at which a plain string
  // would end. Refusing separators keeps the folder directly below the root.
  if (filename.find_first_of(std::string_view("/\\\0:", 4)) != std::string_view::npos) return std::nullopt;
  std::string folder(filename);
  // Drops the first ".zip", as `load_into_project_function` does, so both arrive at the same
  // folder: "a.zip.zip" gives "a.zip". The names are checked afterwards, since "...zip" only now
  // becomes "..".
  folder.erase(folder.find(zip_suffix), zip_suffix.size());
  if (folder.empty() || names_an_entry_of_ours(folder)) return std::nullopt;
  return rt::fs::storage_root() / folder;
}

bool zip_processing_v2_class::check_avaliability_function(std::string_view filename, std::string_view) {
  auto folder = book_folder_path(filename);
  // A name that can stand for no book counts as not on the device.
  return folder && rt::fs::exists(*folder);
}

void zip_processing_v2_class::delete_book_folder_function(std::string_view file_name_var) {
  auto folder = book_folder_path(file_name_var);
  if (folder && rt::fs::exists(*folder)) rt::fs::remove_all(*folder);
}

// Ends in one of three ways: an error for an unusable name, an immediate completion, or a running
// manager whose listener reports later.
void zip_processing_v2_class::download_prim_function(const std::optional<std::string>& url, const record_ptr&,
                                                     const record_ptr& bk, bool show_progress,
                                                     std::function<void()> complete_function_call) {
  hub_services::allow_click_function(false);
  auto* hub = hub_services::instance;
  if (hub && show_progress) hub->animate_progress_function(0, statics::PROGRESS_TYPE_LOAD);
  if (hub && !show_progress) hub->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  // Stands in for a missing record, whose file name is then empty and ends at the invalid-item
  // error below.
  const book_record none;
  const book_record& book = bk ? *bk : none;
  const std::string zip = book.text(statics::BOOKS_FILENAME_STATICS);
  auto folder = book_folder_path(zip);
  if (!folder) {
    if (hub) hub->update_error_function(statics::ERROR_TYPE_INVALID_ITEM);
    return;
  }
  if (check_avaliability_function(zip, statics::get_root_funtion())) return complete_function_call();
  const account_record account = hub ? hub->user_data_obj_var : account_record();
  auto manager = std::make_shared<LevelPackLoadingManager>();
  // Added before the jobs are started, so that an event raised while starting is heard too.
  manager->add_status_listener(book_download_listener(zip, show_progress, complete_function_call));
  bool packing = manager->LoadLevelPack(url.value_or(account.text(statics::LOCAL_BOOK_ADD_STATIC)), zip, 1,
                                        folder->filename().string());
  bool scoring = manager->LoadSRScore(read_whole_number(book, statics::BOOKS_LEVEL_STATICS),
                                      read_whole_number(book, statics::BOOKS_UNIT_STATICS), student_id_of(account), 1,
                                      account.text(statics::LOCAL_USERTYPE_STATIC), statics::app_php(),
                                      SRGlobal::APPTYPE_PRIMARY, account.text(statics::LOCAL_USERID_STATIC),
                                      account.text(statics::LOCAL_STUDTEACH_STATIC),
                                      read_whole_number(book.text(statics::BOOKS_ID_STATICS)).value_or(0));
  // With neither job accepted there is no ending to wait for, so completion is reported here. One
  // accepted job is enough to go on.
  if (!packing && !scoring) return complete_function_call();
  // Hands over ownership, as the local pointer ends with this method while the jobs still run.
  rt::Loop::current().service<LevelPackLoadingKeeper>().Keep(std::move(manager));
}

}  // namespace app
