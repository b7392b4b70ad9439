/*
 * Turns the catalogue's ScriptCommand rows into the runner's table, and lets each subsystem's
 * Register function bind a run and a check to its word. SpecOf derives argument counts and option
 * and flag names from a row's parameters. ParseLine uses these to split a line's tokens into
 * positionals, options and flags. CheckParams then applies each parameter's own check, and the
 * bound check comes last. The args namespace holds the parsing, range checks and conversions that
 * the commands share.
 */
#include "batch/command_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "batch/session.h"

namespace wrimple::batch {

namespace {

// The checks the parameter makes of its word.
std::string CheckParam(const ScriptParam& p, const std::string& text) {
  using P = ScriptParam;
  // Field accepts any integer with no range. Number checks its range only when lowest < highest,
  // so equal bounds leave it unbounded: lowest 0, highest 0 accepts -3.5.
  switch (p.kind) {
    case P::Int: return args::CheckInt(text, p.lowest, p.highest, p.name);
    case P::Field: {
      int value = 0;
      return args::ParseInt(text, value) ? std::string() : std::string(p.name) + " must be an integer";
    }
    case P::Number: {
      std::string problem = args::CheckNumber(text, p.name);
      if (problem.empty() && p.lowest < p.highest &&
          !(args::ToNumber(text) >= p.lowest && args::ToNumber(text) <= p.highest))
        problem = std::string(p.name) + " must be in " + p.Range();
      return problem;
    }
    case P::Choice: return args::CheckOneOf(text, args::Choices(p), p.name);
    // A Code accepts one of the named choices or an integer in lowest..highest. With choices a|b
    // and range 1..9, 'b' and '7' pass and '12' fails.
    case P::Code: {
      int code = 0;
      if (args::ChoiceIndex(p, text) >= 0 || (args::ParseInt(text, code) && code >= p.lowest && code <= p.highest))
        return {};
      return std::string(p.name) + " must be a code " + p.Range() + " or one of " + p.choices;
    }
    case P::Levels: return args::CheckLevels(text, p);
    case P::Color: return args::CheckColorOption(text, p.name);
    // Text, Flag and Rest words get no check of their own.
    case P::Text:
    case P::Flag:
    case P::Rest: return {};
  }
  return {};
}

// The parameters' checks in their order, positionals by place and options by
// key; the first reason.
std::string CheckParams(const ScriptCommand& command, const ScriptLine& line) {
  // place counts the positionals consumed. Only positional parameters advance it, matching them to
  // line.args in declaration order.
  std::size_t place = 0;
  for (const ScriptParam& p : command.params) {
    std::string problem;
    // An option is checked only when the line gives it.
    if (p.option) {
      if (line.Has(p.name)) problem = CheckParam(p, line.Option(p.name));
    } else if (p.kind == ScriptParam::Rest) {
      return {};
    } else if (p.kind != ScriptParam::Flag && place < line.args.size()) {
      problem = CheckParam(p, line.args[place++]);
    }
    if (!problem.empty()) return problem;
  }
  return {};
}

// Each non-optional positional raises min_args, and each positional raises max_args until a Rest
// sets it to -1. For example, PATH, an optional N, then a Rest give min 1 and max -1.
CommandSpec SpecOf(const ScriptCommand& command) {
  CommandSpec spec{.command = &command,
                   .word = command.word,
                   .synopsis = command.Synopsis(),
                   .summary = command.Summary()};
  for (const ScriptParam& p : command.params) {
    if (p.kind == ScriptParam::Flag)
      spec.flag_names.push_back(p.name);
    else if (p.option)
      spec.option_names.push_back(p.name);
    else if (p.kind == ScriptParam::Rest)
      spec.max_args = -1;
    else {
      spec.min_args += p.optional ? 0 : 1;
      if (spec.max_args >= 0) ++spec.max_args;
    }
  }
  return spec;
}

// With no id this gives nullopt, and with one id every line uses it. With several, the first
// positional picks: an Int by its value minus lowest (value 3 with lowest 1 gives ids[2]), any
// other kind by its choice index.
std::optional<CommandId> EnabledBy(const ScriptCommand& command, const ScriptLine& line) {
  const std::vector<CommandId>& ids = command.ids;
  if (ids.size() <= 1) return ids.empty() ? std::nullopt : std::optional(ids.front());
  // One command for each choice of the first positional.
  const ScriptParam& first = command.params.front();
  const int index = first.kind == ScriptParam::Int ? args::ToInt(line.args[0]) - first.lowest
                                                   : args::ChoiceIndex(first, line.args[0]);
  return ids.at(std::size_t(index));
}

// The core action of the command the line selects, once or times=N.
bool RunAction(Session& s, const ScriptLine& line) {
  return InfoOf(*EnabledBy(*line.command, line)).action(s.state, s.platform);
}

// Runs the action as many times as times= says, or its parameter's default. A failure does not
// stop later clicks, because click is called before the &&. times=3 with the second click failing
// runs all three and returns false; times=0 returns true.
bool RunClicks(Session& s, const ScriptLine& line) {
  const CoreAction click = InfoOf(*EnabledBy(*line.command, line)).action;
  bool done = true;
  for (int i = args::IntOption(line, "times"); i > 0; --i) done = click(s.state, s.platform) && done;
  return done;
}

}  // namespace

std::optional<CommandId> CommandSpec::EnabledBy(const ScriptLine& line) const {
  return batch::EnabledBy(*command, line);
}

// Every catalogue row gets a spec. Action and Clicks forms get a generic run here; other forms
// have no run until Bind gives one, and Find and all() pass over them.
CommandTable::CommandTable() {
  for (const ScriptCommand& command : ScriptCommands()) {
    CommandSpec spec = SpecOf(command);
    if (command.form == ScriptForm::Action) spec.run = RunAction;
    if (command.form == ScriptForm::Clicks) spec.run = RunClicks;
    specs_.push_back(std::move(spec));
  }
}

// Replaces both run and check of the first spec with this word, including a generic run set by the
// constructor. A word that has no row goes to stray_words_.
void CommandTable::Bind(const std::string& word, ScriptRun run) {
  for (CommandSpec& spec : specs_)
    if (spec.word == word) {
      spec.run = std::move(run.run);
      spec.check = std::move(run.check);
      return;
    }
  stray_words_.push_back(word);
}

// A row without a run is not found, so a script naming it meets an unknown command.
const CommandSpec* CommandTable::Find(std::string_view word) const {
  for (const CommandSpec& spec : specs_)
    if (spec.word == word && spec.run) return &spec;
  return nullptr;
}

std::vector<const CommandSpec*> CommandTable::all() const {
  std::vector<const CommandSpec*> runnable;
  for (const CommandSpec& spec : specs_)
    if (spec.run) runnable.push_back(&spec);
  return runnable;
}

// A later Register that binds the same word replaces the earlier binding, since Bind overwrites.
CommandTable BuildCommandTable() {
  CommandTable table;
  RegisterStateCommands(table);
  RegisterIoCommands(table);
  RegisterComposeCommands(table);
  RegisterGeometryCommands(table);
  RegisterZoneCommands(table);
  RegisterEffectsCommands(table);
  RegisterSpecialEffectsCommands(table);
  RegisterPrintCommands(table);
  return table;
}

// tokens[0] is the command word, so sorting starts at 1. The line is cleared first so that a
// reused ScriptLine keeps nothing of an earlier one.
std::string ParseLine(const CommandSpec& spec, const std::vector<Token>& tokens, ScriptLine& line) {
  line.command = spec.command;
  line.word = spec.word;
  line.args.clear();
  line.options.clear();
  line.flags.clear();
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const std::size_t eq = t.text.find('=');
    // A quoted word, or any word of a raw_words command, is positional even when it holds '=' or a
    // flag's name.
    if (t.quoted || spec.command->raw_words) {
      line.args.push_back(t.text);
    } else if (eq != std::string::npos && eq > 0) {
      const std::string key = t.text.substr(0, eq);
      if (std::find(spec.option_names.begin(), spec.option_names.end(), key) ==
          spec.option_names.end())
        return "unknown option '" + key + "' for " + spec.word;
      if (line.options.count(key)) return "option '" + key + "' given twice";
      line.options[key] = t.text.substr(eq + 1);
    } else if (std::find(spec.flag_names.begin(), spec.flag_names.end(), t.text) !=
               spec.flag_names.end()) {
      line.flags.insert(t.text);
    } else {
      // Positionals must come before all options and flags.
      if (!line.options.empty() || !line.flags.empty())
        return "positional argument '" + t.text + "' after the options of " + spec.word;
      line.args.push_back(t.text);
    }
  }
  const int count = int(line.args.size());
  // Counts are checked before the parameters, so a missing word is reported with the synopsis.
  if (count < spec.min_args) return spec.word + " needs more arguments: " + spec.synopsis;
  if (spec.max_args >= 0 && count > spec.max_args)
    return spec.word + " has too many arguments: " + spec.synopsis;
  if (std::string problem = CheckParams(*spec.command, line); !problem.empty()) return problem;
  // The bound check runs only after every parameter check has passed.
  return spec.check ? spec.check(line) : std::string();
}

