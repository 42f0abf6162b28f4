// The Thai engine as the input-method server sees it: its keys handed to a ThaiComposer,
// its answers turned into commits, passed keys and the bell.
#include "ime/ibus_engine.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <optional>
#include <string>

#include "charset/thai_unicode.h"
#include "ime/thai_composer.h"
#include "ime/typing_options_source.h"
#include "platform/ini_profile.h"

namespace koraven::ime {
namespace {

// The bell of the display the clients are on, opened at the first refusal; none without one.
void ringBell() {
  static Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  XBell(display, 0);
  XFlush(display);
}

constexpr const char* kModeProperty = "thai-input";

struct EngineState {
  TypingOptionsSource options{platform::defaultSettingsPath()};
  ThaiComposer composer;
  bool clientTellsText = false;  // the client offers its surrounding text
  // The desktop's input-method indicator shows Thai or Latin input, as the editor's menu check
  // does, and a click on it switches.
  IBusProperty* modeProperty = nullptr;

  void followSettings() {
    if (options.refresh()) composer.setOptions(options.options());
  }
};

struct ThaiEngine {
  IBusEngine parent;
  EngineState* state;
};

struct ThaiEngineClass {
  IBusEngineClass parent;
};

EngineState& stateOf(IBusEngine* engine) { return *reinterpret_cast<ThaiEngine*>(engine)->state; }

// The character before the caret, or before the selection a typed character replaces, as the
// client last reported it.
std::optional<unsigned char> clientBefore(IBusEngine* engine) {
  if (!stateOf(engine).clientTellsText) return std::nullopt;
  IBusText* text = nullptr;
  guint cursor = 0, anchor = 0;
  ibus_engine_get_surrounding_text(engine, &text, &cursor, &anchor);
  if (text == nullptr) return std::nullopt;
  const gchar* utf8 = ibus_text_get_text(text);
  const guint start = cursor < anchor ? cursor : anchor;
  if (utf8 == nullptr || start == 0 || start > g_utf8_strlen(utf8, -1)) return std::nullopt;
  const gchar* after = g_utf8_offset_to_pointer(utf8, start);
  const gchar* before = g_utf8_prev_char(after);
  const std::string bytes = charset::utf8ToThaiBytes(std::string_view(before, after - before));
  if (bytes.size() != 1) return std::nullopt;
  return static_cast<unsigned char>(bytes[0]);
}

void showMode(IBusEngine* engine) {
  EngineState& s = stateOf(engine);
  const bool thai = s.composer.thaiMode();
  ibus_property_set_state(s.modeProperty, thai ? PROP_STATE_CHECKED : PROP_STATE_UNCHECKED);
  ibus_property_set_symbol(s.modeProperty, ibus_text_new_from_static_string(thai ? "ไ" : "A"));
  ibus_engine_update_property(engine, s.modeProperty);
}

gboolean processKeyEvent(IBusEngine* engine, guint keyval, guint /*keycode*/, guint state) {
  EngineState& s = stateOf(engine);
  s.followSettings();
  const bool thaiBefore = s.composer.thaiMode();
  const ImeKey key = imeKeyOf(keyval, state);
  std::optional<unsigned char> before;
  if (key.kind == ImeKey::Kind::Character && !key.release) before = clientBefore(engine);
  const KeyAnswer answer = s.composer.key(key, before);
  switch (answer.verdict) {
    case KeyAnswer::Verdict::PassOn:
      return FALSE;
    case KeyAnswer::Verdict::Commit:
      ibus_engine_commit_text(engine, ibus_text_new_from_string(answer.text.c_str()));
      return TRUE;
    case KeyAnswer::Verdict::Refuse:
      ringBell();
      return TRUE;
    case KeyAnswer::Verdict::Swallow:
      if (s.composer.thaiMode() != thaiBefore) showMode(engine);
      return TRUE;
  }
  return FALSE;
}

void propertyActivate(IBusEngine* engine, const gchar* name, guint /*state*/) {
  if (g_strcmp0(name, kModeProperty) != 0) return;
  ThaiComposer& composer = stateOf(engine).composer;
  composer.setThaiMode(!composer.thaiMode());
  showMode(engine);
}

void focusIn(IBusEngine* engine) {
  EngineState& s = stateOf(engine);
  s.followSettings();
  s.composer.caretMoved();
  IBusPropList* properties = ibus_prop_list_new();
  ibus_prop_list_append(properties, s.modeProperty);
  ibus_engine_register_properties(engine, properties);
  showMode(engine);
}

void caretMoved(IBusEngine* engine) { stateOf(engine).composer.caretMoved(); }

void enable(IBusEngine* engine) {
  // Asking once tells the server that this engine reads the clients' surrounding text.
  ibus_engine_get_surrounding_text(engine, nullptr, nullptr, nullptr);
  stateOf(engine).composer.caretMoved();
}

void setCapabilities(IBusEngine* engine, guint caps) {
  stateOf(engine).clientTellsText = (caps & IBUS_CAP_SURROUNDING_TEXT) != 0;
}

G_DEFINE_TYPE(ThaiEngine, thai_engine, IBUS_TYPE_ENGINE)

// Every report of the client's text, as it comes: the one that shows the caret moved counts even
// when no key follows at once.
void surroundingTextSet(IBusEngine* engine, IBusText* text, guint cursor, guint anchor) {
  IBUS_ENGINE_CLASS(thai_engine_parent_class)->set_surrounding_text(engine, text, cursor, anchor);
  const gchar* utf8 = text != nullptr ? ibus_text_get_text(text) : nullptr;
  if (utf8 == nullptr) return;
  const glong start = std::min(cursor, anchor);
  if (start > g_utf8_strlen(utf8, -1)) return;  // a report that contradicts itself
  const gchar* end = g_utf8_offset_to_pointer(utf8, start);
  stateOf(engine).composer.clientReported(std::string_view(utf8, static_cast<std::size_t>(end - utf8)));
}


void thai_engine_init(ThaiEngine* engine) {
  engine->state = new EngineState;
  engine->state->followSettings();
  engine->state->modeProperty = IBUS_PROPERTY(g_object_ref_sink(ibus_property_new(
      kModeProperty, PROP_TYPE_TOGGLE, ibus_text_new_from_static_string("タイ語入力"), nullptr,
      ibus_text_new_from_static_string("タイ語/英語の切替"), TRUE, TRUE, PROP_STATE_CHECKED,
      nullptr)));
}

void thaiEngineFinalize(GObject* object) {
  EngineState* state = reinterpret_cast<ThaiEngine*>(object)->state;
  g_object_unref(state->modeProperty);
  delete state;
  G_OBJECT_CLASS(thai_engine_parent_class)->finalize(object);
}

void thai_engine_class_init(ThaiEngineClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = thaiEngineFinalize;
  IBusEngineClass* engine = IBUS_ENGINE_CLASS(klass);
  engine->process_key_event = processKeyEvent;
  engine->focus_in = focusIn;
  engine->focus_out = caretMoved;
  engine->reset = caretMoved;
  engine->enable = enable;
  engine->set_capabilities = setCapabilities;
  engine->set_surrounding_text = surroundingTextSet;
  engine->property_activate = propertyActivate;
}

}  // namespace

GType thaiEngineType() { return thai_engine_get_type(); }

}  // namespace koraven::ime
