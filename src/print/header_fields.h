// The header and footer templates with their field codes, expanded for one page.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "platform/print_surface.h"
#include "program/shown_file_name.h"

namespace koraven::print {

// What one expansion reads besides the template.
struct FieldValues {
  std::string_view fileName;  // the document's path (UTF-8), or the untitled name
  int pageNo = 1;
  bool printing = false;       // the page goes to the printer
  bool layoutPreview = false;  // the layout sample of the page layout dialog
  // The local date and time, asked afresh by every expansion that has a date or time field.
  std::function<std::tm()> now;
};

// The local time now.
std::tm localNow();

// &F and &f the file name part (upper and lower case), &P the page number, &D the date as
// MM-DD-YYYY, &T the time as HH:MM:SS, && one "&"; the code letter in either case. Any other
// "&" stays as it is. The result is the template's bytes, the numbers among them, with the file
// name as a UTF-8 piece of its own, so that every character of it is printed. Neighbouring
// pieces of one kind are one piece; nothing gives no pieces.
platform::MixedText expandFields(std::string_view fieldTemplate, const FieldValues& values);

// The text after the last "/"; a backslash is part of a name.
using program::fileNamePart;

}  // namespace koraven::print
