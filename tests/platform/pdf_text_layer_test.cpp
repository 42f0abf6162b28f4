// Marking a PDF's text objects with their text, on small files laid out as the print job's
// writer lays them out: each span in its text object, everything else as it was, offsets right.
#include "platform/pdf_text_layer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

namespace koraven::platform {
namespace {

std::string deflated(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
  out.resize(size);
  return out;
}

std::string inflated(const std::string& data) {
  std::string out(1 << 20, '\0');
  uLongf size = static_cast<uLongf>(out.size());
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                 static_cast<uLong>(data.size())) != Z_OK)
    return "(not inflated)";
  out.resize(size);
  return out;
}

// A PDF of numbered objects (bodies without "N 0 obj"), with its cross-reference table.
std::string pdfOf(const std::vector<std::string>& bodies) {
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "endobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  char entry[24];
  for (std::size_t offset : offsets) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<<\n/Size " + std::to_string(bodies.size() + 1) + "\n/Root 1 0 R\n>>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

std::string stream(const std::string& dict, const std::string& data) {
  return "<<\n" + dict + ">>\nstream\n" + data + "\nendstream\n";
}

const std::string PageOne = "q\nBT\n/F7 233 Tf\n100 -500 Td <0001> Tj\nET\nQ\nq\n0 0 m 10 10 l S\nQ\nq\nBT\n200 -500 Td <0002> Tj\nET\nQ\n";
const std::string PageTwo = "q\nBT\n100 -500 Td <0003> Tj\nET\nQ\n";

// Page one's contents compressed, with the length in an object of its own as the writer does;
// page two's as they are.
std::string twoPages() {
  const std::string one = deflated(PageOne);
  return pdfOf({"<<\n/Type /Catalog\n/Pages 2 0 R\n>>\n",
                "<<\n/Type /Pages\n/Kids \n[\n3 0 R\n6 0 R\n]\n/Count 2\n>>\n",
                "<<\n/Type /Page\n/Parent 2 0 R\n/Contents 4 0 R\n>>\n",
                stream("/Length 5 0 R\n/Filter /FlateDecode\n", one),
                std::to_string(one.size()) + "\n",
                "<<\n/Type /Page\n/Parent 2 0 R\n/Contents 7 0 R\n>>\n",
                stream("/Length " + std::to_string(PageTwo.size()) + "\n", PageTwo)});
}

// Each object's body as the file's cross-reference table finds it; an entry that does not point
// at its object's header fails the test.
std::map<int, std::string> objectsOf(const std::string& pdf) {
  std::map<int, std::string> objects;
  const std::size_t startxref = pdf.rfind("startxref");
  const std::size_t xref = std::stoul(pdf.substr(startxref + 10));
  EXPECT_EQ(pdf.substr(xref, 4), "xref");
  std::size_t p = pdf.find('\n', pdf.find('\n', xref) + 1) + 1;  // after "xref" and "0 N"
  p += 20;                                                        // object 0
  std::vector<std::size_t> offsets;
  for (int n = 1; pdf.compare(p, 7, "trailer") != 0; ++n, p += 20) offsets.push_back(std::stoul(pdf.substr(p, 10)));
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const std::string header = std::to_string(i + 1) + " 0 obj\n";
    EXPECT_EQ(pdf.substr(offsets[i], header.size()), header) << "object " << i + 1;
    const std::size_t end = pdf.find("endobj\n", offsets[i]);
    objects[static_cast<int>(i + 1)] = pdf.substr(offsets[i] + header.size(), end - offsets[i] - header.size());
  }
  return objects;
}

// The data of a stream object marked by withActualText (its length given directly).
std::string contentOf(const std::string& body) {
  const std::size_t lengthAt = body.find("/Length ") + 8;
  const std::size_t length = std::stoul(body.substr(lengthAt));
  const std::size_t data = body.find("stream\n") + 7;
  const std::string bytes = body.substr(data, length);
  return body.find("/FlateDecode") != std::string::npos ? inflated(bytes) : bytes;
}

TEST(PdfTextLayer, EachTextObjectGetsItsTextInsideItAndNothingElseChanges) {
  const std::string pdf = twoPages();
  const auto marked = withActualText(pdf, {{u"ก", u"น้ำ"}, {u"日本"}});
  ASSERT_TRUE(marked);
  auto objects = objectsOf(*marked);
  ASSERT_EQ(objects.size(), 7u);
  EXPECT_EQ(contentOf(objects[4]),
            "q\nBT\n/Span <</ActualText <FEFF0E01>>> BDC\n/F7 233 Tf\n100 -500 Td <0001> Tj\nEMC\nET\nQ\n"
            "q\n0 0 m 10 10 l S\nQ\n"
            "q\nBT\n/Span <</ActualText <FEFF0E190E490E33>>> BDC\n200 -500 Td <0002> Tj\nEMC\nET\nQ\n");
  EXPECT_EQ(contentOf(objects[7]), "q\nBT\n/Span <</ActualText <FEFF65E5672C>>> BDC\n100 -500 Td <0003> Tj\nEMC\nET\nQ\n");
  const auto before = objectsOf(pdf);
  for (int n : {1, 2, 3, 5, 6}) EXPECT_EQ(objects[n], before.at(n)) << "object " << n;
  EXPECT_NE(marked->find("trailer\n<<\n/Size 8\n/Root 1 0 R\n>>\nstartxref\n"), std::string::npos);
}

TEST(PdfTextLayer, APageWhoseTextsDoNotMatchItsTextObjectsStaysUnmarked) {
  const std::string pdf = twoPages();
  const auto marked = withActualText(pdf, {{u"ก"}, {u"x"}});  // page one has two text objects
  ASSERT_TRUE(marked);
  auto objects = objectsOf(*marked);
  EXPECT_EQ(objects[4], objectsOf(pdf).at(4));
  EXPECT_EQ(contentOf(objects[7]), "q\nBT\n/Span <</ActualText <FEFF0078>>> BDC\n100 -500 Td <0003> Tj\nEMC\nET\nQ\n");
  // Pages without texts given stay as they are too.
  const auto first = withActualText(pdf, {{u"a", u"b"}});
  ASSERT_TRUE(first);
  EXPECT_EQ(contentOf(objectsOf(*first)[7]), PageTwo);
}

TEST(PdfTextLayer, AFileNotLaidOutAsExpectedIsRefused) {
  const std::string pdf = twoPages();
  EXPECT_FALSE(withActualText("", {}));
  EXPECT_FALSE(withActualText("plain text, no PDF", {}));
  EXPECT_FALSE(withActualText(pdf.substr(0, pdf.size() / 2), {{u"a", u"b"}}));
  std::string badOffset = pdf;
  badOffset.replace(badOffset.rfind("startxref\n") + 10, 1, "9");
  EXPECT_FALSE(withActualText(badOffset, {{u"a", u"b"}}));
}

TEST(PdfTextLayer, TextIsWrittenAsUtf16WithItsByteOrderMark) {
  EXPECT_EQ(pdfHexText(u""), "<FEFF>");
  EXPECT_EQ(pdfHexText(u"A\u0E48"), "<FEFF00410E48>");
  EXPECT_EQ(pdfHexText(u"\U0002000B"), "<FEFFD840DC0B>");
}

}  // namespace
}  // namespace koraven::platform
