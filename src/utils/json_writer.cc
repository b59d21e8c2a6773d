/*
 * Builds JSON text by appending to a string the caller owns. Strings are scanned once: stretches
 * that may stand as they are get copied whole, and the bytes between them are replaced by escapes.
 * The writer's methods share one flag, which says whether a comma is due; separate() writes it
 * before a value or key, and opening brackets, keys and line breaks clear it again.
 */
#include "utils/json_writer.h"

namespace kdl {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void append_unicode_escape(std::string& out, unsigned char byte) {
  char escape[6] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
  out.append(escape, sizeof escape);
}

// The escape of a byte below 0x80 that JSON does not allow as it stands, or
// null for a byte that passes.
const char* ascii_escape(unsigned char c) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return nullptr;
  }
}

bool is_continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `p` (lead byte 0x80 or above),
// or 0 when the bytes there are not one (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF).
size_t utf8_sequence_length(const unsigned char* p, size_t available) {
  unsigned char lead = p[0];
  size_t length;
  // Narrowing the second byte is enough to shut out the bad forms: after 0xE0 a byte below 0xA0
  // would be overlong, after 0xED one above 0x9F a surrogate. So ED A0 80 fails, since A0 is above
  // 9F.
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The length is tested first, so a sequence cut off by the end of the text is never read past
  // it.
  if (available < length || p[1] < low || p[1] > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!is_continuation(p[i])) return 0;
  }
  return length;
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t size = text.size();
  out.push_back('"');
  size_t run = 0;  // start of the bytes not yet copied
  size_t i = 0;
  while (i < size) {
    unsigned char c = p[i];
    if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      size_t length = utf8_sequence_length(p + i, size - i);
      if (length > 0) {
        i += length;
        continue;
      }
    }
    // Copies the stretch before the byte to be escaped. For a"b the quote at 1 first flushes "a",
    // then run moves to 2 and the final append brings "b".
    out.append(text.data() + run, i - run);
    if (const char* escape = c < 0x80 ? ascii_escape(c) : nullptr) {
      out.append(escape);
    } else {
      append_unicode_escape(out, c);
    }
    run = ++i;
  }
  out.append(text.data() + run, size - run);
  out.push_back('"');
}

std::string_view decimal_text(DecimalDigits& digits, int64_t value) {
  char* end = digits + sizeof digits;
  char* p = end;
  // Negating as unsigned is defined for INT64_MIN too, giving 9223372036854775808, where negating
  // the signed value would overflow.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // The digits are filled in from the end backwards, and the body runs at least once so that 0
  // yields "0". The view returned points into the caller's array.
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  return std::string_view(p, static_cast<size_t>(end - p));
}

void append_integer(std::string& out, int64_t value) {
  DecimalDigits digits;
  out.append(decimal_text(digits, value));
}

void JsonWriter::separate() {
  if (comma_) out_.push_back(',');
  comma_ = true;
}

JsonWriter& JsonWriter::open(char bracket) {
  separate();
  out_.push_back(bracket);
  // Undoes what separate() has just set: the first entry inside the bracket takes no comma.
  comma_ = false;
  return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
  out_.push_back(bracket);
  comma_ = true;
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  separate();
  append_json_string(out_, name);
  out_.push_back(':');
  comma_ = false;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  separate();
  append_json_string(out_, text);
  return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
  separate();
  append_integer(out_, number);
  return *this;
}

JsonWriter& JsonWriter::boolean(bool flag) {
  separate();
  out_.append(flag ? "true" : "false");
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  out_.append("null");
  return *this;
}

JsonWriter& JsonWriter::newline() {
  // Writes the pending comma itself and clears the flag, otherwise the next value would start its
  // line with a second one.
  if (comma_) out_.push_back(',');
  out_.push_back('\n');
  comma_ = false;
  return *this;
}

JsonWriter& JsonWriter::raw_value(std::string_view json) {
  separate();
  out_.append(json);
  return *this;
}

}  // namespace kdl
