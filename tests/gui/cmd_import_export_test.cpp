// Import and export from the file menu, and files dropped on the windows.
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>
#include <cmath>
#include <filesystem>
#include <map>
#include <fstream>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cmd_fixture.h"
#include "file/object_file.h"
#include "support/foreign_file_models.h"
#include "platform/progress_box.h"
#include "platform/qt/caption_width.h"
#include "interchange/child/import_runner.h"
#include "interchange/assimp/mesh_formats.h"
#include "interchange/assimp/scene_export.h"
#include "tools/export/export_run.h"
#include "output/qt/png_export.h"
#include "ui/commands.h"
#include "ui/view_style.h"

namespace {

const char kSquare[] = "KWDR\r\n4 1\r\n0 0 0\r\n100 0 0\r\n100 100 0\r\n0 100 0\r\n1 2 3 4\r\n";

// An ASCII STL of the twelve triangles of a cube of side 1 at (5, 0, 0).
std::string CubeStl() {
  const float c[8][3] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0},
                         {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  const int t[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}, {0, 3, 5}, {0, 5, 4},
                        {3, 2, 6}, {3, 6, 5}, {2, 1, 7}, {2, 7, 6}, {1, 0, 4}, {1, 4, 7}};
  std::ostringstream s;
  s << "solid cube\n";
  for (const auto& tri : t) {
    s << " facet normal 0 0 0\n  outer loop\n";
    for (const int k : tri) s << "   vertex " << c[k][0] + 5 << " " << c[k][1] << " " << c[k][2] << "\n";
    s << "  endloop\n endfacet\n";
  }
  s << "endsolid cube\n";
  return s.str();
}

