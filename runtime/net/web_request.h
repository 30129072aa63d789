#pragma once
// One request to a web server: its form, address, fields or body and options. The web client sends it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct WebRequest {
  enum class Form {
    get,        // fields url-encoded into the address's query string
    form_post,  // fields url-encoded into the body (application/x-www-form-urlencoded)
    json_post,  // `body` sent as it is, as "text/plain; charset=utf-8": the caller sets no content type
  };

  Form form = Form::get;
  std::string url;
  FormFields fields;
  std::string body;
  // Sends "Cache-Control: no-cache" and "Pragma: no-cache", so no stored reply is used or kept on the way.
  bool no_cache = false;
  // Fails the request when fewer than 1 KiB arrives in any window this long on the loop's clock, so a server
  // that trickles a byte now and then times out as one that sends nothing; 0 for no idle time-out.
  double idle_timeout_seconds = 0;
  // A password or a document holding one: sent only to an https or loopback address, else failed at once.
  bool carries_secret = false;
  // The most bytes of reply accepted; unset: 16 MiB for text replies, 2 GiB for downloads.
  std::optional<std::uint64_t> max_bytes;

  static WebRequest get(std::string url, FormFields fields = {});
  static WebRequest form_post(std::string url, FormFields fields);
  static WebRequest json_post(std::string url, std::string json_text);

  // Every name and value percent-encoded (all but letters, digits and "-._~"), joined with "=" and "&".
  std::string encoded_fields() const;
  // The address with the encoded fields appended as the query, for a GET; else `url` as it is.
  std::string address() const;
};

}  // namespace rt
