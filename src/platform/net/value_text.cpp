// The readable form of values for log lines. It is bounded so that a huge payload from a
// peer cannot turn into a huge log line.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/log/log.h"
#include "platform/net/value.h"

namespace brimhold {
namespace {

// Collects text up to limit_ characters. The append that would pass the limit is cut to fit and
// followed by "...", and later ones are dropped, so the result is at most limit_ + 3 long. Text
// that ends exactly at the limit is not marked as cut.
class BoundedText {
public:
  explicit BoundedText(std::size_t limit) : limit_(limit) {}

  bool Full() const { return full_; }
  // One more than what is left, so that a piece trimmed to this size still overruns and gets its
  // "...". With 510 of 512 used it gives 3: two characters fit and the third triggers the cut.
  std::size_t Room() const { return full_ ? 0 : limit_ - out_.size() + 1; }

  void Append(std::string_view text) {
    if (full_) return;
    if (out_.size() + text.size() > limit_) {
      out_.append(text.substr(0, limit_ - out_.size()));
      out_ += "...";
      full_ = true;
      return;
    }
    out_.append(text);
  }

  std::string Take() { return std::move(out_); }

private:
  std::size_t limit_;
  std::string out_;
  bool full_ = false;
};

std::string FloatText(float v) {
  // Room enough for the shortest form of a float that reads back the same, which to_chars writes
  // here.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // Keep floats apart from integers in the log: 2.0f reads "2.0", not "2".
  if (text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
  return text;
}

// Control characters would let a peer forge or split log lines, so they are escaped.
void AppendEscaped(BoundedText& out, std::string_view s) {
  // Escaping at most the part that can still show keeps a long string's cost bounded.
  out.Append(EscapeForLog(s.substr(0, std::min(s.size(), out.Room()))));
}

void AppendQuoted(BoundedText& out, std::string_view s) {
  out.Append("\"");
  AppendEscaped(out, s);
  out.Append("\"");
}

template <class Range, class Each> void AppendList(BoundedText& out, std::string_view open, std::string_view close,
                                                   const Range& items, std::size_t depth, Each each) {
  out.Append(open);
  // The outermost container has depth 0, so four levels are written out and a fifth shows as
  // "[...]". An empty one still shows its plain brackets.
  if (depth >= Value::kMaxTextDepth && !items.empty()) {
    out.Append("...");
  } else {
    bool first = true;
    for (const auto& item : items) {
      // Stops the walk through a huge container once nothing more can show; the closing bracket
      // would be dropped anyway.
      if (out.Full()) return;
      if (!first) out.Append(", ");
      first = false;
      each(item);
    }
  }
  out.Append(close);
}

void AppendFloats(BoundedText& out, std::initializer_list<float> components) {
  out.Append("(");
  bool first = true;
  for (float c : components) {
    if (!first) out.Append(", ");
    first = false;
    out.Append(FloatText(c));
  }
  out.Append(")");
}

// Declared ahead because ValueText and AppendValue call each other for nested values.
void AppendValue(BoundedText& out, const Value& value, std::size_t depth);

// Visitor with an overload for each type a Value can hold. Arrays and tables pass depth + 1 to
// their items, which ends the recursion at kMaxTextDepth.
struct ValueText {
  BoundedText& out;
  std::size_t depth;

  void operator()(std::monostate) { out.Append("null"); }
  void operator()(bool v) { out.Append(v ? "true" : "false"); }
  void operator()(std::uint8_t v) { out.Append("b:" + std::to_string(v)); }
  void operator()(std::int32_t v) { out.Append(std::to_string(v)); }
  void operator()(float v) { out.Append(FloatText(v)); }
  void operator()(const std::string& v) { AppendQuoted(out, v); }
  void operator()(Vec2 v) { AppendFloats(out, {v.x, v.y}); }
  void operator()(Vec3 v) { AppendFloats(out, {v.x, v.y, v.z}); }
  void operator()(Quat v) { AppendFloats(out, {v.x, v.y, v.z, v.w}); }
  void operator()(const std::vector<std::int32_t>& v) {
    AppendList(out, "i[", "]", v, depth, [&](std::int32_t i) { out.Append(std::to_string(i)); });
  }
  void operator()(const std::vector<std::string>& v) {
    AppendList(out, "s[", "]", v, depth, [&](const std::string& s) { AppendQuoted(out, s); });
  }
  void operator()(const ValueArray& v) {
    AppendList(out, "[", "]", v, depth, [&](const Value& item) { AppendValue(out, item, depth + 1); });
  }
  void operator()(const PropertyTable& v) {
    AppendList(out, "{", "}", v.Entries(), depth, [&](const PropertyTable::Entry& entry) {
      // A string key is free text like any string value, so it is escaped too, though not quoted.
      AppendEscaped(out, entry.key.ToString());
      out.Append("=");
      AppendValue(out, entry.value, depth + 1);
    });
  }
};

void AppendValue(BoundedText& out, const Value& value, std::size_t depth) {
  std::visit(ValueText{out, depth}, value.Get());
}

}  // namespace

std::string Value::ToString() const {
  BoundedText out(kMaxTextLength);
  AppendValue(out, *this, 0);
  return out.Take();
}

}  // namespace brimhold
