/*
 * Expands "{expr}" in texts by evaluating arithmetic over the repeat variables. SubstValue walks a
 * value tree through SubstAt, which hands texts and keys to SubstText; Expand then cuts out the
 * expressions and Evaluate computes them. New lists, objects and texts go into the caller's arena
 * while unchanged texts still point at the input, so a result depends on both staying alive. A
 * failure travels up as false with `err` set. The Json overloads take the same path and convert
 * the result back.
 */
#include "engine/SceneExpr.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace velmo::expr {

using Json = nlohmann::json;

// Without a precision argument, to_chars writes the shortest text that reads back as the same
// double, which fits well within 64 bytes. A whole real loses its point: 2.0 gives "2".
std::string FormatNum(const Num& n) {
  if (n.isInt) return std::to_string(n.i);
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, n.d);
  return std::string(buf, r.ptr);
}

namespace {

// A recursive-descent parser that evaluates as it reads: Sum := Product (+|- Product)*,
// Product := Unary (*|/|% Unary)*, Unary := (+|-) Unary | Primary, Primary := number | name | (Sum).
class ExprParser {
 public:
  // Text and variables are held by reference, so both must outlive the parser.
  ExprParser(std::string_view text, const Env& env) : s_(text), env_(env) {}

  bool Run(Num& out, std::string& err) {
    bool ok = Sum(out, 0);
    if (ok) {
      // Sum stops at the first character it can't use, so leftovers are caught here: "1 2" reads
      // 1, then fails on '2'.
      Skip();
      if (p_ != s_.size()) ok = Fail(std::string("unexpected '") + s_[p_] + "'");
    }
    if (!ok) err = err_;
    return ok;
  }

 private:
  void Skip() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
  }
  bool Fail(const std::string& m) {
    err_ = m + " in {" + std::string(s_) + "}";
    return false;
  }
  // Folds each term into `v` as it is read, which makes operators group from the left: "10 - 4 -
  // 3" goes 10, 6, 3. The loop adds no recursion, so `depth` is passed on unchanged.
  bool Sum(Num& v, int depth) {
    if (!Product(v, depth)) return false;
    for (;;) {
      Skip();
      if (p_ >= s_.size() || (s_[p_] != '+' && s_[p_] != '-')) return true;
      const char op = s_[p_++];
      Num r;
      if (!Product(r, depth) || !Apply(op, v, r)) return false;
    }
  }
  // Same folding one level tighter, so "7 / 2 * 2" is 3 * 2 = 6 in integers.
  bool Product(Num& v, int depth) {
    if (!Unary(v, depth)) return false;
    for (;;) {
      Skip();
      if (p_ >= s_.size() || (s_[p_] != '*' && s_[p_] != '/' && s_[p_] != '%')) return true;
      const char op = s_[p_++];
      Num r;
      if (!Unary(r, depth) || !Apply(op, v, r)) return false;
    }
  }
  bool Unary(Num& v, int depth) {
    // Signs and parentheses each add one to `depth`, and both recursions pass through here, so
    // this one check bounds the stack.
    if (depth > 64) return Fail("expression nested too deeply");
    Skip();
    if (p_ < s_.size() && (s_[p_] == '-' || s_[p_] == '+')) {
      const char op = s_[p_++];
      if (!Unary(v, depth + 1)) return false;
      // LLONG_MIN has no positive counterpart, so negating it would overflow. It can't be written
      // as a literal, but a variable or a subtraction can produce it.
      if (op == '-') {
        if (!v.isInt) v.d = -v.d;
        else if (v.i == LLONG_MIN) return Fail("number too large");
        else v.i = -v.i;
      }
      return true;
    }
    return Primary(v, depth);
  }
  bool Primary(Num& v, int depth) {
    Skip();
    if (p_ >= s_.size()) return Fail("expression ends too early");
    const char c = s_[p_];
    if (c == '(') {
      ++p_;
      if (!Sum(v, depth + 1)) return false;
      Skip();
      if (p_ >= s_.size() || s_[p_] != ')') return Fail("missing ')'");
      ++p_;
      return true;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      const size_t start = p_;
      while (p_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[p_])) || s_[p_] == '.')) ++p_;
      // The scan accepts several points and leaves the verdict to from_chars: for "1.2.3" it stops
      // at the second point, `r.ptr` falls short of `e`, and the whole literal is refused.
      // Exponents aren't scanned, so "1e5" reads 1 and then fails on 'e'.
      const std::string_view lit = s_.substr(start, p_ - start);
      const char* b = lit.data();
      const char* e = lit.data() + lit.size();
      if (lit.find('.') == std::string_view::npos) {
        v.isInt = true;
        auto r = std::from_chars(b, e, v.i);
        if (r.ec != std::errc() || r.ptr != e) return Fail("bad number '" + std::string(lit) + "'");
      } else {
        v.isInt = false;
        auto r = std::from_chars(b, e, v.d);
        if (r.ec != std::errc() || r.ptr != e) return Fail("bad number '" + std::string(lit) + "'");
      }
      return true;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const size_t start = p_;
      while (p_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_')) ++p_;
      const std::string_view name = s_.substr(start, p_ - start);
      // Searched from the back so that the innermost repeat wins when names repeat.
      for (auto it = env_.rbegin(); it != env_.rend(); ++it)
        if (it->name == name) return v = it->value, true;
      return Fail("unknown variable '" + std::string(name) + "'");
    }
    return Fail(std::string("unexpected '") + c + "'");
  }
  // Computes `a op b` into `a`. It stays in integers when both sides are integers, so "7 / 2" is 3
  // while "7 / 2.0" is 3.5.
  bool Apply(char op, Num& a, const Num& b) {
    if (a.isInt && b.isInt) {
      long long r = 0;
      bool over = false;
      switch (op) {
        case '+': over = __builtin_add_overflow(a.i, b.i, &r); break;
        case '-': over = __builtin_sub_overflow(a.i, b.i, &r); break;
        case '*': over = __builtin_mul_overflow(a.i, b.i, &r); break;
        default:
          if (b.i == 0) return Fail("division by zero");
          // The quotient would be LLONG_MAX + 1; both / and % are undefined for this pair in C++.
          if (a.i == LLONG_MIN && b.i == -1) return Fail("number too large");
          r = op == '/' ? a.i / b.i : a.i % b.i;
      }
      if (over) return Fail("number too large");
      a.i = r;
      return true;
    }
    const double x = a.Real(), y = b.Real();
    double r = 0;
    switch (op) {
      case '+': r = x + y; break;
      case '-': r = x - y; break;
      case '*': r = x * y; break;
      default:
        if (y == 0) return Fail("division by zero");
        r = op == '/' ? x / y : std::fmod(x, y);
    }
    // Keeps infinities and NaN out of results; a product of huge reals ends here.
    if (!std::isfinite(r)) return Fail("number too large");
    a.isInt = false;
    a.d = r;
    return true;
  }

  std::string_view s_;
  const Env& env_;
  size_t p_ = 0;
  std::string err_;
};

}  // namespace

