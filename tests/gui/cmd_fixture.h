#pragma once
// The main window with its auxiliary windows on screen, scripted modal services and a
// CurrentObject that is not valid: the state right after start-up.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "model/wire_object.h"
#include "support/model_checks.h"
#include "support/scripted_services.h"
#include "ui/main_window.h"
#include "platform/qt/native.h"
#include "ui/windows/face_tree_window.h"
#include "ui/windows/rotation_view_window.h"
#include "ui/windows/tool_palette.h"
#include "ui/windows/vertex_tree_window.h"

class CommandTest : public testing::Test {
 protected:
  void SetUp() override {
    CurrentObject = WireObject{};
    win.Create();
    win.VertexTreeWin->Create();
    win.RotationViewWin->Create();
    win.FaceTreeWin->Create();
    win.PaletteWin->Create();
    ProcessPendingPaints();
  }
  void TearDown() override { CurrentObject = WireObject{}; }

  // CurrentObject valid, holding exactly these vertices and faces.
  static void MakeObject(std::initializer_list<Vertex> vertices,
                         std::initializer_list<Face> faces) {
    CurrentObject = WireObject{};
    CurrentObject.Create();
    for (const Vertex& v : vertices) CurrentObject.AddVertex(v.X, v.Y, v.Z);
    for (const Face& f : faces) CurrentObject.AddFace(f.V1, f.V2, f.V3, f.V4);
  }

  void Answer(std::map<int, std::string> typed, int result = IDOK) {
    services.dialogAnswers.push_back({std::move(typed), result});
  }

  // Which of the windows wait for a repaint: main, vertex tree, rotation view, face tree,
  // palette. cmRedraw gives 11110.
  std::string Invalidated() const {
    const PlatformWindow* windows[] = {&win, win.VertexTreeWin.get(), win.RotationViewWin.get(),
                                       win.FaceTreeWin.get(), win.PaletteWin.get()};
    std::string s;
    for (const PlatformWindow* w : windows) s += IsInvalidated(*w) ? '1' : '0';
    return s;
  }

  // Exactly one dialog ran: the template, owned by the main window, with these fields, each
  // of `capacity` bytes, showing `shown` (every entry empty when not given).
  void ExpectOneDialog(const std::string& name, const std::vector<int>& ids,
                       std::size_t capacity, std::vector<std::string> shown = {}) const {
    if (shown.empty()) shown.assign(ids.size(), "");
    ASSERT_EQ(services.dialogs.size(), 1u);
    const DialogRecord& d = services.dialogs[0];
    EXPECT_EQ(d.owner, &win);
    EXPECT_EQ(d.templateName, name);
    EXPECT_EQ(d.fieldIds, ids);
    EXPECT_EQ(d.capacities, std::vector<std::size_t>(ids.size(), capacity));
    EXPECT_EQ(d.shown, shown);
  }

  ScriptedServices services;
  MainWindow win;
};