// A sphere of radius 50 as an OBJ of 50 rings of 50: 2400 corners, 4900 triangles.
std::string SphereObj() {
  std::ostringstream s;
  const int rings = 50, segments = 50;
  s << "v 0 0 50\n";
  for (int r = 1; r < rings; ++r)
    for (int k = 0; k < segments; ++k) {
      const double p = r * std::numbers::pi / rings, a = k * 2 * std::numbers::pi / segments;
      s << "v " << 50 * std::sin(p) * std::cos(a) << " " << 50 * std::sin(p) * std::sin(a) << " "
        << 50 * std::cos(p) << "\n";
    }
  s << "v 0 0 -50\n";
  const auto at = [&](int r, int k) { return 2 + (r - 1) * segments + k % segments; };
  const int last = 2 + (rings - 1) * segments;
  for (int k = 0; k < segments; ++k) s << "f 1 " << at(1, k) << " " << at(1, k + 1) << "\n";
  for (int r = 1; r + 1 < rings; ++r)
    for (int k = 0; k < segments; ++k) {
      s << "f " << at(r, k) << " " << at(r + 1, k) << " " << at(r + 1, k + 1) << "\n";
      s << "f " << at(r, k) << " " << at(r + 1, k + 1) << " " << at(r, k + 1) << "\n";
    }
  for (int k = 0; k < segments; ++k)
    s << "f " << last << " " << at(rings - 1, k + 1) << " " << at(rings - 1, k) << "\n";
  return s.str();
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ImportExportTest : public CommandTest {
 protected:
  std::string Path(const std::string& name) const {
    return QDir(dir.path()).filePath(QString::fromStdString(name)).toStdString();
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The projected box of the object's vertices, in pixels: width, height and its centre.
  struct Drawn {
    int width, height;
    double cx, cy;
  };
  static Drawn DrawnBox() {
    int left = 1 << 20, right = -(1 << 20), top = 1 << 20, bottom = -(1 << 20);
    for (int i = 0; i < CurrentObject.VertexCount; ++i) {
      const Vertex& v = CurrentObject.Vertices[i];
      const ScreenPoint p = IsoProject(v.X, v.Y, v.Z);
      left = std::min<int>(left, p.Sx), right = std::max<int>(right, p.Sx);
      top = std::min<int>(top, p.Sy), bottom = std::max<int>(bottom, p.Sy);
    }
    return {right - left, bottom - top, (left + right) / 2.0, (top + bottom) / 2.0};
  }
  // Drops `paths` on `window` as a file manager does, and lets the drop's work run.
  static void Drop(PlatformWindow& window, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    data.setUrls(urls);
    QWidget* frame = NativeWidget(window)->window();
    const QPointF at(frame->width() / 2.0, frame->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    EXPECT_TRUE(drop.isAccepted());
    QApplication::processEvents();
  }
  QTemporaryDir dir;
};

// A cube of side 1 comes in as its six sides, fitted to the main window's drawing and centred;
// the dialog shows the file, its counts, that it fits, the fitted scale and centring.
TEST_F(ImportExportTest, ImportFromTheMenuPairsFitsAndCentres) {
  const std::string stl = Write("cube.stl", CubeStl());
  services.fileAnswers.push_back({IDOK, stl});
  Answer({});
  win.CmImport();
  ASSERT_EQ(services.fileDialogs.size(), 1u);
  EXPECT_EQ(services.fileDialogs[0].kind, FileDialogKind::Open);
  // Every format the importer reads under "Все модели", selected at first.
  ASSERT_FALSE(services.fileDialogs[0].types.empty());
  EXPECT_EQ(services.fileDialogs[0].chosen, 0u);
  EXPECT_EQ(services.fileDialogs[0].types[0].name, "Все модели");
  const std::string pattern = services.fileDialogs[0].types[0].patterns;
  for (const char* e : {"*.wox ", " *.stl", " *.obj", " *.ply", " *.dae", " *.3ds", " *.gltf"})
    EXPECT_NE(pattern.find(e), std::string::npos) << e;
  ASSERT_EQ(services.dialogs.size(), 1u);
  const DialogRecord& d = services.dialogs[0];
  EXPECT_EQ(d.templateName, "ImportDlg");
  EXPECT_EQ(d.owner, &win);
  ASSERT_EQ(d.shown.size(), 9u);
  EXPECT_EQ(d.shown[0], stl);
  EXPECT_EQ(d.shown[1], "8");
  EXPECT_EQ(d.shown[2], "6");
  EXPECT_EQ(d.shown[3], "Модель помещается в объект");
  EXPECT_EQ(d.shown[4], "220");  // 440 pixels over the cube's drawn height of 2
  EXPECT_EQ(d.shown[5], "1");
  EXPECT_EQ(d.shown[6], "1 x 1 x 1");        // in the file's units
  EXPECT_EQ(d.shown[7], "220 x 220 x 220");  // at the scale shown
  EXPECT_EQ(d.shown[8], "0");                // STL is Z-up
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(CurrentObject.VertexCount, 8);
  EXPECT_EQ(CurrentObject.FaceCount, 6);
  const Drawn drawn = DrawnBox();
  EXPECT_GE(drawn.height, 438);
  EXPECT_LE(drawn.height, 441);
  EXPECT_LE(drawn.width, 601);
  EXPECT_NEAR(drawn.cx, 320, 2);
  EXPECT_NEAR(drawn.cy, 240, 2);
  EXPECT_EQ(Invalidated(), "11100");
  EXPECT_EQ(win.FileName, "");  // a later save never writes over the imported file
}

TEST_F(ImportExportTest, ImportDialogsCancelChangesNothing) {
  MakeObject({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {{1, 2, 3, 3}});
  win.FileName = "kept.wox";
  ProcessPendingPaints();
  services.fileAnswers.push_back({IDOK, Write("cube.stl", CubeStl())});
  Answer({}, IDCANCEL);
  win.CmImport();
  EXPECT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}));
  EXPECT_EQ(FacesOf(CurrentObject), (std::vector<Face>{{1, 2, 3, 3}}));
  EXPECT_EQ(Invalidated(), "00000");
  EXPECT_EQ(win.FileName, "kept.wox");
  // Cancelling the file dialog stops before anything is read.
  services.fileAnswers.push_back({IDCANCEL, ""});
  win.CmImport();
  EXPECT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(CurrentObject.VertexCount, 3);
}

TEST_F(ImportExportTest, ImportTakesTheTypedScaleAndCentring) {
  services.fileAnswers.push_back({IDOK, Write("cube.stl", CubeStl())});
  Answer({{105, "100"}, {106, "0"}});
  win.CmImport();
  ASSERT_EQ(CurrentObject.VertexCount, 8);
  EXPECT_EQ(CurrentObject.Vertices[0], (Vertex{500, 0, 0}));
  // A scale that is no number above 0 is refused and changes nothing.
  services.fileAnswers.push_back({IDOK, Write("cube.stl", CubeStl())});
  Answer({{105, "0"}});
  win.CmImport();
  EXPECT_EQ(services.boxes, (std::vector<BoxRecord>{kParamErrorBox}));
  EXPECT_EQ(CurrentObject.Vertices[0], (Vertex{500, 0, 0}));
}

// The object keeps whole numbers: a scale at which they would collapse the model is refused in
// a box that says so, and the object stays.
TEST_F(ImportExportTest, AScaleThatWholeNumbersWouldCollapseIsRefused) {
  MakeObject({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {{1, 2, 3, 3}});
  const std::string path = Write("cube.stl", CubeStl());
  services.fileAnswers.push_back({IDOK, path});
  Answer({{105, "0.01"}});
  win.CmImport();
  EXPECT_EQ(services.boxes,
            (std::vector<BoxRecord>{
                {nullptr,
                 "Не удаётся импортировать «" + path +
                     "»: at this scale whole-number coordinates would collapse the model: 7 of its "
                     "8 vertices fall onto others and vertices move by up to 86.6% of its size",
                 "Error loading file", 16}}));
  EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}));
}

