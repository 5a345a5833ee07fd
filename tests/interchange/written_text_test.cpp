/*
 * Checks the passes that edit the text of written OBJ, PLY and STL files, comparing the whole
 * result so that a change anywhere else in the text fails too.
 */
#include "interchange/assimp/written_text.h"

#include <gtest/gtest.h>

namespace {

// The comment counting the normals goes with them; texture indices and the carriage return before
// a line end stay.
TEST(WrittenText, ObjLosesItsNormalsAndNothingElse) {
  EXPECT_EQ(WithoutObjNormals("# 2 vertex positions\nv 0 0 0\nv 1 0 0\n\n# 1 vertex normals\n"
                              "vn 0 0 1\ng object\nf  1//1 2//1 3/4/1 4/2\r\nf 5 6 7\n"),
            "# 2 vertex positions\nv 0 0 0\nv 1 0 0\n\ng object\nf 1 2 3/4 4/2\r\nf 5 6 7\n");
}

TEST(WrittenText, EachFaceCornerLosesItsNormalWhateverTheSpacing) {
  struct Case {
    const char* face;
    const char* kept;
  };
  // Only the third index goes, so 10/11/12 gives 10/11; a slash left with nothing after it goes
  // too, and runs of blanks become one space or, at the end, none.
  const Case cases[] = {
      {"f 7//3 8//3 9//3", "f 7 8 9"},
      {"f 7/2/3 8/4/3 9/6/3", "f 7/2 8/4 9/6"},
      {"f 7/2 8/4 9/6", "f 7/2 8/4 9/6"},
      {"f  7/ 8/ 9/", "f 7 8 9"},
      {"f 7 8 9", "f 7 8 9"},
      {"f 7//1\t 8//1  9//1 \t", "f 7 8 9"},
      {"f 12//345 6789//1 10/11/12 13", "f 12 6789 10/11 13"},
      {"f ", "f"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithoutObjNormals(std::string(c.face) + "\n"), std::string(c.kept) + "\n") << c.face;
}

TEST(WrittenText, PlyNamesItsFaceListVertexIndicesInTheHeaderOnly) {
  // The body repeats the header's property line, so a replacement running past end_header would
  // show.
  const std::string body = "3 0 1 2\nproperty list uchar int vertex_index\n";
  EXPECT_EQ(WithPlyVertexIndices("ply\nelement face 1\nproperty list uchar int vertex_index\n"
                                 "end_header\n" + body),
            "ply\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n" + body);
  EXPECT_EQ(WithPlyVertexIndices("ply\nend_header\n" + body), "ply\nend_header\n" + body);
}

// Two empty lines in a row both go, while indentation stays.
TEST(WrittenText, StlLosesItsEmptyLines) {
  EXPECT_EQ(WithoutEmptyLines("solid a\n endfacet\n\n facet\n\n\nendsolid a\n"),
            "solid a\n endfacet\n facet\nendsolid a\n");
}

}  // namespace
