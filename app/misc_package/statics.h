#pragma once
// The one place of the app's build settings, the words that screens pass to each other, the keys of the
// records, the error-type numbers, the storage names and the shared voice-over lists. There is no
// configuration file: the few values that the program or start-up sets have setters or are plain members.

#include <string>
#include <string_view>
#include <vector>

#include "app/misc_package/uuid_generation_class.h"

namespace app {

class statics {
 public:
  statics() = delete;

  // Build settings.
  static inline const std::string app_level = "primary";
  static inline const std::string app_bundle_prefix = "v2_";
  static inline const std::string app_internal_version = "1";
  static inline bool app_withStarter = true;
  // The web server's base address (the program's --server), always ending in "/", and the folder of its
  // scripts under it.
  static const std::string& app_webserver() { return webserver_; }
  static const std::string& app_php() { return php_; }
  static void set_app_webserver(std::string address);
  static constexpr int app_idle_delay = 60000;
  static constexpr int app_idle_default = 30000;
  static inline const std::string app_custom_logo = "custom_logo.PNG";
  static inline const std::string app_login_input_restriction = R"(A-Z 0-9 a-z \- \_ \@ \. ^ )";
  static inline const std::string app_song_writing_input_restriction = R"(A-Z 0-9 a-z \- \_ \@ \. \,)";
  static constexpr bool iplay_enabled = false;
  static inline const std::string UPDATE_REMIND = "*New update avaliable.";
  static inline const std::string UPDATE_LINK = "Click to download.";
  static constexpr bool UPDATE_LINKING = true;
  // Stored in every account file as its secondary asset address.
  static inline const std::string app_sec_book_path =
      "https://assets.bookclub.example/MobileAssets/talvphonics/";

  // Values of the running system, set by start-up.
  static inline double app_gap = 0;
  static inline double bar_height = 0;
  // The operating system's description text, as the device gives it (the program's --os replaces it).
  static std::string CURRENT_OS_STATIC();
  static inline const std::string OS_ANDROID_STATIC = "Linux";
  static inline const std::string OS_IOS_STATIC = "iPhone OS";
  static inline const std::string app_uuid = uuid_generation_class::generateUUID();

  // Login modes.
  static inline const std::string PROMPT_LOGIN = "prompt_login";
  static inline const std::string AUTO_LOGIN = "auto_login";

  // Item-action words and slide commands.
  static inline const std::string CREATE_STATIC = "itemcreate";
  static inline const std::string LAYER_STATIC = "itemlayer";
  static inline const std::string FADE_STATIC = "itemfade";
  static inline const std::string REMOVE_STATIC = "itemremove";
  static inline const std::string HIDE_STATIC = "itemhide";
  static inline const std::string SHOW_STATIC = "itemshow";
  static inline const std::string EDIT_STATIC = "itemedit";
  static inline const std::string ANIMATE_FLY_IN = "fly_in";
  static inline const std::string ANIMATE_FLY_OUT = "fly_out";
  static inline const std::string ANIMATE_SNAP_OUT = "snap_out";

  // Storage names, under the storage root.
  static inline const std::string USER_XML_FOLDER = "xml";
  static inline const std::string USER_DATA_XML_PREFIX_STATIC = "user_data";
  static inline const std::string USER_BORROWED_XML_PREFIX_STATIC = "user_borrowed";
  static inline const std::string SONG_EDIT_XML_PREFIX_STATIC = "song_edit_data";

  // Keys of category_record and book_record, and the level words.
  static inline const std::string CAT_ARRAY_ID_STATIC = "cataid";
  static inline const std::string CAT_ID_STATIC = "catid";
  static inline const std::string CAT_NAME_STATIC = "catname";
  static inline const std::string CAT_LEVEL_STATIC = "catlevel";
  static inline const std::string CAT_BOOKS_STATIC = "catbooks";
  static inline const std::string CAT_LP_STATIC = "lowerP";
  static inline const std::string CAT_UP_STATIC = "upperP";
  static inline const std::string BOOKS_ARRAY_ID_STATICS = "bookaid";
  static inline const std::string BOOKS_TITLE_STATICS = "booktitle";
  static inline const std::string BOOKS_ID_STATICS = "bookid";
  static inline const std::string BOOKS_LEVEL_STATICS = "booklevel";
  static inline const std::string BOOKS_UNIT_STATICS = "bookunit";
  static inline const std::string BOOKS_MENU_FRAME_STATICS = "bookmenu";
  static inline const std::string BOOKS_VERSION_STATICS = "bookversion";
  static inline const std::string BOOKS_CAN_BORROW_STATICS = "bookcanborrow";
  static inline const std::string BOOKS_RETURNED_STATICS = "bookreturned";
  static inline const std::string BOOKS_FILENAME_STATICS = "bookfilename";
  static inline const std::string BOOKS_DOWNLOADED_STATICS = "bookdownloaded";
  // "true" on a borrowed book whose pack name from the server cannot name a folder of ours: it is never
  // fetched, opened or deleted, and Start on it raises the invalid-item note.
  static inline const std::string BOOKS_FILENAME_REFUSED_STATICS = "bookfilenamerefused";