// A model that names a file outside its folder is refused in a box, and the object stays.
TEST_F(ImportExportTest, AModelNamingAFileOutsideItsFolderIsRefusedAndTheObjectKept) {
  const std::string root = dir.path().toStdString();
  for (const ForeignModel& c : WriteForeignModels(root)) {
    if (c.refusal.empty()) continue;
    SCOPED_TRACE(c.file);
    MakeObject({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {{1, 2, 3, 3}});
    services.boxes.clear();
    services.fileAnswers.push_back({IDOK, root + "/" + c.file});
    win.CmImport();
    EXPECT_TRUE(services.dialogs.empty());
    EXPECT_EQ(services.boxes,
              (std::vector<BoxRecord>{{nullptr,
                                       "Не удаётся импортировать «" + root + "/" + c.file + "»: " + c.refusal,
                                       "Error loading file", 16}}));
    EXPECT_EQ(VerticesOf(CurrentObject),
              (std::vector<Vertex>{{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}));
    ProcessPendingPaints();
  }
}

// A model of lines only becomes no object: a box says what it holds, and the object stays.
TEST_F(ImportExportTest, AModelWithoutFacesIsRefusedAndTheObjectKept) {
  MakeObject({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {{1, 2, 3, 3}});
  const std::string path = Write("lines.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nl 1 2 3 1\n");
  services.fileAnswers.push_back({IDOK, path});
  win.CmImport();
  EXPECT_TRUE(services.dialogs.empty());
  EXPECT_EQ(services.boxes,
            (std::vector<BoxRecord>{{nullptr,
                                     "Не удаётся импортировать «" + path +
                                         "»: the model has no faces: 3 lines, 0 points",
                                     "Error loading file", 16}}));
  EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}));
  EXPECT_EQ(FacesOf(CurrentObject), (std::vector<Face>{{1, 2, 3, 3}}));
}

// An object file chosen for import opens as the open command opens it, without the dialog.
TEST_F(ImportExportTest, ImportOfAnObjectFileOpensIt) {
  const std::string path = Write("square", kSquare);
  services.fileAnswers.push_back({IDOK, path});
  win.CmImport();
  EXPECT_TRUE(services.dialogs.empty());
  EXPECT_EQ(CurrentObject.FaceCount, 1);
  EXPECT_EQ(win.FileName, path);
}

TEST_F(ImportExportTest, AModelTooLargeIsSimplifiedToFitAndTheResultReported) {
  const std::string obj = Write("sphere.obj", SphereObj());
  services.fileAnswers.push_back({IDOK, obj});
  Answer({{105, "1"}});
  win.CmImport();
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].shown[1], "2452");
  EXPECT_EQ(services.dialogs[0].shown[2], "2450");  // after pairing: the two caps stay triangles
  EXPECT_EQ(services.dialogs[0].shown[3],
            "Больше 1300 вершин или граней: модель будет упрощена, чтобы поместиться");
  EXPECT_GT(CurrentObject.FaceCount, 1000);
  EXPECT_LE(CurrentObject.FaceCount, 1300);
  EXPECT_LE(CurrentObject.VertexCount, 1300);
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].caption, "Импорт модели");
  EXPECT_EQ(services.boxes[0].flags, 64u);
  // From the counts the dialog showed.
  EXPECT_NE(services.boxes[0].text.find("упрощена с 2452 вершин и 2450 граней до "),
            std::string::npos)
      << services.boxes[0].text;
}

