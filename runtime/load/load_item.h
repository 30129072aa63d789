#pragma once
// One item of a loading queue: fetches its bytes from a storage file or a web address, turns them into a
// sound, a picture or a clip document, and tells its listener how far it got and how it ended. Its
// asynchronous work holds only weak references to it, so a dropped item is simply never heard of again.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/assets/clip_document.h"
#include "runtime/display/image.h"
#include "runtime/load/load_kind.h"
#include "runtime/loop/loop.h"
#include "runtime/media/sound.h"
#include "runtime/net/net_failure.h"
#include "runtime/net/pending_request.h"

namespace rt {

class LoadItem : public std::enable_shared_from_this<LoadItem> {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void item_progressed(LoadItem& item) = 0;
    virtual void item_ended(LoadItem& item) = 0;
  };
  enum class State { waiting, loading, loaded, failed };
  using Source = std::variant<std::filesystem::path, std::string>;  // a file, or an http(s) address
  using Content = std::variant<std::monostate, std::shared_ptr<const Image>, std::shared_ptr<Sound>,
                               std::shared_ptr<const ClipDocument>>;

  LoadItem(Loop& loop, std::string name, LoadKind kind, Source source);
  LoadItem(const LoadItem&) = delete;
  LoadItem& operator=(const LoadItem&) = delete;

  // Begins loading; the listener hears of it until it ends or detach() is called.
  void start(Listener& listener, double idle_timeout_seconds);
  // Stops a load under way and forgets the listener.
  void detach();

  const std::string& name() const { return name_; }
  LoadKind kind() const { return kind_; }
  State state() const { return state_; }
  bool ended() const { return state_ == State::loaded || state_ == State::failed; }
  // How much of the item is done, 0 to 1: its bytes while they arrive (when their total is known), then 1.
  double fraction() const;
  const std::optional<NetFailure>& failure() const { return failure_; }
  const Content& content() const { return content_; }

 private:
  std::uint64_t max_bytes() const;
  void read_file(const std::filesystem::path& file);
  void fetch(const std::string& url, double idle_timeout_seconds);
  void decode(std::vector<std::uint8_t> bytes);
  void decode_sound(std::vector<std::uint8_t> bytes);
  void decode_animation(const std::vector<std::uint8_t>& bytes);
  void decode_picture(const std::vector<std::uint8_t>& bytes);
  void succeed(Content content);
  void fail(NetFailure failure);
  void fail_with(int number, const std::string& description);

  Loop& loop_;
  std::string name_;
  LoadKind kind_;
  Source source_;
  State state_ = State::waiting;
  Listener* listener_ = nullptr;
  PendingRequest fetch_;
  std::uint64_t loaded_bytes_ = 0;
  std::uint64_t total_bytes_ = 0;
  std::optional<NetFailure> failure_;
  Content content_;
};

}  // namespace rt
