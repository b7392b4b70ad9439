/*
 * Tests ${NAME} substitution, NAME=VALUE parsing for --set, and how the batch runner applies both
 * to script lines. Substitute copies the text, replaces each ${name} with its value in a single
 * pass, turns $${ into a literal ${, and fails with a message on unknown, empty or malformed
 * names. SetVariable returns an empty string on success and a message otherwise. The runner tests
 * show that every line is substituted before any command runs, that a substituted value stays one
 * positional word, and that a later --set replaces an earlier one.
 */
#include "batch/variables.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_script.h"

namespace wrimple::batch {
namespace {

using testing::RunScript;

// loop's value looks like a reference, which shows that values are inserted without a second pass.
const Variables kVariables = {{"in", "a b.jpg"}, {"n", "3"}, {"loop", "${in}"}};

struct Substitution {
  const char* text;
  const char* expected;
};

TEST(ScriptVariables, ReplacesEachNameAndKeepsEverythingElse) {
  const Substitution cases[] = {
      {"${in}", "a b.jpg"},
      {"x${n}y${n}", "x3y3"},
      {"${loop}", "${in}"},      // a value is not scanned again
      {"$${in}", "${in}"},       // the literal ${
      {"$$${n}", "$${n}"},       // read from the left: a $, then the escape
      {"$${n}${n}", "${n}3"},
      {"$in $ {n} $", "$in $ {n} $"},
      {"", ""},
  };
  // Tracing "$${n}${n}": the escape yields "${", then "n}" is copied, then ${n} becomes 3, giving
  // "${n}3". A $ that starts neither ${ nor $${ is copied as written.
  for (const Substitution& c : cases) {
    std::string result, error;
    EXPECT_TRUE(Substitute(c.text, kVariables, result, error)) << c.text << ": " << error;
    EXPECT_EQ(result, c.expected) << c.text;
  }
}

TEST(ScriptVariables, RefusesUnknownMalformedAndUnclosedNames) {
  const Substitution cases[] = {
      {"${out}", "unknown variable 'out' (give it a value with --set out=VALUE)"},
      {"a${in", "${ without its closing } in 'a${in'"},
      {"${}", "'${}' is not a variable name"},
      {"${1st}", "'${1st}' is not a variable name"},
      {"${a b}", "'${a b}' is not a variable name"},
  };
  for (const Substitution& c : cases) {
    std::string result, error;
    EXPECT_FALSE(Substitute(c.text, kVariables, result, error)) << c.text;
    // The error must start with the expected text; anything after that is not checked.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.text << ": " << error;
  }
}

TEST(ScriptVariables, SetTakesNameEqualsValueAndTheLastValueWins) {
  Variables v;
  // Only the first '=' splits, so the value is x=1.png. An empty value is allowed, and setting out
  // again replaces x=1.png with y.png.
  EXPECT_EQ(SetVariable("out=x=1.png", v), "");
  EXPECT_EQ(SetVariable("_n2=", v), "");
  EXPECT_EQ(SetVariable("out=y.png", v), "");
  EXPECT_EQ(v, (Variables{{"out", "y.png"}, {"_n2", ""}}));
  // These are refused: a word with no '=', an empty name, a name that starts with a digit, and a
  // name containing '-'.
  for (const char* bad : {"out", "=1", "2x=1", "a-b=1"}) EXPECT_NE(SetVariable(bad, v), "") << bad;
}

TEST(ScriptVariables, RunnerSubstitutesArgumentsAndOptionValuesOnly) {
  // agg is given twice, and only the later 9 reaches the state dump. a's value is substituted in a
  // bare word, a quoted word and an option value alike, while $${a} prints as ${a}.
  const auto r = RunScript(
      "echo ${a} \"q ${a}\" key=${a} $${a}\n"
      "blank-source\nblank-source\nmerge bias=${bias}\n"
      "aggressiveness ${agg}\nstate\n",
      {"--set", "a=x=1 cancel", "--set", "bias=7", "--set", "agg=2", "--set", "agg=9"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The value's blank and '=' stay inside its one word.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "x=1 cancel q x=1 cancel key=x=1 cancel ${a}");
  EXPECT_NE(r.out.find("\nMergeBias=7\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nAggressiveness=9\n"), std::string::npos);
}

TEST(ScriptVariables, AValueMadeOfAnOptionOrAFlagStaysPositional) {
  // rotate's flag `cancel` and a key=value word, coming from a variable, are
  // the command's positionals: rotate takes no third positional.
  const auto flag = RunScript("blank-source\nrotate 1 90 ${f}\n", {"--set", "f=cancel"});
  EXPECT_EQ(flag.status, 1);
  EXPECT_NE(flag.err.find("too many arguments"), std::string::npos) << flag.err;
  const auto key = RunScript("blank-source\nrotate 1 ${o}\n", {"--set", "o=x=1"});
  EXPECT_EQ(key.status, 1);
  // x=1 is not reported as an unknown option, so it was taken as a positional word; the failure
  // comes from rotate refusing it as such.
  EXPECT_EQ(key.err.find("unknown option"), std::string::npos) << key.err;
}

TEST(ScriptVariables, AnUnknownNameIsAScriptErrorBeforeAnyCommandRuns) {
  const auto r = RunScript("echo first\necho ${missing}\n", {"--set", "other=1"});
  EXPECT_EQ(r.status, 1);
  // Nothing is printed, because every line is substituted and checked before the first echo runs.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "-:2: unknown variable 'missing' (give it a value with --set missing=VALUE)\n");
  // --set with no value, or with a value lacking '=', is refused with a message that names --set.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--set"}, {"--set", "x"}}) {
    const auto b = RunScript("echo ok\n", bad);
    EXPECT_EQ(b.status, 1);
    EXPECT_NE(b.err.find("--set"), std::string::npos) << b.err;
  }
}

TEST(ScriptVariables, ScriptsWithoutThemRunAsWritten) {
  // Only the ${...} form is substituted, so $HOME stays as written even though HOME is set.
  const auto r = RunScript("echo $HOME \"cost $5\" $ {x} $\n", {"--set", "HOME=no"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "$HOME cost $5 $ {x} $\n");
}

TEST(ScriptVariables, OneScriptSavesWhereTheCommandLineSays) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "wrimple_variables_test";
  // Removing the folder first stops a file left by an earlier run from satisfying the exists
  // check. The blank in the file name shows that a substituted path stays one argument.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string out = (folder / "out file.png").string();
  const auto r = RunScript("blank-source\nsave-as ${out} filter=3\n", {"--set", "out=" + out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(out));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wrimple::batch
