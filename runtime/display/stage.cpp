/*
 * Runs a display tree: on each loop frame it advances the clips and sends enter_frame, and between
 * frames it turns pointer, key and text input into events. It also keeps the focus, the soft
 * keyboard state and the current drag. Pointer input is stored in pointer_ first, then find_hit
 * picks the target. Listeners can change the tree at any dispatch, so objects are held by
 * shared_ptr and checked to be still on this stage before further use.
 */
#include "runtime/display/stage.h"

#include "runtime/display/clip.h"
#include "runtime/display/pointer_event.h"

namespace rt {

namespace {

// Height of the on-screen keyboard when no host says otherwise, as a share of the stage height.
constexpr double default_keyboard_share = 0.4;

// Three answers: no hit, so the search goes on; a hit with a target; and a hit without one, which
// a container further up may claim.
struct Hit {
  bool hit = false;
  std::shared_ptr<DisplayObject> target;  // null: a hit on plain graphics, or input switched off
};

// The topmost object under `global` that takes input. With `any_content`, only whether something shown is
// hit, whatever the input switches (for a container whose children take no input of their own).
Hit find_hit(const std::shared_ptr<DisplayObject>& object, const Matrix& parent_to_root, Point global,
             bool any_content) {
  // Returning here rules out everything below the object as well.
  if (!object->visible() || object->is_mask() || !object->mask_admits(global)) return {};
  Matrix to_root = object->local_matrix().then(parent_to_root);
  if (auto* container = dynamic_cast<Container*>(object.get())) {
    bool takes_input = container->mouse_enabled() && container->is_interactive();
    const auto& children = container->children();
    // Last child first, so the later of two overlapping children wins.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      // Once a container switches its children's input off, any_content stays on for the whole
      // subtree, so nothing deeper can become the target.
      Hit below = find_hit(*child, to_root, global, any_content || !container->mouse_children());
      if (!below.hit) continue;
      if (any_content) return below;
      if (below.target) return below;
      // Pressing a plain Shape inside a container that takes input ends here, with the container
      // as the target.
      if (takes_input) return {true, object};
      // This container is transparent to the pointer: look further down.
    }
    return {};
  }
  auto to_local = to_root.inverted();
  if (!to_local || !object->hits_content(to_local->apply(global))) return {};
  if (any_content || !object->is_interactive()) return {true, nullptr};
  // With its mouse input off, an interactive object counts as no hit, so whatever lies beneath it
  // is tried. Plain graphics above do report a hit.
  return object->mouse_enabled() ? Hit{true, object} : Hit{};
}

void collect(const std::shared_ptr<DisplayObject>& object, std::vector<std::shared_ptr<DisplayObject>>& into) {
  into.push_back(object);
  if (auto* container = dynamic_cast<Container*>(object.get())) {
    for (const auto& child : container->children()) collect(child, into);
  }
}

// The clips of the tree, in the same order: most objects are not, and need not be held.
void collect_clips(const std::shared_ptr<DisplayObject>& object, std::vector<std::shared_ptr<Clip>>& into) {
  auto* container = dynamic_cast<Container*>(object.get());
  if (!container) return;
  // The new pointer shares ownership with object but points at the Clip, so the clip stays alive
  // while listed.
  if (auto* clip = dynamic_cast<Clip*>(container)) into.emplace_back(object, clip);
  for (const auto& child : container->children()) collect_clips(child, into);
}

}  // namespace

Stage::Stage(Loop& loop, int width, int height)
    : loop_(loop), width_(width), height_(height), visible_bounds_{0, 0, double(width), double(height)} {
  stage_ = this;
  frame_listener_ = loop_.on_frame([this] { run_frame(); });
}

// The frame callback holds a bare this, so it must not outlive the stage.
Stage::~Stage() { loop_.remove_frame_listener(frame_listener_); }