namespace args {

// An optional leading '+' is skipped, since from_chars rejects it. The whole text must be
// consumed, so '12x' and ' 12' fail, as do values outside int.
bool ParseInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  if (*first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// No sign is accepted, and empty text fails.
bool ParseSeed(std::string_view text, std::uint32_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// strtod needs a terminated string, hence the copy. The whole copy must be consumed and the value
// finite, so 'inf', 'nan' and overflow fail.
bool ParseNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(value);
}

std::string CheckInt(std::string_view text, int lo, int hi, std::string_view what) {
  int v = 0;
  if (!ParseInt(text, v)) return std::string(what) + " must be an integer, not '" + std::string(text) + "'";
  if (v < lo || v > hi)
    return std::string(what) + " must be in " + std::to_string(lo) + ".." + std::to_string(hi);
  return {};
}

std::string CheckNumber(std::string_view text, std::string_view what) {
  double v = 0;
  if (!ParseNumber(text, v)) return std::string(what) + " must be a number, not '" + std::string(text) + "'";
  return {};
}

std::string CheckOneOf(std::string_view text, const std::vector<std::string_view>& choices,
                       std::string_view what) {
  if (std::find(choices.begin(), choices.end(), text) != choices.end()) return {};
  std::string list;
  for (std::string_view c : choices) {
    if (!list.empty()) list += '|';
    list += c;
  }
  return std::string(what) + " must be one of " + list;
}

// Every part is checked before the count. '1,2' and '1,2,3,4' pass part by part but fail the count
// of three, while '1,,3' fails at the empty part.
std::string CheckColorOption(std::string_view text, std::string_view what) {
  int parts = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    int v = 0;
    if (!ParseInt(part, v) || v < 0 || v > 255)
      return std::string(what) + " must be R,G,B with each value in 0..255";
    ++parts;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts == 3 ? std::string() : std::string(what) + " must be R,G,B with each value in 0..255";
}

int ToInt(std::string_view text) {
  int v = 0;
  ParseInt(text, v);
  return v;
}

double ToNumber(std::string_view text) {
  double v = 0;
  ParseNumber(text, v);
  return v;
}

// Expects exactly two commas, as a passed CheckColorOption ensures. '10,20,30' gives a=2 and b=5,
// and so 10, 20 and 30.
Rgb ToColorOption(std::string_view text) {
  Rgb c;
  const std::size_t a = text.find(',');
  const std::size_t b = text.find(',', a + 1);
  c.red = ToInt(text.substr(0, a));
  c.green = ToInt(text.substr(a + 1, b - a - 1));
  c.blue = ToInt(text.substr(b + 1));
  return c;
}

// An absent option takes its parameter's default_value, so name must be a parameter of the line's
// command.
int IntOption(const ScriptLine& line, const std::string& name) {
  return line.Has(name) ? ToInt(line.Option(name)) : line.command->Param(name)->default_value;
}

// For a word option, default_value is an index into the choices: choices 'low|high' with default 1
// yields 'high'.
std::string WordOption(const ScriptLine& line, const std::string& name) {
  if (line.Has(name)) return line.Option(name);
  const ScriptParam& param = *line.command->Param(name);
  return std::string(Choices(param).at(std::size_t(param.default_value)));
}

// Splits at '|' and keeps empty parts, running once past the last bar. 'a|b' gives a and b, 'a|'
// gives a and an empty word, and an empty list gives one empty word.
std::vector<std::string_view> Choices(const ScriptParam& param) {
  std::vector<std::string_view> choices;
  const std::string_view all = param.choices;
  for (std::size_t start = 0; start <= all.size();) {
    const std::size_t bar = std::min(all.find('|', start), all.size());
    choices.push_back(all.substr(start, bar - start));
    start = bar + 1;
  }
  return choices;
}

int ChoiceIndex(const ScriptParam& param, std::string_view word) {
  const std::vector<std::string_view> choices = Choices(param);
  const auto it = std::find(choices.begin(), choices.end(), word);
  return it == choices.end() ? -1 : int(it - choices.begin());
}

// Any part that is not an integer empties the whole result: '10,x,30' and '10,' give nothing.
std::vector<int> ParseLevels(std::string_view text) {
  std::vector<int> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    int v = 0;
    if (!ParseInt(text.substr(start, comma == std::string_view::npos ? comma : comma - start), v)) return {};
    values.push_back(v);
    if (comma == std::string_view::npos) return values;
    start = comma + 1;
  }
}

// Only one or three values pass, so both an empty ParseLevels result and '1,2' give the reason.
std::string CheckLevels(std::string_view text, const ScriptParam& param) {
  const std::vector<int> values = ParseLevels(text);
  const std::string reason = std::string(param.name) + " must be V or R,G,B with each value in " + param.Range();
  if (values.size() != 1 && values.size() != 3) return reason;
  for (int v : values)
    if (v < param.lowest || v > param.highest) return reason;
  return {};
}

// Every check has already run when the list was built; only the first non-empty reason is kept.
std::string FirstProblem(std::initializer_list<std::string> problems) {
  for (const std::string& p : problems)
    if (!p.empty()) return p;
  return {};
}

}  // namespace args

}  // namespace wrimple::batch
