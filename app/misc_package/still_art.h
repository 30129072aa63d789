#pragma once
// Art of the asset library by class name, held on its first frame: the screens step its frames themselves.

#include <memory>
#include <string>

#include "runtime/display/clip.h"

namespace app {

// None when the library has no such class.
std::shared_ptr<rt::Clip> still_art_function(const std::string& class_name);

}  // namespace app
