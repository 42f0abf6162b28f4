// Start-up to the first shown window: koraven against a bare Qt editor, measured in one run.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::filesystem::path BuildDir = KORAVEN_BUILD_DIR;

// A settings folder with a complete KORAVEN.INI, so the start is an ordinary one (no help).
std::string settingsHome() {
  static const std::string home = [] {
    auto dir = std::filesystem::temp_directory_path() / "koraven-startup-bench";
    std::filesystem::create_directories(dir / "koraven");
    std::ofstream(dir / "koraven" / "KORAVEN.INI", std::ios::binary)
        << "[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\n"
           "LanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n"
           "[TextTransfer]\r\nTransferMode=2\r\nDestinationPasteKey=CTRL+V\r\n"
           "[PageLayout]\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\n"
           "FooterFontName=Loma\r\nFooterFontSize=12\r\nLineSpace=1\r\nParagraphSpace=1\r\nDefaultPreviewZoom=1/2\r\n";
    return dir.string();
  }();
  return home;
}

void runToCompletion(const std::filesystem::path& program) {
  setenv("XDG_CONFIG_HOME", settingsHome().c_str(), 1);
  setenv("XDG_STATE_HOME", (settingsHome() + "/state").c_str(), 1);
  setenv("KORAVEN_QUIT_WHEN_SHOWN", "1", 1);
  if (!getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string path = program.string();
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) std::abort();
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

void BM_BareQtEditorStartup(benchmark::State& state) {
  for (auto _ : state) runToCompletion(BuildDir / "bench" / "bare_editor");
}

void BM_KoravenStartup(benchmark::State& state) {
  for (auto _ : state) runToCompletion(BuildDir / "koraven");
}

// Alternating runs, so that both programs meet the same machine load; the counter
// "ratio" is koraven's time over the bare editor's (the target is at most 1.5).
void BM_KoravenOverBareRatio(benchmark::State& state) {
  double koraven = 0, bare = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    runToCompletion(BuildDir / "bench" / "bare_editor");
    auto t1 = std::chrono::steady_clock::now();
    runToCompletion(BuildDir / "koraven");
    auto t2 = std::chrono::steady_clock::now();
    bare += std::chrono::duration<double>(t1 - t0).count();
    koraven += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = koraven / bare;
  state.counters["bare_ms"] = 1000 * bare / double(state.iterations());
  state.counters["koraven_ms"] = 1000 * koraven / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_BareQtEditorStartup)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_KoravenStartup)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_KoravenOverBareRatio)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
