/*
 * Turns the failure number back into a curl code by subtracting curl_base, then gives
 * CODE_THROW_ERROR for the three setup codes and secret_refused, and the caller's networkCode
 * otherwise.
 */
#include "app/sr_manager_package/SRRequestFailure.h"

#include <curl/curl.h>

#include "app/ManagerEvent.h"

namespace app {

std::int32_t SRRequestFailure::CodeOf(const rt::NetFailure& failure, std::int32_t networkCode) {
  const int curlCode = failure.number - rt::NetFailure::curl_base;
  bool refused = curlCode == CURLE_UNSUPPORTED_PROTOCOL || curlCode == CURLE_FAILED_INIT ||
                 curlCode == CURLE_URL_MALFORMAT || failure.number == rt::NetFailure::secret_refused;
  return refused ? ManagerEvent::CODE_THROW_ERROR : networkCode;
}

}  // namespace app
