#include "engine/SceneExpr.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

namespace velmo::expr {

using Json = nlohmann::json;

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
  ExprParser(std::string_view text, const Env& env) : s_(text), env_(env) {}

  bool Run(Num& out, std::string& err) {
    bool ok = Sum(out, 0);
    if (ok) {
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
    if (depth > 64) return Fail("expression nested too deeply");
    Skip();
    if (p_ < s_.size() && (s_[p_] == '-' || s_[p_] == '+')) {
      const char op = s_[p_++];
      if (!Unary(v, depth + 1)) return false;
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
      for (auto it = env_.rbegin(); it != env_.rend(); ++it)
        if (it->name == name) return v = it->value, true;
      return Fail("unknown variable '" + std::string(name) + "'");
    }
    return Fail(std::string("unexpected '") + c + "'");
  }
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
  return ExprParser(expr, env).Run(out, err);
}

bool SubstText(const std::string& text, const Env& env, Json& out, std::string& err) {
  if (text.find('{') == std::string::npos) {
    out = text;
    return true;
  }
  if (text.size() >= 2 && text.front() == '{' && text[1] != '{' && text.find('}') == text.size() - 1) {
    Num n;
    if (!Evaluate(std::string_view(text).substr(1, text.size() - 2), env, n, err)) return false;
    out = n.isInt ? Json(n.i) : Json(n.d);
    return true;
  }
  std::string res;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '{') {
      res += text[i++];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      res += '{';
      i += 2;
      continue;
    }
    const size_t close = text.find('}', i + 1);
    if (close == std::string::npos) return err = "unclosed '{' in '" + text + "'", false;
    Num n;
    if (!Evaluate(std::string_view(text).substr(i + 1, close - i - 1), env, n, err)) return false;
    res += FormatNum(n);
    i = close + 1;
  }
  out = std::move(res);
  return true;
}

namespace {
bool SubstJsonAt(Json& j, const Env& env, int maxDepth, std::string& err, int depth) {
  if (depth > maxDepth) return err = "values nested too deeply", false;
  if (j.is_string()) {
    Json out;
    if (!SubstText(j.get_ref<const std::string&>(), env, out, err)) return false;
    j = std::move(out);
  } else if (j.is_array()) {
    for (auto& e : j)
      if (!SubstJsonAt(e, env, maxDepth, err, depth + 1)) return false;
  } else if (j.is_object()) {
    Json o = Json::object();
    for (auto it = j.begin(); it != j.end(); ++it) {
      Json key;
      if (!SubstText(it.key(), env, key, err)) return false;
      Json v = std::move(it.value());
      if (!SubstJsonAt(v, env, maxDepth, err, depth + 1)) return false;
      o[key.is_string() ? key.get<std::string>() : key.dump()] = std::move(v);
    }
    j = std::move(o);
  }
  return true;
}
}  // namespace

bool SubstJson(Json& j, const Env& env, int maxDepth, std::string& err) {
  return SubstJsonAt(j, env, maxDepth, err, 0);
}

namespace {
bool NeedsSubstAt(const Json& j, int maxDepth, int depth) {
  if (depth > maxDepth) return true;
  if (j.is_string()) return j.get_ref<const std::string&>().find('{') != std::string::npos;
  if (j.is_array()) {
    for (const auto& e : j)
      if (NeedsSubstAt(e, maxDepth, depth + 1)) return true;
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key().find('{') != std::string::npos || NeedsSubstAt(it.value(), maxDepth, depth + 1)) return true;
  }
  return false;
}
}  // namespace

bool NeedsSubst(const Json& j, int maxDepth) { return NeedsSubstAt(j, maxDepth, 0); }

}  // namespace velmo::expr
