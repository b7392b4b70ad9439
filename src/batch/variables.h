// Script variables: `--set NAME=VALUE` on the command line gives NAME a value,
// and ${NAME} in the arguments of a script stands for it, so that one script
// serves any file (`--set in=a.jpg --set out=a.png`).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "batch/script.h"

namespace wrimple::batch {

using Variables = std::map<std::string, std::string>;

// Adds NAME=VALUE to `variables` (a later value for the same NAME wins); empty,
// or the reason the assignment is wrong.
std::string SetVariable(std::string_view assignment, Variables& variables);

// `text` with each ${NAME} replaced by its value, and each "$${" by a literal
// "${"; values are not scanned again. False with the reason for an unknown
// name, a malformed name or a ${ without its }.
bool Substitute(std::string_view text, const Variables& variables, std::string& result,
                std::string& error);

// Substitutes in the arguments of a tokenized line: every word but the command
// word, and of a key=value word only the value, so the key and the line's
// shape are as written. A word written without '=' that held a ${NAME} stays
// a positional argument whatever its value holds (an '=', a flag's name).
bool SubstituteArguments(std::vector<Token>& tokens, const Variables& variables, std::string& error);

}  // namespace wrimple::batch
