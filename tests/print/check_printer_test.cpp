// The printer check against fake printers: measurements, the no-printer message, odd driver answers.
#include "print/check_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/fake/fake_services.h"

namespace koraven::print {
namespace {

using platform::PrinterPage;

// A printer whose driver fails with something other than NoPrinter.
class BrokenPrinter : public platform::Printer {
 public:
  std::vector<std::string> queues() override { return {"Broken"}; }
  PrinterPage page(const platform::PrintDestination&) override { throw std::runtime_error("printer does not answer"); }
  bool present(const platform::PrintDestination&) override { return true; }  // listed, yet mute
  std::unique_ptr<platform::PrintJob> startJob(const platform::PrintDestination&, std::string_view,
                                               platform::PrintStatus& status) override {
    status = platform::PrintStatus::NoPrinter;
    return nullptr;
  }
};

class CheckPrinterTest : public ::testing::Test {
 protected:
  platform::fake::FakePrinter printer;
  platform::fake::FakeMessageBoxes messages;
  PrinterState state;
};

TEST_F(CheckPrinterTest, MeasuresDrawableAreaAndHalvesTheUnreachableStrips) {
  printer.pageInfo = {11906, 16838, 11906 - 720, 16838 - 400};
  EXPECT_TRUE(checkPrinter(printer, messages, state));
  EXPECT_TRUE(state.printerOK);
  EXPECT_EQ(state.printableSize, (PageSize{11186, 16438}));
  EXPECT_EQ(state.minMargins, (settings::PageMargins{360, 360, 200, 200}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CheckPrinterTest, DrawableAreaLargerThanPaperGivesZeroMargins) {
  printer.pageInfo = {11906, 16838, 12000, 17000};
  EXPECT_TRUE(checkPrinter(printer, messages, state));
  EXPECT_EQ(state.printableSize, (PageSize{12000, 17000}));
  EXPECT_EQ(state.minMargins, (settings::PageMargins{0, 0, 0, 0}));
}

TEST_F(CheckPrinterTest, NoPrinterShowsTheMessageAndTurnsThePrinterOff) {
  ASSERT_TRUE(checkPrinter(printer, messages, state));  // was fine before the printer went away
  const PrinterState before = state;
  printer.installed = false;
  EXPECT_FALSE(checkPrinter(printer, messages, state));
  EXPECT_FALSE(state.printerOK);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "プリンタが設定されていません。\n\n"
            "システムのプリンタ設定を使って、プリンタの設定を行ってください。");
  EXPECT_EQ(messages.shown[0].flags, 48);
  EXPECT_EQ(state.printableSize, before.printableSize);
  EXPECT_EQ(state.minMargins, before.minMargins);
}

TEST_F(CheckPrinterTest, DriverAnswersWithoutADrawableAreaCountAsNoPrinter) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    PrinterPage page;
  } cases[] = {
      {"zero drawable width", {11906, 16838, 0, 16000}},
      {"zero drawable height", {11906, 16838, 11000, 0}},
      {"negative paper", {-1, 16838, 11000, 16000}},
      {"not a number", {11906, 16838, nan, 16000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::fake::FakeMessageBoxes shown;
    printer.pageInfo = c.page;
    state.printerOK = true;
    EXPECT_FALSE(checkPrinter(printer, shown, state));
    EXPECT_FALSE(state.printerOK);
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(shown.shown[0].text, NoPrinterMessage);
  }
}

TEST_F(CheckPrinterTest, AnyDriverFailureIsTrapped) {
  BrokenPrinter broken;
  state.printerOK = true;
  EXPECT_FALSE(checkPrinter(broken, messages, state));
  EXPECT_FALSE(state.printerOK);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].flags, 48);
}

TEST_F(CheckPrinterTest, TheFirstCheckTakesTheSystemsDefaultQueue) {
  printer.queueNames = {"Office", "Home"};
  EXPECT_TRUE(checkPrinter(printer, messages, state));
  ASSERT_TRUE(state.destination);
  EXPECT_EQ(state.destination->queue, "Office");
}

// A command without a printer offers the PDF file: No ends there, Yes measures its page.
TEST_F(CheckPrinterTest, WithoutAPrinterACommandOffersThePdfFile) {
  printer.installed = false;
  messages.answers = {platform::mb::IdNo, platform::mb::IdYes};
  EXPECT_FALSE(checkPrinter(printer, messages, state, PdfOffer::Yes));
  EXPECT_FALSE(state.printerOK);
  EXPECT_FALSE(state.destination);
  EXPECT_TRUE(checkPrinter(printer, messages, state, PdfOffer::Yes));
  ASSERT_EQ(messages.shown.size(), 2u);
  for (const auto& shown : messages.shown) {
    EXPECT_EQ(shown.text, NoPrinterPdfMessage);
    EXPECT_EQ(shown.flags, platform::mb::YesNo | platform::mb::IconExclamation);
  }
  ASSERT_TRUE(state.destination);
  EXPECT_TRUE(state.destination->isPdf());
  EXPECT_EQ(state.printableSize, (PageSize{11906, 16838}));
  EXPECT_EQ(state.minMargins, (settings::PageMargins{0, 0, 0, 0}));
  // From then on the PDF file answers every check, also within a run, without a word.
  EXPECT_TRUE(checkPrinter(printer, messages, state));
  EXPECT_EQ(messages.shown.size(), 2u);
}

// A print system that answers for the queues it lists only.
class ListedQueuesOnly : public platform::fake::FakePrinter {
 public:
  PrinterPage page(const platform::PrintDestination& d) override {
    if (!d.isPdf() && std::find(queueNames.begin(), queueNames.end(), d.queue) == queueNames.end())
      throw platform::NoPrinter("gone");
    return FakePrinter::page(d);
  }
};

TEST_F(CheckPrinterTest, AChosenQueueThatIsGoneGivesWayToTheDefaultOneAtTheNextCommand) {
  ListedQueuesOnly listed;
  listed.queueNames = {"Office"};
  state.destination = platform::PrintDestination{.queue = "Gone"};
  // Within a run the queue the job went to must answer.
  EXPECT_FALSE(checkPrinter(listed, messages, state));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, NoPrinterMessage);
  EXPECT_TRUE(checkPrinter(listed, messages, state, PdfOffer::Yes));
  EXPECT_EQ(state.destination->queue, "Office");
  EXPECT_EQ(messages.shown.size(), 1u);
}

