// Start-up to the first shown window: koraven against a bare Qt editor, measured in one run.
//
// Each iteration starts the bare editor and then koraven (alternating, so both meet the same
// machine load) and takes, for each of them: the wall time to its exit, its peak resident memory
// (the kernel's accounting of the finished process) and, when valgrind is installed, the
// instructions it ran (cachegrind without its cache model, in a run of its own). The counters
// give koraven's figure over the bare editor's, pair by pair, as the minimum and the median of
// the iterations, and the medians of both.
//
// The display is $DISPLAY when set (the X11 platform, as a user starts it), else the offscreen
// platform. KORAVEN_BENCH_NO_INSTRUCTIONS=1 leaves out the instruction counts (they take a few
// seconds a run).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path BuildDir = KORAVEN_BUILD_DIR;

// A settings folder with a complete KORAVEN.INI, so the start is an ordinary one (no help).
const fs::path& settingsHome() {
  static const fs::path home = [] {
    auto dir = fs::temp_directory_path() / ("koraven-startup-bench-" + std::to_string(getuid()));
    fs::create_directories(dir / "koraven");
    std::ofstream(dir / "koraven" / "KORAVEN.INI", std::ios::binary)
        << "[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\n"
           "LanguageToggleKey=F10\r\nFontName=Loma\r\nFontSize=14\r\n"
           "[TextTransfer]\r\nTransferMode=2\r\nDestinationPasteKey=CTRL+V\r\n"
           "[PageLayout]\r\nHeaderFontName=Loma\r\nHeaderFontSize=12\r\n"
           "FooterFontName=Loma\r\nFooterFontSize=12\r\nLineSpace=1\r\nParagraphSpace=1\r\nDefaultPreviewZoom=1/2\r\n";
    return dir;
  }();
  return home;
}

// A document of Thai lines in UTF-8 as long as koraven opens (32,000 bytes at most), which both
// editors open.
const fs::path& thaiDocument() {
  static const fs::path file = [] {
    const fs::path path = settingsHome() / "thai32k.txt";
    const std::string line = "\xE0\xB8\x81\xE0\xB8\xB2\xE0\xB8\xA3\xE0\xB9\x80\xE0\xB8\x82\xE0\xB8\xB5"
                             "\xE0\xB8\xA2\xE0\xB8\x99 \xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2"
                             "\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2 line of text\r\n";
    std::string text;
    while (text.size() + line.size() <= 31900) text += line;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }();
  return file;
}

struct Run {
  double wallSeconds = 0;
  double peakKilobytes = 0;
};