  // Keys of account_record and menu_data_record.
  static inline const std::string LOCAL_USERID_STATIC = "userid";
  static inline const std::string LOCAL_STUDID_STATIC = "studentid";
  static inline const std::string LOCAL_USERTYPE_STATIC = "usertype";
  static inline const std::string LOCAL_STUDTEACH_STATIC = "studentTeacher";
  static inline const std::string LOCAL_USERLEVELSE_STATIC = "userlevelSe";
  static inline const std::string LOCAL_LEVEL_STATIC = "level";
  static inline const std::string LOCAL_COUNTRY_STATIC = "country";
  static inline const std::string LOCAL_SCHOOL_ID_STATIC = "schoolidx";
  static inline const std::string LOCAL_POPSCORE_STATIC = "popscore";
  static inline const std::string LOCAL_HOWMANY_STATIC = "howmany";
  static inline const std::string LOCAL_MAXBOOKS_STATIC = "maxbooks";
  static inline const std::string LOCAL_NUMBOOKS_STATIC = "numbooks";
  static inline const std::string LOCAL_VERSION_STATIC = "version";
  static inline const std::string LOCAL_FUPDATE_STATIC = "forceUpdate";
  static inline const std::string LOCAL_UPDATELINK_STATIC = "updateLink";
  static inline const std::string LOCAL_MEDIA_ADD_STATIC = "mediaadd";
  static inline const std::string LOCAL_BOOK_ADD_STATIC = "bookadd";
  static inline const std::string LOCAL_SEC_BOOK_ADD_STATICS = "secmediaadd";
  static inline const std::string LOCAL_CUSTOMLABEL_STATIC = "customLabel";
  static inline const std::string LOCAL_CUSTOMLABELURL_STATIC = "customLabelurl";
  static inline const std::string MENU_URL_STATIC = "menuurl";
  static inline const std::string MENU_VERSION_STATIC = "menuversion";
  static inline const std::string MENU_FILENAME_STATIC = "menufilename";

  // Error types: the error note shows the frame "frame_error_" + the number.
  static constexpr int ERROR_TYPE_CONNECTION = 0;
  static constexpr int ERROR_TYPE_FULL = 1;
  static constexpr int ERROR_TYPE_UPDATE = 3;
  static constexpr int ERROR_TYPE_MISSING = 4;
  static constexpr int ERROR_TYPE_DOWNLOAD = 5;
  static constexpr int ERROR_TYPE_MICROPHONE = 6;
  static constexpr int ERROR_TYPE_BORROW_INTERVAL = 7;
  static constexpr int ERROR_TYPE_INVALID_ITEM = 8;
  static constexpr int ERROR_TYPE_QUIZ_DOWNLOAD = 9;
  static constexpr int ERROR_TYPE_PERMISSIONS = 10;
  static constexpr int ERROR_TYPE_STREAM = 11;
  static constexpr int ERROR_TYPE_QUIZ_UPLOAD = 12;
  static constexpr int ERROR_TYPE_INVALID_USER = 13;

  // Progress kinds and lyric-merge sides.
  static inline const std::string PROGRESS_TYPE_LOAD = "loading";
  static inline const std::string PROGRESS_TYPE_SAVE = "save";
  static inline const std::string UPDATE_SIDE_SERVER = "updateServerSide";
  static inline const std::string UPDATE_SIDE_LOCAL = "updateLocalSide";

  // Bookshelf and preview-box words.
  static inline const std::string MARKER_TYPE_AVALIABLE = "frame_avaliable";
  static inline const std::string MARKER_TYPE_UNAVALIABLE = "frame_unavaliable";
  static inline const std::string MARKER_TYPE_BORROWED = "frame_borrowed";
  static inline const std::string MARKER_TYPE_UNDOWNLOADED = "frame_undownloaded";
  static inline const std::string TRANSACTION_TYPE_DOWNLOADED = "downloaded_book";
  static inline const std::string TRANSACTION_INTERFACE_START = "frame_start";
  static inline const std::string TRANSACTION_INTERFACE_BKC_ADDTITLE = "frame_bookclub_addtitle";
  static inline const std::string TRANSACTION_INTERFACE_BKC_MAXBOOK = "frame_bookclub_maxbooks";
  static inline const std::string TRANSACTION_INTERFACE_BKC_UNAVALIABLEFORLEVEL =
      "frame_bookclub_unavaliableforlevel";
  static inline const std::string TRANSACTION_INTERFACE_BKC_BEFOREINTERVAL = "frame_bookclub_beforeinterval";
  static inline const std::string ITEM_CATID = "itemCATID";
  static inline const std::string ITEM_ARRAYID = "itemArrayid";

