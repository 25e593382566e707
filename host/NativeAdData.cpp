#include "host/NativeAdData.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "host/HostParse.h"

namespace velmo {

using Json = nlohmann::json;

namespace {

// Each reader leaves the default when the key is absent or null, and fails on another kind.
struct Reader {
  const Json& obj;
  std::string& why;
  std::string where;

  const Json* at(const char* key) const {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
  }
  bool fail(const char* key, const char* expected) const {
    why = where + "\"" + key + "\" is not " + expected;
    return false;
  }
  bool Int(const char* key, int& out) const {
    const Json* v = at(key);
    if (!v) return true;
    if (v->is_number_unsigned() && v->get<uint64_t>() <= static_cast<uint64_t>(INT_MAX))
      return out = static_cast<int>(v->get<uint64_t>()), true;
    if (v->is_number_integer() && !v->is_number_unsigned() && v->get<int64_t>() >= INT_MIN &&
        v->get<int64_t>() <= INT_MAX)
      return out = static_cast<int>(v->get<int64_t>()), true;
    return fail(key, "a whole number");
  }
  bool Bool(const char* key, bool& out) const {
    const Json* v = at(key);
    if (!v) return true;
    if (!v->is_boolean()) return fail(key, "true or false");
    out = v->get<bool>();
    return true;
  }
  bool Str(const char* key, std::string& out) const {
    const Json* v = at(key);
    if (!v) return true;
    if (!v->is_string()) return fail(key, "a text");
    out = v->get<std::string>();
    return true;
  }
  bool Strs(const char* key, std::vector<std::string>& out) const {
    const Json* v = at(key);
    if (!v) return true;
    if (!v->is_array()) return fail(key, "a list of texts");
    for (auto& e : *v) {
      if (!e.is_string()) return fail(key, "a list of texts");
      out.push_back(e.get<std::string>());
    }
    return true;
  }
  // A nested object: null or absent leaves the defaults.
  const Json* Obj(const char* key, bool& ok) const {
    const Json* v = at(key);
    if (v && !v->is_object()) ok = fail(key, "an object"), v = nullptr;
    return v;
  }
};

}  // namespace

std::optional<NativeAdData> ReadNativeAdData(std::string_view text, std::string& why) {
  auto parsed = ParseHostJson(text, why);
  if (!parsed) return std::nullopt;
  if (!parsed->is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  NativeAdData d;
  Reader top{*parsed, why, ""};
  bool ok = top.Int("code", d.code);
  if (ok) {
    if (const Json* c = top.Obj("config", ok)) {
      Reader r{*c, why, "config: "};
      ok = r.Bool("closeBgBtn", d.config.closeBgBtn) && r.Bool("isTest", d.config.isTest) &&
           r.Bool("isTextBtn", d.config.isTextBtn) && r.Int("closeBtnWidth", d.config.closeBtnWidth) &&
           r.Int("closeBtnHeight", d.config.closeBtnHeight) && r.Int("closePosX", d.config.closePosX) &&
           r.Int("closePosY", d.config.closePosY);
    }
  }
  if (ok) {
    if (const Json* c = top.Obj("icon", ok)) {
      Reader r{*c, why, "icon: "};
      ok = r.Int("type", d.icon.type) && r.Str("horizontal", d.icon.horizontal) && r.Str("vertical", d.icon.vertical) &&
           r.Int("horizontal_num", d.icon.horizontal_num) && r.Int("vertical_num", d.icon.vertical_num);
    }
  }
  if (ok) {
    if (const Json* list = top.at("adList")) {
      if (!list->is_array()) {
        ok = top.fail("adList", "a list");
      } else {
        for (size_t i = 0; ok && i < list->size(); ++i) {
          const Json& e = (*list)[i];
          if (e.is_null()) {
            d.adList.emplace_back();
            continue;
          }
          if (!e.is_object()) {
            why = "adList[" + std::to_string(i) + "] is not an object";
            ok = false;
            break;
          }
          NativeAdItem it;
          Reader r{e, why, "adList[" + std::to_string(i) + "]: "};
          ok = r.Str("adId", it.adId) && r.Str("title", it.title) && r.Str("desc", it.desc) &&
               r.Str("source", it.source) && r.Str("icon", it.icon) && r.Strs("imgUrlList", it.imgUrlList) &&
               r.Strs("videoUrlList", it.videoUrlList) && r.Strs("videoRatio", it.videoRatio) &&
               r.Str("logoUrl", it.logoUrl) && r.Str("clickBtnTxt", it.clickBtnTxt) &&
               r.Int("creativeType", it.creativeType) && r.Int("interactionType", it.interactionType);
          if (ok) d.adList.push_back(std::move(it));
        }
      }
    }
  }
  if (!ok) return std::nullopt;
  return d;
}

Json ToJson(const NativeAdConfig& c) {
  return Json{{"closeBgBtn", c.closeBgBtn},
              {"isTest", c.isTest},
              {"isTextBtn", c.isTextBtn},
              {"closeBtnWidth", c.closeBtnWidth},
              {"closeBtnHeight", c.closeBtnHeight},
              {"closePosX", c.closePosX},
              {"closePosY", c.closePosY}};
}

Json ToJson(const NativeAdData& d) {
  Json list = Json::array();
  for (auto& a : d.adList)
    list.push_back(Json{{"adId", a.adId},
                        {"title", a.title},
                        {"desc", a.desc},
                        {"source", a.source},
                        {"icon", a.icon},
                        {"imgUrlList", a.imgUrlList},
                        {"videoUrlList", a.videoUrlList},
                        {"videoRatio", a.videoRatio},
                        {"logoUrl", a.logoUrl},
                        {"clickBtnTxt", a.clickBtnTxt},
                        {"creativeType", a.creativeType},
                        {"interactionType", a.interactionType}});
  return Json{{"adList", list},
              {"code", d.code},
              {"config", ToJson(d.config)},
              {"icon", Json{{"type", d.icon.type},
                            {"horizontal", d.icon.horizontal},
                            {"vertical", d.icon.vertical},
                            {"horizontal_num", d.icon.horizontal_num},
                            {"vertical_num", d.icon.vertical_num}}}};
}

}  // namespace velmo
