// The speech units of a demo book work with the app's own recognizer: unpacked into a unit folder, each
// model voice is heard as its own word under its one-word grammar, and each sentence's voice as that
// sentence under the unit's language model and dictionary.

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "runtime/crypto/md5.h"
#include "runtime/ext/speech/speech_decoder.h"
#include "runtime/media/mp3_decoder.h"
#include "runtime/media/resampler.h"
#include "runtime/zip/checked_entry_path.h"
#include "runtime/zip/zip_reader.h"
#include "tools/content/cmu_dictionary.h"
#include "tools/content/demo_book_list.h"
#include "tools/content/sentence_words.h"
#include "tools/content/speech_unit_maker.h"
#include "tools/content/temporary_folder.h"

namespace content {
namespace {

// A failed ASSERT returns from this function alone, which is why it must return void; the caller
// carries on. Each entry's path passes checked_entry_path before anything is written, so an entry
// it rejects fails the test and unpacking stops there.
void unpack(const std::filesystem::path& zip, const std::filesystem::path& folder) {
  rt::ZipReader reader;
  ASSERT_TRUE(reader.open_file(zip)) << reader.error();
  for (std::size_t i = 0; i < reader.entry_count(); ++i) {
    auto target = rt::checked_entry_path(folder, reader.entry(i));
    ASSERT_TRUE(target) << target.error;
    ASSERT_TRUE(rt::fs::write_bytes(target.path, reader.read(i).value()));
  }
}

// An MP3 as the recognizer takes it: mono 16-bit at 16 kHz.
std::vector<std::int16_t> recognizer_samples(const std::filesystem::path& mp3) {
  auto decoded = rt::Mp3Decoder::decode(rt::fs::read_bytes(mp3).value());
  const auto channels = static_cast<std::size_t>(decoded.channel_count);
  std::vector<std::int16_t> mono;
  // Averages the interleaved channels of one frame into one sample. With two channels holding 0.5
  // and 0.25 the sum is 0.75, the mean 0.375, and times 32767 that gives 12287.6, cut to 12287.
  // The bound on i + channels leaves out an incomplete last frame.
  for (std::size_t i = 0; i + channels <= decoded.frames.size(); i += channels) {
    float sum = 0;
    for (std::size_t c = 0; c < channels; ++c) sum += decoded.frames[i + c];
    mono.push_back(static_cast<std::int16_t>(sum / float(channels) * 32767));
  }
  // The source rate is fixed at 44100 rather than taken from the decoded file, so the frames must
  // be at that rate here, or pitch and length would shift before recognition.
  return rt::Resampler::mono16(mono, 44100, rt::SpeechDecoder::sample_rate).value();
}

// Returns null when either the setup or the opening yields its other alternative, so a test has to
// assert the pointer before decoding. `file_names` holds one model file, or several grammar files
// joined with "&".
std::unique_ptr<rt::SpeechDecoder> open_decoder(const std::filesystem::path& folder,
                                                const std::filesystem::path& dictionary,
                                                const std::string& file_names) {
  auto setup = rt::DecoderSetup::from_arguments(folder.string(),
                                                "/usr/share/pocketsphinx/model/en-us/en-us",
                                                dictionary.string(), file_names);
  if (!std::holds_alternative<rt::DecoderSetup>(setup)) return nullptr;
  auto opened = rt::SpeechDecoder::open(std::get<rt::DecoderSetup>(setup));
  if (!std::holds_alternative<std::unique_ptr<rt::SpeechDecoder>>(opened)) return nullptr;
  return std::move(std::get<std::unique_ptr<rt::SpeechDecoder>>(opened));
}

// The separator is empty until the text holds something, so {"red", "hen"} gives "red hen" and an
// empty list gives "".
std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// Makes the speech unit of one book afresh for each test and unpacks its word and sentence
// archives, so that the tests read only what the archives delivered, apart from the dictionary the
// word test writes.
class SpeechUnitRecognition : public testing::Test {
 protected:
  void SetUp() override {
    auto read = DemoBookList::read_file(DemoBookList::default_file());
    ASSERT_EQ(read.error, "");
    // "The Red Hen": a question, a quote and sentences that share most of their words.
    auto red_hen =
        std::find_if(read.books.begin(), read.books.end(), [](auto& book) { return book.id == "102"; });
    // Checked before the iterator is dereferenced: without book "102" in the list there would be
    // nothing to copy.
    ASSERT_NE(red_hen, read.books.end());
    book_ = *red_hen;
    dictionary_ = CmuDictionary::load(CmuDictionary::installed_file());
    auto made = SpeechUnitMaker(work_.path(), dictionary_).make(book_, units_.path(), "");
    ASSERT_EQ(made.error, "");
    unit_ = made.unit;
    // Both archives go into one folder, so a single folder argument gives the decoder its grammars
    // or language model, and the voices lie beside them. The "zip" values are paths relative to
    // the units folder.
    for (const auto* kind : {"words", "sentences"}) {
      unpack(units_.path() / unit_[kind]["zip"].get<std::string>(), unit_folder_.path());
    }
  }

  TemporaryFolder work_{"recognition_work_"}, units_{"recognition_units_"}, unit_folder_{"recognition_unit_"};
  DemoBook book_;
  CmuDictionary dictionary_;
  nlohmann::json unit_;
};

TEST_F(SpeechUnitRecognition, EachWordVoiceIsHeardUnderItsGrammar) {
  // The set drops repeated words before the dictionary is cut to them.
  std::set<std::string> words;
  for (const auto& word : book_.words) words.insert(word.text);
  auto dictionary = work_.path() / "main.dict";
  ASSERT_TRUE(rt::fs::write_text(dictionary, dictionary_.cut(words).text));
  auto prefix = SpeechUnitMaker::word_prefix(book_);
  std::string grammars;
  // With prefix "p_" and the words "red" and "hen" this builds "p_red.gram&p_hen.gram"; the first
  // name gets no separator.
  for (const auto& word : book_.words)
    grammars += (grammars.empty() ? "" : "&") + prefix + word.text + ".gram";
  auto decoder = open_decoder(unit_folder_.path(), dictionary, grammars);
  ASSERT_TRUE(decoder);
  for (const auto& word : book_.words) {
    // The grammar is chosen by its file name without ".gram", and the voice has the same stem with
    // ".mp3".
    auto heard = decoder->decode(prefix + word.text,
                                 recognizer_samples(unit_folder_.path() / (prefix + word.text + ".mp3")));
    EXPECT_EQ(heard, word.text);
  }
}

TEST_F(SpeechUnitRecognition, EachSentenceVoiceIsHeardWholeUnderTheUnitModel) {
  auto prefix = SpeechUnitMaker::sentence_prefix(book_);
  // Here the dictionary comes from the unpacked unit itself, not from a fresh cut as in the word
  // test.
  auto decoder = open_decoder(unit_folder_.path(), unit_folder_.path() / (prefix + ".dict"), prefix + ".lm");
  ASSERT_TRUE(decoder);
  for (const auto& sentence : book_.pages) {
    // A sentence's voice is named by the MD5 of the page text, so the text must match byte for
    // byte; a changed space would look for another file.
    auto heard =
        decoder->decode(prefix, recognizer_samples(unit_folder_.path() / (rt::md5_hex(sentence) + ".mp3")));
    // The expected text is the sentence's word list joined by spaces, not the page text as
    // printed.
    EXPECT_EQ(heard, joined(SentenceWords::of(sentence))) << sentence;
  }
}

}  // namespace
}  // namespace content
