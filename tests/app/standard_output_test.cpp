// What --help and --version print: every byte arrives, or the failure is said and the status is 1.
#include "app/standard_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace koraven::app {
namespace {

// A short text fails only when it is flushed, a long one already while it is written.
const std::string Short = "Koraven\n";
const std::string Long(1 << 20, 'k');

TEST(PrintForUser, EveryByteArrivesWithStatusZero) {
  for (const std::string& text : {Short, Long}) {
    SCOPED_TRACE(text.size());
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(printForUser(file, text), 0);
    std::rewind(file);
    std::string read(text.size() + 1, '\0');
    read.resize(std::fread(read.data(), 1, read.size(), file));
    EXPECT_EQ(read, text);
    std::fclose(file);
  }
}

TEST(PrintForUser, AFullDeviceIsOneLineOnStandardErrorAndStatusOne) {
  for (const std::string& text : {Short, Long}) {
    SCOPED_TRACE(text.size());
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr) << "no /dev/full on this machine";
    testing::internal::CaptureStderr();
    const int status = printForUser(full, text);
    const std::string said = testing::internal::GetCapturedStderr();
    std::fclose(full);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said, "koraven: cannot write to standard output: No space left on device\n");
  }
}

}  // namespace
}  // namespace koraven::app
