/*
 * Resolves a command number to a MainWindow method in two steps: the table file maps the number to
 * a name, and kHandlers maps the name to a method pointer. The file is loaded on the first lookup
 * by number and the result is kept, so later edits to the file are not seen until the program
 * restarts.
 */
#include "ui/command_table.h"

#include <map>
#include <string>

#include "ui/main_window.h"
#include "platform/resource.h"

namespace {

struct NamedHandler {
  std::string_view name;
  CommandHandler handler;
};

// A name missing here cannot be bound, whatever the table file says. Names are compared exactly,
// case included.
constexpr NamedHandler kHandlers[] = {
    {"cmOpen", &MainWindow::CmOpen},
    {"cmSave", &MainWindow::CmSave},
    {"cmAbout", &MainWindow::CmAbout},
    {"cmNewObject", &MainWindow::CmNewObject},
    {"cmAddVertex", &MainWindow::CmAddVertex},
    {"cmAddFace", &MainWindow::CmAddFace},
    {"cmVertexTreeShow", &MainWindow::CmVertexTreeShow},
    {"cmVertexTreeHide", &MainWindow::CmVertexTreeHide},
    {"cmRotationViewShow", &MainWindow::CmRotationViewShow},
    {"cmRedraw", &MainWindow::CmRedraw},
    {"cmDeleteVertex", &MainWindow::CmDeleteVertex},
    {"cmDeleteFace", &MainWindow::CmDeleteFace},
    {"cmProperties", &MainWindow::CmProperties},
    {"cmAddVertexRelative", &MainWindow::CmAddVertexRelative},
    {"cmRedefineVertex", &MainWindow::CmRedefineVertex},
    {"cmRedefineFace", &MainWindow::CmRedefineFace},
    {"cmFaceTreeShow", &MainWindow::CmFaceTreeShow},
    {"cmFaceTreeHide", &MainWindow::CmFaceTreeHide},
    {"cmPaletteShow", &MainWindow::CmPaletteShow},
    {"cmPaletteHide", &MainWindow::CmPaletteHide},
    {"cmExit", &MainWindow::CmExit},
    {"cmImport", &MainWindow::CmImport},
    {"cmExport", &MainWindow::CmExport},
    {"cmRecoverUnsaved", &MainWindow::CmRecoverUnsaved},
    {"cmUndo", &MainWindow::CmUndo},
    {"cmRedo", &MainWindow::CmRedo},
    {"cmRotateX", &MainWindow::CmRotateX},
    {"cmRotateY", &MainWindow::CmRotateY},
    {"cmRotateZ", &MainWindow::CmRotateZ},
    {"cmFitToWindow", &MainWindow::CmFitToWindow},
    {"cmActualSize", &MainWindow::CmActualSize},
    {"cmHiddenShown", &MainWindow::CmHiddenShown},
    {"cmHiddenDashed", &MainWindow::CmHiddenDashed},
    {"cmHiddenRemoved", &MainWindow::CmHiddenRemoved},
    {"cmSharpEdgesOnly", &MainWindow::CmSharpEdgesOnly},
};

std::map<int, CommandHandler> LoadBindings() {
  std::map<int, CommandHandler> bindings;
  for (const ResourceRow& row : LoadTable("commands.tsv")) {
    // Short rows and rows without a number are skipped silently, so one bad row does not cost the
    // others.
    if (row.size() < 2) continue;
    const std::optional<int> number = CellNumber(row[0]);
    if (!number) continue;
    // An unknown name adds no entry, so the map holds no null handlers. If a number is listed
    // twice, the later row with a known name wins.
    if (CommandHandler handler = HandlerByName(row[1])) bindings[*number] = handler;
  }
  return bindings;
}

}  // namespace

CommandHandler HandlerByName(std::string_view name) {
  for (const NamedHandler& h : kHandlers)
    if (h.name == name) return h.handler;
  return nullptr;
}

CommandHandler FindCommandHandler(int number) {
  static const std::map<int, CommandHandler> bindings = LoadBindings();
  // A number without a binding gives nullptr, which the caller must test before calling through
  // it.
  auto found = bindings.find(number);
  return found == bindings.end() ? nullptr : found->second;
}
