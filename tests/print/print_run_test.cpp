// The print command and its dialog over fakes: range and copies, their checks, progress,
// cancel, printer failures.
#include <gtest/gtest.h>

#include "print/check_printer.h"
#include "print/print_run.h"
#include "print_rig.h"

namespace koraven::print {
namespace {

using testing::bodyLines;
using testing::PrintDialogRecord;
using testing::PrintRig;

// Seven lines a page: 21 lines are pages 1 to 3, each page's first line its page number.
std::string threePages() {
  std::string text;
  // Gives 21 lines with 20 line breaks, the very last line having none. Each line before it is
  // three bytes long, which the page-start check below counts on.
  for (int page = 1; page <= 3; ++page)
    for (int line = 0; line < 7; ++line) text += std::to_string(page) + (page == 3 && line == 6 ? "" : "\r\n");
  return text;
}

std::vector<std::string> firstLines(const platform::fake::Printout& out) {
  std::vector<std::string> result;
  // at(0) throws on a page without body text, so an empty page fails the test. Pages come in the
  // order drawn, copies included, which makes the copy order visible.
  for (std::size_t i = 0; i < out.pages.size(); ++i) result.push_back(bodyLines(out, i).at(0));
  return result;
}

// The fields are the texts as typed in the dialog, because turning them into numbers is part of
// what is tested.
struct RangeCase {
  const char* from;
  const char* to;
  const char* copies;
  std::vector<std::string> pages;  // the first line of each printed page
};

TEST(PrintCommand, PrintsTheRangeCopyAfterCopy) {
  // Numbers are rounded to the nearest whole one: 1.4 to 1.6 becomes pages 1 to 2, 2.6 copies
  // become 3 and 2.4 become 2. A last page after the end stops at page 3, and a range wholly after
  // the end gives no pages.
  const RangeCase cases[] = {
      {"1", "999", "1", {"1", "2", "3"}},
      {"1", "999", "2", {"1", "2", "3", "1", "2", "3"}},
      {"2", "2", "1", {"2"}},
      {"2", "5000", "1", {"2", "3"}},
      {"5", "9", "1", {}},
      {"1.4", "1.6", "1", {"1", "2"}},
      {"1", "1", "2.6", {"1", "1", "1"}},
      {"1", "1", "2.4", {"1", "1"}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to + " x" + c.copies);
    // A new rig for each case, since the fake printer collects its jobs and job() reads the first.
    PrintRig rig;
    rig.edit.setText(threePages());
    rig.printRange(c.from, c.to, c.copies);
    // The copies are repeated inside one job; they do not become jobs of their own.
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    EXPECT_EQ(firstLines(rig.job()), c.pages);
    EXPECT_EQ(rig.job().pagesEnded, static_cast<int>(c.pages.size()));
    // A range without pages still starts a job and ends it normally.
    EXPECT_TRUE(rig.job().ended);
    EXPECT_TRUE(rig.dialog.closed);
    EXPECT_TRUE(rig.messages.shown.empty());
  }
}

TEST(PrintCommand, AllPagesShowsTheProgressOfEachCopyAndPage) {
  PrintRig rig;
  rig.document.name = "/home/user/Letter.txt";
  rig.edit.setText(threePages());
  const program::Outcome outcome = rig.openPrint([](PrintDialogRecord& d, PrintWindowEvents& e) {
    d.specify = false;
    d.from = "junk";  // ignored for all pages
    d.copies = "2";
    e.okClicked();
  });
  EXPECT_EQ(outcome, program::Outcome::Done);
  const PrintDialogRecord& d = rig.dialog;
  EXPECT_TRUE(d.progressMode);
  EXPECT_EQ(d.fileNameLabel, "LETTER.TXT");  // as the editor's caption names it
  EXPECT_EQ(d.copiesLabels, (std::vector<std::string>{"部数: 1/2", "部数: 2/2"}));
  // The label for preparing the printer appears once for the job, while the page labels start
  // again with the second copy.
  EXPECT_EQ(d.pageNoLabels, (std::vector<std::string>{" プリンタの準備中...", "ページ: 1", "ページ: 2", "ページ: 3",
                                                      "ページ: 1", "ページ: 2", "ページ: 3"}));
  EXPECT_EQ(d.percentLabels.back(), "100% 完了");
  // The job title keeps the letter case of the file name; the dialog label puts it in capitals.
  EXPECT_EQ(rig.job().title, "Koraven - Letter.txt");
  EXPECT_EQ(rig.job().pagesEnded, 6);
  // After the job: the last page printed, and the document's pages known.
  EXPECT_EQ(rig.print.pages().pageNo, 3);
  EXPECT_EQ(rig.print.pages().lastPage, 3);
  // pageStart is indexed by page number and holds a position counted from 1: two pages of seven
  // lines at three bytes are 42 bytes, so page 3 starts at 43.
  EXPECT_EQ(rig.print.pages().pageStart[3], 2 * 7 * 3 + 1);  // after 14 lines of three bytes
  // Still true once the job has ended, so this flag cannot be read as a job being under way.
  EXPECT_TRUE(rig.print.pages().printing);
}

TEST(PrintCommand, TheDialogAndTheJobNameTheFileAfterTheLastSlashOnly) {
  PrintRig rig;
  // The backslash is an ordinary character of the name here. Splitting at it too would leave just
  // slash.txt.
  rig.document.name = "/home/user/back\\slash.txt";
  rig.edit.setText("1");
  rig.openPrint([](PrintDialogRecord&, PrintWindowEvents& e) { e.okClicked(); });
  EXPECT_EQ(rig.dialog.fileNameLabel, "BACK\\SLASH.TXT");
  EXPECT_EQ(rig.job().title, "Koraven - back\\slash.txt");
}

TEST(PrintCommand, TheSecondCopyReusesThePageStartsAndThePagesBeforeTheRangeAreNotDrawn) {
  PrintRig rig;
  rig.edit.setText(threePages());
  rig.printRange("3", "3", "2");
  // Page 3 is walked to once (lines of pages 1 and 2, not drawn), then drawn twice.
  EXPECT_EQ(rig.job().pages.size(), 2u);
  EXPECT_EQ(rig.dialog.percentLabels.front(), "0% 完了");
  const auto rounds = rig.system.eventRounds;
  // The first copy lays out 14 lines on the way to page 3 and the seven on it, the second just
  // those seven: 28 rounds. Walking from page 1 again would make 42.
  EXPECT_EQ(rounds, 21 + 7);
}

// focus is the name the fake window records when told to move the focus, which must land on the
// field the user has to correct.
struct InvalidCase {
  const char* from;
  const char* to;
  const char* copies;
  std::string_view message;
  const char* focus;
};

TEST(PrintCommand, RefusesAnInvalidRangeOrCopiesAndStaysOpen) {
  // A range is refused when it runs backwards, starts below 1 or is not a number. Copies of 0.9
  // are refused although rounding would make them 1, so the lower limit is applied to the number
  // before it is rounded.
  const InvalidCase cases[] = {
      {"3", "2", "1", InvalidPagesMessage, "FromPage"},
      {"0", "5", "1", InvalidPagesMessage, "FromPage"},
      {"x", "2", "1", InvalidPagesMessage, "FromPage"},
      {"-1", "2", "1", InvalidPagesMessage, "FromPage"},
      {"1", "2", "0", InvalidCopiesMessage, "Copies"},
      {"1", "2", "many", InvalidCopiesMessage, "Copies"},
      {"1", "2", "0.9", InvalidCopiesMessage, "Copies"},
  };
  for (const InvalidCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to + " x" + c.copies);
    PrintRig rig;
    rig.edit.setText(threePages());
    rig.printRange(c.from, c.to, c.copies);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, c.message);
    EXPECT_EQ(rig.messages.shown[0].flags, platform::mb::IconExclamation);
    EXPECT_EQ(rig.dialog.focus, c.focus);
    EXPECT_FALSE(rig.dialog.closed);
    EXPECT_FALSE(rig.dialog.progressMode);
    // The input is checked before the printer is given a job, so a refusal leaves nothing to end
    // or abort.
    EXPECT_TRUE(rig.printer.jobs.empty());
  }
}

