/*
 * Encodes samples and reads them back, with the sox tool as an outside judge of the header and of
 * the sample bytes. Other inputs are made by sox or by changing header bytes of a good encoding,
 * to show what the reader mixes down, refuses or accepts. The byte offsets used rely on the
 * writer's 44-byte header with the samples straight after it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/media/wav_reader.h"
#include "runtime/media/wav_writer.h"
#include "tests/runtime/media/media_files.h"

namespace {

using media_test::MediaFiles;

TEST(WavWriterTest, SoxReadsTheFileAsPcm16MonoAt44100) {
  MediaFiles files;
  std::vector<std::int16_t> samples(4410);
  // A ramp from -15000 up to 4409 * 7 - 15000 = 15863, so both signs occur within 16 bits. While i
  // * 7 is below 15000 the unsigned result is huge, and the cast turns it back into the negative
  // value.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i * 7 - 15000);
  auto bytes = rt::WavWriter::encode(samples);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 44 + 2 * samples.size());
  auto file = files.folder() / "take.wav";
  // The temporary stream is closed at the end of this statement, so sox finds the whole file.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                              static_cast<std::streamsize>(bytes->size()));
  auto info = MediaFiles::output_of("sox --i '" + file.string() + "'");
  EXPECT_NE(info.find("Channels       : 1"), std::string::npos) << info;
  EXPECT_NE(info.find("Sample Rate    : 44100"), std::string::npos) << info;
  EXPECT_NE(info.find("Precision      : 16-bit"), std::string::npos) << info;
  EXPECT_NE(info.find("4410 samples"), std::string::npos) << info;
  EXPECT_NE(info.find("16-bit Signed Integer PCM"), std::string::npos) << info;
  // sox's own reading of the samples matches ours.
  auto raw = files.folder() / "take.raw";
  ASSERT_EQ(std::system(("sox '" + file.string() + "' -t raw -e signed -b 16 -L '" + raw.string() + "'").c_str()), 0);
  auto sox_bytes = MediaFiles::bytes_of(raw);
  EXPECT_TRUE(std::equal(sox_bytes.begin(), sox_bytes.end(), bytes->begin() + 44, bytes->end()));
  EXPECT_EQ(sox_bytes.size(), 2 * samples.size());
  auto back = rt::WavReader::read(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rate, 44100);
  EXPECT_EQ(back->samples, samples);
}

TEST(WavReaderTest, StereoIsMixedDownToMono) {
  MediaFiles files;
  auto raw = files.folder() / "stereo.raw";
  auto file = files.folder() / "stereo.wav";
  {
    std::ofstream out(raw, std::ios::binary);
    // The length is given because the bytes hold zeros, which would end a C string. The mean of
    // the two sides is (8192 + 24576) / 2 = 16384.
    for (int i = 0; i < 1600; ++i) out.write("\x00\x20\x00\x60", 4);  // left 8192, right 24576
  }
  ASSERT_EQ(std::system(("sox -t raw -r 16000 -e signed -b 16 -c 2 -L '" + raw.string() + "' '" + file.string() + "'")
                            .c_str()),
            0);
  auto audio = rt::WavReader::read_file(file);
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->rate, 16000);
  EXPECT_EQ(audio->samples, std::vector<std::int16_t>(1600, 16384));
}

TEST(WavReaderTest, RefusesWhatIsNotPcm16) {
  auto good = *rt::WavWriter::encode(std::vector<std::int16_t>(10, 1), 16000);
  // Each copy spoils one thing: byte 34 is in the bits per sample, byte 0 starts the RIFF mark,
  // byte 20 is in the format tag, and 30 bytes end inside the format chunk.
  auto eight_bit = good;
  eight_bit[34] = 8;
  auto not_riff = good;
  not_riff[0] = 'X';
  auto float_tag = good;
  float_tag[20] = 3;
  auto truncated = std::vector<std::uint8_t>(good.begin(), good.begin() + 30);
  for (const auto* bytes : {&eight_bit, &not_riff, &float_tag, &truncated}) EXPECT_FALSE(rt::WavReader::read(*bytes));
  EXPECT_TRUE(rt::WavReader::read(good));
}

TEST(WavReaderTest, DataSizeLeftOpenMeansToTheEnd) {
  auto bytes = *rt::WavWriter::encode(std::vector<std::int16_t>(10, 3), 16000);
  // Bytes 40 to 43 hold the data chunk's size. 0xFFFFFFFF far exceeds the 20 bytes present, and
  // the reader takes those 20 as the 10 samples.
  for (int i = 40; i < 44; ++i) bytes[static_cast<std::size_t>(i)] = 0xFF;
  auto audio = rt::WavReader::read(bytes);
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->samples, std::vector<std::int16_t>(10, 3));
}

}  // namespace
