// Which locales the terminal takes as UTF-8, by their names, as the C library reads them.
#include "frontends/terminal/terminal_locale.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace tarn {
namespace {

// Checks namesUtf8 against a table of locale names, then characterLocaleName against environment
// variables that one EnvironmentChange object sets and unsets.
TEST(TerminalLocale, ACodesetOfUtf8InAnySpellingIsUtf8) {
  struct Case {
    const char* name;
    bool utf8;
  };
  // The codeset is the part after the dot and before any @: "de_DE.utf-8@euro" passes, while
  // "UTF-8" without a dot and "xx.utf8x" with a letter too many do not.
  const Case cases[] = {
      {"C.UTF-8", true},     {"C.utf8", true},
      {"en_GB.UTF-8", true}, {"de_DE.utf-8@euro", true},
      {"ja_JP.Utf_8", true}, {"C", false},
      {"POSIX", false},      {"", false},
      {"en_US", false},      {"en_US.ISO-8859-1", false},
      {"fr_FR@euro", false}, {"ru_RU.KOI8-R", false},
      {"xx.UTF-16", false},  {"xx.utf8x", false},
      {"xx.utf", false},     {"UTF-8", false},
  };
  for (const Case& c : cases) EXPECT_EQ(namesUtf8(c.name), c.utf8) << c.name;
}

TEST(TerminalLocale, TheCharacterTypesLocaleIsTheFirstOfLcAllLcCtypeAndLangThatIsSet) {
  test::EnvironmentChange env;
  env.set("LANG", "en_GB.UTF-8");
  env.set("LC_CTYPE", "");
  env.set("LC_ALL", "");
  EXPECT_EQ(characterLocaleName(), "en_GB.UTF-8") << "empty ones count as unset";
  // LC_ALL is still set but empty, so it is passed over and LC_CTYPE wins over LANG.
  env.set("LC_CTYPE", "C");
  EXPECT_EQ(characterLocaleName(), "C");
  env.set("LC_ALL", "de_DE.utf8");
  EXPECT_EQ(characterLocaleName(), "de_DE.utf8");
  env.unset("LC_ALL");
  env.unset("LC_CTYPE");
  env.unset("LANG");
  EXPECT_EQ(characterLocaleName(), "");
}

}  // namespace
}  // namespace tarn
