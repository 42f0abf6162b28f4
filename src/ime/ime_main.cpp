// koraven-ime: the Thai typing engine as an input method for every program of the desktop.
// The input-method server starts it with --ibus, as its component file says.
#include <ibus.h>

#include <cstdio>
#include <cstring>

#include "ime/ibus_engine.h"

namespace {

constexpr const char* kEngineName = "koraven";
constexpr const char* kBusName = "org.koraven.IBus.Koraven";

void quit(IBusBus*, gpointer) { ibus_quit(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--ibus") != 0) {
    std::fprintf(stderr, "usage: %s --ibus\n(started by the input-method server)\n", argv[0]);
    return 2;
  }
  ibus_init();
  IBusBus* bus = ibus_bus_new();
  if (!ibus_bus_is_connected(bus)) {
    std::fprintf(stderr, "koraven-ime: no input-method server to connect to\n");
    return 1;
  }
  g_signal_connect(bus, "disconnected", G_CALLBACK(quit), nullptr);
  IBusFactory* factory = ibus_factory_new(ibus_bus_get_connection(bus));
  ibus_factory_add_engine(factory, kEngineName, koraven::ime::thaiEngineType());
  ibus_bus_request_name(bus, kBusName, 0);
  ibus_main();
  return 0;
}