// Export writes exactly what the exporter writes for the same object; pictures are the main
// view cropped as --fit crops it. FileName stays.
TEST_F(ImportExportTest, ExportFromTheMenuWritesWhatTheExporterWrites) {
  MakeObject({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {50, 50, 100}},
             {{1, 2, 3, 4}, {1, 2, 5, 5}});
  win.FileName = "kept.wox";
  const std::string input = Path("input.wox");
  ASSERT_TRUE(SaveObjectFile(CurrentObject, input));
  for (const char* extension : {"obj", "ply", "stl", "dae", "svg", "dxf", "pdf", "png", "wox"}) {
    SCOPED_TRACE(extension);
    const std::string menu = Path(std::string("menu.") + extension);
    const std::string tool = Path(std::string("tool.") + extension);
    services.fileAnswers.push_back({IDOK, menu});
    // A drawing asks how its lines are drawn; confirmed as it opens, they are the plain ones.
    const bool drawing = OutputKindFor(menu) != OutputKind::Wox && !MeshFormatFor(menu);
    const std::size_t dialogs = services.dialogs.size();
    if (drawing) Answer({});
    win.CmExport();
    ASSERT_EQ(services.dialogs.size(), dialogs + (drawing ? 1 : 0));
    if (drawing) {
      EXPECT_EQ(services.dialogs.back().templateName, "ExportDlg");
      EXPECT_EQ(services.dialogs.back().shown, (std::vector<std::string>{"1", "0", "0", "0"}));
    }
    EXPECT_EQ(services.fileDialogs.back().kind, FileDialogKind::Save);
    EXPECT_TRUE(services.boxes.empty());
    const std::vector<std::string> args = {"--fit", input, tool};
    // The exporter's run with the PNG drawing and the mesh writer its modules hold.
    const ExportOutcome outcome = RunExport(args, RenderPng, {}, ExportMesh);
    ASSERT_EQ(outcome.status, kExitOk) << outcome.err;
    std::string expected = ReadAll(tool), written = ReadAll(menu);
    ASSERT_FALSE(written.empty());
    // The exporters name the file they write in it.
    for (std::string* text : {&expected, &written})
      for (const std::string name : {"menu", "tool"})
        for (std::size_t at; (at = text->find(name + ".")) != std::string::npos;)
          text->replace(at, name.size(), "NAME");
    // COLLADA stamps the second it was written; the two runs may fall in different seconds.
    static const std::regex stamp("<(created|modified)>[^<]*</");
    for (std::string* text : {&expected, &written}) *text = std::regex_replace(*text, stamp, "<$1></");
    EXPECT_EQ(written, expected);
  }
  // Wavefront OBJ selected at first, with no name; then the last export's path.
  EXPECT_EQ(services.fileDialogs.front().initial, "");
  EXPECT_EQ(services.fileDialogs.front().types[services.fileDialogs.front().chosen].patterns,
            "*.obj");
  EXPECT_EQ(services.fileDialogs.back().initial, Path("menu.png"));
  EXPECT_EQ(win.FileName, "kept.wox");
}

// The lines chosen in the dialog are drawn as the exporter draws them with the same options;
// a cancel writes nothing.
TEST_F(ImportExportTest, ExportOfADrawingDrawsTheLinesChosenInItsDialog) {
  MakeObject({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0},
              {0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}},
             {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}});
  const std::string input = Path("cube.wox");
  ASSERT_TRUE(SaveObjectFile(CurrentObject, input));
  struct Case {
    std::map<int, std::string> chosen;
    std::vector<std::string> options;
  };
  const std::vector<Case> cases = {
      {{{101, "0"}, {102, "1"}}, {"--hidden", "dashed"}},
      {{{101, "0"}, {103, "1"}, {104, "1"}}, {"--hidden", "removed", "--edges", "sharp"}},
      {{{104, "1"}}, {"--edges", "sharp"}},
  };
  for (const Case& c : cases) {
    for (const char* extension : {"svg", "dxf", "pdf", "png"}) {
      SCOPED_TRACE(c.options.front() + " " + extension);
      const std::string menu = Path(std::string("menu.") + extension);
      const std::string tool = Path(std::string("tool.") + extension);
      services.fileAnswers.push_back({IDOK, menu});
      Answer(c.chosen);
      win.CmExport();
      std::vector<std::string> args = c.options;
      args.insert(args.end(), {"--fit", input, tool});
      const ExportOutcome outcome = RunExport(args, RenderPng, {}, ExportMesh);
      ASSERT_EQ(outcome.status, kExitOk) << outcome.err;
      std::string expected = ReadAll(tool), written = ReadAll(menu);
      ASSERT_FALSE(written.empty());
      EXPECT_EQ(written, expected);
    }
  }
  const std::string cancelled = Path("cancelled.svg");
  services.fileAnswers.push_back({IDOK, cancelled});
  Answer({}, IDCANCEL);
  win.CmExport();
  EXPECT_FALSE(std::filesystem::exists(cancelled));
  EXPECT_TRUE(services.boxes.empty());
}

