// The text of a printed PDF as a reader of it gets it: printed through the page composition on
// every Thai face of the system's Thai fonts and on a Far-East font, read back with pdftotext,
// compared with the document, the header and the footer (after NFC, white space aside). The
// pages drawn are those of the print job without its text layer, pixel for pixel.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "charset/unicode_text.h"
#include <QPrinter>

#include "platform/fake/fake_services.h"
#include "platform/qt/far_east_codec.h"
#include "platform/qt/printing/qt_print_job.h"
#include "platform/qt/printing/qt_printer.h"
#include "platform/qt/qt_sheet_surface.h"
#include "print/page_composer.h"
#include "print/print_pages.h"
#include "support/temp_folder.h"

namespace koraven {
namespace {

// Every consonant with each vowel above or below it and each tone mark or THANTHAKHAT over that,
// MAITAIKHU, SARA AM after a tone mark, the leading vowels, the other signs and the digits:
// the marks a Thai font shifts or lowers in every context it has.
std::string everyThaiCluster() {
  std::string text;
  int cells = 0;
  auto add = [&](std::string cell) {
    text += cell;
    if (++cells % 9 == 0) text += ' ';
    if (cells % 60 == 0) text += "\r\n";
  };
  const std::string marks[] = {"", "\xE8", "\xE9", "\xEA", "\xEB", "\xEC"};
  const std::string vowels[] = {"", "\xD1", "\xD4", "\xD5", "\xD6", "\xD7", "\xD8", "\xD9", "\xDA"};
  for (unsigned char c = 0xA1; c <= 0xCE; ++c) {
    const std::string consonant(1, static_cast<char>(c));
    for (const std::string& vowel : vowels)
      for (const std::string& mark : marks) add(consonant + vowel + mark);
    add(consonant + "\xE7");
    add(consonant + "\xD3");
    add(consonant + "\xE8\xD3");
    add(consonant + "\xE9\xD3");
    add("\xE0" + consonant + "\xD2\xD0");
    add("\xE1" + consonant + "\xE9\xC7");
  }
  for (const char* other : {"\xC4", "\xC4\xE5", "\xC6\xE5", "\xCF", "\xE2", "\xE3", "\xE4", "\xE6", "\xDF", "\xEE"})
    add(other);
  for (unsigned char d = 0xF0; d <= 0xF9; ++d) add(std::string(1, static_cast<char>(d)));
  return text;
}

// Hiragana, katakana and a few thousand kanji as Shift-JIS, with Latin between them.
std::string farEastText() {
  const auto& codec = platform::qt::FarEastCodec::instance();
  std::string text;
  int n = 0;
  for (unsigned lead : {0x82u, 0x83u, 0x88u, 0x89u, 0x8Au, 0x8Bu, 0x8Cu, 0x8Du, 0x8Eu, 0x8Fu, 0x90u, 0x91u, 0x92u, 0x93u})
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
      if (codec.charOfPair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))) {
        text += static_cast<char>(lead);
        text += static_cast<char>(trail);
        if (++n % 30 == 0) text += " Koraven\r\n";
      }
  return text;
}

QString normalised(const QString& text) {
  QString out;
  for (QChar c : text.normalized(QString::NormalizationForm_C))
    if (!c.isSpace()) out += c;
  return out;
}

QString fromBytes(std::string_view bytes, bool farEast) {
  return normalised(platform::qt::printableUnicode(bytes, farEast));
}

QByteArray run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

QString pdfText(const std::string& pdf, int page = 0) {
  QStringList arguments{"-enc", "UTF-8"};
  if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
  arguments << QString::fromStdString(pdf) << "-";
  return QString::fromUtf8(run("pdftotext", arguments));
}