// A printer whose support is missing answers nothing, not even for the PDF file.
class WithoutPrintSupport : public platform::fake::FakePrinter {
 public:
  std::vector<std::string> queues() override { return {}; }
  PrinterPage page(const platform::PrintDestination&) override { throw platform::NoPrinter(unavailableReason()); }
  bool present(const platform::PrintDestination&) override { return false; }
  std::string unavailableReason() const override { return "/opt/k/koraven-printing.so: no such file"; }
};

// No printer and no PDF file can help: the message says why, offers nothing, and every check,
// a command's or a run's, with or without a destination chosen, ends there.
TEST_F(CheckPrinterTest, WithoutItsPrintSupportEveryCheckSaysWhyAndOffersNoPdfFile) {
  WithoutPrintSupport missing;
  const struct {
    const char* what;
    std::optional<platform::PrintDestination> destination;
    PdfOffer offer;
  } cases[] = {
      {"a command's first check", std::nullopt, PdfOffer::Yes},
      {"a command, the PDF file chosen", platform::PrintDestination{}, PdfOffer::Yes},
      {"within a run", platform::PrintDestination{.queue = "Office"}, PdfOffer::No},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.shown.clear();
    messages.answers = {platform::mb::IdYes};  // a PDF offer would take it
    PrinterState s;
    s.printerOK = true;
    s.destination = c.destination;
    EXPECT_FALSE(checkPrinter(missing, messages, s, c.offer));
    EXPECT_FALSE(s.printerOK);
    EXPECT_EQ(s.destination, c.destination);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, std::string(PrintingUnavailableMessage) + missing.unavailableReason());
    EXPECT_EQ(messages.shown[0].flags, platform::mb::Ok | platform::mb::IconExclamation);
  }
}

TEST(TwipsPerMm, IsFourteenFortyOverTwentyFivePointFour) {
  EXPECT_FLOAT_EQ(TwipsPerMm, 1440.0f / 25.4f);
  EXPECT_FLOAT_EQ(210 * TwipsPerMm, 11905.512f);
}

}  // namespace
}  // namespace koraven::print