TEST(PrintCommand, AFirstPageAfterTheEndOfTheDocumentPrintsNothing) {
  PrintRig rig;
  rig.edit.setText(threePages());
  // This dialog takes page numbers above 999, unlike the one in the preview. A start after the end
  // is no error either: the job runs with no pages and the dialog closes.
  rig.printRange("1000", "1001");
  EXPECT_TRUE(rig.messages.shown.empty());
  EXPECT_TRUE(rig.dialog.closed);
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.job().pagesEnded, 0);
}

// One line a page (a line pitch of the whole text area): line n is page n and reads "n".
std::string onePerPage(int pages) {
  std::string text;
  // No line break follows the last number, so the text has exactly as many lines as pages.
  for (int p = 1; p <= pages; ++p) text += std::to_string(p) + (p < pages ? "\r\n" : "");
  return text;
}

TEST(PrintCommand, EveryPageOfADocumentOfMoreThanNineHundredNinetyNinePagesIsPrinted) {
  struct Case {
    bool specify;
    const char* from;
    const char* to;
    int first, last;  // the pages printed
  } cases[] = {{false, "1", "1", 1, 1100}, {true, "998", "1001", 998, 1001}, {true, "1099", "5000", 1099, 1100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to);
    PrintRig rig;
    // Seven times the line height of 200 twips is 1400, the whole text area, so a second line
    // cannot fit on a page.
    rig.settings.lineSpace = rig.settings.paragraphSpace = 7;
    rig.edit.setText(onePerPage(1100));
    rig.openPrint([&c](PrintDialogRecord& d, PrintWindowEvents& e) {
      d.specify = c.specify;
      d.from = c.from, d.to = c.to;
      e.okClicked();
    });
    EXPECT_TRUE(rig.messages.shown.empty());
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    std::vector<std::string> expected;
    for (int p = c.first; p <= c.last; ++p) expected.push_back(std::to_string(p));
    EXPECT_EQ(firstLines(rig.job()), expected);
    // The last page is checked just for the ranges that reach it. The run from 998 to 1001 stops
    // 99 pages before the end.
    if (c.last == 1100) {
      EXPECT_EQ(rig.print.pages().lastPage, 1100);
    }
    EXPECT_EQ(rig.dialog.pageNoLabels.back(), "ページ: " + std::to_string(c.last));
  }
}

