#pragma once
// The manual-clock loop of the speech tests.

#include "tests/app/run_until.h"

namespace speech_test {

using app_test::run_until;

}  // namespace speech_test