// The dialog starts from the windows' style, as the View menu set it.
TEST_F(ImportExportTest, ExportOfADrawingStartsFromTheWindowsLineStyle) {
  struct Restore {
    ~Restore() { SetViewLineStyle({}); }
  } restore;
  MakeObject({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {50, 50, 100}},
             {{1, 2, 3, 4}, {1, 2, 5, 5}, {2, 3, 5, 5}});
  const std::string input = Path("input.wox");
  ASSERT_TRUE(SaveObjectFile(CurrentObject, input));
  win.CmHiddenDashed();
  win.CmSharpEdgesOnly();
  const std::string menu = Path("menu.svg"), tool = Path("tool.svg");
  services.fileAnswers.push_back({IDOK, menu});
  Answer({});
  win.CmExport();
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].shown, (std::vector<std::string>{"0", "1", "0", "1"}));
  const std::vector<std::string> args = {"--hidden", "dashed", "--edges", "sharp", "--fit",
                                         input, tool};
  ASSERT_EQ(RunExport(args, RenderPng, {}, ExportMesh).status, kExitOk);
  EXPECT_EQ(ReadAll(menu), ReadAll(tool));
  EXPECT_EQ(ViewLineStyle(), (LineStyle{HiddenLines::Dashed, true, 30}));  // the dialog leaves it
}

TEST_F(ImportExportTest, ExportFailureIsABoxNamingTheFileAndTheReason) {
  MakeObject({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {{1, 2, 3, 3}});
  const std::string missing = Path("no-such-folder/part.ply");
  const std::string unknown = Path("part.jpg");
  services.fileAnswers.push_back({IDOK, missing});
  services.fileAnswers.push_back({IDOK, unknown});
  win.CmExport();
  win.CmExport();
  ASSERT_EQ(services.boxes.size(), 2u);
  EXPECT_EQ(services.boxes[0].caption, "Error saving file");
  EXPECT_EQ(services.boxes[0].flags, 16u);
  EXPECT_TRUE(services.boxes[0].text.starts_with("Не удаётся экспортировать «" + missing + "»: "))
      << services.boxes[0].text;
  EXPECT_NE(services.boxes[0].text.find("No such file or directory"), std::string::npos);
  EXPECT_TRUE(services.boxes[1].text.starts_with("Не удаётся экспортировать «" + unknown +
                                                 "»: имя должно оканчиваться одним из расширений: .svg"))
      << services.boxes[1].text;
}

// What the written file leaves out is told, in one box, and the file is written.
TEST_F(ImportExportTest, ExportThatLeavesFacesOutSaysSo) {
  MakeObject({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {{1, 2, 3, 3}, {1, 2, 9, 9}, {1, 1, 2, 2}});
  const std::string path = Path("part.obj");
  services.fileAnswers.push_back({IDOK, path});
  win.CmExport();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].caption, "Экспорт модели");
  EXPECT_EQ(services.boxes[0].flags, 64u);
  EXPECT_EQ(services.boxes[0].text,
            "«" + path + "»: пропущено граней: 1 — они ссылаются на несуществующую вершину; "
            "пропущено граней: 1 — у них меньше трёх различных вершин");
  EXPECT_NE(ReadAll(path).find("f "), std::string::npos);
}

