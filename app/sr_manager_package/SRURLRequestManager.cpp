/*
 * Posts the speech forms and keeps the last accepted list reply for the getters to read. LoadUnit,
 * UploadScore and UploadAllScore each build their fields and go through Post, which sorts the
 * outcome: a failure becomes an error event, a list reply goes on to OnListReply, and a successful
 * upload reports nothing. LoadUnit also stores the mode and user that later calls rely on, so it
 * comes before the getters, which give empty text or 0 until a reply has been accepted.
 */
#include "app/sr_manager_package/SRURLRequestManager.h"

#include "app/misc_package/whole_number.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/SRRequestFailure.h"
#include "runtime/loop/loop.h"
#include "runtime/net/web_client.h"

namespace app {
namespace {

// Joins one property of the records with commas, keeping a place for a record that lacks it, so
// that lists made from the same records line up by position. Percents of 80, none and 100 with "0"
// as the missing text give "80,0,100"; no records give an empty text.
std::string joined(const record_list& records, const std::string& key, const std::string& missing) {
  std::string text;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0) text += ",";
    text += records[i]->has(key) ? records[i]->text(key) : missing;
  }
  return text;
}

// The four user fields every speech request starts with, followed by its own.
rt::FormFields user_fields(const std::string& userName, long long userID, const std::string& userType,
                           const std::string& teacherOrStudent, rt::FormFields own) {
  rt::FormFields fields{{SRGlobal::PHP_BOOK_CLUB_USER_NAME_VAR_NAME, userName},
                        {SRGlobal::PHP_BOOK_CLUB_USER_ID_VAR_NAME, std::to_string(userID)},
                        {SRGlobal::PHP_USER_TYPE_VAR_NAME, userType},
                        {SRGlobal::PHP_BOOK_CLUB_T_OR_S_VAR_NAME, teacherOrStudent}};
  fields.insert(fields.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
  return fields;
}

}  // namespace

void SRURLRequestManager::LoadUnit(int level, int unit, int mode, long long userID, int activityID,
                                   const std::string& userType, const std::string& url, int appType,
                                   const std::string& userName, const std::string& teacherOrStudent,
                                   long long bookID) {
  // Kept for the reply: HasUnitElements and GetPrefileName choose the elements they read by this
  // mode.
  this->mode = mode;
  this->userID = userID;
  Post(SRGlobal::GetDownloadPHPURL(url, mode),
       user_fields(userName, userID, userType, teacherOrStudent,
                   {{SRGlobal::PHP_BOOK_CLUB_BOOK_ID_VAR_NAME, std::to_string(bookID)},
                    {SRGlobal::PHP_ACTIVITY_ID_VAR_NAME, std::to_string(activityID)}}),
       ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD, true);
}

// The user id sent is the stored one, so LoadUnit or UploadAllScore must have run before. The mode
// given here picks the upload address and leaves the stored mode alone.
void SRURLRequestManager::UploadScore(int score, long long id, int mode, const std::string& url,
                                      const std::string& userType, int, const std::string& userName,
                                      const std::string& teacherOrStudent, int activityId, int percent) {
  Post(SRGlobal::GetUploadPHPURL(url, mode),
       user_fields(userName, userID, userType, teacherOrStudent,
                   {{SRGlobal::PHP_ACTIVITY_ID_VAR_NAME, std::to_string(activityId)},
                    {SRGlobal::PHP_WORD_AND_SENTENCE_ID_VAR_NAME, std::to_string(id)},
                    {SRGlobal::PHP_SCORE_VAR_NAME, std::to_string(score)},
                    {SRGlobal::PHP_PERCENT_VAR_NAME, std::to_string(percent)}}),
       ManagerEvent::CODE_DISCONNECTED_FOR_UPLOAD, false);
}

// Sends the whole list in one request as three comma-joined fields matched by position: the second
// id belongs to the second score and the second percent. A record without a percent counts as "0",
// while a missing id or score leaves its place empty.
void SRURLRequestManager::UploadAllScore(int level, int unit, int mode, long long userID, int activityID,
                                         const std::string& userType, const record_list& List,
                                         const std::string& url, int appType, const std::string& userName,
                                         const std::string& teacherOrStudent, int activityId) {
  this->userID = userID;
  Post(SRGlobal::GetUploadPHPURL(url, mode),
       user_fields(
           userName, userID, userType, teacherOrStudent,
           {{SRGlobal::PHP_ACTIVITY_ID_VAR_NAME, std::to_string(activityId)},
            {SRGlobal::PHP_WORD_AND_SENTENCE_ID_VAR_NAME, joined(List, SRGlobal::OBJ_ID_PROPERTY_NAME, "")},
            {SRGlobal::PHP_SCORE_VAR_NAME, joined(List, SRGlobal::OBJ_SCORE_PROPERTY_NAME, "")},
            {SRGlobal::PHP_PERCENT_VAR_NAME, joined(List, SRGlobal::OBJ_PERCENT_PROPERTY_NAME, "0")}}),
       ManagerEvent::CODE_DISCONNECTED_FOR_UPLOAD, false);
}

