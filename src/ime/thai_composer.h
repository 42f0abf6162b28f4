// What the system input method does with one key: the editor's key tables and sequence check,
// committing standard Unicode Thai. Free of any input-method server, so it is tested on its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ime/ime_key.h"
#include "ime/typed_run.h"
#include "settings/typing_options.h"
#include "typing/thai_key_table.h"

namespace koraven::ime {

struct KeyAnswer {
  enum class Verdict {
    PassOn,   // the client handles the key itself
    Commit,   // text goes into the client; the key is used up
    Refuse,   // an invalid sequence: nothing goes in, the bell rings
    Swallow,  // used up with nothing to commit (the toggle key)
  };
  Verdict verdict = Verdict::PassOn;
  std::string text;  // UTF-8, for Commit
};

class ThaiComposer {
 public:
  ThaiComposer();

  // The keyboard type and the toggle key; what was typed before stays known.
  void setOptions(const settings::TypingOptions& options);
  const settings::TypingOptions& options() const { return options_; }

  bool thaiMode() const { return thaiMode_; }
  void setThaiMode(bool on) { thaiMode_ = on; }

  // One key. clientBefore is the character before the caret (or before the selection the
  // character replaces) as the client reports it, as a TIS-620 byte; nullopt when the client
  // reports no surrounding text.
  KeyAnswer key(const ImeKey& key, std::optional<unsigned char> clientBefore);

  // The caret went elsewhere (a click, focus, a reset): what was typed is no longer before it.
  void caretMoved() { typed_.forget(); }

  // The client's report of its text before the caret (or before its selection), UTF-8: a report
  // that what was typed explains not tells that the caret moved.
  void clientReported(std::string_view beforeCaret) { typed_.clientReported(beforeCaret); }

 private:
  unsigned char previous(std::optional<unsigned char> clientBefore) const;
  KeyAnswer character(const ImeKey& key, std::optional<unsigned char> clientBefore);

  settings::TypingOptions options_;
  typing::ThaiKeyTable table_;
  bool thaiMode_ = true;
  bool toggleDown_ = false;
  // What went into the client since the caret last moved: known at once, while the client's own
  // report of its text may still be on its way.
  TypedRun typed_;
};

}  // namespace koraven::ime