// A drop on any window is taken as `voxtrel FILE` takes it; of several files, the first.
TEST_F(ImportExportTest, DroppedFilesOpenAsTheCommandLineOpensThem) {
  const std::string square = Write("square", kSquare);
  Drop(win, {square});
  EXPECT_TRUE(services.dialogs.empty());
  EXPECT_EQ(CurrentObject.FaceCount, 1);
  EXPECT_EQ(win.FileName, square);

  const std::string stl = Write("cube.stl", CubeStl());
  Answer({});
  Drop(*win.FaceTreeWin, {stl, square});
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].shown[0], stl);
  EXPECT_EQ(CurrentObject.FaceCount, 6);
  EXPECT_EQ(win.FileName, square);
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].text,
            "Открыт только первый из перетащенных файлов; остальные не открыты");
  EXPECT_EQ(services.boxes[0].flags, 64u);
}

// The box 200 x 100 x 50 of whole numbers, off the origin.
WireObject Box() {
  WireObject o;
  o.Create();
  for (const Vertex& v : std::vector<Vertex>{{10, 20, 30}, {210, 20, 30}, {210, 120, 30},
                                             {10, 120, 30}, {10, 20, 80}, {210, 20, 80},
                                             {210, 120, 80}, {10, 120, 80}})
    o.AddVertex(v.X, v.Y, v.Z);
  for (const Face& f : std::vector<Face>{{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                         {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}})
    o.AddFace(f.V1, f.V2, f.V3, f.V4);
  return o;
}

std::set<std::tuple<double, double, double>> PointsOf(const WireObject& o) {
  std::set<std::tuple<double, double, double>> points;
  for (int i = 0; i < o.VertexCount; ++i)
    points.insert({o.Vertices[i].X, o.Vertices[i].Y, o.Vertices[i].Z});
  return points;
}

// The sides of the object's bounding box along X, Y and Z.
std::array<double, 3> SidesOf(const WireObject& o) {
  std::array<double, 3> low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
  for (int i = 0; i < o.VertexCount; ++i) {
    const double c[3] = {o.Vertices[i].X, o.Vertices[i].Y, o.Vertices[i].Z};
    for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], c[k]), high[k] = std::max(high[k], c[k]);
  }
  return {high[0] - low[0], high[1] - low[1], high[2] - low[2]};
}

// "A x B x C" as three numbers.
std::array<double, 3> SidesShown(const std::string& text) {
  std::array<double, 3> sides{};
  std::istringstream in(text);
  std::string times;
  in >> sides[0] >> times >> sides[1] >> times >> sides[2];
  return sides;
}

// The dialog shows the model's size in its file's own axes and units, the size at the scale it
// offers, and the up axis it took (Y for glTF, Z for STL); the object stands as the up axis
// chosen says.
TEST_F(ImportExportTest, ImportShowsTheSizeAndUpAxisAndTurnsTheModelAsChosen) {
  const WireObject box = Box();
  std::set<std::tuple<double, double, double>> turned, lying;
  for (const Vertex& v : VerticesOf(box)) {
    turned.insert({v.X, v.Z == 0 ? 0 : -v.Z, v.Y});  // a Z-up file read as Y-up
    lying.insert({v.X, v.Z, v.Y == 0 ? 0 : -v.Y});   // a Y-up file read as Z-up
  }
  for (const char* name : {"box.stl", "box.gltf"}) {
    const MeshExport made = ExportMesh(box, Path(name), *MeshFormatFor(name));
    ASSERT_FALSE(made.error);
    for (const ExportedFile& file : made.files) std::ofstream(file.path, std::ios::binary) << file.bytes;
  }
  struct Case {
    std::string file;
    std::string sizeShown, upShown;
    std::map<int, std::string> typed;
    std::set<std::tuple<double, double, double>> points;
  };
  const std::vector<Case> cases = {
      {"box.stl", "200 x 100 x 50", "0", {}, PointsOf(box)},
      {"box.stl", "200 x 100 x 50", "0", {{109, "1"}}, turned},
      {"box.gltf", "200 x 50 x 100", "1", {}, PointsOf(box)},
      {"box.gltf", "200 x 50 x 100", "1", {{109, "0"}}, lying},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + (c.typed.empty() ? "" : " as " + c.typed.begin()->second));
    services.dialogs.clear();
    std::map<int, std::string> typed = c.typed;
    typed[105] = "1";
    typed[106] = "0";
    Answer(typed);
    win.OpenFile(Path(c.file));
    ASSERT_EQ(services.dialogs.size(), 1u);
    const std::vector<std::string>& shown = services.dialogs[0].shown;
    EXPECT_EQ(shown[6], c.sizeShown);
    EXPECT_EQ(shown[8], c.upShown);
    EXPECT_EQ(PointsOf(CurrentObject), c.points);
    // The size after: the object standing as the file's format says, at the offered scale.
    Answer({});
    win.OpenFile(Path(c.file));
    const std::array<double, 3> after = SidesShown(services.dialogs[1].shown[7]);
    const std::array<double, 3> made = SidesOf(CurrentObject);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(after[k], made[k], 1) << k;
  }
}

