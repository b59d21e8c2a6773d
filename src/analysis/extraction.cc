#include "analysis/extraction.h"

#include "driver/global_data.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

namespace {

// Letters and digits are what the cleaning keeps at either end. A byte above
// 0x7F belongs to a letter of a multi-byte (or 8-bit) character set, so
// "café" keeps its last letter and a word is never cut inside a character.
bool is_word_byte(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}

bool ends_with_newline_escape(std::string_view text) {
  return text.size() >= 2 && text[text.size() - 2] == '\\' && text.back() == 'n';
}

void emit(GlobalData& G, int line, const std::string& text) {
  if (!text.empty()) print(G, "  %6d: %s\n", line, text.c_str());
}

}  // namespace

std::string clean_extracted(std::string_view text, bool html) {
  while (!text.empty() && !is_word_byte(text.back()))
    text.remove_suffix(1);
  while (ends_with_newline_escape(text))
    text.remove_suffix(2);
  size_t start = 0;
  while (start < text.size() && !is_word_byte(text[start]))
    ++start;
  // The 'n' of a leading newline escape, and the blanks after it.
  if (start > 0 && start < text.size() && text[start] == 'n' && text[start - 1] == '\\') {
    ++start;
    while (start < text.size() &&
           (text[start] == ' ' || text[start] == '\t' || text[start] == '\n'))
      ++start;
  }
  text.remove_prefix(start);
  return html ? html_escape(text) : std::string(text);
}

std::string clean_documentation(std::string_view text, bool html) {
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return html ? html_escape(text) : std::string(text);
}

void emit_extracted_string(GlobalData& G, int line) {
  std::string& text = G.scan.extract.string_text;
  emit(G, line, clean_extracted(text, G.opt.html));
  text.clear();
}

void emit_extracted_comment(GlobalData& G, int line) {
  const std::string& text = G.scan.extract.comment_text;
  emit(G, line,
       G.opt.rpt_comment_doc ? clean_documentation(text, G.opt.html)
                             : clean_extracted(text, G.opt.html));
}

}  // namespace kdl
