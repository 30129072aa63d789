#pragma once
// The screen on which a new pupil applies for an account: the school's code, a class from the school's
// list, a name and an e-mail address; the web server answers the application with a status word. The hub
// makes it through `control_sign_up_function`. A name or e-mail that is blank or still its placeholder is
// never sent, and the class is the one at the tapped place in the list, whatever its name.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/login_package/hub_view_slide.h"
#include "app/login_package/placeholder_field.h"
#include "app/networking_package/network_main_class.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/text_field.h"

namespace app {

class sign_up_main_class : public rt::Container {
 public:
  static inline const std::string default_school_code_var = "Enter School Code";
  static inline const std::string default_name_var = "Enter Your Name";
  static inline const std::string default_email_var = "Enter Your Email";
  static inline const std::string select_class_text = "Select Your Class";
  // Error frames of the details step.
  static constexpr int frame_invalid_details = 1;
  static constexpr int frame_failed = 2;
  static constexpr int frame_email_exists = 3;

  // Where the sign-up button goes, its width, and a button of another screen to use instead, or null.
  sign_up_main_class(double x_var, double y_var, double size_var, std::shared_ptr<rt::DisplayObject> button);
  ~sign_up_main_class() override;

  void process_class_list_function(const network_main_class::class_list& class_list);
  void process_application_function(const std::string& result_var);

  double x_pos_var;
  double y_pos_var;
  double size_scale_var;
  std::shared_ptr<rt::DisplayObject> button_var;
  std::string school_code_var;
  std::string school_id_var;
  std::string class_id_var;
  std::string name_var;
  std::string email_var;
  // (class id, class name) in reply order.
  std::vector<std::pair<std::string, std::string>> class_list_var;
  bool dropdown_var = false;
  int max_num_cells_var = 7;
  // One past the last class shown.
  int last_list_index_var = 7;
  int keyboard_height = 0;
  double sch_button_x_pos_var = 0;

 private:
  enum class code_state { ready, sending, accepted };

  void build();
  void place_pieces();
  void sign_up_tap();
  void show_pieces(bool shown);
  void submit_tap();
  void set_code_state(code_state state);
  void go_to_panel_frame(int frame);
  void bind_click(std::shared_ptr<rt::DisplayObject>& bound, const std::string& name, std::function<void()> handler);
  void bind_class_choice();
  void bind_details();
  void drop_tap();
  void show_list(bool open);
  void show_cells();
  void swipe_function(int vertical_offset);
  void cell_tap(rt::Event& event);
  void confirm_tap();
  void set_details_ready(bool ready);
  void show_details_error(int frame);
  void listen_to_keyboard(const std::shared_ptr<rt::TextField>& field);
  std::shared_ptr<rt::DisplayObject> panel_child(const std::string& name) const;
  template <class T>
  std::shared_ptr<T> panel_child_as(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(panel_child(name));
  }
  void tear_down();

  std::shared_ptr<rt::Clip> background_;
  std::shared_ptr<rt::Clip> divider_;
  std::shared_ptr<rt::Clip> kid_left_;
  std::shared_ptr<rt::Clip> kid_right_;
  std::shared_ptr<rt::Clip> panel_;
  std::shared_ptr<rt::Clip> back_button_;
  std::shared_ptr<rt::DisplayObject> sign_up_button_;
  rt::EventDispatcher::ListenerId sign_up_tap_id_ = 0;
  std::unique_ptr<placeholder_field> school_code_field_;
  std::unique_ptr<placeholder_field> name_field_;
  std::unique_ptr<placeholder_field> email_field_;
  // The list's clip that the class-choice handlers are on (a new one each time the panel enters frame 2).
  std::shared_ptr<rt::Clip> bound_list_;
  std::shared_ptr<rt::DisplayObject> bound_submit_;
  std::shared_ptr<rt::DisplayObject> bound_drop_;
  double swipe_start_y_ = 0;
  bool swiped_ = false;
  hub_view_slide slide_;
};

}  // namespace app