// The counts shown are those after pairing: a flat grid of 32 x 41 squares as 2624 triangles
// comes in as 1312 faces (over the limit only by its 1386 vertices).
TEST_F(ImportExportTest, ImportShowsTheCountsAfterPairing) {
  std::ostringstream obj;
  for (int y = 0; y <= 41; ++y)
    for (int x = 0; x <= 32; ++x) obj << "v " << x << " " << y << " 0\n";
  const auto at = [](int x, int y) { return 1 + y * 33 + x; };
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 32; ++x) {
      obj << "f " << at(x, y) << " " << at(x + 1, y) << " " << at(x + 1, y + 1) << "\n";
      obj << "f " << at(x, y) << " " << at(x + 1, y + 1) << " " << at(x, y + 1) << "\n";
    }
  services.fileAnswers.push_back({IDOK, Write("grid.obj", obj.str())});
  Answer({}, IDCANCEL);
  win.CmImport();
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].shown[1], "1386");
  EXPECT_EQ(services.dialogs[0].shown[2], "1312");
}

// An imported mesh is written back in its file's units unless the check box asks for the
// object's own coordinates; the scale is kept until New or Open, and pictures never ask.
TEST_F(ImportExportTest, ExportWritesAMeshBackInTheUnitsOfItsImport) {
  const std::string stl = Write("cube.stl", CubeStl());
  services.fileAnswers.push_back({IDOK, stl});
  Answer({});  // the fitted scale, 220
  win.CmImport();
  ASSERT_EQ(CurrentObject.VertexCount, 8);
  const std::vector<Vertex> imported = VerticesOf(CurrentObject);
  const auto sidesOfFile = [](const std::string& path) {
    WireObject back;
    back.Create();
    EXPECT_FALSE(ImportScene(path, back));
    return SidesOf(back);
  };
  struct Case {
    std::string file;
    std::map<int, std::string> typed;
    int result;
    double side;  // of the cube written; 0 when nothing is written
  };
  const std::vector<Case> cases = {
      {"file-units.stl", {}, IDOK, 1},
      {"own.stl", {{102, "1"}}, IDOK, 220},
      {"file-units.gltf", {}, IDOK, 1},
      {"cancelled.stl", {}, IDCANCEL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    services.dialogs.clear();
    services.fileAnswers.push_back({IDOK, Path(c.file)});
    Answer(c.typed, c.result);
    win.CmExport();
    ASSERT_EQ(services.dialogs.size(), 1u);
    EXPECT_EQ(services.dialogs[0].templateName, "ExportUnits");
    EXPECT_EQ(services.dialogs[0].shown, (std::vector<std::string>{"220", "0"}));
    if (c.side == 0) {
      EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path(c.file))));
      continue;
    }
    for (const double side : sidesOfFile(Path(c.file))) EXPECT_NEAR(side, c.side, 1e-3);
  }
  EXPECT_EQ(VerticesOf(CurrentObject), imported);  // the object keeps its own coordinates
  // A picture is drawn as the object is; after New the scale is gone.
  services.dialogs.clear();
  services.fileAnswers.push_back({IDOK, Path("view.svg")});
  win.CmExport();
  services.boxAnswers.push_back(IDYES);
  win.CmNewObject();
  MakeObject({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {{1, 2, 3, 3}});
  services.fileAnswers.push_back({IDOK, Path("new.stl")});
  win.CmExport();
  for (const DialogRecord& d : services.dialogs) EXPECT_NE(d.templateName, "ExportUnits");
  for (const double side : {sidesOfFile(Path("new.stl"))[0], sidesOfFile(Path("new.stl"))[1]})
    EXPECT_NEAR(side, 100, 1e-3);
}

