/*
 * Collects microphone blocks in memory during a take and turns them into WAVE bytes when it stops.
 */
#include "app/sing_package/microphone_recorder_class.h"

#include "runtime/media/wav_writer.h"

namespace app {

microphone_recorder_class::microphone_recorder_class(report_handler report)
    : microphone_(rt::Loop::current(), rate), report_(std::move(report)) {}

bool microphone_recorder_class::start() {
  samples_.clear();
  return microphone_.start([this](std::span<const std::int16_t> samples) {
    samples_.insert(samples_.end(), samples.begin(), samples.end());
  });
}

void microphone_recorder_class::stop() {
  if (!microphone_.is_open()) return;
  microphone_.stop();
  // Must come before the report, whose handler may read output(); a failed encoding gives empty
  // bytes and still reports.
  output_ = rt::WavWriter::encode(samples_, rate).value_or(rt::fs::Bytes{});
  samples_ = {};
  report_("complete");
}

void microphone_recorder_class::cancel() {
  microphone_.stop();
  samples_ = {};
}

}  // namespace app