  // Reader words and sound-button frames.
  static inline const std::string PICTURE_WITHOUT_MEANING = "picture without meaning";
  static inline const std::string MEANING_WITHOUT_PICTURE = "meaning without picture";
  static constexpr int SOUND_BUTTONSTATE_STOP_MEANS_PLAYING = 1;
  static constexpr int SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING = 2;
  static constexpr int SOUND_BUTTONSTATE_PAUSE_MEANS_PAUSE = 3;
  static constexpr int SOUND_BUTTONSTATE_RECORD_MEANS_NOTRECORDING = 2;
  static constexpr int SOUND_BUTTONSTATE_STOP_MEANS_RECORDING = 1;

  // Classroom words.
  static inline const std::string IPLAY_ANSWER = "answer";
  static inline const std::string IPLAY_STUDENTENDQUIZ = "studentEndQuiz";
  static inline const std::string IPLAY_STATUS_START = "Start";
  static inline const std::string IPLAY_STATUS_END = "Ended";
  static inline const std::string IPLAY_STATUS_QUIT = "Quit";
  static inline const std::string IPLAY_STATUS_HEED_TEACHER = "HeedTeacher";
  static inline const std::string IPLAY_STATUS_IGNORE_TEACHER = "IgnoreTeacher";
  static inline const std::string IPLAY_QUIZ_TITLE = "quizTitle";
  static inline const std::string IPLAY_QUIZ_ID = "quizID";
  static inline const std::string IPLAY_QUIZ_SCORE = "quizScore";
  static inline const std::string IPLAY_QUIZ_STATUS = "quizStatus";
  static inline const std::string IPLAY_QUIZ_TEAM = "quizTeam";
  static inline const std::string IPLAY_SCORE_ARRANGE = "scoreArrange";
  static inline const std::string IPLAY_SCORE_CLEAR = "scoreClear";

  // Keys of the song-writing screen's working records.
  static inline const std::string SONG_WRITING_PAGE_INDEX = "songPageIndex";
  static inline const std::string SONG_WRITING_LINE_INDEX = "songLineIndex";
  static inline const std::string SONG_WRITING_PARTS_INDEX = "songPartsIndex";
  static inline const std::string SONG_WRITING_PARTS_TEXTINDEX = "songPartsTextIndex";
  static inline const std::string SONG_WRITING_PARTS_CHAR = "songPartsChar";
  static inline const std::string SONG_WRITING_PARTS_TYPE = "songPartsType";
  static inline const std::string SONG_WRITING_PART_REC = "songPartRect";
  static inline const std::string SONG_WRITING_PART_EDITBLE = "songPartEdibles";
  static inline const std::string SONG_WRITING_PART_INEDITBLE = "songPartInedibles";
  static inline const std::string SONG_WRITING_TEXTFIELD = "songTextField";
  static inline const std::string SONG_WRITING_TEXTSTRING = "songTextString";
  static inline const std::string SONG_HELPING_PARTS_INDEX = "helpingPartsIndex";
  static inline const std::string SONG_HIGHLIGHT_MARKS = "hightlightsMark";

  // Keys of the conversational reads player, and its colours.
  static inline const std::string PAGE_MP3_STATIC = "pageMP3";
  static inline const std::string PAGE_SPT_STATIC = "pageSPT";
  static inline const std::string PAGE_SWF_STATIC = "pageSWF";
  static inline const std::string PAGE_STF_STATIC = "pageSTF";
  static inline const std::string SPOT_MP3_STATIC = "spotMP3";
  static inline const std::string SPOT_SPT_STATIC = "spotSPT";
  static constexpr unsigned COLOR_BLACK = 0;
  static constexpr unsigned COLOR_WHITE = 16777215;

  // Speaking activity names and report-card keys.
  static inline const std::string SPEECH_WORD_NAME = "Say the Words";
  static inline const std::string SPEECH_SENTENCE_NAME = "Read the Sentence";
  static inline const std::string SPEECH_NAVI_CLOSE = "scoreClose";
  static inline const std::string SPEECH_NAVI_REPLAY = "scoreReplay";
  static inline const std::string SPEECH_NAVI_PLAY = "scorePlay";
  static inline const std::string SPEECH_LIST_CONTENT = "listContent";
  static inline const std::string SPEECH_LIST_SCORE = "listScore";
  static inline const std::string SPEECH_LIST_ID = "listId";
  static inline const std::string SPEECH_LIST_TAG = "listTag";
  static inline const std::string SPEECH_LIST_VO = "listVo";
  static inline const std::string SPEECH_LIST_VOURL = "listVoURL";
  static inline const std::string SPEECH_LIST_DONE = "listDone";
  static inline const std::string SPEECH_DONE_COMPLETE = "doneComplete";
  static inline const std::string SPEECH_DONE_INCOMPLETE = "doneIncomplete";
  static inline const std::string SPEECH_DONE_RETRY = "doneRetry";

