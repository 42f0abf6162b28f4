// Writes the C++ source of the tool bar's pictures as the program shows them at first, drawn by
// the program's own drawing code: the faces up and both language signs, one device pixel to a
// pixel.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/tool_bar_art.h"
#include "program/command_table.h"

namespace {

// The index becomes part of the array's name, picture0, picture1 and so on, which the table
// written by main uses to refer to it.
void writePicture(std::ofstream& out, const QImage& drawn, int index) {
  // One 32-bit word per pixel, whatever format the drawing came in; the cast of each row to QRgb
  // below relies on it.
  const QImage image = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  out << "const std::uint32_t picture" << index << "[] = {";
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // A new line starts at x = 0, 8, 16 and so on. std::hex stays set on the stream, so without
    // std::dec the array after picture9 would be named picturea.
    for (int x = 0; x < image.width(); ++x) out << (x % 8 ? " " : "\n    ") << "0x" << std::hex << row[x] << std::dec << "u,";
  }
  out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.cpp\n", argv[0]);
    return 2;
  }
  // Drawing needs a GUI application, but no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  struct Picture {
    std::string key;
    QImage image;
  };
  std::vector<Picture> pictures;
  for (const koraven::program::ToolButtonSpec& spec : koraven::program::toolButtonTable()) {
    const std::string name(spec.name);
    // A button without a press look gives two entries, one per language sign; the others give only
    // their raised face.
    if (spec.look == koraven::program::PressLook::None) {
      pictures.push_back({name + ":thai", koraven::app::languageSignPicture(true).toImage()});
      pictures.push_back({name + ":english", koraven::app::languageSignPicture(false).toImage()});
    } else {
      pictures.push_back({name + ":up", koraven::app::buttonPicture(spec.name, QSize(spec.width, spec.height), false).toImage()});
    }
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << "// Made at build time by tools/tool_bar_art from the program's drawing code.\n"
         "#include \"app/tool_bar_pictures_data.h\"\n\nnamespace koraven::app {\nnamespace {\n\n";
  // The arrays come first because the table's initializers name them.
  for (std::size_t i = 0; i < pictures.size(); ++i) writePicture(out, pictures[i].image, int(i));
  out << "\nconst PrebuiltPicture table[] = {\n";
  // The alpha flag is read from the image as drawn, since the converted copy has an alpha channel
  // in every case.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    out << "    {\"" << pictures[i].key << "\", " << pictures[i].image.width() << ", " << pictures[i].image.height()
        << ", " << (pictures[i].image.hasAlphaChannel() ? "true" : "false") << ", picture" << i << "},\n";
  out << "};\n\n}  // namespace\n\nstd::span<const PrebuiltPicture> prebuiltToolBarPictures() { return table; }\n\n"
         "}  // namespace koraven::app\n";
  // Closing flushes the last bytes, so the check below catches a late write error as well as a
  // file that never opened.
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", argv[1]);
    return 1;
  }
  return 0;
}
