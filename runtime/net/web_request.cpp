/*
 * Builds requests and encodes their fields. The factories fill a plain WebRequest, both posts
 * starting from get and then changing the form; address and encoded_fields derive the text to send
 * from it on demand.
 */
#include "runtime/net/web_request.h"

#include <curl/curl.h>

namespace rt {
namespace {

// Curl allocates the result, so curl_free must release it; a null result becomes an empty string.
// A length of 0 makes curl measure the text itself, which for an empty string also gives 0.
std::string escaped(const std::string& text) {
  char* escaped_text = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped_text) return {};
  std::string result(escaped_text);
  curl_free(escaped_text);
  return result;
}

}  // namespace

WebRequest WebRequest::get(std::string url, FormFields fields) {
  WebRequest request;
  request.form = Form::get;
  request.url = std::move(url);
  request.fields = std::move(fields);
  return request;
}

WebRequest WebRequest::form_post(std::string url, FormFields fields) {
  WebRequest request = get(std::move(url), std::move(fields));
  request.form = Form::form_post;
  return request;
}

WebRequest WebRequest::json_post(std::string url, std::string json_text) {
  WebRequest request = get(std::move(url));
  request.form = Form::json_post;
  request.body = std::move(json_text);
  return request;
}

std::string WebRequest::encoded_fields() const {
  std::string encoded;
  // Order and repeated names are kept: ("a", "1 2") and ("b", "&") give "a=1%202&b=%26".
  for (const auto& [name, value] : fields) {
    if (!encoded.empty()) encoded += '&';
    encoded += escaped(name) + '=' + escaped(value);
  }
  return encoded;
}

std::string WebRequest::address() const {
  if (form != Form::get || fields.empty()) return url;
  // An address that has a query already is continued: "/list?p=1" with q=x becomes
  // "/list?p=1&q=x".
  char separator = url.find('?') == std::string::npos ? '?' : '&';
  return url + separator + encoded_fields();
}

}  // namespace rt
