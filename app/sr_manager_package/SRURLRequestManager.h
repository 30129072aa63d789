#pragma once
// The speech scripts of one exercise: the list of a unit's words or sentences with the user's stored
// scores (kept for the getters once "COMPLETE" came), the upload of one score, and the upload of all the
// scores of a unit at once (ids, scores and percents each joined with ","). Form POSTs to the script
// folder, without `tt` or `versionnumber`. Events under "status":
//   "COMPLETE"      a list reply that holds "xml", is well-formed and has its version, prefix and zip
//                   elements; the getters read it from then on
//   "ERROR" 10501   any other list reply
//   "ERROR" 101     a list request failed on the network; 102 an upload did
//   "ERROR" 1       the platform refused to set a request up (data: the failure text)
// An upload that succeeds sends nothing. A list request still under way ends with the manager; uploads run
// to their end, so a score sent as the child leaves still reaches the server (their failures are reported
// only while the manager lives).

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "app/ManagerEventSource.h"
#include "app/XMLManager.h"
#include "app/misc_package/record.h"
#include "runtime/net/pending_request.h"
#include "runtime/net/web_outcome.h"
#include "runtime/net/web_request.h"

namespace app {

class SRURLRequestManager : public ManagerEventSource {
 public:
  void LoadUnit(int level, int unit, int mode, long long userID, int activityID, const std::string& userType,
                const std::string& url, int appType, const std::string& userName,
                const std::string& teacherOrStudent, long long bookID);

  int GetVersion() const;
  std::string GetPrefileName() const;
  // Copies of every `node` of the reply, in document order, each in a document of its own.
  std::vector<XMLManager::Element> GetXMLNodeList() const;
  std::string GetWordZipFileName() const;
  std::string GetWordZipFileURL() const;
  std::string GetSentenceZipFileName() const;
  std::string GetSentenceFileURL() const;

  // `uid` is the user id of the last LoadUnit or UploadAllScore.
  void UploadScore(int score, long long id, int mode, const std::string& url, const std::string& userType,
                   int appType, const std::string& userName, const std::string& teacherOrStudent,
                   int activityId, int percent = 0);
  // `List` holds word or sentence records; a record without "percent" sends 0.
  void UploadAllScore(int level, int unit, int mode, long long userID, int activityID,
                      const std::string& userType, const record_list& List, const std::string& url,
                      int appType, const std::string& userName, const std::string& teacherOrStudent,
                      int activityId);

 private:
  void Post(const std::string& address, rt::FormFields fields, std::int32_t networkCode, bool isList);
  void OnListReply(const rt::WebOutcome& outcome);
  bool HasUnitElements(const XMLManager& reply) const;
  std::string ElementText(const std::string& name) const;
  static std::string AfterLastSlash(const std::string& address);
  static std::string UpToLastSlash(const std::string& address);

  // The user of the last list or bulk upload, and the mode of the kept reply.
  long long userID = 0;
  int mode = 0;
  XMLManager xmlM;
  std::list<rt::PendingRequest> requests;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace app
