// The editor's typing cases for the end-to-end tests of other programs:
//   list            one line per case that needs no text of the editor's own: its number, keyboard
//                   type, the standard Unicode text expected and the bells, tab-separated
//   type N          types case N on the X server's keyboard through XTest, key by physical key
//                   (the keys the case names as a US keyboard places them), so that the same keys
//                   reach a Japanese or NEC keymap; it starts and ends in Thai mode (F10)
//   keys NAME...    presses the keys at those places (AC03 is D on a US keyboard; +AC03 with Shift)
//   bells FILE      adds a line to FILE for every bell the X server rings, until killed
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "charset/thai_unicode.h"
#include "platform/text_box.h"
#include "typing/typing_cases.h"

// Last: X's macros (None, Bool) would break the headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using koraven::typing::testing::Keystroke;
using koraven::typing::testing::TypingCase;
namespace vk = koraven::platform::vk;
namespace sm = koraven::platform::shiftmask;

struct PhysicalKey {
  std::string name;  // the keyboard extension's name of the key's place, as AC03
  bool shift = false;
};

// Where a US keyboard has each key character: the same place on every keyboard.
std::map<int, PhysicalKey> usKeyPlaces() {
  struct Row {
    const char* prefix;
    int first;
    std::string_view plain, shifted;
  };
  const Row rows[] = {{"AE", 1, "1234567890-=", "!@#$%^&*()_+"},
                      {"AD", 1, "qwertyuiop[]", "QWERTYUIOP{}"},
                      {"AC", 1, "asdfghjkl;'", "ASDFGHJKL:\""},
                      {"AB", 1, "zxcvbnm,./", "ZXCVBNM<>?"}};
  std::map<int, PhysicalKey> places;
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < row.plain.size(); ++i) {
      char name[8];
      std::snprintf(name, sizeof name, "%s%02d", row.prefix, static_cast<int>(i) + row.first);
      places[static_cast<unsigned char>(row.plain[i])] = {name, false};
      places[static_cast<unsigned char>(row.shifted[i])] = {name, true};
    }
  }
  places['`'] = {"TLDE", false};
  places['~'] = {"TLDE", true};
  places['\\'] = {"BKSL", false};
  places['|'] = {"BKSL", true};
  places[' '] = {"SPCE", false};
  return places;
}

// The physical keys of a key script, or an empty list when one cannot be typed that way.
std::vector<PhysicalKey> physicalKeys(std::string_view script) {
  static const std::map<int, PhysicalKey> places = usKeyPlaces();
  std::vector<PhysicalKey> keys;
  bool all = true;
  koraven::typing::testing::forEachKeystroke(script, [&](Keystroke k) {
    PhysicalKey key;
    if (const auto it = places.find(k.charCode); k.charCode != 0 && it != places.end()) {
      key = it->second;
    } else if (k.virtualKey == vk::F10 && k.charCode == 0) {
      key.name = "FK10";
    } else if (k.virtualKey == vk::Back) {
      key.name = "BKSP";
    } else {
      all = false;
      return;
    }
    key.shift = key.shift || (k.shiftMask & sm::Shift) != 0;
    keys.push_back(key);
  });
  return all ? keys : std::vector<PhysicalKey>{};
}

bool typedInOtherPrograms(const TypingCase& c) {
  return koraven::typing::testing::needsNoEditorText(c) && !physicalKeys(c.keys).empty();
}

int list() {
  int n = 0;
  for (const TypingCase& c : koraven::typing::testing::kEditorTypingCases) {
    if (typedInOtherPrograms(c)) {
      const std::string text = koraven::charset::thaiBytesToUtf8(koraven::typing::testing::bytes(c.expected));
      std::printf("%d\t%d\t%s\t%d\t%s\n", n, c.keyboard, text.c_str(), c.beeps, c.what);
    }
    ++n;
  }
  return 0;
}