// The export dialog lists one type per output, by name, and selects the one chosen last.
TEST_F(ImportExportTest, ExportListsOneNamedTypePerOutputAndKeepsTheLastChosen) {
  MakeObject({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {{1, 2, 3, 3}});
  services.fileAnswers.push_back({IDOK, Path("a.stl"), 1});
  services.fileAnswers.push_back({IDCANCEL, ""});
  win.CmExport();
  win.CmExport();
  ASSERT_EQ(services.fileDialogs.size(), 2u);
  const std::vector<FileType>& types = services.fileDialogs[0].types;
  std::string extensions;
  for (const FileType& type : types) {
    EXPECT_FALSE(type.name.empty());
    ASSERT_TRUE(type.patterns.starts_with("*.")) << type.patterns;
    EXPECT_EQ(type.patterns.find(' '), std::string::npos) << type.patterns;
    extensions += (extensions.empty() ? "" : ", ") + type.patterns.substr(1);
  }
  std::vector<std::string> listed, known;
  for (std::istringstream in(extensions); in.good();) {
    std::string e;
    std::getline(in, e, ',');
    listed.push_back(e.substr(e.find('.')));
  }
  for (std::istringstream in(OutputExtensions()); in.good();) {
    std::string e;
    std::getline(in, e, ',');
    known.push_back(e.substr(e.find('.')));
  }
  std::sort(listed.begin(), listed.end());
  std::sort(known.begin(), known.end());
  EXPECT_EQ(listed, known);
  EXPECT_EQ(types[0].name, "Wavefront OBJ");
  EXPECT_EQ(services.fileDialogs[0].chosen, 0u);
  EXPECT_EQ(services.fileDialogs[1].chosen, 1u);  // STL, chosen the first time
  EXPECT_EQ(services.fileDialogs[1].initial, Path("a.stl"));
}

// Presses Cancel in the progress box as soon as it is up; counts the boxes seen.
class CancelWhenShown {
 public:
  CancelWhenShown() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible()) {
          ++seen;
          roomy = box->width() >= CaptionFitWidth(box->windowTitle());
          for (QPushButton* button : box->findChildren<QPushButton*>()) button->click();
        }
    });
    timer_.start(20);
  }
  int seen = 0;
  bool roomy = false;  // wide enough for the window manager to show the whole caption

 private:
  QTimer timer_;
};

// Short work shows no box; long work shows it after half a second, and Cancel ends the wait.
TEST(ProgressBoxTest, AppearsAfterHalfASecondAndCancelStopsTheWait) {
  CancelWhenShown cancel;
  {
    ProgressBox quick(nullptr, "Импорт модели", "Чтение модели...");
    EXPECT_TRUE(quick.Wait(-1, 100));
    EXPECT_FALSE(quick.Shown());
  }
  EXPECT_EQ(cancel.seen, 0);
  ProgressBox slow(nullptr, "Импорт модели", "Чтение модели...");
  QElapsedTimer waited;
  waited.start();
  EXPECT_FALSE(slow.Wait(-1, 20000));
  EXPECT_GE(waited.elapsed(), kProgressBoxDelayMs);
  EXPECT_LT(waited.elapsed(), 10000);
  EXPECT_EQ(cancel.seen, 1);
  EXPECT_TRUE(cancel.roomy);
  EXPECT_FALSE(slow.Poll());  // cancelled stays cancelled
}

// While alive, the editor's imports start the stand-in import program, which ends as the
// first word of the file says ("sleep": never by itself, so the import is slow on any machine).
class StandInImporter {
 public:
  StandInImporter() { UseImportProgram(VOXTREL_FAKE_IMPORTER); }
  ~StandInImporter() { UseImportProgram(""); }
  StandInImporter(const StandInImporter&) = delete;
  StandInImporter& operator=(const StandInImporter&) = delete;
};

// An import that takes long shows the box; its Cancel ends the import and changes nothing.
TEST_F(ImportExportTest, CancelInTheProgressBoxChangesNothing) {
  const StandInImporter importer;
  const std::string stl = Write("slow.stl", "sleep\n");
  MakeObject({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {{1, 2, 3, 3}});
  ProcessPendingPaints();
  CancelWhenShown cancel;
  win.OpenFile(stl);
  EXPECT_EQ(cancel.seen, 1);
  EXPECT_TRUE(services.dialogs.empty());  // stopped before the import dialog
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(VerticesOf(CurrentObject), (std::vector<Vertex>{{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}));
  EXPECT_EQ(Invalidated(), "00000");
}

}  // namespace
