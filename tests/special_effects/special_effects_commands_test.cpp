/*
 * Checks the special-effects commands and the seed command through the batch runner. One part runs
 * scripts on a ScriptSession whose 64 x 48 target holds a fixed pattern and whose generator
 * follows Options.seed. Those tests expect the same picture on repeated runs, a different picture
 * for another seed, an untouched target after refused input, and an exact count of random draws. A
 * second part feeds one-line scripts to RunBatch to check argument errors and disabled commands. A
 * third writes a TGA file to a temporary folder, runs every effect on it after open, and compares
 * the saved bytes across seeds.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "special_effects_fixture.h"
#include "support/script_session.h"

namespace wrimple::batch {
namespace {

// A runner session with a patterned 64 x 48 target and one source counted, the
// generator seeded as after the initial update that follows a new source.
class SpecialEffectsScript : public ::testing::Test {
 protected:
  // The default seed 77 is the one EffectsOneRunsOneRoundOfDraws repeats when it builds its
  // expected generator.
  explicit SpecialEffectsScript(std::uint32_t seed = 77) {
    options.seed = seed;
  }
  // A session on the prepared target.
  std::unique_ptr<testing::ScriptSession> Prepared() const {
    // Each call builds a fresh session from the current options, so changing options.seed between
    // calls changes the seed of the next session only.
    auto s = std::make_unique<testing::ScriptSession>(options);
    s->state().SetTargetSize(64, 48);
    // Counting one source makes the source-dependent commands available. Without a source,
    // pencil-draw and dapple are refused, as the runner cases show.
    s->state().SourceCount = 1;
    testing::FillPhotoLike(s->state().Target(), 4);
    // The tests rely on this seeding taking its value from options.seed, since
    // EffectsOneRunsOneRoundOfDraws expects the generator to start from Srand(77).
    s->session().random.SeedFromClock();
    return s;
  }
  // ran receives Run's result, so a caller can tell a failed script apart from one that left the
  // picture unchanged.
  std::vector<std::uint8_t> PictureAfter(const std::string& script, bool& ran) const {
    const auto s = Prepared();
    ran = s->Run(script);
    return testing::PixelsOf(s->state().Target());
  }

  Options options;
};

struct ScriptCase {
  const char* name;
  const char* script;
};
class SeededScript : public SpecialEffectsScript, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(SeededScript, GivesTheSamePictureOnEveryRun) {
  bool first_ran = false, second_ran = false;
  const auto first = PictureAfter(GetParam().script, first_ran);
  const auto second = PictureAfter(GetParam().script, second_ran);
  ASSERT_TRUE(first_ran);
  ASSERT_TRUE(second_ran);
  EXPECT_EQ(first, second);
  // A freshly prepared target serves as the baseline; the test relies on FillPhotoLike with the
  // same argument producing the same pixels each time.
  EXPECT_NE(first, testing::PixelsOf(Prepared()->state().Target())) << "the script changes the target";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SeededScript,
    ::testing::Values(ScriptCase{"Effects1", "effects1 3 2 1 4 5\n"},
                      ScriptCase{"PencilDraw", "pencil-draw\n"},
                      ScriptCase{"Effects2", "effects2 12 40\n"},
                      ScriptCase{"Effects3", "effects3 4\n"},
                      ScriptCase{"Dapple", "dapple 7\n"},
                      ScriptCase{"AllInARow", "effects1 1 1 1 1 1\npencil-draw\neffects2 5 5\ndapple 3\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialEffectsScript, AnotherSeedGivesAnotherPencilPicture) {
  bool ran = false;
  const auto seeded = PictureAfter("pencil-draw\n", ran);
  // Prepared reads options on each call, so only the second picture uses seed 78.
  options.seed = 78;
  EXPECT_NE(PictureAfter("pencil-draw\n", ran), seeded);
}

TEST_F(SpecialEffectsScript, RefusedFieldFailsAndLeavesTheTarget) {
  const auto s = Prepared();
  const auto before = testing::PixelsOf(s->state().Target());
  // An amplitude of 0 is outside 1..100, so effects2 fails with the dialog's message and no pixel
  // changes.
  EXPECT_FALSE(s->Run("effects2 0 10\n"));
  EXPECT_NE(s->err().find("wrimple: error: Enter an integer between 1 and 100.\n"), std::string::npos);
  EXPECT_EQ(testing::PixelsOf(s->state().Target()), before);
  // dapple 11 also fails, and it is compared against the same earlier snapshot, so neither refusal
  // may leave any change behind.
  EXPECT_FALSE(s->Run("dapple 11\n"));
  EXPECT_EQ(testing::PixelsOf(s->state().Target()), before) << "the runner cancels the dialog";
}

TEST_F(SpecialEffectsScript, EffectsOneRunsOneRoundOfDraws) {
  const auto s = Prepared();
  RandomGenerator expected([] { return 0u; });
  expected.Srand(77);
  // With all five arguments 0, the run must consume exactly 2 x 63 x 47 = 5922 draws; 63 and 47
  // are one less than the 64 x 48 target. The next draw from both generators must then match.
  for (int i = 0; i < 2 * 63 * 47; ++i) expected.Rand();
  ASSERT_TRUE(s->Run("effects1 0 0 0 0 0\n"));
  EXPECT_EQ(s->session().random.Rand(), expected.Rand());
}

struct RunnerCase {
  const char* name;
  const char* script;
  int status;
  const char* err;
};
class SpecialEffectsRunner : public ::testing::TestWithParam<RunnerCase> {};

TEST_P(SpecialEffectsRunner, ChecksArgumentsAndEnabling) {
  std::istringstream in(GetParam().script);
  std::ostringstream out, err;
  // "-" makes RunBatch read the script from in. Syntax errors exit with kExitScriptError and a
  // '-:1:' location, while commands refused at run time exit with kExitCommandFailed and a
  // 'wrimple: error:' message. 4294967296 is one past 4294967295, the largest seed accepted.
  EXPECT_EQ(RunBatch({"--seed", "1", "-"}, in, out, err), GetParam().status);
  EXPECT_NE(err.str().find(GetParam().err), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SpecialEffectsRunner,
    ::testing::Values(
        RunnerCase{"SpinOutOfRange", "effects1 0 0 8 0 0\n", kExitScriptError, "-:1: TEAR must be in 0..7"},
        RunnerCase{"MissingSpin", "effects1 0 0 0 0\n", kExitScriptError, "-:1: effects1 needs more arguments"},
        RunnerCase{"FieldNotAnInteger", "effects2 ten 10\n", kExitScriptError, "-:1: AMPLITUDE must be an integer"},
        RunnerCase{"SeedOutOfRange", "seed 4294967296\n", kExitScriptError, "-:1: N must be a number 0..4294967295"},
        RunnerCase{"SeedNotANumber", "seed -1\n", kExitScriptError, "-:1: N must be a number"},
        RunnerCase{"DisabledWithoutSource", "pencil-draw\n", kExitCommandFailed,
                   "wrimple: error: pencil-draw is not available now"},
        RunnerCase{"DappleDisabled", "dapple 5\n", kExitCommandFailed, "wrimple: error: dapple is not available now"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wrimple::batch

namespace wrimple::batch {
namespace {

// A 24-bit uncompressed TGA file of w x h with a smooth pattern, rows bottom
// first.
void WriteTga(const std::string& path, int w, int h) {
  // Bytes 12..15 hold the width and height low byte first, so a width of 120 stores 120 then 0;
  // byte 16 holds the pixel depth of 24.
  std::vector<std::uint8_t> bytes(18, 0);
  bytes[2] = 2;
  bytes[12] = std::uint8_t(w), bytes[13] = std::uint8_t(w >> 8);
  bytes[14] = std::uint8_t(h), bytes[15] = std::uint8_t(h >> 8);
  bytes[16] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Each value wraps modulo 256 in the uint8_t cast. At x=3, y=2 the three bytes are 72, 46
      // and 5.
      bytes.push_back(std::uint8_t(60 + x * 2 + (x * y) % 7));
      bytes.push_back(std::uint8_t(40 + y * 3 + (x + y) % 5));
      bytes.push_back(std::uint8_t(x + y));
    }
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before RunBatch opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads every byte, zeros included. A missing file gives an empty string, which is how a failed
  // save reaches the callers of Run.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SeededRunnerScript : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's folders.
    folder = std::filesystem::temp_directory_path() /
             ("wrimple_special_effects_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    WriteTga((folder / "in.tga").string(), 120, 100);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The picture the script saves, or empty when the run failed; the script's
  // lines before_open and before_effects go where their names say.
  std::string Run(const std::string& seed, const std::string& out, const std::string& before_open = "",
                  const std::string& before_effects = "") {
    // The script order is target-size, then before_open, the open of in.tga, before_effects, all
    // five effects, and finally a save with filter=5 to out inside the folder.
    const std::string script = "target-size 120 100\n" + before_open + "open " + (folder / "in.tga").string() +
                               "\n" + before_effects +
                               "effects1 3 2 1 4 5\npencil-draw\neffects2 12 40\neffects3 3\n"
                               "dapple 7\nsave-as " + (folder / out).string() + " filter=5\n";
    std::istringstream in(script);
    std::ostringstream stdout_text, stderr_text;
    const int status = RunBatch({"--seed", seed, "-"}, in, stdout_text, stderr_text);
    // A failing status is reported here with its error text, and Run still returns whatever file
    // exists, which is empty if nothing was saved.
    EXPECT_EQ(status, kExitOk) << stderr_text.str();
    return ReadFile((folder / out).string());
  }

  std::filesystem::path folder;
};

TEST_F(SeededRunnerScript, SameSeedSamePictureOtherSeedOtherPicture) {
  const std::string first = Run("5", "a.tga");
  // The size must be at least the 18-byte header plus 120 x 100 x 3 = 36000 pixel bytes, so an
  // empty or truncated save stops the test at once.
  ASSERT_GE(first.size(), 18u + 120u * 100u * 3u);
  // Each run saves under its own name, so an earlier file can't be read back as a later result.
  EXPECT_EQ(Run("5", "b.tga"), first);
  EXPECT_NE(Run("6", "c.tga"), first);
}

// `seed N` before a command that seeds from the clock makes the rest of the run
// that of --seed N; just before the effects it sets the generator there, so
// whatever seed the run started with no longer shows.
TEST_F(SeededRunnerScript, SeedLineActsAsTheSeedOptionFromThereOn) {
  const std::string started_with_nine = Run("9", "a.tga");
  ASSERT_GE(started_with_nine.size(), 18u + 120u * 100u * 3u);
  // seed 9 before open, on a run started with --seed 3, must reproduce the --seed 9 run byte for
  // byte.
  EXPECT_EQ(Run("3", "b.tga", "seed 9\n"), started_with_nine);
  const std::string seeded_before_effects = Run("3", "c.tga", "", "seed 4000000000\n");
  EXPECT_EQ(Run("4", "d.tga", "", "seed 4000000000\n"), seeded_before_effects);
  // Without the seed line, --seed 4 gives a different picture, showing that the matching pair
  // above comes from the seed line alone.
  EXPECT_NE(Run("4", "e.tga"), seeded_before_effects);
}

}  // namespace
}  // namespace wrimple::batch