TEST(PrintCommand, CancelBeforePrintingClosesTheDialog) {
  PrintRig rig;
  rig.edit.setText("text");
  EXPECT_EQ(rig.openPrint([](PrintDialogRecord&, PrintWindowEvents& e) { e.cancelClicked(); }),
            program::Outcome::Cancelled);
  // The dialog closes on Cancel even though no job was started.
  EXPECT_TRUE(rig.dialog.closed);
  EXPECT_TRUE(rig.printer.jobs.empty());
}

TEST(PrintCommand, CancelBetweenPagesStartsNoFurtherPage) {
  PrintRig rig;
  rig.edit.setText(threePages());
  // Filled in by the dialog script before it clicks OK. The printing runs inside okClicked, so the
  // hook below finds the pointer set when page 2 comes up.
  PrintWindowEvents* events = nullptr;
  rig.system.onProcessEvents = [&] {
    // The user clicks Cancel as soon as page 2 is under way.
    if (rig.dialog.pageNoLabels.back() == "ページ: 2") events->cancelClicked();
  };
  const program::Outcome outcome = rig.openPrint([&events](PrintDialogRecord& d, PrintWindowEvents& e) {
    events = &e;
    d.copies = "2";
    e.okClicked();
  });
  EXPECT_EQ(outcome, program::Outcome::Cancelled);
  // Page 2 already had its label when Cancel came, yet it is not in the printout.
  EXPECT_EQ(firstLines(rig.job()), (std::vector<std::string>{"1"}));
  // Two copies were asked for, but the second is never announced.
  EXPECT_EQ(rig.dialog.copiesLabels.size(), 1u);
  // Cancel ends the job in the normal way, so the page already printed is kept. A printer that has
  // gone makes the job abort, as the last test shows.
  EXPECT_TRUE(rig.job().ended);
  EXPECT_TRUE(rig.dialog.closed);
  EXPECT_TRUE(rig.messages.shown.empty());

  // That Cancel stopped its own job only: the next one prints every page.
  rig.system.onProcessEvents = nullptr;
  // The hook is removed first, because it would click Cancel again at page 2 of this job.
  rig.printAll();
  ASSERT_EQ(rig.printer.jobs.size(), 2u);
  EXPECT_EQ(firstLines(rig.job(1)), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(PrintCommand, WithoutAPrinterDecliningThePdfFileKeepsTheDialogClosed) {
  PrintRig rig;
  rig.printer.installed = false;
  rig.messages.answers = {platform::mb::IdNo};
  // Called without a dialog script, since the offer is declined before any window is built.
  EXPECT_EQ(rig.print.openPrint(), program::Outcome::Failed);
  EXPECT_EQ(rig.windowsBuilt, 0);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text, NoPrinterPdfMessage);
}

TEST(PrintCommand, TheDialogListsThePrintersAndThePdfFileWithTheDefaultChosen) {
  PrintRig rig;
  rig.printer.queueNames = {"Office", "Home"};
  rig.openPrint([](PrintDialogRecord&, PrintWindowEvents& e) { e.cancelClicked(); });
  // The PDF file follows the printers in the list, so its index depends on how many there are.
  EXPECT_EQ(rig.dialog.destinations, (std::vector<std::string>{"Office", "Home", "PDF ファイル"}));
  EXPECT_EQ(rig.dialog.destination, 0);
}

TEST(PrintCommand, ThePrinterChosenIsWhereTheJobGoesAndIsChosenNextTime) {
  PrintRig rig;
  rig.printer.queueNames = {"Office", "Home"};
  rig.edit.setText("text");
  rig.openPrint([](PrintDialogRecord& d, PrintWindowEvents& e) {
    // An index into the list shown, here Office, Home and the PDF file, so 1 means Home.
    d.destination = 1;
    e.okClicked();
  });
  ASSERT_EQ(rig.printer.destinations.size(), 1u);
  EXPECT_EQ(rig.printer.destinations[0].queue, "Home");
  rig.openPrint([](PrintDialogRecord&, PrintWindowEvents& e) { e.cancelClicked(); });
  // The factory gives each opening a fresh record with destination -1, so the 1 comes from the
  // print commands having kept the choice.
  EXPECT_EQ(rig.dialog.destination, 1);
}

// Without a printer, Yes to the offer opens the dialog with the PDF file chosen; OK asks for the
// file's name in Save As, and the job writes that file.
TEST(PrintCommand, WithoutAPrinterThePdfFileIsChosenAndNamedInSaveAs) {
  PrintRig rig;
  rig.printer.installed = false;
  rig.messages.answers = {platform::mb::IdYes};
  rig.edit.setText("text");
  rig.dialogs.fileAnswers = {platform::FileDialogResult{"/home/user/letter.pdf", 1}};
  EXPECT_EQ(rig.openPrint([](PrintDialogRecord&, PrintWindowEvents& e) { e.okClicked(); }), program::Outcome::Done);
  EXPECT_EQ(rig.dialog.destinations, (std::vector<std::string>{"PDF ファイル"}));
  EXPECT_EQ(rig.dialog.destination, 0);
  // The file name is asked for once, at OK; opening the dialog with the PDF file already chosen
  // does not ask.
  ASSERT_EQ(rig.dialogs.fileRequests.size(), 1u);
  const auto& request = rig.dialogs.fileRequests[0];
  EXPECT_EQ(request.title, PdfSaveTitle);
  EXPECT_EQ(request.filter, PdfFileFilter);
  EXPECT_EQ(request.defaultExtension, "pdf");
  ASSERT_EQ(rig.printer.destinations.size(), 1u);
  // Compares the whole destination, so a queue name left beside the file would fail it.
  EXPECT_EQ(rig.printer.destinations[0], (platform::PrintDestination{.pdfFile = "/home/user/letter.pdf"}));
  EXPECT_EQ(rig.job().pagesEnded, 1);
  EXPECT_EQ(rig.messages.shown.size(), 1u);  // the offer only
}

TEST(PrintCommand, SaveAsProposesTheDocumentsNameThenTheFileChosenLast) {
  // The proposal keeps the document's folder and replaces the extension with pdf. The dot in
  // my.notes belongs to the folder, so README there just gains .pdf. A document without a file
  // gets a fixed name and no folder.
  const struct {
    const char* document;
    const char* proposed;
  } cases[] = {
      {"/home/user/Notes/letter.txt", "/home/user/Notes/letter.pdf"},
      {"/home/user/Notes/README", "/home/user/Notes/README.pdf"},
      {"/home/user/my.notes/README", "/home/user/my.notes/README.pdf"},
      {"(無題)", "koraven.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    PrintRig rig;
    rig.document.name = c.document;
    // An empty answer is the user cancelling Save As.
    rig.dialogs.fileAnswers = {std::nullopt};
    rig.openPrint([](PrintDialogRecord& d, PrintWindowEvents& e) {
      d.destination = 1;  // after "Fake"
      e.okClicked();
      // Save As cancelled: the dialog stays as it was, nothing printed.
      EXPECT_FALSE(d.progressMode);
      EXPECT_FALSE(d.closed);
      // The dialog is still open after the cancelled Save As, so the script closes it itself.
      e.cancelClicked();
    });
    ASSERT_EQ(rig.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(rig.dialogs.fileRequests[0].fileName, c.proposed);
    EXPECT_TRUE(rig.printer.jobs.empty());
  }
  PrintRig rig;
  // The first opening prints to this file; the second cancels Save As, as only the name proposed
  // there matters.
  rig.dialogs.fileAnswers = {platform::FileDialogResult{"/tmp/first.pdf", 1}, std::nullopt};
  for (int i = 0; i < 2; ++i)
    rig.openPrint([](PrintDialogRecord& d, PrintWindowEvents& e) {
      d.destination = 1;
      e.okClicked();
      // The first round has printed and closed the dialog, while the second still has it open
      // after Save As was cancelled.
      if (!d.closed) e.cancelClicked();
    });
  ASSERT_EQ(rig.dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(rig.dialogs.fileRequests[1].fileName, "/tmp/first.pdf");
}

struct FailureCase {
  const char* name;
  // Sets the fault on the fake printer. It is called from the dialog script, just before OK.
  std::function<void(platform::fake::FakePrinter&)> fail;
  std::string_view message;
};

TEST(PrintCommand, APrinterFailureDuringTheJobIsOneMessageAndTheDialogCloses) {
  const FailureCase cases[] = {
      {"the job does not start", [](auto& p) { p.startFailure = platform::PrintStatus::StartFailed; },
       PrintErrorMessage},
      {"the second page break fails", [](auto& p) { p.failEndPageAt = 2; }, PrintErrorMessage},
      {"the end of the document fails", [](auto& p) { p.failEnd = true; }, PrintErrorMessage},
      {"the printer is gone after the dialog opened", [](auto& p) { p.installed = false; }, PrintErrorMessage},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    PrintRig rig;
    rig.edit.setText(threePages());
    const program::Outcome outcome = rig.openPrint([&](PrintDialogRecord&, PrintWindowEvents& e) {
      // The fault must come after the dialog has opened. A printer missing earlier would bring up
      // the offer of the PDF file and no print window.
      c.fail(rig.printer);
      e.okClicked();
    });
    EXPECT_EQ(outcome, program::Outcome::Failed);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, c.message);
    EXPECT_TRUE(rig.dialog.closed);
    // A loop, because some failures may leave no job to look at; one that exists must not have
    // ended as if it were complete.
    for (const auto& job : rig.printer.jobs) EXPECT_FALSE(job->ended);
  }
}

// A job measures its printer once, as it starts; between its pages only whether the printer is
// still there is asked (setting a printer up asks the print system much more).
TEST(PrintCommand, AJobMeasuresThePrinterOnceAndAsksForItBeforeEachPage) {
  for (const bool pdf : {false, true}) {
    SCOPED_TRACE(pdf ? "the PDF file" : "a printer");
    PrintRig rig;
    // Both destinations get the same page size, so the PDF run also has three pages and the counts
    // below hold for both.
    rig.printer.pdfPage = rig.printer.pageInfo;  // the same three pages
    if (pdf) rig.dialogs.fileAnswers.push_back(platform::FileDialogResult{"/docs/k.pdf", 1});
    rig.edit.setText(threePages());
    int measuredBeforeOk = -1;
    rig.openPrint([&](PrintDialogRecord& d, PrintWindowEvents& e) {
      // The PDF file is the last entry. For the printer run the choice made by the dialog is left
      // alone.
      if (pdf) d.destination = static_cast<int>(d.destinations.size()) - 1;
      // Taken inside the dialog so that the measuring done while opening it is left out of the
      // comparison.
      measuredBeforeOk = rig.printer.pagesMeasured;
      e.okClicked();
    });
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    EXPECT_EQ(rig.job().pagesEnded, 3);
    EXPECT_EQ(rig.printer.pagesMeasured, measuredBeforeOk);
    // One question for each of the three pages, whether the job goes to a printer or to the file.
    EXPECT_EQ(rig.printer.presenceAsked, 3);
  }
}

TEST(PrintCommand, APrinterGoneBetweenPagesShowsTheNoPrinterMessageOnly) {
  PrintRig rig;
  rig.edit.setText(threePages());
  // The printer disappears once page 2 has its label, with the job already started and page 1
  // printed.
  rig.system.onProcessEvents = [&] {
    if (rig.dialog.pageNoLabels.back() == "ページ: 2") rig.printer.installed = false;
  };
  rig.printAll();
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  // A printer lost between pages has its own message, while one lost between opening the dialog
  // and OK gives the general print error.
  EXPECT_EQ(rig.messages.shown[0].text, NoPrinterMessage);
  // The job is aborted here and not ended, unlike after Cancel.
  EXPECT_TRUE(rig.job().aborted);
  EXPECT_TRUE(rig.dialog.closed);
}

}  // namespace
}  // namespace koraven::print
