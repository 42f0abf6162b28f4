// Page composition and printing over fakes: a recording printer, a print dialog whose user is
// a script run while it is "modal", and helpers that read the printed pages back as lines.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "platform/fake/fake_text_box.h"
#include "print/print_commands.h"
#include "program/commands.h"
#include "program/feature_context.h"
#include "support/feature_rig.h"
#include "typing/input_engine.h"
#include "typing/thai_key_table.h"

namespace koraven::print::testing {

class PrintEditorWindow : public koraven::testing::QuietEditorWindow {
 public:
  platform::ControlFont editFont() const override { return font; }
  void setEditFont(const platform::ControlFont& f) override { font = f; }
  // Ten points: a character is 100 twips wide and a line 200 twips high on the fake printer.
  platform::ControlFont font{"Body", 10};
};


// What the print dialog holds and was told; it outlives the dialog.
struct PrintDialogRecord {
  std::vector<std::string> destinations;
  int destination = -1;  // chosen: set by the dialog, changed by the user
  bool specify = false;
  std::string from = "1", to = "1", copies = "1";
  std::string focus;
  bool progressMode = false, closed = false;
  std::string fileNameLabel;
  std::vector<std::string> copiesLabels, pageNoLabels, percentLabels;
  int repaints = 0;
};

class FakePrintWindow : public PrintWindow {
 public:
  explicit FakePrintWindow(PrintDialogRecord& record) : r(record) {}
  void setDestinations(const std::vector<std::string>& names, int chosen) override {
    r.destinations = names;
    r.destination = chosen;
  }
  int chosenDestination() const override { return r.destination; }
  bool specifyPages() const override { return r.specify; }
  std::string fromPageText() const override { return r.from; }
  std::string toPageText() const override { return r.to; }
  std::string copiesText() const override { return r.copies; }
  void focusFromPage() override { r.focus = "FromPage"; }
  void focusCopies() override { r.focus = "Copies"; }
  void showProgressMode() override { r.progressMode = true; }
  void setFileNameLabel(std::string_view t) override { r.fileNameLabel = t; }
  void setCopiesLabel(std::string_view t) override { r.copiesLabels.emplace_back(t); }
  void setPageNoLabel(std::string_view t) override { r.pageNoLabels.emplace_back(t); }
  void setPercentLabel(std::string_view t) override { r.percentLabels.emplace_back(t); }
  void repaintNow() override { ++r.repaints; }
  void runModal() override {
    if (user) user();
  }
  void close() override { r.closed = true; }

  PrintDialogRecord& r;
  std::function<void()> user;
};

struct PrintRig : koraven::testing::FeatureRig<PrintEditorWindow> {
  PrintRig() {
    table.build(settings.keyboardType);
    // Paper 1000 x 1400 twips reachable to the edge, no margins: lines of ten characters, six
    // lines of 200 twips on a page; the header and footer fonts tell them from the body.
    printer.pageInfo = {1000, 1400, 1000, 1400};
    settings.margins = {0, 0, 0, 0};
    settings.lineSpace = 1;
    settings.paragraphSpace = 1;
    settings.thaiWordWrap = false;
    settings.headerText = "";
    settings.footerText = "";
    settings.headerFont = {"Header", 6, false, false, true};
    settings.footerFont = {"Footer", 8, false, false, false};
    print.clock = [] {
      std::tm t{};
      t.tm_year = 2001 - 1900, t.tm_mon = 3, t.tm_mday = 7, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 30;
      return t;
    };
    print.setPrintWindowFactory([this](PrintWindowEvents& e) {
      ++windowsBuilt;
      dialog = PrintDialogRecord{};
      auto w = std::make_unique<FakePrintWindow>(dialog);
      w->user = [this, &e] {
        if (userScript) userScript(dialog, e);
      };
      return w;
    });
  }

  // FilePrint; the user acts in the dialog while it is open. How the printing ended.
  program::Outcome openPrint(std::function<void(PrintDialogRecord&, PrintWindowEvents&)> user) {
    userScript = std::move(user);
    return print.openPrint();
  }
  // FilePrint with OK at once: all pages, one copy.
  void printAll() {
    openPrint([](PrintDialogRecord&, PrintWindowEvents& e) { e.okClicked(); });
  }
  // FilePrint with the pages from..to and the copies typed in, then OK.
  void printRange(std::string from, std::string to, std::string copies = "1") {
    openPrint([from, to, copies](PrintDialogRecord& d, PrintWindowEvents& e) {
      d.specify = true;
      d.from = from, d.to = to, d.copies = copies;
      e.okClicked();
    });
  }
  const platform::fake::Printout& job(std::size_t i = 0) const { return *printer.jobs.at(i); }

  PrintCommands print{context};
  std::function<void(PrintDialogRecord&, PrintWindowEvents&)> userScript;
  PrintDialogRecord dialog;
  int windowsBuilt = 0;
};

// The body lines of one printed page, top to bottom: the cells drawn at one height joined.
inline std::vector<std::string> bodyLines(const platform::fake::Printout& out, std::size_t page) {
  std::map<double, std::string> byY;
  for (const auto& d : out.texts(page))
    if (d.font.face == "Body") byY[d.y] += d.text;
  std::vector<std::string> lines;
  for (auto& [y, text] : byY) lines.push_back(text);
  return lines;
}

// Every page's body lines.
inline std::vector<std::vector<std::string>> bodyPages(const platform::fake::Printout& out) {
  std::vector<std::vector<std::string>> pages;
  for (std::size_t i = 0; i < out.pages.size(); ++i) pages.push_back(bodyLines(out, i));
  return pages;
}

// The first text drawn on a page in the given font face, if any.
inline std::optional<platform::fake::Drawn> textIn(const platform::fake::Printout& out, std::size_t page,
                                                   const std::string& face) {
  for (const auto& d : out.texts(page))
    if (d.font.face == face) return d;
  return std::nullopt;
}

}  // namespace koraven::print::testing
