/*
 * Reads one word from the file and answers, crashes, stalls or exhausts a limit accordingly; an
 * unknown word or unreadable file returns with nothing given.
 */
#include "fake_answer.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "interchange/child/import_answer.h"

void FakeAnswer(const char* path, AnswerSink sink, void* context) {
  const auto give = [&](const std::string& bytes) { sink(context, bytes.data(), bytes.size()); };
  std::string word;
  std::ifstream(path) >> word;
  ImportedMesh triangle;
  triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  triangle.corners = {0, 1, 2};
  triangle.polygonSizes = {3};
  if (word == "mesh") give(EncodeMesh(triangle));
  if (word == "abort") abort();
  if (word == "segv") raise(SIGSEGV);
  if (word == "status") _exit(7);
  if (word == "garbage") give("not an answer");
  // The cut falls after the 20-byte head, 10 bytes into the positions.
  if (word == "short") give(EncodeMesh(triangle).substr(0, 30));
  if (word == "long") give(EncodeRefusal("no") + "!");
  if (word == "memory") {
    // Twice what any fixture's limit allows, touched so that it cannot be left out.
    const std::unique_ptr<char[]> block(new char[std::size_t{256} << 20]);
    for (std::size_t i = 0; i < (std::size_t{256} << 20); i += 4096) block[i] = 1;
    give(EncodeRefusal(block[4096] == 1 ? "too much" : "?"));
  }
  if (word == "throw") throw std::runtime_error("thrown");
  // The reader sees the output end while the process lives on in pause below.
  if (word == "closed") close(STDOUT_FILENO);
  if (word == "sleep" || word == "closed") pause();
  // Unlike pause, this burns processor time. The empty asm keeps the compiler from removing the
  // loop.
  if (word == "spin")
    for (;;) asm volatile("");
}
