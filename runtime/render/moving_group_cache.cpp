/*
 * Keeps surfaces of moving groups between frames, keyed by the group's address. content decides
 * from the stored transforms whether to reuse a surface, make one or leave the group to ordinary
 * drawing; end_frame drops idle entries and advances the frame count they are aged by. Surfaces
 * belong to the cache and are freed through release.
 */
#include "runtime/render/moving_group_cache.h"

#include <cmath>

#include "runtime/render/occlusion_plan.h"

namespace rt {

namespace {

// Frames a group's entry stays without being drawn.
constexpr std::uint64_t idle_frames = 30;
// How far from whole pixels a move may be, in pixels.
constexpr double whole_pixel_tolerance = 1e-9;

Rect moved_by(const Rect& box, Point move) {
  return {box.x + move.x, box.y + move.y, box.width, box.height};
}

bool encloses(const Rect& outer, const Rect& inner) {
  return inner.empty() || (outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() &&
                           outer.bottom() >= inner.bottom());
}

}  // namespace

MovingGroupCache::~MovingGroupCache() {
  for (auto& [group, entry] : entries_) release(entry);
}

std::optional<MovingGroupCache::Placed> MovingGroupCache::content(const DisplayObject& group,
                                                                  const Matrix& to_picture,
                                                                  const Rect& needed,
                                                                  const DrawContent& draw) {
  // The first sight of a group creates its entry. The reference stays good if `draw` leads to a
  // nested call for another group, since insertion does not move an unordered_map's elements;
  // erasing happens in end_frame.
  Entry& entry = entries_[&group];
  // Copied before it is overwritten: the move since the last call is measured from it further
  // down.
  const Matrix last = entry.last;
  entry.last = to_picture;
  entry.last_used = frame_;
  // Changed content makes the surface stale. No new one is made yet, so content that changes at
  // each call is not drawn into surfaces that would go unused.
  if (entry.content_stamp != group.content_stamp()) {
    release(entry);
    entry.content_stamp = group.content_stamp();
    return std::nullopt;
  }
  if (entry.surface) {
    if (const std::optional<Point> moved = whole_pixel_move(entry.made_at, to_picture)) {
      const Rect area = moved_by(entry.area, *moved);
      // What is needed is first cut to the group's reach, as the group has nothing to show beyond
      // it. A surface made at tx 0 and now wanted at tx 5 has both area and reach shifted by 5 for
      // this test.
      if (encloses(area, needed.intersected(moved_by(entry.reach, *moved)))) {
        // The caller borrows the surface: a later call for this group or end_frame may destroy it.
        return Placed{entry.surface, int(area.x), int(area.y)};
      }
    }
    // Moved unevenly or too far for the surface; a new one may still be made below.
    release(entry);
  }
  const std::optional<Point> moved = whole_pixel_move(last, to_picture);
  // A group standing still gets no new surface, though one made earlier is still reused above.
  if (!moved || (moved->x == 0 && moved->y == 0)) return std::nullopt;
  if (!make(entry, group, to_picture, needed, *moved, draw)) return std::nullopt;
  return Placed{entry.surface, int(entry.area.x), int(entry.area.y)};
}

void MovingGroupCache::end_frame() {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    // An entry last used in frame 10 survives the end of frame 40, as 10 + 30 >= 40, and goes at
    // the end of frame 41.
    if (entry->second.last_used + idle_frames >= frame_) {
      ++entry;
      continue;
    }
    release(entry->second);
    entry = entries_.erase(entry);
  }
  ++frame_;
}

std::size_t MovingGroupCache::surfaces() const {
  std::size_t count = 0;
  for (const auto& [group, entry] : entries_) count += entry.surface != nullptr;
  return count;
}

// Scale, rotation and skew must be equal to the bit. A shift of 3.0000000001 counts as 3, being
// 1e-10 off; 3.5 rounds to 4, is 0.5 off and gives nothing.
std::optional<Point> MovingGroupCache::whole_pixel_move(const Matrix& from, const Matrix& to) {
  if (from.a != to.a || from.b != to.b || from.c != to.c || from.d != to.d) return std::nullopt;
  // A drag through a scaled parent moves by whole pixels give or take a rounding error of the arithmetic;
  // drawn afresh, a point that far off would land on another of cairo's 1/256 px steps only if it lay
  // within that error of the step's edge.
  const double dx = std::round(to.tx - from.tx), dy = std::round(to.ty - from.ty);
  if (std::abs(to.tx - from.tx - dx) > whole_pixel_tolerance ||
      std::abs(to.ty - from.ty - dy) > whole_pixel_tolerance) {
    return std::nullopt;
  }
  return Point{dx, dy};
}

// Clearing the pointer makes a second release harmless. The entry itself stays, with its stamp and
// last transform.
void MovingGroupCache::release(Entry& entry) {
  if (entry.surface) cairo_surface_destroy(entry.surface);
  entry.surface = nullptr;
}

// The entry must hold no surface on entry, or the old one would leak; content releases it first.
// The entry is filled in at the very end, so a failure leaves it without a surface.
bool MovingGroupCache::make(Entry& entry, const DisplayObject& group, const Matrix& to_picture,
                            const Rect& needed, Point move, const DrawContent& draw) {
  const Rect reach = OcclusionPlan::pixels_reached(to_picture.apply(group.local_bounds()));
  Rect area = needed;
  // A needed width of 400 grows to 400 + 2 x 256 = 912 for a sideways move, then is cut to what
  // the group can reach.
  if (move.x != 0) area = {area.x - lead, area.y, area.width + 2 * lead, area.height};
  if (move.y != 0) area = {area.x, area.y - lead, area.width, area.height + 2 * lead};
  area = area.intersected(reach);
  if (area.empty()) return false;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(area.width), int(area.height));
  // Cairo reports failure through an error surface rather than null, and that too is given back.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  // Drawn in the picture's pixels, as the group would be.
  cairo_surface_set_device_offset(surface, -area.x, -area.y);
  cairo_t* cr = cairo_create(surface);
  const cairo_matrix_t placement{to_picture.a, to_picture.b,  to_picture.c,
                                 to_picture.d, to_picture.tx, to_picture.ty};
  cairo_set_matrix(cr, &placement);
  draw(cr, area);
  cairo_destroy(cr);
  // Without the reset, the offset would also shift the surface when it is copied to its place. The
  // flush completes the drawing before the pixels are used.
  cairo_surface_set_device_offset(surface, 0, 0);
  cairo_surface_flush(surface);
  entry.surface = surface;
  entry.made_at = to_picture;
  entry.area = area;
  entry.reach = reach;
  return true;
}

}  // namespace rt
