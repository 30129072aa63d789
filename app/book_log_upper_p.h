#pragma once
// The catalogue of the upper-primary book clips, in its least form until the book clips exist: making one is
// what puts its book clips into the app, and there are none yet.

namespace app {

class book_log_upper_p {};

}  // namespace app
