// Recording fakes of the small platform services, for tests.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fake/fake_print_job.h"
#include "platform/platform.h"

namespace koraven::platform::fake {

// Records every message; answers with the queued results, then with IdOk.
class FakeMessageBoxes : public MessageBoxes {
 public:
  struct Shown {
    std::string text;
    int flags;
    std::string title = "Koraven";
  };
  int show(std::string_view text, int flags) override { return showTitled(text, flags, "Koraven"); }
  int showTitled(std::string_view text, int flags, std::string_view title) override;
  std::vector<Shown> shown;
  std::deque<int> answers;
};

// Answers each dialog with the queued result (nothing queued: cancelled) and records requests.
class FakeDialogs : public Dialogs {
 public:
  std::optional<FileDialogResult> openFile(const FileDialogRequest& request) override;
  std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) override;
  std::optional<ControlFont> chooseFont(const FontDialogRequest& request) override;
  std::deque<std::optional<FileDialogResult>> fileAnswers;
  std::deque<std::optional<ControlFont>> fontAnswers;
  std::vector<FileDialogRequest> fileRequests;
  std::vector<FontDialogRequest> fontRequests;
};

// Fixed font lists; either list can be made to fail.
class FakeFontCatalog : public FontCatalog {
 public:
  std::vector<std::string> screenFonts() override;
  std::vector<std::string> printerFonts() override;
  bool acceptsFace(const std::string& face) override;
  bool hasFaceFor(Script script) override;
  std::vector<std::string> screen, printer;
  std::vector<Script> missingScripts;  // scripts no face writes
  bool screenFails = false, printerFails = false;
  std::vector<std::string> refusedFaces;  // besides the empty name
};

class FakeHelpEngine : public HelpEngine {
 public:
  struct Call {
    int command;
    int data;
    std::string keyword;
  };
  void setHelpFile(const std::string& path) override { helpFile = path; }
  void winHelp(int command, int data, const std::string& keyword) override {
    calls.push_back({command, data, keyword});
  }
  std::string helpFile;
  std::vector<Call> calls;
};

class FakeSystemServices : public SystemServices {
 public:
  int systemMetric(int index) override;
  double twipsPerPixelX() override { return twipsPerPixel; }
  double twipsPerPixelY() override { return twipsPerPixel; }
  void beep() override { ++beeps; }
  void setBusyPointer(bool busy) override;
  void processEvents() override {
    ++eventRounds;
    if (onProcessEvents) onProcessEvents();
  }
  double twipsPerPixel = 15;
  int screenWidth = 1280, screenHeight = 1024;
  int beeps = 0;
  int busyDepth = 0, busyMaxDepth = 0, busyTimes = 0;
  int eventRounds = 0;
  std::function<void()> onProcessEvents;
};

class FakeKeySender : public KeySender {
 public:
  void sendKeys(std::string_view notation) override { sent.emplace_back(notation); }
  std::vector<std::string> sent;
};

// A print system with one queue ("Fake") with a fixed page, or none; a PDF file beside it that
// records its jobs the same way.
class FakePrinter : public Printer {
 public:
  std::vector<std::string> queues() override {
    if (!installed) return {};
    return queueNames;
  }
  PrinterPage page(const PrintDestination& destination) override {
    ++pagesMeasured;
    if (destination.isPdf()) return pdfPage;
    if (!installed) throw NoPrinter("no printer");
    return pageInfo;
  }
  bool present(const PrintDestination& destination) override {
    ++presenceAsked;
    return destination.isPdf() || installed;
  }
  // Each job's printout goes to jobs, and where it went to destinations; failures on demand:
  // no job at all (startFailure), the failEndPageAt-th page break, the end of the document.
  std::unique_ptr<PrintJob> startJob(const PrintDestination& destination, std::string_view title,
                                     PrintStatus& status) override {
    if ((!installed && !destination.isPdf()) || startFailure != PrintStatus::Ok) {
      status = startFailure != PrintStatus::Ok ? startFailure : PrintStatus::NoPrinter;
      return nullptr;
    }
    status = PrintStatus::Ok;
    jobs.push_back(std::make_shared<Printout>());
    jobs.back()->title = std::string(title);
    destinations.push_back(destination);
    return std::make_unique<FakePrintJob>(jobs.back(), failEndPageAt, failEnd, destination.isPdf() ? pdfPage : pageInfo);
  }
  bool installed = true;
  // How often a page was measured (each time a printer is set up for it) and the presence asked.
  int pagesMeasured = 0, presenceAsked = 0;
  std::vector<std::string> queueNames{"Fake"};
  // A4 with a 1/4-inch unreachable strip on each side.
  PrinterPage pageInfo{11906, 16838, 11906 - 720, 16838 - 720};
  // A4 reachable to the edge.
  PrinterPage pdfPage{11906, 16838, 11906, 16838};
  std::vector<std::shared_ptr<Printout>> jobs;
  std::vector<PrintDestination> destinations;
  PrintStatus startFailure = PrintStatus::Ok;
  int failEndPageAt = 0;
  bool failEnd = false;
};

}  // namespace koraven::platform::fake
