// The print preview and the layout sample: one opening of the preview window after another
// while the zoom changes, page commands, drawing with progress and stop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "print/page_composer.h"
#include "print/page_state.h"
#include "print/preview_window.h"
#include "program/cancel_token.h"
#include "program/feature_context.h"

namespace koraven::print {

inline constexpr std::string_view InvalidPageNumberMessage = "ページ番号の値が不正です。";

class PreviewRun : private PreviewWindowEvents {
 public:
  using WindowFactory = std::function<std::unique_ptr<PreviewWindow>(PreviewWindowEvents& events)>;

  PreviewRun(program::FeatureContext& context, PageState& pages, WindowFactory makeWindow);
  ~PreviewRun() override;

  // OpenPrintPreview (layoutSample off) or the layout dialog's preview (on), after the printer
  // check: the window opens, and opens again after each zoom change.
  void run(bool layoutSample);
  std::function<std::tm()> clock;

 private:
  void showOnce();
  // PrepareSurface and DrawPage for the current page; the window closes when it was stopped.
  void drawCurrent();

  void firstPaint() override;
  void pageCommand(PageCommand command) override;
  void zoomChosen(int index) override;
  void stopDrawing() override;
  void escapePressed() override;
  bool closeRequested() override;

  program::FeatureContext& context_;
  PageState& pages_;
  WindowFactory makeWindow_;
  std::unique_ptr<PreviewWindow> window_;
  std::unique_ptr<platform::PrintJob> measure_;  // the printer, for the metrics only
  program::CancelToken cancel_;  // Stop, Esc or the close box while a page is drawn
  std::string text_;
  bool drawn_ = false;
  bool idle_ = true;
};

// The zoom of index i (2^(i - 2)) and back.
float zoomOfIndex(int index);
int indexOfZoom(float zoom);

}  // namespace koraven::print
