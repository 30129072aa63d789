#pragma once
// The demo pupil's account stored in a storage folder as an earlier sign-in against the school at `port`
// left it, so that the app starts on the bookshelf. Aborts when the school gives no account. And the
// headless app's settings on that folder.

#include <httplib.h>

#include <cstdlib>
#include <filesystem>

#include "app/misc_package/xml_processing_class.h"
#include "app/program/program_settings.h"

inline void store_pupil_account(int port, const std::filesystem::path& storage) {
  httplib::Client client("127.0.0.1", port);
  httplib::Params login{{"login", "pupil1"},    {"talvOrIndv", "talvor"},       {"appLevel", "primary"},
                        {"prefix", "v2_"},      {"primaryWithStarter", "true"}, {"versionnumber", "1"},
                        {"tt", "1700000000000"}};
  auto reply = client.Post("/tablet/php/bookclub/bookPlayAgain.php", login);
  auto account = app::xml_processing_class::craft_main_xml_function(
      *app::xml_processing_class::parse_function(reply ? reply->body : ""));
  if (!account) std::abort();
  account->document_element().child("userData").attribute("userid").set_value("pupil1");
  std::filesystem::create_directories(storage / "xml");
  if (!account->save_file((storage / "xml/user_data.xml").c_str())) std::abort();
}

inline app::program_settings headless_settings(const std::string& server,
                                               const std::filesystem::path& storage) {
  app::program_settings settings;
  settings.headless = true;
  settings.server = server;
  settings.storage = storage.string();
  return settings;
}
