#pragma once
// The server's own addresses, made from where it listens, so every address a reply hands out points back at
// this server: the script folder, the files below files/, book packs, media, logo, menu and update page.

#include <string>

namespace school {

class SchoolAddresses {
 public:
  SchoolAddresses() = default;
  // `base_path` starts and ends with "/"; a bind address that listens everywhere is reached on loopback.
  SchoolAddresses(const std::string& bind_address, int port, const std::string& base_path);

  // The web server's base address, ending in "/".
  const std::string& base() const { return base_; }
  std::string scripts() const { return base_ + "tablet/php/bookclub/"; }
  std::string files() const { return base_ + "files/"; }
  std::string book_packs() const { return files() + "books/"; }
  std::string media() const { return files() + "media/"; }
  std::string menu() const { return files() + "menu/"; }
  std::string file(const std::string& relative) const { return files() + relative; }

 private:
  std::string base_;
};

}  // namespace school
