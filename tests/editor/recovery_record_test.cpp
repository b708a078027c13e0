// .unsaved.kept, read from its written form: the recovery files the editor wrote, by which it
// tells its own from a designer's.
#include "editor/recovery_record.h"

#include <gtest/gtest.h>

namespace tarn::test {
namespace {

// An entry pairs a file name with its checksum and length, held together as one string. The
// expected entries stand in the other order than the lines, so order does not matter for equality;
// writing puts unsaved-2.tmk first again, as '-' sorts before '.'.
TEST(RecoveryRecord, ReadsTheFilesAndTheirChecksums) {
  const std::string text =
      "Tarnwick kept boards 1\n"
      "unsaved-2.tmk 00112233445566ff 9042\n"
      "unsaved.tmk af63dc4c8601ec8c 1\n";
  std::string why;
  const std::optional<RecoveryRecord> record = parseRecoveryRecord(text, why);
  ASSERT_TRUE(record) << why;
  EXPECT_EQ(*record, (RecoveryRecord{{"unsaved.tmk", "af63dc4c8601ec8c 1"},
                                     {"unsaved-2.tmk", "00112233445566ff 9042"}}));
  EXPECT_EQ(recoveryRecordText(*record), text);
  // A header with no lines after it is a valid record of no files, not a failure.
  EXPECT_EQ(parseRecoveryRecord("Tarnwick kept boards 1\n", why), RecoveryRecord{});
}

// One bad line refuses the whole record. The header must match to its line feed, names carry no
// folder, and a checksum is 16 lowercase hex digits, a blank and an unsigned length.
TEST(RecoveryRecord, RefusesABrokenOneWithItsReason) {
  struct Case {
    std::string text, why;
  } cases[] = {
      {"", "it does not start with \"Tarnwick kept boards 1\""},
      {"unsaved.tmk af63dc4c8601ec8c 1\n", "it does not start with \"Tarnwick kept boards 1\""},
      {"Tarnwick kept boards 2\n", "a version this editor does not know"},
      {"Tarnwick kept boards 1\r\n", "it does not start with \"Tarnwick kept boards 1\""},
      {"Tarnwick kept boards 1\nunsaved.tmk af63dc4c8601ec8c 1", "the last line is cut short"},
      {"Tarnwick kept boards 1\nunsaved.tmk af63dc4c8601ec8c 1\r\n", "a line's checksum is broken"},
      {"Tarnwick kept boards 1\nunsaved.tmk\n", "a line does not start with a file name"},
      {"Tarnwick kept boards 1\n af63dc4c8601ec8c 1\n", "a line does not start with a file name"},
      {"Tarnwick kept boards 1\n../x.tmk af63dc4c8601ec8c 1\n",
       "a line does not start with a file name"},
      {"Tarnwick kept boards 1\nunsaved.tmk AF63DC4C8601EC8C 1\n", "a line's checksum is broken"},
      {"Tarnwick kept boards 1\nunsaved.tmk af63dc4c8601ec8 1\n", "a line's checksum is broken"},
      {"Tarnwick kept boards 1\nunsaved.tmk af63dc4c8601ec8c\n", "a line's checksum is broken"},
      {"Tarnwick kept boards 1\nunsaved.tmk af63dc4c8601ec8c -1\n", "a line's checksum is broken"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(parseRecoveryRecord(c.text, why), std::nullopt) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
  }
}

// Empty input leaves the 64-bit FNV-1a offset basis unchanged, which gives the first value. The
// length after the blank is in decimal.
TEST(RecoveryRecord, TheChecksumIsFnv1aAndTheLength) {
  EXPECT_EQ(recoveryChecksum(""), "cbf29ce484222325 0");
  EXPECT_EQ(recoveryChecksum("a"), "af63dc4c8601ec8c 1");
  EXPECT_EQ(recoveryChecksum("foobar"), "85944171f73967e8 6");
}

}  // namespace
}  // namespace tarn::test
