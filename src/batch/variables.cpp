/*
 * Gives script variables their values from NAME=VALUE assignments and expands ${NAME} references
 * in the arguments of tokenized script lines. SetVariable and Substitute share one name rule,
 * IsName: ASCII letters, digits and underscore, not starting with a digit. SubstituteArguments
 * runs Substitute on each argument word and leaves the key of a key=value word as written. It then
 * marks each substituted word that had no '=' as quoted, so that word stays positional.
 */
#include "batch/variables.h"

namespace wrimple::batch {

namespace {

constexpr std::string_view kOpen = "${";
constexpr std::string_view kLiteralOpen = "$${";

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

// An empty name fails. For example, "in_1" and "_x" pass, while "1in" and "a-b" fail.
bool IsName(std::string_view name) {
  if (name.empty() || !IsNameStart(name.front())) return false;
  for (char c : name)
    if (!IsNameChar(c)) return false;
  return true;
}

}  // namespace

// Splits at the first '=', so the value may itself hold '=': "out=a=b.png" sets out to "a=b.png",
// and "x=" sets x to the empty string. operator[] overwrites any earlier value for the same name.
std::string SetVariable(std::string_view assignment, Variables& variables) {
  const std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos) return std::string("--set needs NAME=VALUE, not '").append(assignment) + "'";
  const std::string_view name = assignment.substr(0, eq);
  if (!IsName(name))
    return std::string("--set: '").append(name) +
           "' is not a variable name (letters, digits and _, not starting with a digit)";
  variables[std::string(name)] = assignment.substr(eq + 1);
  return {};
}

bool Substitute(std::string_view text, const Variables& variables, std::string& result,
                std::string& error) {
  result.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    // The literal form is tested first because "$${" holds "${" one character in. Testing "${"
    // first would copy the '$' and then expand at the next position. For example, "$${x}" becomes
    // "${x}".
    if (text.substr(i, kLiteralOpen.size()) == kLiteralOpen) {
      result += kOpen;
      i += kLiteralOpen.size();
      continue;
    }
    if (text.substr(i, kOpen.size()) != kOpen) {
      result += text[i++];
      continue;
    }
    // The name ends at the first '}' after "${", so "${a}b}" reads the name "a" and copies "b}" as
    // plain text.
    const std::size_t close = text.find('}', i + kOpen.size());
    if (close == std::string_view::npos) {
      error = std::string("${ without its closing } in '").append(text) + "'";
      return false;
    }
    // "${}" gives an empty name, which IsName rejects.
    const std::string name(text.substr(i + kOpen.size(), close - i - kOpen.size()));
    if (!IsName(name)) {
      error = "'${" + name + "}' is not a variable name (letters, digits and _; write $${ for a literal ${)";
      return false;
    }
    const auto value = variables.find(name);
    if (value == variables.end()) {
      error = "unknown variable '" + name + "' (give it a value with --set " + name + "=VALUE)";
      return false;
    }
    // The value is appended as it is and i moves past the '}', so a value that holds "${" is not
    // expanded again.
    result += value->second;
    i = close + 1;
  }
  return true;
}

bool SubstituteArguments(std::vector<Token>& tokens, const Variables& variables, std::string& error) {
  // Starts at 1 to leave the command word untouched. Words with no "${" are skipped unchanged.
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    Token& token = tokens[i];
    if (token.text.find(kOpen) == std::string::npos) continue;
    // A quoted word is substituted whole; an unquoted one only after its first '='. So "out=${o}"
    // with o=a.png becomes "out=a.png", while "${k}=v" keeps "${k}" as written.
    const std::size_t eq = token.quoted ? std::string::npos : token.text.find('=');
    const std::size_t value_start = eq == std::string::npos ? 0 : eq + 1;
    const std::string_view written(token.text);
    std::string value;
    if (!Substitute(written.substr(value_start), variables, value, error)) return false;
    token.text = std::string(written.substr(0, value_start)) + value;
    // A substituted word is positional as a quoted one is.
    if (eq == std::string::npos) token.quoted = true;
  }
  return true;
}

}  // namespace wrimple::batch
