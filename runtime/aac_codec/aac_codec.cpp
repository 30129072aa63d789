/*
 * Encodes mono 16-bit samples as AAC in an MP4 file, and decodes an MP4's audio back to mono
 * 16-bit samples at a requested rate, using FFmpeg. encode_file sets up the container and encoder,
 * then encode_all feeds blocks of samples while drain moves finished packets to the file.
 * decode_file pushes packets through the decoder and convert resamples what comes out. Failures
 * come back as false or no value, and the owning pointers release the FFmpeg objects on every
 * return path. Callers reach both functions through the table that bookclub_aac_codec returns.
 */
#include "runtime/ext/aac/aac_codec.h"

#include "runtime/ext/aac/aac_file.h"

#include <algorithm>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace rt {
namespace {

constexpr std::int64_t bit_rate = 96000;

// The FFmpeg log level is global to the process, so this silences its other users too.
void quiet() {
  av_log_set_level(AV_LOG_QUIET);
}

// Freeing an output context does not close its file, so the file goes first. avio_closep nulls pb,
// which keeps this from closing it again after encode_file has done so.
struct OutputCloser {
  void operator()(AVFormatContext* format) const {
    if (format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
  }
};
struct InputCloser {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecFreer {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameFreer {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ResamplerFreer {
  void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};

using Output = std::unique_ptr<AVFormatContext, OutputCloser>;
using Input = std::unique_ptr<AVFormatContext, InputCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Resampler = std::unique_ptr<SwrContext, ResamplerFreer>;

// Hands every packet the encoder has ready to the muxer.
bool drain(AVCodecContext* encoder, AVFormatContext* format, AVStream* stream, AVPacket* packet) {
  // One frame sent may yield no packet or several. EAGAIN means the encoder wants more input and
  // EOF that it is fully flushed, so both end the loop as success.
  for (;;) {
    const int received = avcodec_receive_packet(encoder, packet);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
    if (received < 0) return false;
    // The encoder stamps packets in its own units, and writing the header may have changed the
    // stream's time base.
    av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
    packet->stream_index = stream->index;
    // The muxer takes over the packet's data and leaves it blank, so the same packet can be
    // received into again.
    if (av_interleaved_write_frame(format, packet) < 0) return false;
  }
}

Codec open_encoder(int rate, bool global_header) {
  const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!aac) return nullptr;
  Codec encoder(avcodec_alloc_context3(aac));
  if (!encoder) return nullptr;
  // Planar float is what encode_all writes into the frame's first plane.
  encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
  encoder->sample_rate = rate;
  encoder->bit_rate = bit_rate;
  encoder->profile = FF_PROFILE_AAC_LOW;
  // One tick is one sample, so a frame's pts is simply the index of its first sample.
  encoder->time_base = {1, rate};
  av_channel_layout_default(&encoder->ch_layout, 1);
  // Some containers keep the codec setup in their header instead of in the packets. The flag has
  // to be set before the encoder opens.
  if (global_header) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(encoder.get(), aac, nullptr) < 0) return nullptr;
  return encoder;
}

bool encode_all(AVCodecContext* encoder, AVFormatContext* format, AVStream* stream,
                std::span<const std::int16_t> samples) {
  Frame frame(av_frame_alloc());
  Packet packet(av_packet_alloc());
  if (!frame || !packet) return false;
  const int frame_size = encoder->frame_size > 0 ? encoder->frame_size : 1024;
  // The buffer is allocated from these fields, so they must be set first, with the full frame
  // size.
  frame->nb_samples = frame_size;
  frame->format = encoder->sample_fmt;
  frame->sample_rate = encoder->sample_rate;
  if (av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout) < 0 ||
      av_frame_get_buffer(frame.get(), 0) < 0)
    return false;
  for (std::size_t start = 0; start < samples.size(); start += static_cast<std::size_t>(frame_size)) {
    // The encoder may still hold a reference to the buffer sent last time; this gives the frame a
    // buffer of its own when it does.
    if (av_frame_make_writable(frame.get()) < 0) return false;
    auto* out = reinterpret_cast<float*>(frame->data[0]);
    // The last block may be short: 2500 samples at a frame size of 1024 go out as 1024, 1024 and
    // 452, with pts 0, 1024 and 2048.
    const std::size_t count = std::min<std::size_t>(frame_size, samples.size() - start);
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(samples[start + i]) / 32768.0f;
    frame->nb_samples = static_cast<int>(count);
    frame->pts = static_cast<std::int64_t>(start);
    if (avcodec_send_frame(encoder, frame.get()) < 0 || !drain(encoder, format, stream, packet.get()))
      return false;
  }
  // A null frame starts the flush; without it the packets still held in the encoder would be
  // missing from the end.
  return avcodec_send_frame(encoder, nullptr) >= 0 && drain(encoder, format, stream, packet.get());
}

// Appends what the resampler gives for `frame` (or its buffered rest, for none).
bool convert(SwrContext* resampler, const AVFrame* frame, int in_rate, int rate,
             std::vector<std::int16_t>& out) {
  const int in_count = frame ? frame->nb_samples : 0;
  // An upper bound on the output, counting input the resampler still holds. With nothing held,
  // 1024 samples from 44100 to 16000 give 371.5, rounded up to 372.
  const int room = static_cast<int>(
      av_rescale_rnd(swr_get_delay(resampler, in_rate) + in_count, rate, in_rate, AV_ROUND_UP));
  if (room <= 0) return true;
  const std::size_t at = out.size();
  // Checked before growing, so a long recording fails here instead of using memory without limit.
  if (at + static_cast<std::size_t>(room) > AacFile::max_samples) return false;
  out.resize(at + static_cast<std::size_t>(room));
  // Taken after the resize, which may have moved the samples.
  auto* target = reinterpret_cast<std::uint8_t*>(out.data() + at);
  const int made =
      swr_convert(resampler, &target, room,
                  frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr, in_count);
  if (made < 0) return false;
  // Drops the part of the reserved room that was not filled.
  out.resize(at + static_cast<std::size_t>(made));
  return true;
}

bool encode_file(const std::filesystem::path& file, std::span<const std::int16_t> samples, int rate) {
  quiet();
  AVFormatContext* opened = nullptr;
  if (avformat_alloc_output_context2(&opened, nullptr, "mp4", nullptr) < 0 || !opened) return false;
  Output format(opened);
  Codec encoder = open_encoder(rate, (format->oformat->flags & AVFMT_GLOBALHEADER) != 0);
  if (!encoder) return false;
  AVStream* stream = avformat_new_stream(format.get(), nullptr);
  if (!stream || avcodec_parameters_from_context(stream->codecpar, encoder.get()) < 0) return false;
  // Only a request to the muxer, and it must be made before the header is written.
  stream->time_base = encoder->time_base;
  if (avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) return false;
  if (avformat_write_header(format.get(), nullptr) < 0) return false;
  if (!encode_all(encoder.get(), format.get(), stream, samples)) return false;
  // Closed here and not left to the deleter, because the last buffered bytes may be written at
  // this point and the deleter ignores a failure.
  return av_write_trailer(format.get()) >= 0 && avio_closep(&format->pb) >= 0;
}

std::optional<std::vector<std::int16_t>> decode_file(const std::filesystem::path& file, int rate) {
  quiet();
  AVFormatContext* opened = nullptr;
  // Only the MPEG-4 demuxer: a file of any other format is no recording.
  if (avformat_open_input(&opened, file.c_str(), av_find_input_format("mp4"), nullptr) < 0) return std::nullopt;
  Input format(opened);
  if (avformat_find_stream_info(format.get(), nullptr) < 0) return std::nullopt;
  const AVCodec* codec = nullptr;
  const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (index < 0 || !codec) return std::nullopt;
  Codec decoder(avcodec_alloc_context3(codec));
  // A positive sample rate is required because convert divides by it.
  if (!decoder || avcodec_parameters_to_context(decoder.get(), format->streams[index]->codecpar) < 0 ||
      avcodec_open2(decoder.get(), codec, nullptr) < 0 || decoder->sample_rate <= 0)
    return std::nullopt;
  AVChannelLayout mono;
  av_channel_layout_default(&mono, 1);
  SwrContext* made = nullptr;
  if (swr_alloc_set_opts2(&made, &mono, AV_SAMPLE_FMT_S16, rate, &decoder->ch_layout, decoder->sample_fmt,
                          decoder->sample_rate, 0, nullptr) < 0)
    return std::nullopt;
  Resampler resampler(made);
  if (swr_init(resampler.get()) < 0) return std::nullopt;
  Packet packet(av_packet_alloc());
  Frame frame(av_frame_alloc());
  if (!packet || !frame) return std::nullopt;
  std::vector<std::int16_t> samples;
  // Takes every frame the decoder has ready; true means it wants more input or has ended.
  auto take_frames = [&]() {
    for (;;) {
      const int received = avcodec_receive_frame(decoder.get(), frame.get());
      if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
      if (received < 0 || !convert(resampler.get(), frame.get(), decoder->sample_rate, rate, samples))
        return false;
    }
  };
  while (av_read_frame(format.get(), packet.get()) >= 0) {
    // Packets of other streams are not decoded, but they still have to be released before the next
    // read.
    const bool ours = packet->stream_index == index;
    const bool sent = !ours || avcodec_send_packet(decoder.get(), packet.get()) >= 0;
    av_packet_unref(packet.get());
    if (!sent || !take_frames()) return std::nullopt;
  }
  // The decoder is flushed before the resampler, since its last frames still have to pass through
  // it.
  if (avcodec_send_packet(decoder.get(), nullptr) < 0 || !take_frames()) return std::nullopt;
  if (!convert(resampler.get(), nullptr, decoder->sample_rate, rate, samples)) return std::nullopt;
  return samples;
}

constexpr AacCodec codec{encode_file, decode_file};

}  // namespace
}  // namespace rt

// C linkage keeps the symbol name unmangled. The table is static, so the pointer stays valid and
// the caller must not free it.
extern "C" const rt::AacCodec* bookclub_aac_codec() { return &rt::codec; }
