// The document as the features that only read it see it: printing names it in the header, the
// footer and the print dialog. The document feature owns it (document::Document).
#pragma once

#include <string>
#include <string_view>

namespace koraven::program {

inline constexpr std::string_view UntitledName = "(無題)";

class DocumentView {
 public:
  DocumentView() = default;
  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;
  virtual ~DocumentView() = default;

  // The path every file operation uses, in its own case, or the untitled name.
  virtual const std::string& fileName() const = 0;
};

}  // namespace koraven::program