  // Score charts, certificate and side-menu modes.
  static inline const std::string QUIZ_LEVEL_STATICS = "quizlevel";
  static inline const std::string QUIZ_UNIT_STATICS = "quizunit";
  static inline const std::string QUIZ_CATEGORY_STATICS = "quizcategory";
  static inline const std::string QUIZ_SCORE_STATICS = "quizscore";
  static inline const std::string QUIZ_NAME_STATICS = "quizname";
  static inline const std::string QUIZ_BAR_STATICS = "quizbar";
  static inline const std::string QUIZ_MENUINDEX_STATICS = "quizmenuindex";
  static inline const std::string QUIZ_ISSENTENCE_STATICS = "quizissentence";
  static inline const std::string SCORE_LIST_STATIC = "scorelist";
  static inline const std::string SCORE_CATEGORY_STATIC = "scorecategory";
  static inline const std::string SCORE_BOOK_STATIC = "scorebook";
  static inline const std::string SCORE_PERFORMANCE_STATIC = "scoreperformance";
  static inline const std::string PERFORM_NOATTEMP_STATIC = "no_attempt";
  static inline const std::string PERFORM_TRYAGAIN_STATIC = "try_again";
  static inline const std::string PERFORM_GOODEFFORT_STATIC = "good_effort";
  static inline const std::string PERFORM_WELLDONE_STATIC = "well_done";
  static inline const std::string PERFORM_DONSHOW_STATIC = "donshow";
  static inline const std::string CERT_NOTGRADED_STATIC = "Not Graded";
  static inline const std::string CERT_MERIT_STATIC = "Merit";
  static inline const std::string CERT_DISTINCTION_STATIC = "Distinction";
  static inline const std::vector<std::string> months_array_var = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};

  // Keys of a row of the worksheet list.
  static inline const std::string PRI_PLAY_NAME_STATICS = "playname";
  static inline const std::string PRI_PLAY_ID_STATICS = "playid";
  static inline const std::string PRI_PLAY_SCORE_STATICS = "playscore";
  static inline const std::string PRI_PLAY_TYPE_STATICS = "playtype";
  static inline const std::string PRI_PLAY_CATEGORY_STATICS = "playcategory";
  static inline const std::string PRI_PLAY_SCHOOLID_STATICS = "playschid";
  static inline const std::string PRI_PLAY_BAR_STATICS = "playbar";
  static inline const std::string PRI_PLAY_LEVEL_STATICS = "playlevel";
  static inline const std::string PRI_PLAY_UNIT_STATICS = "playunit";

  // Voice-over lists: class names of sounds of the `common_ui` library. The hub plays the question list by
  // index and replaces each of the wrong, try-again, answer and reward lists by a shuffled copy as it plays.
  static inline std::vector<std::string> question_vo_array_var = {
      "sound_misc_question_0", "sound_misc_question_1", "sound_misc_question_2",
      "sound_misc_question_3", "sound_misc_question_4", "sound_misc_question_5"};
  static inline std::vector<std::string> misc_wrong_sound_var = {"sound_wrong_1", "sound_wrong_2"};
  static inline const std::string misc_correct_sound_var = "sound_correct";
  static inline std::vector<std::string> misc_try_again_sound_var = {"sound_wrong_again_0",
                                                                     "sound_wrong_again_1"};
  static inline std::vector<std::string> misc_the_ans_is_sound_var = {"sound_answer_0", "sound_answer_1"};
  static inline std::vector<std::string> rewards_vo_array = {
      "sound_correct_0",  "sound_correct_1",  "sound_correct_2", "sound_correct_3", "sound_correct_4",
      "sound_correct_5",  "sound_correct_6",  "sound_correct_7", "sound_correct_8", "sound_correct_9",
      "sound_correct_10", "sound_correct_11", "sound_correct_12"};

  // The storage root: the private storage folder followed by "/".
  static std::string get_root_funtion();
  // The app's own version number: three dot-separated numbers.
  static std::string get_version_function();
  // Opens the account's update link in the browser.
  static void link_download_function();
  // True when `ver_2` is newer than `ver_1`: major, then minor, then patch compared as numbers; a piece that
  // is missing or no number makes every comparison it takes part in false.
  static bool version_update_function(std::string_view ver_1, std::string_view ver_2);

 private:
  static inline std::string webserver_ = "https://bookclub.example/";
  static inline std::string php_ = webserver_ + "tablet/php/bookclub/";
};

}  // namespace app
