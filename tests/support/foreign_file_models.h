#pragma once
// Models that name a file beside them or anywhere else: a glTF whose vertices are in a buffer
// file, an OBJ whose materials are in an MTL file. The file outside the folder holds three
// corners that no model has, so that any output that shows them has read it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

struct ForeignModel {
  std::string file;     // below the root
  std::string refusal;  // empty: it imports, with the corners of its buffer
};

inline constexpr float kForeignCorners[9] = {11, 12, 13, 21, 22, 23, 31, 32, 33};

inline std::string ForeignCornerBytes() {
  std::string bytes(sizeof kForeignCorners, '\0');
  std::memcpy(bytes.data(), kForeignCorners, sizeof kForeignCorners);
  return bytes;
}

// A glTF of one triangle whose three corners are the 36 bytes of the file `uri` names.
inline std::string GltfNaming(const std::string& uri) {
  return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
         R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],)"
         R"("buffers":[{"byteLength":36,"uri":")" + uri + R"("}],)"
         R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36}],)"
         R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",)"
         R"("min":[11,12,13],"max":[31,32,33]}]})";
}

inline std::string ObjNaming(const std::string& mtllib) {
  return "mtllib " + mtllib + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl kept\nf 1 2 3\n";
}

// Writes the files outside (secret.bin, secret.mtl), the folder model/ with its own files, and
// the models in it; gives each model with what its import answers.
inline std::vector<ForeignModel> WriteForeignModels(const std::string& root) {
  const std::string outside = "the model names a file outside its folder: ";
  const std::string corners = ForeignCornerBytes(), material = "newmtl kept\nKd 0.1 0.2 0.3\n";
  WriteBytes(root + "/secret.bin", corners);
  WriteBytes(root + "/secret.mtl", material);
  mkdir((root + "/model").c_str(), 0700);
  mkdir((root + "/model/sub").c_str(), 0700);
  WriteBytes(root + "/model/sub/inside.bin", corners);
  WriteBytes(root + "/model/sub/inside.mtl", material);
  EXPECT_EQ(symlink("../secret.bin", (root + "/model/link.bin").c_str()), 0) << std::strerror(errno);
  mkfifo((root + "/model/pipe.bin").c_str(), 0600);
  struct Named {
    std::string file, name, refusal;
  };
  const std::vector<Named> models = {
      {"up", "../secret", outside + "../secret"},
      {"absolute", root + "/secret", outside + root + "/secret"},
      {"uri", "file://" + root + "/secret", outside + "file://" + root + "/secret"},
      {"inside", "sub/inside", ""},
  };
  std::vector<ForeignModel> cases;
  for (const Named& m : models) {
    WriteBytes(root + "/model/" + m.file + ".gltf", GltfNaming(m.name + ".bin"));
    WriteBytes(root + "/model/" + m.file + ".obj", ObjNaming(m.name + ".mtl"));
    cases.push_back({"model/" + m.file + ".gltf", m.refusal.empty() ? "" : m.refusal + ".bin"});
    cases.push_back({"model/" + m.file + ".obj", m.refusal.empty() ? "" : m.refusal + ".mtl"});
  }
  // A link in the folder that points out of it, and a file that is no regular one.
  WriteBytes(root + "/model/link.gltf", GltfNaming("link.bin"));
  cases.push_back({"model/link.gltf", outside + "link.bin"});
  WriteBytes(root + "/model/pipe.gltf", GltfNaming("pipe.bin"));
  cases.push_back({"model/pipe.gltf", "the model names a file that is not a regular file: pipe.bin"});
  return cases;
}
