/*
 * Keeps items in the order added and starts waiting ones whenever a load may be free: on start,
 * addition, release and the end of another item. When an item ends, its error is reported first,
 * then further loads start, and progress and completion follow. A handler may destroy the queue,
 * so each is called through a local copy, and a weak pointer to `alive_` tells whether members may
 * still be touched.
 */
#include "runtime/load/load_queue.h"

#include <algorithm>

namespace rt {

LoadQueue::LoadQueue(Loop& loop, int loads_at_once)
    : loop_(loop), loads_at_once_(static_cast<std::size_t>(std::max(1, loads_at_once))) {}

LoadQueue::~LoadQueue() {
  // An item's running callback can keep it alive past the queue, so its pointer back here has to
  // go.
  for (auto& item : items_) item->detach();
}

void LoadQueue::set_handlers(Handlers handlers) {
  handlers_ = std::move(handlers);
}

void LoadQueue::add_file(std::string name, LoadKind kind, std::filesystem::path file) {
  add(std::make_shared<LoadItem>(loop_, std::move(name), kind, std::move(file)));
}

void LoadQueue::add_address(std::string name, LoadKind kind, std::string url) {
  add(std::make_shared<LoadItem>(loop_, std::move(name), kind, std::move(url)));
}

void LoadQueue::add(std::shared_ptr<LoadItem> item) {
  release(item->name());
  items_.push_back(std::move(item));
  // A queue that had already completed will report completion again once the new item ends.
  completion_reported_ = false;
  if (started_) start_next_loads();
}

void LoadQueue::start() {
  started_ = true;
  start_next_loads();
  check_soon();
}

void LoadQueue::check_soon() {
  loop_.post([this, alive = std::weak_ptr<bool>(alive_)] {
    // The queue may be gone by the time this task runs, and `this` must not be used then.
    if (!alive.expired()) report_complete_if_done();
  });
}

double LoadQueue::progress() const {
  if (items_.empty()) return 1;
  double done = 0;
  for (const auto& item : items_) done += item->fraction();
  // Items weigh the same whatever their size: two ended, one half done and one waiting give 2.5 /
  // 4 = 0.625.
  return done / static_cast<double>(items_.size());
}

bool LoadQueue::complete() const {
  // all_of holds for an empty list, so a started queue without items counts as complete.
  return started_ &&
         std::all_of(items_.begin(), items_.end(), [](const auto& item) { return item->ended(); });
}

LoadQueue::Items::const_iterator LoadQueue::find(std::string_view name) const {
  return std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item->name() == name; });
}

template <class T>
std::shared_ptr<T> LoadQueue::loaded(std::string_view name) const {
  auto found = find(name);
  // The state matters as well as the content, since a sound is stored in its item while still
  // decoding.
  if (found == items_.end() || (*found)->state() != LoadItem::State::loaded) return nullptr;
  auto* content = std::get_if<std::shared_ptr<T>>(&(*found)->content());
  return content ? *content : nullptr;
}

std::shared_ptr<const Image> LoadQueue::picture(std::string_view name) const {
  return loaded<const Image>(name);
}

std::shared_ptr<Sound> LoadQueue::sound(std::string_view name) const {
  return loaded<Sound>(name);
}

std::shared_ptr<const ClipDocument> LoadQueue::animation(std::string_view name) const {
  return loaded<const ClipDocument>(name);
}

void LoadQueue::release(std::string_view name) {
  auto found = find(name);
  if (found == items_.end()) return;
  (*found)->detach();
  items_.erase(found);
  if (!started_) return;
  // A load may have been freed, and the released item may have been the last one under way.
  start_next_loads();
  // When add() replaces an item, the new one is queued before this check runs, so no completion is
  // reported in between.
  check_soon();
}

void LoadQueue::unload() {
  for (auto& item : items_) item->detach();
  items_.clear();
  started_ = false;
  completion_reported_ = false;
}

std::size_t LoadQueue::loads_under_way() const {
  return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), [](const auto& item) {
    return item->state() == LoadItem::State::loading;
  }));
}

void LoadQueue::start_next_loads() {
  // The inner minimum keeps the unsigned subtraction from wrapping below zero.
  std::size_t free_loads = loads_at_once_ - std::min(loads_at_once_, loads_under_way());
  for (auto& item : items_) {
    if (free_loads == 0) break;
    if (item->state() != LoadItem::State::waiting) continue;
    // This walk relies on start() not reporting back before it returns, as a handler could change
    // `items_` under it.
    item->start(*this, idle_timeout_seconds);
    --free_loads;
  }
}

void LoadQueue::item_progressed(LoadItem&) {
  report_progress();
}

void LoadQueue::item_ended(LoadItem& item) {
  if (item.failure() && handlers_.on_item_error) {
    auto on_item_error = handlers_.on_item_error;
    std::weak_ptr<bool> alive = alive_;
    on_item_error(item.name(), *item.failure());
    if (alive.expired()) return;
  }
  start_next_loads();
  // Checked after the progress handler, which may have added items that put completion off.
  if (report_progress()) report_complete_if_done();
}

bool LoadQueue::report_progress() {
  if (!handlers_.on_progress) return true;
  auto on_progress = handlers_.on_progress;
  std::weak_ptr<bool> alive = alive_;
  on_progress(progress());
  return !alive.expired();
}

void LoadQueue::report_complete_if_done() {
  if (completion_reported_ || !complete()) return;
  // Set before the handler runs, so that items it adds can clear the mark and earn their own
  // completion.
  completion_reported_ = true;
  if (!handlers_.on_complete) return;
  auto on_complete = handlers_.on_complete;
  on_complete();
}

}  // namespace rt
