// One KORAVEN.INI key read through the 255-byte buffer, and one key written.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/fake/memory_profile.h"
#include "settings/ini_access.h"

namespace koraven::settings {
namespace {

using namespace std::string_literals;

// Hands back its value whole, whatever buffer it is given, and notes what it was asked.
class RawProfile : public platform::ProfileStore {
 public:
  explicit RawProfile(std::optional<std::string> value) : value_(std::move(value)) {}
  // Ignoring bufferSize leaves the cut at 254 characters to getIniString when this store is used;
  // MemoryProfile covers a store that cuts by itself.
  std::string getString(std::string_view, std::string_view, std::string_view fallback,
                        int bufferSize) override {
    askedFallback = std::string(fallback);
    askedBuffer = bufferSize;
    return value_ ? *value_ : askedFallback;
  }
  int putString(std::string_view, std::string_view, std::string_view) override { return result; }

  // Starts non-empty, so finding it empty after the call proves that getIniString reached the
  // store and passed an empty fallback.
  std::string askedFallback = "unset";
  int askedBuffer = 0;
  int result = 1;

 private:
  std::optional<std::string> value_;
};

TEST(GetIniString, ReadsThroughTheBufferCutsAtNulAndTrims) {
  // The s suffix keeps the bytes behind an embedded NUL, where a plain literal would end. The cuts
  // come first and the trimming last: 252 x, three blanks and "tail" are cut to 252 x and two
  // blanks, which trimming then removes.
  struct Case {
    const char* what;
    std::optional<std::string> stored;  // nullopt: the key is missing
    std::string read;
  } cases[] = {
      {"missing key", std::nullopt, ""},
      {"empty value", "", ""},
      {"blanks on both sides", "  Angsana New  ", "Angsana New"},
      {"blanks only", "   ", ""},
      {"inner blanks kept", "Angsana  New", "Angsana  New"},
      {"cut at the first NUL, then trimmed", "ab \0cd"s, "ab"},
      {"NUL first", "\0abc"s, ""},
      {"300 characters give the first 254", std::string(300, 'x'), std::string(254, 'x')},
      {"blanks at the cut are trimmed", std::string(252, 'x') + "   tail", std::string(252, 'x')},
      {"a blank just past the cut is never seen", std::string(254, 'x') + " ", std::string(254, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawProfile profile(c.stored);
    EXPECT_EQ(getIniString(profile, "GeneralOptions", "FontName"), c.read);
    EXPECT_EQ(profile.askedFallback, "");
    // The 255 bytes include the terminating NUL, so at most 254 characters can be read.
    EXPECT_EQ(profile.askedBuffer, 255);
    // A store that fills the buffer the way the profile functions do gives the same.
    platform::fake::MemoryProfile memory(
        c.stored ? "[GeneralOptions]\r\nFontName=" + *c.stored + "\r\n" : "[GeneralOptions]\r\n");
    EXPECT_EQ(getIniString(memory, "GeneralOptions", "FontName"), c.read);
  }
}

TEST(PutIniString, ReturnsTheStoresResult) {
  // The store's number must come through unchanged; 7 would reveal a result squeezed to 0 or 1.
  for (int result : {0, 1, 7}) {
    SCOPED_TRACE(result);
    RawProfile profile("x");
    profile.result = result;
    EXPECT_EQ(putIniString(profile, "GeneralOptions", "FontSize", "12"), result);
  }
  platform::fake::MemoryProfile memory;
  // Only the second write attempt fails. It returns 0 and leaves the text with the first key
  // alone.
  memory.failAtWrite = 2;
  EXPECT_NE(putIniString(memory, "PageLayout", "Header", "&f"), 0);
  EXPECT_EQ(putIniString(memory, "PageLayout", "Footer", "Page &p"), 0);
  EXPECT_EQ(memory.text, "[PageLayout]\r\nHeader=&f\r\n");
}

}  // namespace
}  // namespace koraven::settings
