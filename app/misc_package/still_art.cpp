/*
 * Makes a clip by class name and stops it before handing it on, if one came.
 */
#include "app/misc_package/still_art.h"

#include "runtime/assets/asset_library.h"

namespace app {

std::shared_ptr<rt::Clip> still_art_function(const std::string& class_name) {
  auto clip = rt::AssetLibrary::current().make_clip(class_name).clip;
  if (clip) clip->stop();
  return clip;
}

}  // namespace app
