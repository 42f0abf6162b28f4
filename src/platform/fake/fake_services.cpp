// Recording fakes of the small platform services.
#include "platform/fake/fake_services.h"

#include <algorithm>

namespace koraven::platform::fake {

// The message is recorded before the queue is looked at, so one that gets the default IdOk shows
// up in shown too.
int FakeMessageBoxes::showTitled(std::string_view text, int flags, std::string_view title) {
  shown.push_back({std::string(text), flags, std::string(title)});
  if (answers.empty()) return mb::IdOk;
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

namespace {
// An empty queue and a queued nullopt both come back as nullopt. Queuing a nullopt therefore
// cancels one dialog while later ones still get their answers.
template <typename T>
std::optional<T> nextAnswer(std::deque<std::optional<T>>& answers) {
  if (answers.empty()) return std::nullopt;
  auto answer = answers.front();
  answers.pop_front();
  return answer;
}
}  // namespace

// Shares both the request list and the answer queue with saveFile, so a test must queue file
// answers in the order the dialogs will appear, whichever kind they are.
std::optional<FileDialogResult> FakeDialogs::openFile(const FileDialogRequest& request) {
  fileRequests.push_back(request);
  return nextAnswer(fileAnswers);
}
std::optional<FileDialogResult> FakeDialogs::saveFile(const FileDialogRequest& request) {
  fileRequests.push_back(request);
  return nextAnswer(fileAnswers);
}
std::optional<ControlFont> FakeDialogs::chooseFont(const FontDialogRequest& request) {
  fontRequests.push_back(request);
  return nextAnswer(fontAnswers);
}

std::vector<std::string> FakeFontCatalog::screenFonts() {
  if (screenFails) throw std::runtime_error("screen fonts unavailable");
  return screen;
}
std::vector<std::string> FakeFontCatalog::printerFonts() {
  if (printerFails) throw std::runtime_error("no printer");
  return printer;
}
// The empty name is refused even when refusedFaces is empty; otherwise the match is exact, case
// included.
bool FakeFontCatalog::acceptsFace(const std::string& face) {
  return !face.empty() &&
         std::find(refusedFaces.begin(), refusedFaces.end(), face) == refusedFaces.end();
}

bool FakeFontCatalog::hasFaceFor(Script script) {
  return std::find(missingScripts.begin(), missingScripts.end(), script) == missingScripts.end();
}

int FakeSystemServices::systemMetric(int index) {
  switch (index) {
    case sm::CxScreen: return screenWidth;
    case sm::CyScreen: return screenHeight;
    case sm::CxVScroll: return 16;
    case sm::CyCaption: return 20;
    case sm::CyBorder: return 1;
    case sm::CyMenu: return 20;
    case sm::CxFrame: return 4;
    case sm::CyFrame: return 4;
    default: return 0;
  }
}

// Calls nest: true, true, false, false leaves busyDepth at 0, busyMaxDepth at 2 and busyTimes at
// 2. The depth is not held at zero, so a false without its true leaves it negative for a test to
// notice.
void FakeSystemServices::setBusyPointer(bool busy) {
  busyDepth += busy ? 1 : -1;
  if (busy) ++busyTimes;
  busyMaxDepth = std::max(busyMaxDepth, busyDepth);
}

}  // namespace koraven::platform::fake
