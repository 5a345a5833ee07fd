#pragma once
// The files the importer may read for one model: the input, and the regular files in the
// input's folder or below it that its format names (a glTF buffer, an OBJ's materials). Any
// other name is refused, and the first refusal is kept for the caller: a model that names
// /etc/passwd must not bring that file's bytes back as its vertices.
#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <optional>
#include <string>

#include "interchange/child/model_folder.h"

inline constexpr std::string_view kOutsideFolder = "the model names a file outside its folder: ";
inline constexpr std::string_view kNotRegularFile =
    "the model names a file that is not a regular file: ";

class ConfinedFiles final : public Assimp::IOSystem {
 public:
  explicit ConfinedFiles(const std::string& input);

  bool Exists(const char* file) const override;
  char getOsSeparator() const override { return '/'; }
  Assimp::IOStream* Open(const char* file, const char* mode) override;
  void Close(Assimp::IOStream* stream) override;

  // Why the model cannot be read: the first file it named that may not be read.
  const std::optional<std::string>& Refusal() const { return refusal_; }

 private:
  enum class Verdict { Inside, Outside, NotRegular, Missing };
  Verdict Judge(const std::string& file, std::string& resolved) const;
  void Refuse(Verdict verdict, const std::string& file);
  const ModelFolder& Resolution() const;

  std::string input_;        // the input as given
  std::string named_;        // the input's folder as given, "" for a bare name, else ending in '/'
  mutable std::optional<ModelFolder> folder_;  // resolved when a file beside the input is asked for
  std::string namedFolder_;  // the input's folder as given, made absolute, ending in '/'
  std::string namedInput_;   // the input as given, made absolute
  std::optional<std::string> refusal_;
};