void Stage::set_size(int width, int height) {
  width_ = width;
  height_ = height;
  visible_bounds_ = {0, 0, double(width), double(height)};
  mark_changed();
}

void Stage::set_visible_bounds(const Rect& bounds) { visible_bounds_ = bounds; }

Orientation Stage::orientation() const {
  return width_ >= height_ ? Orientation::landscape : Orientation::portrait;
}

void Stage::run_frame() {
  std::vector<std::shared_ptr<Clip>> clips;
  collect_clips(std::static_pointer_cast<DisplayObject>(shared_from_this()), clips);
  // Read once, so all clips advance to the same moment.
  double now = loop_.now();
  for (const auto& clip : clips) {
    // Advancing an earlier clip may have taken this one off the stage.
    if (clip->stage() == this) clip->advance_to(now);
  }
  // Collected after the clips have moved, so objects they brought in get enter_frame in this same
  // frame. Objects added by a listener below wait for the next one.
  std::vector<std::shared_ptr<DisplayObject>> objects;
  collect(std::static_pointer_cast<DisplayObject>(shared_from_this()), objects);
  for (const auto& object : objects) {
    if (object->stage() == this && object->has_listener(event_type::enter_frame)) {
      object->dispatch(event_type::enter_frame);
    }
  }
}

std::shared_ptr<DisplayObject> Stage::hit_target(double x, double y) {
  auto self = shared_from_this();
  Hit hit = find_hit(self, {}, {x, y}, false);
  // The stage stands in when nothing is hit, so callers always get a target.
  return hit.target ? hit.target : self;
}

void Stage::pointer_down(double x, double y) {
  pointer_ = {x, y};
  auto target = hit_target(x, y);
  // The press is refused, but typing follows the finger: it never goes on into the field the child left.
  if (!input_enabled_) return move_focus_for_tap(target);
  pressed_ = target;
  move_focus_for_tap(target);
  dispatch_pointer(event_type::pointer_down, target);
}

void Stage::pointer_move(double x, double y) {
  pointer_ = {x, y};
  if (!input_enabled_) return;
  // The dragged object moves first, so the hit test below sees it in its new place.
  follow_drag();
  dispatch_pointer(event_type::pointer_move, hit_target(x, y));
}

void Stage::pointer_up(double x, double y) {
  pointer_ = {x, y};
  auto pressed = if_on_stage(pressed_);
  // Forgotten before any early return or dispatch, so each press can end in one click at most.
  pressed_.reset();
  if (!input_enabled_) return;
  auto target = hit_target(x, y);
  dispatch_pointer(event_type::pointer_up, target);
  // A click needs press and release on the same object, still on the stage after the pointer_up
  // listeners. A pressed object that is gone reads as null and never equals the target.
  if (pressed == target && target->stage() == this) dispatch_pointer(event_type::click, target);
}

void Stage::dispatch_pointer(std::string_view type, const std::shared_ptr<DisplayObject>& target) {
  // When the target's transform has no inverse, the local point falls back to (0, 0).
  PointerEvent event(type, pointer_, target->global_to_local(pointer_).value_or(Point{}));
  target->dispatch(event);
}

void Stage::set_input_enabled(bool enabled) {
  input_enabled_ = enabled;
  // A press made before the switch cannot become a click if input is on again by the release.
  if (!enabled) pressed_.reset();
}

std::shared_ptr<DisplayObject> Stage::if_on_stage(const std::weak_ptr<DisplayObject>& object) const {
  auto locked = object.lock();
  return locked && locked->stage() == this ? locked : nullptr;
}

std::shared_ptr<DisplayObject> Stage::focus() const { return if_on_stage(focus_); }

void Stage::move_focus_for_tap(const std::shared_ptr<DisplayObject>& target) {
  // The nearest object that accepts focus, from the target upwards, gets it; a tap with none on
  // the way clears the focus.
  for (DisplayObject* object = target.get(); object; object = object->parent()) {
    if (object->accepts_focus()) return set_focus(object->shared_from_this());
  }
  set_focus(nullptr);
}