bool Evaluate(std::string_view expr, const Env& env, Num& out, std::string& err) {
  // Most expressions are one variable ("Level{i}"): looked up at once; anything else is parsed.
  if (!expr.empty() && (std::isalpha(static_cast<unsigned char>(expr[0])) || expr[0] == '_') &&
      std::all_of(expr.begin(), expr.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
    for (auto it = env.rbegin(); it != env.rend(); ++it)
      if (it->name == expr) return out = it->value, true;
  // A lone name missing from `env` also arrives here, so that the parser words the error. After a
  // failure `out` may hold a partial result.
  return ExprParser(expr, env).Run(out, err);
}

namespace {

// The text with every "{expr}" replaced into `res`, or the number when the text is exactly one.
bool Expand(std::string_view text, const Env& env, std::string& res, Num& num, bool& isNum, std::string& err) {
  isNum = false;
  // The first '}' must be the last character: "{i}" gives a number, while "{i}{j}" is built as
  // text below. "{{" at the start is an escape and also goes below.
  if (text.size() >= 2 && text.front() == '{' && text[1] != '{' && text.find('}') == text.size() - 1) {
    if (!Evaluate(text.substr(1, text.size() - 2), env, num, err)) return false;
    isNum = true;
    return true;
  }
  res.clear();
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '{') {
      // min turns "no further brace" (npos) into the end of the text.
      const size_t next = std::min(text.find('{', i), text.size());
      res.append(text, i, next - i);
      i = next;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      res += '{';
      i += 2;
      continue;
    }
    // Expressions contain no braces, so the nearest '}' closes this one. With i = 3, "Level{i}"
    // appends "Level", evaluates "i" and appends "3". A '}' outside an expression is copied as
    // ordinary text.
    const size_t close = text.find('}', i + 1);
    if (close == std::string::npos) return err = "unclosed '{' in '" + std::string(text) + "'", false;
    Num n;
    if (!Evaluate(text.substr(i + 1, close - i - 1), env, n, err)) return false;
    res += FormatNum(n);
    i = close + 1;
  }
  return true;
}

SceneValue NumValue(const Num& n) { return n.isInt ? SceneValue::Int(n.i) : SceneValue::Float(n.d); }

bool SubstAt(const SceneValue& in, const Env& env, int maxDepth, SceneArena& a, SceneValue& out, std::string& err,
             int depth) {
  // The outermost value has depth 0, and elements count too: with a limit of 1, the 1 in [[1]] is
  // at depth 2 and is refused.
  if (depth > maxDepth) return err = "values nested too deeply", false;
  if (in.is_string()) return SubstText(in.str(), env, a, out, err);
  if (in.is_array()) {
    // Storage comes raw from the arena, so each element is constructed in place before its value
    // is written. `out` is set after the last one succeeds.
    auto* items = static_cast<SceneValue*>(a.Take(sizeof(SceneValue) * in.size()));
    for (size_t i = 0; i < in.size(); ++i)
      if (!SubstAt(in[i], env, maxDepth, a, *new (items + i) SceneValue(), err, depth + 1)) return false;
    out = SceneValue::ArrayOf({items, in.size()});
    return true;
  }
  if (in.is_object()) {
    auto* members = static_cast<SceneMember*>(a.Take(sizeof(SceneMember) * in.size()));
    for (size_t i = 0; i < in.size(); ++i) {
      const SceneMember& m = in.members()[i];
      SceneValue key;
      if (!SubstText(m.key, env, a, key, err)) return false;
      SceneValue v;
      if (!SubstAt(m.value, env, maxDepth, a, v, err, depth + 1)) return false;
      // A key that became a number is written as the JSON writer writes it.
      new (members + i) SceneMember{key.is_string() ? key.str() : SceneValue::Text(a, key.dump()).str(), v};
    }
    out = SceneValue::ObjectOf({members, in.size()});  // keys made equal: the later one stays
    return true;
  }
  out = in;
  return true;
}

bool NeedsSubstAt(const SceneValue& v, int maxDepth, int depth) {
  // Answers true for excessive nesting so that the caller runs SubstValue, which reports the
  // error. It also bounds this recursion.
  if (depth > maxDepth) return true;
  // An escaped "{{" counts as well, since it still has to become "{".
  if (v.is_string()) return v.str().find('{') != std::string_view::npos;
  if (v.is_array()) {
    for (const SceneValue& e : v.items())
      if (NeedsSubstAt(e, maxDepth, depth + 1)) return true;
  } else if (v.is_object()) {
    for (const SceneMember& m : v.members())
      if (m.key.find('{') != std::string_view::npos || NeedsSubstAt(m.value, maxDepth, depth + 1)) return true;
  }
  return false;
}

}  // namespace

