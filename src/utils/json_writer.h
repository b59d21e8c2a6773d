// A small JSON writer: values appended to a string as they are produced, so
// that documents of any size can be written out piece by piece.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kdl {

/// Appends `text` to `out` as a JSON string, in quotes and escaped as RFC 8259
/// asks: quote, backslash and every control character. Valid UTF-8 passes
/// through unchanged; any other byte is written as the \u00XX escape of its
/// Latin-1 reading, so no byte is lost and the result is always valid JSON.
void append_json_string(std::string& out, std::string_view text);

/// Room for the decimal digits of any 64-bit integer and its sign.
using DecimalDigits = char[24];

/// The decimal digits of `value`, written into `digits`.
std::string_view decimal_text(DecimalDigits& digits, int64_t value);

/// Appends the decimal digits of `value` to `out`.
void append_integer(std::string& out, int64_t value);

/// Writes JSON into a string: objects, arrays, keys and values, with the
/// commas between them. The caller keeps the nesting right; nothing is
/// checked. The output is compact: no white space unless asked for.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& begin_object() { return open('{'); }
  JsonWriter& end_object() { return close('}'); }
  JsonWriter& begin_array() { return open('['); }
  JsonWriter& end_array() { return close(']'); }

  /// The key of the next member of an object.
  JsonWriter& key(std::string_view name);

  JsonWriter& value(std::string_view text);
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(int64_t number);
  JsonWriter& value(int32_t number) { return value(static_cast<int64_t>(number)); }
  JsonWriter& boolean(bool flag);
  JsonWriter& null();

  /// A member: key and value at once.
  template <typename T>
  JsonWriter& member(std::string_view name, T v) {
    key(name);
    return value(v);
  }

  /// Ends the line before the next value (which must follow), to keep long
  /// arrays one entry a line; the comma, if any, stays on the line before.
  JsonWriter& newline();

  /// Text that is already JSON (a value or several comma-separated ones),
  /// written where the next value would go.
  JsonWriter& raw_value(std::string_view json);

  /// Whether the next value needs a comma: after a value, and not after an
  /// opening bracket or a key. Set it when continuing an array or object
  /// that an earlier writer left open.
  void set_continuing(bool continuing) { comma_ = continuing; }

 private:
  JsonWriter& open(char bracket);
  JsonWriter& close(char bracket);
  void separate();

  std::string& out_;
  bool comma_ = false;
};

}  // namespace kdl