// The keycode of each named key place on this display's keyboard.
std::map<std::string, KeyCode> keycodesByName(Display* display) {
  XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
  if (keyboard == nullptr || XkbGetNames(display, XkbKeyNamesMask | XkbKeyAliasesMask, keyboard) != Success) {
    throw std::runtime_error("the keyboard extension gives no key names");
  }
  std::map<std::string, KeyCode> codes;
  for (int code = keyboard->min_key_code; code <= keyboard->max_key_code; ++code) {
    const std::string name(keyboard->names->keys[code].name, strnlen(keyboard->names->keys[code].name, XkbKeyNameLength));
    if (!name.empty()) codes.emplace(name, static_cast<KeyCode>(code));
  }
  for (int i = 0; i < keyboard->names->num_key_aliases; ++i) {
    const XkbKeyAliasRec& alias = keyboard->names->key_aliases[i];
    const std::string real(alias.real, strnlen(alias.real, XkbKeyNameLength));
    const std::string name(alias.alias, strnlen(alias.alias, XkbKeyNameLength));
    if (const auto it = codes.find(real); it != codes.end()) codes.emplace(name, it->second);
  }
  XkbFreeKeyboard(keyboard, 0, True);
  return codes;
}

void sendKey(Display* display, KeyCode code, bool press) {
  XTestFakeKeyEvent(display, code, press ? True : False, CurrentTime);
  XSync(display, False);
}

int press(const std::vector<PhysicalKey>& keys) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const std::map<std::string, KeyCode> codes = keycodesByName(display);
  const auto shift = codes.find("LFSH");
  for (const PhysicalKey& key : keys) {
    const auto code = codes.find(key.name);
    if (code == codes.end() || shift == codes.end()) {
      std::fprintf(stderr, "no key %s on this keyboard\n", key.name.c_str());
      return 1;
    }
    if (key.shift) sendKey(display, shift->second, true);
    sendKey(display, code->second, true);
    sendKey(display, code->second, false);
    if (key.shift) sendKey(display, shift->second, false);
  }
  XCloseDisplay(display);
  return 0;
}

int type(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(koraven::typing::testing::kEditorTypingCases))) return 2;
  const TypingCase& c = koraven::typing::testing::kEditorTypingCases[index];
  if (!typedInOtherPrograms(c)) return 2;
  std::vector<PhysicalKey> keys = physicalKeys(c.keys);
  // Every case starts and ends in Thai mode, so the next one finds it so.
  if (c.options & koraven::typing::testing::Latin) keys.insert(keys.begin(), {"FK10", false});
  if (c.options & koraven::typing::testing::EndsLatin) keys.push_back({"FK10", false});
  return press(keys);
}

int bells(const char* path) {
  Display* display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion, opcode = 0;
  if (display == nullptr || !XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return 1;
  XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  // Told once it listens, so no bell is missed by a test that waits for this line.
  std::printf("listening\n");
  std::fflush(stdout);
  for (;;) {
    XEvent e;
    XNextEvent(display, &e);
    if (e.type == event && reinterpret_cast<XkbAnyEvent&>(e).xkb_type == XkbBellNotify) {
      if (std::FILE* out = std::fopen(path, "a")) {
        std::fputs("bell\n", out);
        std::fclose(out);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "list") == 0) return list();
  if (argc == 3 && std::strcmp(argv[1], "type") == 0) return type(std::atoi(argv[2]));
  if (argc == 3 && std::strcmp(argv[1], "bells") == 0) return bells(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "keys") == 0) {
    std::vector<PhysicalKey> keys;
    for (int i = 2; i < argc; ++i) keys.push_back(argv[i][0] == '+' ? PhysicalKey{argv[i] + 1, true} : PhysicalKey{argv[i], false});
    return press(keys);
  }
  std::fprintf(stderr, "usage: %s list | type N | keys NAME... | bells FILE\n", argv[0]);
  return 2;
}
