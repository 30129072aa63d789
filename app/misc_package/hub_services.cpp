/*
 * Static entry points through which services reach the hub. The input gate and the overlays are
 * touched only while `instance` is set, but a reachability check runs and answers without it. The
 * internet check is the plain check with the overlays wrapped around it.
 */
#include "app/misc_package/hub_services.h"

#include <cstdio>
#include <memory>

#include "app/networking_package/internet_connection_check_function.h"

namespace app {

void hub_services::allow_click_function(bool allow_var, const void*) {
  if (instance) instance->set_input_gate_function(allow_var);
}

std::string hub_services::date_calculator_function(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[80];
  // `tm_year` counts from 1900 and `tm_mon` from 0, so 124 and 0 print as "2024-01". The zero
  // padding makes text order equal time order, which `compare_date_function` relies on.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

void hub_services::check_for_internet_function(std::function<void(bool)> function_call, bool show_loading) {
  if (show_loading && instance) instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  check_reachability_function([function_call = std::move(function_call)](bool reachable) {
    // The answer goes out before the overlays stop, so an overlay that `function_call` raises is
    // stopped too.
    function_call(reachable);
    if (instance) instance->stop_progress_function();
  });
}

void hub_services::check_reachability_function(std::function<void(bool)> function_call) {
  auto checker = std::make_shared<internet_connection_check_function>();
  checker->add_listener(internet_connection_check_function::EVENT_SUCCESS,
                        [function_call](rt::Event&) { function_call(true); });
  checker->add_listener(internet_connection_check_function::EVENT_ERROR,
                        [function_call](rt::Event&) { function_call(false); });
  checker->check();
}

}  // namespace app