void Stage::set_focus(const std::shared_ptr<DisplayObject>& object) {
  auto old = focus();
  if (old == object) return;
  // Changed before any event goes out, so focus_out listeners already see the new focus. They may
  // also move it again, hence the later checks that focus() is still object.
  focus_ = object;
  if (old) {
    Event out(event_type::focus_out, true);
    old->dispatch(out);
  }
  // The keyboard stays up between two objects that both want it; the second then gets another
  // keyboard_shown with no keyboard_hidden between.
  if (keyboard_shown_ && !(object && object->wants_soft_keyboard())) show_keyboard(old, false);
  // An object that is not on this stage fails this check and gets no focus_in.
  if (object && focus() == object) {
    Event in(event_type::focus_in, true);
    object->dispatch(in);
    if (object->wants_soft_keyboard() && focus() == object) show_keyboard(object, true);
  }
}

void Stage::text_input(std::string_view utf8) {
  if (auto focused = focus()) focused->on_text_input(utf8);
}

void Stage::key_down(Key key, std::uint32_t char_code, KeyModifiers modifiers) {
  auto focused = focus();
  KeyEvent event(key, char_code, modifiers);
  if (focused) focused->dispatch(event);
  else dispatch(event);
  // The object's own handling comes after the listeners, which can stop it by preventing the
  // default or by taking the object off the stage.
  if (focused && !event.default_prevented() && focused->stage() == this) focused->on_key(event);
}

void Stage::request_soft_keyboard() {
  if (!keyboard_shown_) show_keyboard(focus(), true);
}

Rect Stage::soft_keyboard_rect() const {
  if (!keyboard_shown_) return {};
  // Without a height from the host, a stage 600 high gets a keyboard 240 high, starting at y 360.
  double height = keyboard_height_ > 0 ? keyboard_height_ : height_ * default_keyboard_share;
  return {0, height_ - height, double(width_), height};
}

void Stage::show_keyboard(const std::shared_ptr<DisplayObject>& owner, bool shown) {
  // Set before the dispatch, so listeners that ask for soft_keyboard_rect get the new state.
  keyboard_shown_ = shown;
  auto self = shared_from_this();
  const auto& target = owner && owner->stage() == this ? owner : self;
  Event event(shown ? event_type::keyboard_shown : event_type::keyboard_hidden, true);
  target->dispatch(event);
}

void Stage::start_drag(const std::shared_ptr<DisplayObject>& object, bool lock_centre, std::optional<Rect> bounds) {
  // Replaces any drag in progress. An object without a parent is still remembered, and follows the
  // pointer once it has one.
  drag_ = {object, {}, bounds};
  if (!object || !object->parent()) return;
  auto pointer = object->parent()->global_to_local(pointer_);
  if (!pointer) return;
  // Keeps the grabbed spot under the pointer: object at x 100, pointer at 110, offset -10. With
  // lock_centre the offset stays 0, so the object's own position goes to the pointer.
  if (!lock_centre) drag_.offset = {object->x() - pointer->x, object->y() - pointer->y};
  follow_drag();
}

void Stage::stop_drag() { drag_ = {}; }

std::shared_ptr<DisplayObject> Stage::dragged() const { return if_on_stage(drag_.object); }

void Stage::follow_drag() {
  auto object = dragged();
  if (!object || !object->parent()) return;
  // An object's position is in its parent's space, so the pointer is converted to that space, and
  // the offset and bounds are read in it too.
  auto pointer = object->parent()->global_to_local(pointer_);
  if (!pointer) return;
  Point place{pointer->x + drag_.offset.x, pointer->y + drag_.offset.y};
  if (drag_.bounds) place = drag_.bounds->clamp(place);
  object->set_position(place.x, place.y);
}

}  // namespace rt