// A text without '{' is returned as a view, so `text` must outlive `out`. An expanded one is
// copied into the arena because `res` ends with this call.
bool SubstText(std::string_view text, const Env& env, SceneArena& arena, SceneValue& out, std::string& err) {
  if (text.find('{') == std::string_view::npos) return out = SceneValue::View(text), true;
  std::string res;
  Num n;
  bool isNum = false;
  if (!Expand(text, env, res, n, isNum, err)) return false;
  out = isNum ? NumValue(n) : SceneValue::Text(arena, res);
  return true;
}

bool SubstValue(const SceneValue& in, const Env& env, int maxDepth, SceneArena& arena, SceneValue& out,
                std::string& err) {
  return SubstAt(in, env, maxDepth, arena, out, err, 0);
}

bool NeedsSubst(const SceneValue& v, int maxDepth) { return NeedsSubstAt(v, maxDepth, 0); }

// The arena is local, so the value is converted to Json before it goes away.
bool SubstText(const std::string& text, const Env& env, Json& out, std::string& err) {
  SceneArena arena;
  SceneValue v;
  if (!SubstText(std::string_view(text), env, arena, v, err)) return false;
  out = ToJson(v);
  return true;
}

// New values share the arena of `doc`, which lives until ToJson is done. `j` is replaced after
// success, so an error leaves it as it was.
bool SubstJson(Json& j, const Env& env, int maxDepth, std::string& err) {
  SceneDoc doc = SceneDoc::From(j);
  SceneValue v;
  if (!SubstValue(doc.root(), env, maxDepth, doc.arena(), v, err)) return false;
  j = ToJson(v);
  return true;
}

// The temporary document lives until the full expression ends, long enough for the check.
bool NeedsSubst(const Json& j, int maxDepth) { return NeedsSubst(SceneDoc::From(j).root(), maxDepth); }

}  // namespace velmo::expr