void SRURLRequestManager::Post(const std::string& address, rt::FormFields fields, std::int32_t networkCode,
                               bool isList) {
  auto& client = rt::Loop::current().service<rt::WebClient>();
  // The handler may run after this manager is gone, above all for uploads, which are not tied to
  // its lifetime. The weak pointer is tested before any member is touched.
  std::weak_ptr<bool> living = alive;
  auto onOutcome = [this, living, networkCode, isList](const rt::WebOutcome& outcome) {
    if (living.expired()) return;
    if (outcome.failed()) {
      SendError(SRRequestFailure::CodeOf(*outcome.failure, networkCode), outcome.failure->text);
    } else if (isList) {
      OnListReply(outcome);
    }
  };
  auto request = rt::WebRequest::form_post(address, std::move(fields));
  if (isList) {
    // Finished list requests are dropped here, before the new one is added, so the list does not
    // grow with each fetch.
    requests.remove_if([](const rt::PendingRequest& pending) { return !pending.active(); });
    requests.push_back(client.send(std::move(request), std::move(onOutcome)));
    return;
  }
  // The upload's handler holds the upload, so it lives until it has been handled.
  auto upload = std::make_shared<rt::PendingRequest>();
  *upload = client.send(std::move(request), [upload, onOutcome = std::move(onOutcome)](
                                                const rt::WebOutcome& outcome) { onOutcome(outcome); });
}

// The reply is checked in a local document and moved into xmlM only once it passes, so a bad reply
// leaves the getters on the last good one. The move comes before SendComplete because listeners
// may call the getters at once.
void SRURLRequestManager::OnListReply(const rt::WebOutcome& outcome) {
  XMLManager reply;
  if (outcome.reply.find("xml") != std::string::npos) reply.xml = XMLManager::Element::Parse(outcome.reply);
  if (!reply.xml || !HasUnitElements(reply)) {
    SendError(ManagerEvent::CODE_FAILED_TO_GET_DATA);
    return;
  }
  xmlM = std::move(reply);
  SendComplete();
}

// Every unit needs a version that reads as a whole number. Word mode also needs the unit name and
// the zip address, sentence mode the one address from which its file name and folder are both cut.
bool SRURLRequestManager::HasUnitElements(const XMLManager& reply) const {
  auto text = [&](const std::string& name) { return std::string(reply.GetNode(name).text().get()); };
  if (!read_whole_number(text(SRGlobal::XML_VERSION_NODE_NAME))) return false;
  if (mode == SRGlobal::MODE_WORD) {
    return !text(SRGlobal::XML_UNIT_NAME_NODE_NAME).empty() &&
           !text(SRGlobal::XML_ZIP_FILE_NODE_NAME).empty();
  }
  return !text(SRGlobal::XML_SENTENCE_EXTFILE_NODE_NAME).empty();
}

int SRURLRequestManager::GetVersion() const {
  return static_cast<int>(read_whole_number(ElementText(SRGlobal::XML_VERSION_NODE_NAME)).value_or(0));
}

std::string SRURLRequestManager::GetPrefileName() const {
  if (mode == SRGlobal::MODE_WORD) return ElementText(SRGlobal::XML_UNIT_NAME_NODE_NAME);
  return AfterLastSlash(ElementText(SRGlobal::XML_SENTENCE_EXTFILE_NODE_NAME));
}

// Each node is copied into a document of its own, which the element shares ownership of, so the
// result stays valid when a later reply replaces xmlM. No matching nodes give an empty list.
std::vector<XMLManager::Element> SRURLRequestManager::GetXMLNodeList() const {
  std::vector<XMLManager::Element> copies;
  for (const auto& node :
       xmlM.GetNodes(SRGlobal::XML_NODE_NODE_NAME).value_or(std::vector<pugi::xml_node>{})) {
    auto owner = std::make_shared<pugi::xml_document>();
    copies.push_back({owner, owner->append_copy(node)});
  }
  return copies;
}

std::string SRURLRequestManager::GetWordZipFileName() const {
  return AfterLastSlash(ElementText(SRGlobal::XML_ZIP_FILE_NODE_NAME));
}

std::string SRURLRequestManager::GetWordZipFileURL() const {
  return UpToLastSlash(ElementText(SRGlobal::XML_ZIP_FILE_NODE_NAME));
}

// The sentence address comes without an ending, so FORMAT_ZIP is added here; the word zip's
// address already names the whole file.
std::string SRURLRequestManager::GetSentenceZipFileName() const {
  return AfterLastSlash(ElementText(SRGlobal::XML_SENTENCE_EXTFILE_NODE_NAME)) + SRGlobal::FORMAT_ZIP;
}

std::string SRURLRequestManager::GetSentenceFileURL() const {
  return UpToLastSlash(ElementText(SRGlobal::XML_SENTENCE_EXTFILE_NODE_NAME));
}

std::string SRURLRequestManager::ElementText(const std::string& name) const {
  return xmlM.GetNode(name).text().get();
}

// Together with UpToLastSlash this splits an address without losing a character: "a/b/u1" gives
// "u1" here and "a/b/" there. Without a slash the whole text is the name and the folder part is
// empty.
std::string SRURLRequestManager::AfterLastSlash(const std::string& address) {
  auto slash = address.rfind('/');
  return slash == std::string::npos ? address : address.substr(slash + 1);
}

std::string SRURLRequestManager::UpToLastSlash(const std::string& address) {
  auto slash = address.rfind('/');
  return slash == std::string::npos ? "" : address.substr(0, slash + 1);
}

}  // namespace app
