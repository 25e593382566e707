// The expression language of repeated scene entries: inside an entry with "repeat", every text may
// hold "{expr}", an expression over the repeat variables ("Level{i}", "{(i - 1) * 120}").
// - Integer and real arithmetic with + - * / % and parentheses. Integers stay integers (/ and %
//   truncate as in C); a real on either side makes the result real.
// - A text that is exactly one "{expr}" becomes a number; elsewhere the value is written into the
//   text. "{{" is a plain "{".
// - Every problem (unknown variable, division by zero, overflow, a malformed expression) is an error
//   text naming the expression; nothing throws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/SceneValue.h"

namespace velmo::expr {

struct Num {
  bool isInt = true;
  long long i = 0;
  double d = 0;
  double Real() const { return isInt ? static_cast<double>(i) : d; }
};

struct Var {
  std::string name;
  Num value;
};
using Env = std::vector<Var>;  // innermost repeat last; its variable shadows outer ones of the same name

// The value of `expr` (the text between the braces). False with `err` set when it is wrong.
bool Evaluate(std::string_view expr, const Env& env, Num& out, std::string& err);
// A number as it goes into a text: integers plainly, reals in their shortest exact form ("0.5").
std::string FormatNum(const Num& n);
// Replaces every "{expr}" of `text` into `out` (a number when `text` is exactly one "{expr}"); new
// texts are kept in `arena`, a text without "{" stays where it is.
bool SubstText(std::string_view text, const Env& env, SceneArena& arena, SceneValue& out, std::string& err);
// SubstText on every text of `in`, keys of objects included, at most `maxDepth` lists and objects deep.
bool SubstValue(const SceneValue& in, const Env& env, int maxDepth, SceneArena& arena, SceneValue& out,
                std::string& err);
// Whether SubstValue could change `v` or refuse it: a text or key holding '{', or nesting past
// `maxDepth`. When false, `v` can be used as it stands, uncopied.
bool NeedsSubst(const SceneValue& v, int maxDepth);
// The same on JSON values (tools and tests).
bool SubstText(const std::string& text, const Env& env, nlohmann::json& out, std::string& err);
bool SubstJson(nlohmann::json& j, const Env& env, int maxDepth, std::string& err);
bool NeedsSubst(const nlohmann::json& j, int maxDepth);

}  // namespace velmo::expr
