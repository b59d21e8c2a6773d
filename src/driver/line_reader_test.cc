#include "driver/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

namespace kdl {
namespace {

// The pieces a 1024-byte fgets loop that tests for the end of file reads:
// each ends after a line feed or holds 1023 bytes, is cut at its first NUL,
// and a last piece without a line feed, shorter than 1023 bytes, is dropped
// when it starts with a control character below form feed.
std::vector<std::string> expected_pieces(const std::string& text) {
  std::vector<std::string> pieces;
  size_t at = 0;
  while (at < text.size()) {
    size_t rest = text.size() - at;
    size_t line_feed = text.find('\n', at);
    size_t length = 0;
    if (line_feed != std::string::npos && line_feed - at < 1023) {
      length = line_feed - at + 1;
    } else if (rest >= 1023) {
      length = 1023;
    } else {
      length = rest;
      if (static_cast<signed char>(text[at]) < 12) break;
    }
    std::string piece = text.substr(at, length);
    pieces.push_back(piece.substr(0, piece.find('\0')));
    at += length;
  }
  return pieces;
}

std::vector<std::string> read_pieces(const std::string& text) {
  char path[] = "/tmp/kdl-line-reader-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return {"(no temporary file)"};
  bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  lseek(fd, 0, SEEK_SET);
  std::vector<std::string> pieces;
  LineReader reader(fd);
  while (const char* line = reader.next_line()) {
    EXPECT_EQ('\0', line[reader.size()]);
    pieces.emplace_back(line, reader.size());
  }
  close(fd);
  unlink(path);
  if (!written) return {"(not written)"};
  return pieces;
}

TEST(LineReader, ReadsThePiecesOfAFgetsLoop) {
  const std::string cases[] = {
      "",
      "a\n",
      "a\nb",
      "a\n\tb",
      "a\n\n",
      std::string(1022, 'x') + "\n" + std::string(1023, 'y') + "\nz\n",
      std::string(1023, 'x'),
      std::string(2500, 'x') + "\n",
      std::string("a\0b\nc\n", 6),
      std::string("\0\n", 2),
  };
  for (const std::string& text : cases)
    EXPECT_EQ(expected_pieces(text), read_pieces(text)) << ::testing::PrintToString(text);
}

// Files of up to three buffers' worth of bytes, lines of any length (some
// longer than a piece), NUL bytes and control characters here and there.
TEST(LineReader, ReadsRandomFilesAcrossBufferRefills) {
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    std::string text;
    size_t size = random() % 200000;
    while (text.size() < size) {
      size_t line = random() % 4 == 0 ? random() % 3000 : random() % 80;
      for (size_t k = 0; k < line; ++k) {
        unsigned pick = random() % 64;
        text += pick == 0 ? '\0' : pick == 1 ? '\x05' : static_cast<char>('a' + pick % 26);
      }
      if (random() % 8 != 0) text += '\n';
    }
    ASSERT_EQ(expected_pieces(text), read_pieces(text)) << "round " << round;
  }
}

}  // namespace
}  // namespace kdl
