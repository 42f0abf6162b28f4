// What the input method put before the caret since the caret last moved, and whether the
// client's reports of its text still agree with it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koraven::ime {

// The client's reports come late: one may still show the text as it was a few characters ago.
// So a report is taken as news only when no state of the run since the last one it showed
// explains it: the caret was moved without a key (a click, in a client that tells nobody).
class TypedRun {
 public:
  TypedRun() { forget(); }

  bool empty() const { return typed_.empty(); }
  // The last character of the run, as TIS-620.
  unsigned char last() const { return static_cast<unsigned char>(typed_.back()); }

  void add(unsigned char c);
  // Backspace: the last character is taken away.
  void takeBack();
  void forget();

  // The client's text before its caret (or before its selection), UTF-8. False when it shows
  // that the caret went elsewhere: the run is then forgotten.
  bool clientReported(std::string_view beforeCaret);

 private:
  void addState();

  std::string typed_;  // TIS-620, the latest last
  // The run as the client shows it after each change, UTF-8: states_[0] is before the run.
  std::vector<std::string> states_;
  // The client's text before the run began, once a report showed part of the run after it.
  std::optional<std::string> origin_;
  std::size_t shown_ = 0;  // the latest state a report showed; later reports show no earlier one
};

}  // namespace koraven::ime
