// The commands that report: state and echo.
#include <cstdio>
#include <ostream>
#include <string>

#include "batch/command_table.h"
#include "batch/session.h"

namespace wrimple::batch {

namespace {

std::string Float9(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9g", v);
  return buffer;
}

// Bgr holds blue, green and red at indices 0, 1 and 2, so reading 2, 1, 0 writes the text in R,G,B
// order. For example, a Bgr of {10, 20, 30} prints "30,20,10".
std::string Rgb(const Bgr& c) {
  return std::to_string(c[2]) + "," + std::to_string(c[1]) + "," + std::to_string(c[0]);
}

// Writes one Name=value line per field in a fixed order, then eleven lines for each of the two
// sources, prefixed "Source1." or "Source2.". Integral fields go through num, which widens them to
// long long and prints them in decimal. Fractional fields go through Float9.
void WriteState(const State& st, std::ostream& out) {
  auto line = [&out](const char* name, const std::string& value) {
    out << name << '=' << value << '\n';
  };
  auto num = [&line](const char* name, long long v) { line(name, std::to_string(v)); };
  num("SourceCount", st.SourceCount);
  num("TargetWidth", st.TargetWidth());
  num("TargetHeight", st.TargetHeight());
  num("TargetModified", st.TargetModified);
  num("TargetLock", st.TargetLock);
  line("ReferenceColor", Rgb(st.ReferenceColor));
  line("BaseColor", Rgb(st.doc.BaseColor));
  num("MergeMethod", st.MergeMethod);
  num("MergeBias", st.MergeBias);
  num("ContrastMode", st.ContrastMode);
  num("ContrastThreshold", st.ContrastThreshold);
  num("Aggressiveness", st.Aggressiveness);
  num("X1", st.zone.X1);
  num("Y1", st.zone.Y1);
  num("X2", st.zone.X2);
  num("Y2", st.zone.Y2);
  num("ZoneWidth", st.zone.ZoneWidth);
  num("ZoneHeight", st.zone.ZoneHeight);
  num("NudgeVerticalCount", st.steps.NudgeVerticalCount);
  num("NudgeHorizontalCount", st.steps.NudgeHorizontalCount);
  // The twist count is fractional, so it takes Float9 rather than num.
  line("TwistCount", Float9(st.steps.TwistCount));
  num("SquashStretchCount", st.steps.SquashStretchCount);
  num("PortionMergeCount", st.steps.PortionMergeCount);
  num("BlushCount", st.steps.BlushCount);
  num("AligningSource", st.AligningSource);
  num("SourceBrushing", st.SourceBrushing);
  // Sources are numbered from 1, so n runs over 1 and 2, and the prefix matches the number passed
  // to Source.
  for (int n = 1; n <= 2; ++n) {
    const SourceImage& s = st.doc.Source(n);
    const std::string p = "Source" + std::to_string(n) + ".";
    auto field = [&](const char* name, const std::string& value) {
      out << p << name << '=' << value << '\n';
    };
    field("Kind", std::to_string(s.SourceKind));
    // A source with no picture reports Width=0 and Height=0.
    field("Width", std::to_string(s.SourcePicture ? s.SourcePicture->width() : 0));
    field("Height", std::to_string(s.SourcePicture ? s.SourcePicture->height() : 0));
    field("ScaleXPercent", Float9(s.ScaleXPercent));
    field("ScaleYPercent", Float9(s.ScaleYPercent));
    field("OffsetX", std::to_string(s.OffsetX));
    field("OffsetY", std::to_string(s.OffsetY));
    field("Angle", Float9(s.Angle));
    field("Flipped", std::to_string(s.Flipped));
    field("PlacedWidth", std::to_string(s.PlacedWidth));
    field("PlacedHeight", std::to_string(s.PlacedHeight));
  }
}

}  // namespace

// Each Bind gives a script word a run function, and every run function here returns true. The
// "seed" word also gets a second function, which returns an empty string when its first argument
// parses as a seed and the error text otherwise.
void RegisterStateCommands(CommandTable& table) {
  table.Bind("state", {[](Session& s, const ScriptLine&) {
               WriteState(s.state, s.out);
               return true;
             }});
  // Stores the seed in script_seed and reseeds the session's generator, so random draws after this
  // line repeat for the same N.
  table.Bind("seed", {[](Session& s, const ScriptLine& line) {
                        std::uint32_t seed = 0;
                        args::ParseSeed(line.args[0], seed);
                        s.script_seed = seed;
                        s.random.Srand(seed);
                        return true;
                      },
                      [](const ScriptLine& line) {
                        std::uint32_t seed = 0;
                        return args::ParseSeed(line.args[0], seed) ? std::string()
                                                                   : "N must be a number 0..4294967295";
                      }});
  // Joins the arguments with one space between each pair. With no arguments it writes a bare
  // newline.
  table.Bind("echo", {[](Session& s, const ScriptLine& line) {
               std::string text;
               for (const std::string& a : line.args) {
                 if (!text.empty()) text += ' ';
                 text += a;
               }
               s.out << text << '\n';
               return true;
             }});
}

}  // namespace wrimple::batch
