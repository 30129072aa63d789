#pragma once
// The status words the scripts answer instead of a document.

#include <string>

namespace school::status_words {

inline const std::string invalid_user = "INVALIDUSER";
inline const std::string invalid_data = "INVALIDDATA";
inline const std::string no_assessment = "NO_ASSESSMENT";
inline const std::string no_lyrics = "NO_LYRICS";
inline const std::string already_in = "ALREADYIN";
inline const std::string school_has_no_class = "SCHOOL_HAS_NO_CLASS";
inline const std::string email_error = "EMAILERROR";
inline const std::string email_exists = "EMAIL_EXISTS";
// Any other text means success to the app; this is the one the scripts use.
inline const std::string ok = "OK";

}  // namespace school::status_words
