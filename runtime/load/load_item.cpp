/*
 * Takes one item from waiting through loading to loaded or failed. A file is read in one go on a
 * later turn of the loop, while an address is downloaded through callbacks; both hand their bytes
 * to decode(), which branches on the kind. Pictures and clip documents are decoded within that
 * call, but a sound reports through its own callback. The outcome is stored before the listener is
 * told, because the listener reads it back from the item.
 */
#include "runtime/load/load_item.h"

#include <algorithm>
#include <utility>

#include "runtime/fs/storage.h"
#include "runtime/load/picture_decoder.h"
#include "runtime/media/mp3_decoder.h"
#include "runtime/net/web_client.h"

namespace rt {
namespace {

// 33,554,432 bytes (32 MiB), counted on the encoded picture and not on its pixels.
constexpr std::uint64_t max_picture_bytes = 32u << 20;

}  // namespace

LoadItem::LoadItem(Loop& loop, std::string name, LoadKind kind, Source source)
    : loop_(loop), name_(std::move(name)), kind_(kind), source_(std::move(source)) {}

void LoadItem::start(Listener& listener, double idle_timeout_seconds) {
  listener_ = &listener;
  state_ = State::loading;
  if (auto* url = std::get_if<std::string>(&source_)) return fetch(*url, idle_timeout_seconds);
  // A file is read on the loop's next turn, so that the queue hears of it after start() has returned.
  loop_.post([weak = weak_from_this()] {
    // The locked pointer also keeps the item alive through the read, since the listener may drop
    // its own reference when told of the end.
    if (auto self = weak.lock(); self && self->state_ == State::loading) {
      self->read_file(std::get<std::filesystem::path>(self->source_));
    }
  });
}

// The state stays as it was, so an item detached under way still reads as loading.
void LoadItem::detach() {
  listener_ = nullptr;
  fetch_.cancel();
}

double LoadItem::fraction() const {
  if (ended()) return 1;
  // A total of zero stands for an unknown size, and must not be divided by.
  if (total_bytes_ == 0) return 0;
  // 300 of 1200 bytes give 0.25; the cap covers a download that brings more than its announced
  // total.
  return std::min(1.0, static_cast<double>(loaded_bytes_) / static_cast<double>(total_bytes_));
}

std::uint64_t LoadItem::max_bytes() const {
  switch (kind_) {
    case LoadKind::picture:
      return max_picture_bytes;
    case LoadKind::sound:
      return Mp3Decoder::max_input_bytes;
    case LoadKind::animation:
      return ClipDocument::Limits{}.max_bytes;
  }
  return 0;
}

void LoadItem::read_file(const std::filesystem::path& file) {
  auto size = fs::file_size(file);
  if (!size) return fail_with(load_failure::missing_file, "File not found");
  // Checked before reading, so that an oversized file is never taken into memory; a file of
  // exactly the limit passes.
  if (*size > max_bytes()) {
    return fail_with(NetFailure::too_large, "File larger than " + std::to_string(max_bytes()) + " bytes");
  }
  auto bytes = fs::read_bytes(file);
  // The file can vanish or be locked away between the size check and the read, so this needs its
  // own failure.
  if (!bytes) return fail_with(load_failure::missing_file, "File cannot be read");
  loaded_bytes_ = total_bytes_ = bytes->size();
  decode(std::move(*bytes));
}

void LoadItem::fetch(const std::string& url, double idle_timeout_seconds) {
  auto request = WebRequest::get(url);
  request.idle_timeout_seconds = idle_timeout_seconds;
  request.max_bytes = max_bytes();
  DownloadEvents events;
  events.on_progress = [weak = weak_from_this()](std::uint64_t loaded, std::uint64_t total) {
    auto self = weak.lock();
    if (!self) return;
    self->loaded_bytes_ = loaded;
    self->total_bytes_ = total;
    if (self->listener_) self->listener_->item_progressed(*self);
  };
  events.on_complete = [weak = weak_from_this()](std::vector<std::uint8_t> bytes) {
    if (auto self = weak.lock()) self->decode(std::move(bytes));
  };
  events.on_error = [weak = weak_from_this()](const NetFailure& failure) {
    if (auto self = weak.lock()) self->fail(failure);
  };
  // Kept so that detach() can cancel the download.
  fetch_ = loop_.service<WebClient>().download(std::move(request), std::move(events));
}

void LoadItem::decode(std::vector<std::uint8_t> bytes) {
  switch (kind_) {
    case LoadKind::sound:
      return decode_sound(std::move(bytes));
    case LoadKind::animation:
      return decode_animation(bytes);
    case LoadKind::picture:
      return decode_picture(bytes);
  }
}

void LoadItem::decode_picture(const std::vector<std::uint8_t>& bytes) {
  auto result = PictureDecoder::decode(bytes);
  if (auto* error = std::get_if<std::string>(&result)) {
    return fail_with(load_failure::bad_picture, "Picture not readable (" + *error + ")");
  }
  succeed(std::shared_ptr<const Image>(std::get<std::shared_ptr<Image>>(std::move(result))));
}

void LoadItem::decode_animation(const std::vector<std::uint8_t>& bytes) {
  // Bitmaps of an animation file lie beside it; one fetched from an address has no folder of its own.
  auto* file = std::get_if<std::filesystem::path>(&source_);
  // A view of the bytes without a copy, good only while the caller's buffer lives.
  auto text = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto parsed = ClipDocument::parse(text, file ? file->parent_path() : std::filesystem::path());
  if (!parsed.document) {
    return fail_with(load_failure::bad_animation, "Animation file not valid (" + parsed.error + ")");
  }
  succeed(std::move(parsed.document));
}

void LoadItem::decode_sound(std::vector<std::uint8_t> bytes) {
  // Long sounds decode on a worker, which holds the sound only weakly: the item keeps it meanwhile, and
  // ends when the sound is ready or has failed.
  auto sound = Sound::from_mp3(loop_, std::move(bytes));
  // Stored while the state is still loading: this reference keeps the sound alive for its worker,
  // and the callback takes it from here.
  content_ = sound;
  sound->on_loaded([weak = weak_from_this()](bool ready) {
    auto self = weak.lock();
    if (!self || self->state_ != State::loading) return;
    if (ready) return self->succeed(self->content_);
    auto error = std::get<std::shared_ptr<Sound>>(self->content_)->error();
    // The error text was copied out first, because this may destroy the sound.
    self->content_ = {};
    self->fail_with(load_failure::bad_sound, "Sound not decodable (" + error + ")");
  });
}

void LoadItem::succeed(Content content) {
  content_ = std::move(content);
  state_ = State::loaded;
  // Clearing the listener before the call means it hears of the end once at most, even if it calls
  // back into the item.
  if (auto* listener = std::exchange(listener_, nullptr)) listener->item_ended(*this);
}

void LoadItem::fail(NetFailure failure) {
  failure_ = std::move(failure);
  state_ = State::failed;
  if (auto* listener = std::exchange(listener_, nullptr)) listener->item_ended(*this);
}

// A file failure names the file without its folder: 1200 for /a/b/cat.png reads "Error #1200: File
// not found. File: cat.png".
void LoadItem::fail_with(int number, const std::string& description) {
  if (std::holds_alternative<std::string>(source_)) {
    return fail(NetFailure::make(number, description, std::get<std::string>(source_)));
  }
  auto file_name = std::get<std::filesystem::path>(source_).filename().string();
  fail(NetFailure{number, "Error #" + std::to_string(number) + ": " + description + ". File: " + file_name});
}

}  // namespace rt
