#pragma once
// The loading queue: pictures, MP3 sounds and animation files from storage files or http(s) addresses,
// loaded a limited number at a time in the order they were added. It reports overall progress, each
// item's failure (its text carries the error number as "#N:"; see load_kind.h and net_failure.h) without
// stopping the others, and completion once every item has ended. Loaded items are fetched back by name.
//
// Its handlers may drop the queue (or the screen that owns it) from inside: nothing of it runs after.
// Unloading or dropping the queue lets go of everything it loaded; a sound or picture lives on only where
// someone else still holds it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/load/load_item.h"

namespace rt {

class LoadQueue final : private LoadItem::Listener {
 public:
  struct Handlers {
    std::function<void(double fraction)> on_progress;
    std::function<void(const std::string& name, const NetFailure& failure)> on_item_error;
    std::function<void()> on_complete;
  };
  static constexpr int default_loads_at_once = 2;
  // Web items fail when no data comes for this long on the loop's clock, so a silent server cannot hold
  // the queue up for good.
  static constexpr double idle_timeout_seconds = 60;

  // A limit below 1 counts as 1, so that a queue always moves.
  explicit LoadQueue(Loop& loop, int loads_at_once = default_loads_at_once);
  ~LoadQueue() override;
  LoadQueue(const LoadQueue&) = delete;
  LoadQueue& operator=(const LoadQueue&) = delete;

  // Empty handlers detach the owner.
  void set_handlers(Handlers handlers);

  // An item whose name is already queued replaces the earlier one. Items added after start() begin as
  // soon as a load is free.
  void add_file(std::string name, LoadKind kind, std::filesystem::path file);
  void add_address(std::string name, LoadKind kind, std::string url);
  // Begins loading. A queue with nothing in it completes on the loop's next turn.
  void start();

  // Every item's share, with ended items (loaded or failed) counting whole: 0 to 1; 1 when empty.
  double progress() const;
  bool complete() const;

  // Loaded content by item name; null when there is no such loaded item or it is of another kind.
  std::shared_ptr<const Image> picture(std::string_view name) const;
  std::shared_ptr<Sound> sound(std::string_view name) const;
  std::shared_ptr<const ClipDocument> animation(std::string_view name) const;

  // Gives up one item: the queue forgets it (a load under way stops); its content stays with whoever
  // fetched it.
  void release(std::string_view name);
  // Stops every load and lets go of every item and its content.
  void unload();

 private:
  using Items = std::vector<std::shared_ptr<LoadItem>>;

  void add(std::shared_ptr<LoadItem> item);
  Items::const_iterator find(std::string_view name) const;
  void start_next_loads();
  std::size_t loads_under_way() const;
  template <class T>
  std::shared_ptr<T> loaded(std::string_view name) const;
  void item_progressed(LoadItem& item) override;
  void item_ended(LoadItem& item) override;
  // Runs the completion check on the loop's next turn, outside the caller's code.
  void check_soon();
  // Returns false when a handler destroyed the queue, so the caller stops there.
  bool report_progress();
  void report_complete_if_done();

  Loop& loop_;
  std::size_t loads_at_once_;
  bool started_ = false;
  bool completion_reported_ = false;
  Handlers handlers_;
  Items items_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