int pdfPages(const std::string& pdf) {
  const QString info = QString::fromUtf8(run("pdfinfo", {QString::fromStdString(pdf)}));
  for (const QString& line : info.split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

// Every page rendered in grey at 100 dots per inch, one file's bytes each.
std::vector<QByteArray> rendered(const std::string& pdf, const std::string& prefix) {
  run("pdftoppm", {"-r", "100", "-gray", QString::fromStdString(pdf), QString::fromStdString(prefix)});
  std::vector<QByteArray> pages;
  const int count = pdfPages(pdf);
  for (int p = 1; p <= count; ++p) {
    // pdftoppm numbers the files with as many digits as the last page has.
    const std::string number = std::to_string(p);
    const std::string width = std::to_string(count);
    const std::string name = prefix + "-" + std::string(width.size() - number.size(), '0') + number + ".pgm";
    std::ifstream in(name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    pages.push_back(QByteArray::fromStdString(bytes.str()));
  }
  return pages;
}

// One document printed into a PDF file on a face: once as Print writes it, once by the print job
// without its text layer, the pages composed the same way for both.
struct PrintedTwice {
  PrintedTwice(const std::string& face, std::string document, bool farEast) : text(std::move(document)) {
    settings.margins = {20, 20, 20, 20};
    settings.lineSpace = settings.paragraphSpace = 1;
    settings.thaiWordWrap = false;
    // "หัว &p" and "ท้าย &p"; on the Far-East face the same in Japanese ("見出し", "脚注").
    settings.headerText = farEast ? "\x8C\xA9\x8F\x6F\x82\xB5 &p" : "\xCB\xD1\xC7 &p";
    settings.footerText = farEast ? "\x8B\x72\x92\x8D &p" : "\xB7\xE9\xD2\xC2 &p";
    settings.headerFont = {face, 12, false, false, true};
    settings.footerFont = {face, 10, false, false, false};
    state.farEastFont = farEast;
    state.printer.destination = platform::PrintDestination{};
    body = {face, 14};
    {
      platform::PrintStatus status;
      auto job = printer.startJob({.pdfFile = marked}, "test", status);
      EXPECT_TRUE(job) << "no job";
      if (job) compose(*job);
    }
    platform::qt::QtPrintJob plain(printer.makeQPrinter({.pdfFile = raw}));
    compose(plain);
  }

  void compose(platform::PrintJob& job) {
    program::CancelToken cancel;
    print::PageState pages;
    print::PageComposer composer({.settings = settings,
                                  .state = state,
                                  .cancel = cancel,
                                  .printer = printer,
                                  .messages = messages,
                                  .system = system},
                                 pages);
    EXPECT_EQ(print::printPages(composer, pages, cancel, job, text, "doc.txt", body, {}), print::PagesPrinted::Ended);
  }

  // The header and footer of page p as printed.
  QString header(int p) const { return fromBytes(settings.headerText.substr(0, settings.headerText.size() - 2), state.farEastFont) + QString::number(p); }
  QString footer(int p) const { return fromBytes(settings.footerText.substr(0, settings.footerText.size() - 2), state.farEastFont) + QString::number(p); }

  koraven::test::TempFolder folder;
  std::string marked = folder.path("printed.pdf"), raw = folder.path("raw.pdf");
  std::string text;
  settings::Settings settings;
  program::ProgramState state;
  platform::ControlFont body;
  platform::qt::QtPrinter printer;
  platform::fake::FakeMessageBoxes messages;
  platform::fake::FakeSystemServices system;
};

// The document's text, every page's header first and footer last, read from the PDF.
void expectTheDocumentsText(const PrintedTwice& printed, bool farEast) {
  const int pages = pdfPages(printed.marked);
  ASSERT_GE(pages, 2);
  QString body;
  for (int p = 1; p <= pages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    const QString page = normalised(pdfText(printed.marked, p));
    ASSERT_TRUE(page.startsWith(printed.header(p))) << page.left(40).toStdString();
    ASSERT_TRUE(page.endsWith(printed.footer(p))) << page.right(40).toStdString();
    body += page.mid(printed.header(p).size(), page.size() - printed.header(p).size() - printed.footer(p).size());
  }
  // Line ends break lines; they are not printed.
  std::string lines = printed.text;
  std::erase_if(lines, [](char c) { return c == '\r' || c == '\n'; });
  const QString expected = fromBytes(lines, farEast);
  if (body == expected) return;
  qsizetype at = 0;
  while (at < body.size() && at < expected.size() && body[at] == expected[at]) ++at;
  FAIL() << "the text differs from character " << at << ": PDF \"" << body.mid(at, 20).toStdString()
         << "\", document \"" << expected.mid(at, 20).toStdString() << "\"";
}

void expectTheSamePages(const PrintedTwice& printed) {
  const auto before = rendered(printed.raw, printed.folder.path("raw"));
  const auto after = rendered(printed.marked, printed.folder.path("marked"));
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t p = 0; p < before.size(); ++p) {
    EXPECT_FALSE(before[p].isEmpty()) << "page " << p + 1;
    EXPECT_TRUE(after[p] == before[p]) << "page " << p + 1 << " is drawn differently";
  }
}

// The Thai faces installed from the Thai TrueType fonts package.
std::vector<std::string> thaiFaces() {
  std::vector<std::string> faces;
  for (const QString& family : QFontDatabase::families(QFontDatabase::Thai)) {
    if (QFontDatabase::styles(family).isEmpty()) continue;
    faces.push_back(family.toStdString());
  }
  return faces;
}

class ThaiFace : public ::testing::TestWithParam<std::string> {};

TEST_P(ThaiFace, EveryMarkReadsBackAndThePagesAreUnchanged) {
  PrintedTwice printed(GetParam(), everyThaiCluster(), false);
  expectTheDocumentsText(printed, false);
  expectTheSamePages(printed);
}

// The faces of fonts-thai-tlwg; each must be installed, so a missing one fails rather than skips.
INSTANTIATE_TEST_SUITE_P(TlwgFaces, ThaiFace,
                         ::testing::Values("Garuda", "Kinnari", "Laksaman", "Loma", "Norasi", "Purisa", "Sawasdee",
                                           "Tlwg Mono", "Tlwg Typewriter", "Tlwg Typist", "Tlwg Typo", "Umpush",
                                           "Waree"),
                         [](const auto& face) {
                           std::string name = face.param;
                           std::erase(name, ' ');
                           return name;
                         });

TEST(ThaiFaces, EveryFaceTestedIsInstalled) {
  const auto faces = thaiFaces();
  for (const char* face : {"Garuda", "Kinnari", "Laksaman", "Loma", "Norasi", "Purisa", "Sawasdee", "Tlwg Mono",
                           "Tlwg Typewriter", "Tlwg Typist", "Tlwg Typo", "Umpush", "Waree"})
    EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end()) << face;
}

TEST(FarEastFace, JapaneseReadsBackAndThePagesAreUnchanged) {
  PrintedTwice printed("Noto Sans CJK JP", farEastText(), true);
  expectTheDocumentsText(printed, true);
  expectTheSamePages(printed);
}

}  // namespace
}  // namespace koraven