void prepareEnvironment() {
  setenv("XDG_CONFIG_HOME", settingsHome().c_str(), 1);
  setenv("XDG_STATE_HOME", (settingsHome() / "state").c_str(), 1);
  setenv("KORAVEN_QUIT_WHEN_SHOWN", "1", 1);
  if (!getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

// Waits for pid to end, for two minutes at most (a program that stops at a message would keep
// the bench waiting): whether it ended with status 0, and its resource use.
bool endedWell(pid_t pid, rusage& usage) {
  std::mutex m;
  std::condition_variable ended;
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock lock(m);
    if (!ended.wait_for(lock, std::chrono::minutes(2), [&] { return done; })) kill(pid, SIGKILL);
  });
  int status = 0;
  const bool reaped = wait4(pid, &status, 0, &usage) == pid;
  {
    std::lock_guard lock(m);
    done = true;
  }
  ended.notify_one();
  watchdog.join();
  return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs argv to its end; its wall time and peak memory, or nothing when it failed.
std::optional<Run> runToCompletion(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return std::nullopt;
  rusage usage{};
  const bool well = endedWell(pid, usage);
  const auto end = std::chrono::steady_clock::now();
  if (!well) return std::nullopt;
  return Run{std::chrono::duration<double>(end - start).count(), double(usage.ru_maxrss)};
}

std::string valgrindPath() {
  if (getenv("KORAVEN_BENCH_NO_INSTRUCTIONS")) return {};
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const fs::path candidate = fs::path(dir) / "valgrind";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The instructions the program ran, counted by valgrind (also after koraven becomes the editor
// in the same process); a child forked on the way (the session bus's start) is not counted.
std::optional<double> instructions(const std::string& valgrind, const std::vector<std::string>& program) {
  const fs::path logs = settingsHome() / "valgrind";
  fs::remove_all(logs);
  fs::create_directories(logs);
  std::vector<std::string> argv{valgrind, "--tool=cachegrind", "--cache-sim=no", "--trace-children=yes",
                                "--cachegrind-out-file=/dev/null", "--log-file=" + (logs / "%p").string()};
  argv.insert(argv.end(), program.begin(), program.end());
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return std::nullopt;
  rusage usage{};
  if (!endedWell(pid, usage)) return std::nullopt;
  std::ifstream log(logs / std::to_string(pid));
  for (std::string line; std::getline(log, line);) {
    const auto at = line.find("I   refs:");
    if (at == std::string::npos) continue;
    std::string digits;
    for (char c : line.substr(at + 9))
      if (c >= '0' && c <= '9') digits += c;
    if (!digits.empty()) return std::stod(digits);
  }
  return std::nullopt;
}

struct Figures {
  std::vector<double> koraven, bare, ratios;
  void add(double k, double b) {
    koraven.push_back(k);
    bare.push_back(b);
    ratios.push_back(k / b);
  }
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void report(benchmark::State& state, const char* name, const Figures& f, double scale, const char* unit) {
  if (f.ratios.empty()) return;
  const double low = *std::min_element(f.ratios.begin(), f.ratios.end());
  const double middle = median(f.ratios);
  state.counters[std::string(name) + "_ratio_min"] = low;
  state.counters[std::string(name) + "_ratio_median"] = middle;
  state.counters[std::string(name) + "_koraven"] = median(f.koraven) * scale;
  state.counters[std::string(name) + "_bare"] = median(f.bare) * scale;
  std::printf("  %-12s koraven/bare min %.3f median %.3f   (medians: koraven %.2f %s, bare %.2f %s, %zu pairs)\n",
              name, low, middle, median(f.koraven) * scale, unit, median(f.bare) * scale, unit, f.ratios.size());
}

// koraven against the bare editor, both with the same arguments (none, or the file to open).
void BM_KoravenOverBareEditor(benchmark::State& state, bool withFile) {
  prepareEnvironment();
  const std::string bare = (BuildDir / "bench" / "bare_editor").string();
  const std::string koraven = (BuildDir / "koraven").string();
  std::vector<std::string> bareArgs{bare}, koravenArgs{koraven};
  if (withFile) {
    bareArgs.push_back(thaiDocument().string());
    koravenArgs.push_back(thaiDocument().string());
  }
  const std::string valgrind = valgrindPath();
  Figures wall, memory, counted;
  for (auto _ : state) {
    const auto b = runToCompletion(bareArgs);
    const auto k = runToCompletion(koravenArgs);
    if (!b || !k) {
      state.SkipWithError("a program did not start or did not end well");
      return;
    }
    wall.add(k->wallSeconds, b->wallSeconds);
    memory.add(k->peakKilobytes, b->peakKilobytes);
    if (!valgrind.empty()) {
      state.PauseTiming();
      const auto bi = instructions(valgrind, bareArgs);
      const auto ki = instructions(valgrind, koravenArgs);
      if (bi && ki) counted.add(*ki, *bi);
      state.ResumeTiming();
    }
  }
  state.SetLabel(std::string(getenv("DISPLAY") ? "xcb" : "offscreen") + (withFile ? ", a 31.9 KB file" : "") +
                 (valgrind.empty() ? ", no instruction counts" : ""));
  std::printf("%s start-up%s:\n", getenv("DISPLAY") ? "X11" : "offscreen", withFile ? " with a 31.9 KB Thai file" : "");
  report(state, "wall", wall, 1000, "ms");
  report(state, "instructions", counted, 1e-6, "M");
  report(state, "peak_rss", memory, 1.0 / 1024, "MiB");
}

}  // namespace

BENCHMARK_CAPTURE(BM_KoravenOverBareEditor, empty, false)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_KoravenOverBareEditor, file, true)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
