/*
 * Leads a user through signing up on one panel whose frames are the steps: school code, class
 * choice, details, then the closing frame. A tap on the sign-up button opens the panel; each step
 * sends its data through the network client, and the reply moves the panel on or shows an error.
 * Entering a frame can replace the panel's children, so they are looked up by name when needed and
 * their handlers are bound after each frame change. The school id, class id and code gathered in
 * the earlier steps stay in members until the details are confirmed.
 */
#include "app/login_package/sign_up_main_class.h"

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "runtime/assets/asset_library.h"
#include "runtime/device/device.h"
#include "runtime/display/pointer_event.h"
#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"

namespace app {
namespace {

constexpr double rest_slide_seconds = 0.1;
constexpr double keyboard_slide_seconds = 0.24;
constexpr double kids_alpha = 0.3;
// A press that travels this far up or down the class list is a swipe, not a tap.
constexpr double swipe_distance = 24;

std::shared_ptr<rt::Clip> make_art(const std::string& class_name) {
  return rt::AssetLibrary::current().make_clip(class_name).clip;
}

// A missing field counts as blank, which lets confirm_tap use both fields without a further null
// test.
bool is_blank_or(const placeholder_field* field) {
  return !field || field->shows_placeholder() || main::trimWhitespace(field->text()).empty();
}

// The screen in the hub's slot, which the web client's replies are for.
sign_up_main_class* held_screen() {
  // Looked up when a reply arrives instead of capturing the screen in the callback, so a reply
  // that finds the slot empty is dropped.
  return main::instance ? main::instance->sign_up_var.get() : nullptr;
}

}  // namespace

sign_up_main_class::sign_up_main_class(double x_var, double y_var, double size_var,
                                       std::shared_ptr<rt::DisplayObject> button)
    : x_pos_var(x_var), y_pos_var(y_var), size_scale_var(size_var), button_var(std::move(button)) {
  set_name("sign_up_var");
  // Hidden until build reaches its end, so a half-built screen is not seen.
  set_visible(false);
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

sign_up_main_class::~sign_up_main_class() = default;

void sign_up_main_class::build() {
  place_pieces();
  if (!panel_ || !sign_up_button_ || !back_button_) return;
  // The id is kept because the button may belong to the caller and outlive this screen; tear_down
  // uses it to detach the handler.
  sign_up_tap_id_ = sign_up_button_->add_listener(rt::event_type::click, [this](rt::Event&) { sign_up_tap(); });
  back_button_->add_listener(rt::event_type::click, [this](rt::Event&) { show_pieces(false); });
  // The resting place of the code background. The accepted state moves it to the drop box, and the
  // ready state needs this value to bring it back.
  if (auto code_bg = panel_child("schoolcode_bg_var")) sch_button_x_pos_var = code_bg->x();
  if (auto code_field = panel_child_as<rt::TextField>("schoolcode_field_var")) {
    school_code_field_ =
        std::make_unique<placeholder_field>(code_field, default_school_code_var, placeholder_field::kind::plain);
    school_code_field_->on_focus_out = [this] { slide_.slide_to(0, rest_slide_seconds, 0, false); };
  }
  // Starts closed: the sign-up button alone is visible, and the panel with its surroundings is
  // hidden.
  show_pieces(false);
  set_visible(true);
}

void sign_up_main_class::place_pieces() {
  const double width = main::stage_fullScreenWidth;
  const double height = main::stage_fullScreenHeight;
  const double gap = statics::app_gap;
  background_ = make_art("login_bg_linkage");
  divider_ = make_art("divider_horizonal_linkage");
  kid_left_ = make_art("login_kid_left_linkage");
  kid_right_ = make_art("login_kid_right_linkage");
  panel_ = make_art("sign_up_panel_linkage");
  back_button_ = make_art("btn_green_back_linkage");
  sign_up_button_ = button_var ? button_var : make_art("sign_up_button_linkage");
  if (!background_ || !divider_ || !kid_left_ || !kid_right_ || !panel_ || !back_button_ || !sign_up_button_) return;
  background_->set_scale_x(width / background_->width());
  background_->set_scale_y(height / background_->height());
  divider_->set_scale_x(width / divider_->width());
  // Centres the divider on the line at height / 4.9: for height 980 that is 200, so a divider 20
  // high gets y 190.
  divider_->set_y(height / 4.9 - divider_->height() / 2);
  for (const auto& kid : {kid_left_, kid_right_}) {
    kid->set_scale(height / kid->height());
    kid->set_alpha(kids_alpha);
  }
  // Uses the width after scaling, so it must follow the loop above.
  kid_right_->set_x(width - kid_right_->width());
  panel_->set_name("sign_up_panel_var");
  panel_->set_scale(height / panel_->height());
  panel_->set_x((width - panel_->width()) / 2);
  back_button_->set_name("btn_back_var");
  // One fourteenth of the stage width: at 1400 the button is 100 wide, and with a gap of 10 its x
  // is 1290.
  back_button_->set_scale(width / 14 / back_button_->width());
  back_button_->set_position(width - gap - back_button_->width(), gap);
  // The order added is the drawing order: the background goes in first and the back button ends on
  // top.
  for (const auto& piece : {std::shared_ptr<rt::DisplayObject>(background_), std::shared_ptr<rt::DisplayObject>(divider_),
                            std::shared_ptr<rt::DisplayObject>(kid_left_), std::shared_ptr<rt::DisplayObject>(kid_right_),
                            std::shared_ptr<rt::DisplayObject>(panel_), std::shared_ptr<rt::DisplayObject>(back_button_)}) {
    add_child(piece);
  }
  // A button passed in by the caller keeps its own parent, size and place; the rest concerns the
  // one made here.
  if (button_var) return;
  sign_up_button_->set_name("sign_up_button_var");
  // size_scale_var is a target width, not a factor: 200 for art 400 wide gives a scale of 0.5.
  sign_up_button_->set_scale(size_scale_var / sign_up_button_->width());
  // The given position is the button's lower right corner, except that y 0 means the top of the
  // screen. With x 900, y 500 and a button of 200 by 80, it lands at 700, 420.
  const double top = y_pos_var == 0 ? 0 : y_pos_var - sign_up_button_->height();
  sign_up_button_->set_position(x_pos_var - sign_up_button_->width(), top);
  add_child(sign_up_button_);
}

// Gives null for a child the current frame does not have, so callers test the result and skip that
// piece.
std::shared_ptr<rt::DisplayObject> sign_up_main_class::panel_child(const std::string& name) const {
  return panel_ ? panel_->get_child_by_name(name) : nullptr;
}

void sign_up_main_class::show_pieces(bool shown) {
  for (const auto& piece : {std::shared_ptr<rt::DisplayObject>(background_), std::shared_ptr<rt::DisplayObject>(divider_),
                            std::shared_ptr<rt::DisplayObject>(kid_left_), std::shared_ptr<rt::DisplayObject>(kid_right_),
                            std::shared_ptr<rt::DisplayObject>(panel_), std::shared_ptr<rt::DisplayObject>(back_button_)}) {
    piece->set_visible(shown);
  }
  sign_up_button_->set_visible(!shown);
}

void sign_up_main_class::sign_up_tap() {
  slide_.slide_to(0, rest_slide_seconds, 0, false);
  show_pieces(true);
  // The frame comes before set_code_state, which acts on the children present at that moment.
  go_to_panel_frame(1);
  if (school_code_field_) school_code_field_->show_placeholder();
  set_code_state(code_state::ready);
}

void sign_up_main_class::go_to_panel_frame(int frame) {
  panel_->go_to_and_stop(frame);
  bind_click(bound_submit_, "btn_submit_school_code", [this] { submit_tap(); });
  // Both frames bind the drop button and the list, so the class can still be changed once the
  // details are showing.
  if (frame == 2 || frame == 3) bind_class_choice();
  if (frame == 3) bind_details();
}

// Panel children are made anew when the panel enters a frame that they were not on: each new one gets the
// handler once.
void sign_up_main_class::bind_click(std::shared_ptr<rt::DisplayObject>& bound, const std::string& name,
                                    std::function<void()> handler) {
  auto child = panel_child(name);
  // The same child is still there after a frame change that kept it; binding again would run the
  // handler twice for one tap.
  if (!child || child == bound) return;
  bound = child;
  child->add_listener(rt::event_type::click, [handler = std::move(handler)](rt::Event&) { handler(); });
}

void sign_up_main_class::set_code_state(code_state state) {
  auto submit = panel_child("btn_submit_school_code");
  auto waiting = panel_child("loading_school_code_var");
  auto code_bg = panel_child("schoolcode_bg_var");
  auto dropbox = panel_child("dropbox_var");
  if (submit) submit->set_visible(state == code_state::ready);
  if (waiting) waiting->set_visible(state == code_state::sending);
  if (school_code_field_) {
    auto& field = *school_code_field_->field();
    field.set_type(state == code_state::ready ? rt::TextFieldType::input : rt::TextFieldType::dynamic);
    field.set_mouse_enabled(state == code_state::ready);
    if (code_bg) {
      // Measured before the background moves, so that the field keeps its distance. With the field
      // at 130, the background at 100 and the drop box at 240, the field ends at 270; back in the
      // ready state it returns to 130. While sending, neither moves.
      const double field_offset = field.x() - code_bg->x();
      if (state == code_state::accepted && dropbox) code_bg->set_x(dropbox->x());
      if (state == code_state::ready) code_bg->set_x(sch_button_x_pos_var);
      field.set_x(code_bg->x() + field_offset);
    }
  }
}

void sign_up_main_class::submit_tap() {
  set_code_state(code_state::sending);
  go_to_panel_frame(1);
  if (school_code_field_) {
    school_code_field_->field()->set_type(rt::TextFieldType::dynamic);
    school_code_var = school_code_field_->text();
  }
  if (!network_main_class::instance) return;
  network_main_class::instance->submit_school_code_function(
      school_code_var, [](const network_main_class::class_list& reply) {
        if (auto* screen = held_screen()) screen->process_class_list_function(reply);
      });
}

void sign_up_main_class::process_class_list_function(const network_main_class::class_list& class_list) {
  // The drop box and its button are looked up on this frame, so it must be entered first.
  go_to_panel_frame(2);
  auto dropbox = panel_child_as<rt::Clip>("dropbox_var");
  auto drop_button = panel_child("btn_drop_var");
  if (!dropbox || !drop_button) return;
  // A plain word in place of a document means there is no class list. The drop box shows why, and
  // the code field is opened again for another try.
  if (const auto* word = std::get_if<std::string>(&class_list)) {
    dropbox->go_to_and_stop(*word == "SCHOOL_HAS_NO_CLASS" ? 2 : 1);
    drop_button->set_visible(false);
    show_list(false);
    set_code_state(code_state::ready);
    return;
  }
  const auto& document = std::get<xml_document_ptr>(class_list);
  class_list_var.clear();
  // A null document becomes an empty node. pugixml answers lookups on it with empty nodes and "",
  // so the school id is empty, no class is added and the drop box shows frame 2.
  pugi::xml_node root = document ? document->document_element() : pugi::xml_node();
  school_id_var = root.child("schoolID").text().get();
  for (const auto& info : root.child("classes").children("classInfo")) {
    // The id goes first and the shown name second; a class's position here is what the cells are
    // counted against.
    class_list_var.emplace_back(info.attribute("id").value(), info.text().get());
  }
  // One past the last class in the visible window. It starts at the cell count even for a shorter
  // list, which puts the window's first class at 0.
  last_list_index_var = max_num_cells_var;
  const bool has_classes = !class_list_var.empty();
  dropbox->go_to_and_stop(has_classes ? 3 : 2);
  drop_button->set_visible(has_classes);
  // This text doubles as the mark that no class is chosen yet; drop_tap compares against it.
  if (auto feedback = dropbox->get_child_as<rt::TextField>("feedback_field_var")) feedback->set_text(select_class_text);
  if (auto list = panel_child_as<rt::Clip>("drop_downs_var")) {
    // The list has a frame for each number of rows. If max_num_cells_var were 5, three classes
    // would give "3_frame", while eight, or none, would give "5_frame".
    const int shown = std::min<int>(int(class_list_var.size()), max_num_cells_var);
    list->go_to_and_stop(std::to_string(shown > 0 ? shown : max_num_cells_var) + "_frame");
  }
  // The cells are looked up on the list's current frame, so they are filled after that frame is
  // chosen.
  show_cells();
  show_list(false);
  set_code_state(code_state::accepted);
}

void sign_up_main_class::bind_class_choice() {
  auto list = panel_child_as<rt::Clip>("drop_downs_var");
  bind_click(bound_drop_, "btn_drop_var", [this] { drop_tap(); });
  // Remembers the list clip that has the handlers, so that entering frame 2 or 3 again with the
  // same clip does not add them twice.
  if (!list || list == bound_list_) return;
  bound_list_ = list;
  list->set_visible(dropdown_var);
  list->add_listener(rt::event_type::click, [this](rt::Event& event) { cell_tap(event); });
  list->add_listener(rt::event_type::pointer_down, [this](rt::Event& event) {
    if (auto* pointer = event.as<rt::PointerEvent>()) swipe_start_y_ = pointer->stage_y();
    // Cleared at each press, so a swipe that no click followed does not swallow the next tap.
    swiped_ = false;
  });
  list->add_listener(rt::event_type::pointer_up, [this](rt::Event& event) {
    auto* pointer = event.as<rt::PointerEvent>();
    if (!pointer) return;
    // Negative means upwards: a press at 300 released at 270 gives -30, which passes the 24 limit
    // and calls swipe_function(-1).
    const double travelled = pointer->stage_y() - swipe_start_y_;
    if (std::abs(travelled) < swipe_distance) return;
    swiped_ = true;
    swipe_function(travelled < 0 ? -1 : 1);
  });
}

void sign_up_main_class::drop_tap() {
  auto dropbox = panel_child_as<rt::Clip>("dropbox_var");
  auto feedback = dropbox ? dropbox->get_child_as<rt::TextField>("feedback_field_var") : nullptr;
  // With no class chosen yet, the panel is put on the class-choice frame before the list is
  // toggled.
  if (feedback && feedback->text() == select_class_text) go_to_panel_frame(2);
  show_list(!dropdown_var);
}

void sign_up_main_class::show_list(bool open) {
  dropdown_var = open;
  if (auto list = panel_child("drop_downs_var")) list->set_visible(open);
}

void sign_up_main_class::show_cells() {
  auto list = panel_child_as<rt::Clip>("drop_downs_var");
  if (!list) return;
  // With 5 cells and last_list_index_var at 7, the window starts at 2 and the cells show classes 2
  // to 6.
  const int first = std::max(0, last_list_index_var - max_num_cells_var);
  for (int cell = 0; cell < max_num_cells_var; ++cell) {
    auto shown = list->get_child_as<rt::Container>("cell_" + std::to_string(cell) + "_var");
    auto text = shown ? shown->get_child_as<rt::TextField>("school_var") : nullptr;
    const std::size_t index = first + cell;
    if (text && index < class_list_var.size()) text->set_text(class_list_var[index].second);
  }
}

void sign_up_main_class::swipe_function(int vertical_offset) {
  const int classes = int(class_list_var.size());
  if (classes <= max_num_cells_var) return;
  // Each swipe moves the window by one class, up for later ones and down for earlier ones. The
  // index stays between the cell count and the class count: with 5 cells and 7 classes it runs
  // from 5 to 7.
  if (vertical_offset < 0 && last_list_index_var < classes) ++last_list_index_var;
  if (vertical_offset > 0 && last_list_index_var > max_num_cells_var) --last_list_index_var;
  show_cells();
}

void sign_up_main_class::cell_tap(rt::Event& event) {
  // The click that ends a swipe is used up here, so that scrolling does not also choose a class.
  if (std::exchange(swiped_, false)) return;
  auto* list = event.current_target_as<rt::DisplayObject>();
  // The tap may hit something inside a cell, so the loop climbs to the list's direct child. It
  // ends in null if the list is not among the parents.
  auto* tapped = event.target_as<rt::DisplayObject>();
  while (tapped && tapped->parent() != list) tapped = tapped->parent();
  if (!tapped || !tapped->name().starts_with("cell_")) return;
  // Skips "cell_", and std::stoi stops at the next non-digit: "cell_3_var" gives 3. With the
  // window starting at 2, that is class 5.
  const int cell = std::stoi(tapped->name().substr(5));
  const std::size_t index = std::max(0, last_list_index_var - max_num_cells_var) + cell;
  // A cell beyond the end of the class list chooses nothing.
  if (index >= class_list_var.size()) return;
  class_id_var = class_list_var[index].first;
  auto dropbox = panel_child_as<rt::Clip>("dropbox_var");
  if (auto feedback = dropbox ? dropbox->get_child_as<rt::TextField>("feedback_field_var") : nullptr) {
    feedback->set_text(class_list_var[index].second);
  }
  show_list(false);
  go_to_panel_frame(3);
}

void sign_up_main_class::bind_details() {
  auto name = panel_child_as<rt::TextField>("name_field_var");
  auto email = panel_child_as<rt::TextField>("email_field_var");
  auto confirm = panel_child("btn_comfirm_details_var");
  if (!name || !email || !confirm) return;
  // The name field stands for the whole frame: if it is a new object, both wrappers are remade and
  // the keyboard and confirm handlers attached. Otherwise they are kept, along with what was
  // typed.
  if (!name_field_ || name_field_->field() != name) {
    name_field_ = std::make_unique<placeholder_field>(name, default_name_var, placeholder_field::kind::plain);
    email_field_ = std::make_unique<placeholder_field>(email, default_email_var, placeholder_field::kind::plain);
    for (auto* field : {name_field_.get(), email_field_.get()}) {
      field->on_focus_out = [this] { slide_.slide_to(0, rest_slide_seconds, 0, false); };
    }
    if (statics::CURRENT_OS_STATIC().find(statics::OS_ANDROID_STATIC) != std::string::npos) {
      listen_to_keyboard(name);
      listen_to_keyboard(email);
    }
    confirm->add_listener(rt::event_type::click, [this](rt::Event&) { confirm_tap(); });
  }
  // Runs on each entry to the frame, so choosing another class also unlocks the details and hides
  // an old error.
  set_details_ready(true);
  if (auto error = panel_child("error_message_var")) error->set_visible(false);
}

void sign_up_main_class::listen_to_keyboard(const std::shared_ptr<rt::TextField>& field) {
  field->add_listener(rt::event_type::keyboard_shown, [this](rt::Event&) {
    // Measured at the first showing and then reused; a height of 0 is measured again the next
    // time.
    if (keyboard_height == 0 && stage()) keyboard_height = int(stage()->soft_keyboard_rect().height);
    slide_.slide_to(-keyboard_height, keyboard_slide_seconds);
  });
  // The gate stays open: the tap that hides the keyboard (the confirm button's) must still land.
  field->add_listener(rt::event_type::keyboard_hidden,
                      [this](rt::Event&) { slide_.slide_to(0, keyboard_slide_seconds, 0, false); });
}

void sign_up_main_class::set_details_ready(bool ready) {
  if (auto confirm = panel_child("btn_comfirm_details_var")) confirm->set_visible(ready);
  if (auto waiting = panel_child("loading_details_var")) waiting->set_visible(!ready);
  // The fields can still be null here, since confirm and error handling may run on a panel without
  // them.
  for (auto* field : {name_field_.get(), email_field_.get()}) {
    if (!field) continue;
    field->field()->set_type(ready ? rt::TextFieldType::input : rt::TextFieldType::dynamic);
    field->field()->set_mouse_enabled(ready);
  }
}

void sign_up_main_class::confirm_tap() {
  // A placeholder or a blank is not a name or an address: it is never sent.
  if (is_blank_or(name_field_.get()) || is_blank_or(email_field_.get())) {
    return show_details_error(frame_invalid_details);
  }
  // Locked before sending, which hides the confirm button and so prevents a second application
  // while the first is under way.
  set_details_ready(false);
  if (auto error = panel_child("error_message_var")) error->set_visible(false);
  name_var = name_field_->text();
  email_var = email_field_->text();
  if (school_code_field_) school_code_var = school_code_field_->text();
  if (!network_main_class::instance) return;
  network_main_class::instance->sign_up_book_cluber_function(
      school_code_var, school_id_var, class_id_var, name_var, email_var, [](const std::string& result) {
        if (auto* screen = held_screen()) screen->process_application_function(result);
      });
}

void sign_up_main_class::process_application_function(const std::string& result_var) {
  if (result_var == "INVALIDDATA" || result_var == "EMAILERROR") return show_details_error(frame_invalid_details);
  if (result_var == "EMAIL_EXISTS") return show_details_error(frame_email_exists);
  // An empty reply accepted nothing.
  if (main::trimWhitespace(result_var).empty()) return show_details_error(frame_failed);
  go_to_panel_frame(4);
}

void sign_up_main_class::show_details_error(int frame) {
  if (auto error = panel_child_as<rt::Clip>("error_message_var")) {
    error->go_to_and_stop(frame);
    error->set_visible(true);
  }
  // Unlocks the fields and the confirm button, so the user can correct the entry and send again.
  set_details_ready(true);
}

void sign_up_main_class::tear_down() {
  // A button from the caller stays after this screen, and its handler captures this, so it must be
  // detached. One made here is among the children removed below.
  if (button_var) button_var->remove_listener(sign_up_tap_id_);
  // Emptied before the wrappers are dropped, as the typed text is held by the text fields
  // themselves.
  for (auto* field : {school_code_field_.get(), name_field_.get(), email_field_.get()}) {
    if (field) field->clear();
  }
  school_code_field_.reset();
  name_field_.reset();
  email_field_.reset();
  bound_list_ = nullptr;
  bound_submit_ = nullptr;
  bound_drop_ = nullptr;
  remove_children();
  rt::Loop::current().service<rt::Device>().garbage_collection_hint(0.75);
}

}  // namespace app
