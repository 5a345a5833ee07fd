// The key table: typed characters in the program's non-modal windows become commands.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "platform_test_support.h"
#include "platform/application.h"
#include "platform/qt/native.h"
#include "platform/services.h"
#include "platform/window.h"

namespace {

class CommandLog : public PlatformWindow {
 public:
  explicit CommandLog(PlatformWindow* owner)
      : PlatformWindow(owner, owner ? "aux" : "main", WindowStyle{}) {}
  bool Command(int id) override {
    // A window with an owner refuses the command by returning false, so just the window without
    // one records ids.
    if (Owner()) return false;  // only the main window handles commands
    commands.push_back(id);
    return true;
  }
  std::vector<int> commands;
};

class KeyTableTest : public testing::Test {
 protected:
  // The key table's target is main, although most keys are typed into the field in aux. A command
  // in the log has therefore travelled from one window to the other.
  void SetUp() override {
    main.Create();
    aux.Create();
    aux.AddEdit(50, "", 0, 0, 100, 20, 10);
    TestApplication().LoadAccelerators("RotAcc", &main);
    ProcessPendingPaints();
  }
  // The application outlives the fixture, so its target is set to null here, before main is
  // destroyed.
  void TearDown() override { TestApplication().LoadAccelerators("", nullptr); }
  // The cast is unchecked and relies on control 50 being the edit field added in SetUp.
  QLineEdit* Field() { return static_cast<QLineEdit*>(ControlOf(aux, 50)); }

  CommandLog main{nullptr};
  // Declared after main because it takes main as its owner. Members are destroyed in reverse
  // order, so the owned window goes before its owner.
  CommandLog aux{&main};
};

TEST_F(KeyTableTest, TableCharactersBecomeCommandsAndAreNotTyped) {
  struct Case {
    const char* typed;
    Qt::KeyboardModifiers modifiers;
    std::vector<int> commands;
    const char* text;  // what the field then holds
  };
  // Matching depends on case: "r" gives command 110, while "R" is typed as text. In "1r2" the
  // middle character is taken out as a command and its neighbours still reach the field, leaving
  // "12".
  const Case cases[] = {
      {"r", Qt::NoModifier, {110}, ""},
      {"xyz", Qt::NoModifier, {30, 31, 32}, ""},
      {"R", Qt::ShiftModifier, {}, "R"},
      {"X", Qt::ShiftModifier, {}, "X"},
      {"a1", Qt::NoModifier, {}, "a1"},
      {"1r2", Qt::NoModifier, {110}, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The windows are shared by all the cases, so the log and the field are emptied to keep one
    // case's result out of the next.
    main.commands.clear();
    Field()->clear();
    QTest::keyClicks(Field(), c.typed, c.modifiers);
    EXPECT_EQ(main.commands, c.commands);
    EXPECT_EQ(Field()->text().toStdString(), c.text);
  }
}

TEST_F(KeyTableTest, CtrlOrAltWithTheKeyIsNoCommand) {
  // Each modifier is tried on the edit field and on the bare client area, since a key can arrive
  // through either.
  for (Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
    QTest::keyClick(Field(), Qt::Key_R, m);
    QTest::keyClick(ClientWidgetOf(main), Qt::Key_R, m);
  }
  EXPECT_EQ(main.commands, std::vector<int>{});
}

// Keys with their modifiers match with exactly those modifiers, and the field never gets them.
TEST_F(KeyTableTest, KeysWithModifiersBecomeTheirCommandsAndAreNotTyped) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<int> commands;
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
  // The modifiers must match exactly. Ctrl+Shift+Z gives 231, the same command as Ctrl+Y, yet
  // Ctrl+Shift+Y gives nothing, and neither does Ctrl+Z with Alt added.
  const Case cases[] = {
      {Qt::Key_Z, ctrl, {230}},          {Qt::Key_Y, ctrl, {231}},
      {Qt::Key_Z, ctrl | shift, {231}},  {Qt::Key_N, ctrl, {104}},
      {Qt::Key_O, ctrl, {101}},          {Qt::Key_S, ctrl, {102}},
      {Qt::Key_Q, ctrl, {24340}},        {Qt::Key_F1, Qt::NoModifier, {103}},
      {Qt::Key_Y, ctrl | shift, {}},     {Qt::Key_Z, Qt::AltModifier, {}},
      {Qt::Key_Z, ctrl | Qt::AltModifier, {}}, {Qt::Key_F1, shift, {}},
      {Qt::Key_A, ctrl, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString());
    main.commands.clear();
    Field()->clear();
    QTest::keyClicks(Field(), "ab");  // typed, so that the field's own Ctrl+Z would undo it
    QTest::keyClick(Field(), c.key, c.modifiers);
    EXPECT_EQ(main.commands, c.commands);
    // A combination outside the table goes on to the field, which may react in its own way, so the
    // text is compared just for those that became commands.
    if (!c.commands.empty()) {
      EXPECT_EQ(Field()->text().toStdString(), "ab");
    }
  }
}

TEST_F(KeyTableTest, KeysWorkInEveryProgramWindow) {
  QTest::keyClick(ClientWidgetOf(main), Qt::Key_R);
  // This key goes to the frame of the owned window and not to its edit field, so the table has to
  // work without a text field having the key. The log keeps the order of arrival: 110 for R, then
  // 30 for X.
  QTest::keyClick(NativeWidget(aux), Qt::Key_X);
  EXPECT_EQ(main.commands, (std::vector<int>{110, 30}));
}

TEST_F(KeyTableTest, NoCommandWhileAModalBoxIsOpen) {
  bool typed = false;
  // This has to be set up before MessageBox, which does not return until the box is closed. The
  // function runs inside the box's own loop and tries a key on the window behind as well as on the
  // box.
  WhenModal([&](QWidget* box) {
    QTest::keyClick(Field(), Qt::Key_R);
    QTest::keyClick(box, Qt::Key_R);
    typed = true;
    box->close();
  });
  Services().MessageBox(&main, "text", "caption", MB_ICONASTERISK);
  // Without this check an empty command log would also pass if the function had never run.
  EXPECT_TRUE(typed);
  EXPECT_EQ(main.commands, std::vector<int>{});
  QTest::keyClick(Field(), Qt::Key_R);
  EXPECT_EQ(main.commands, std::vector<int>{110}) << "back once the box is closed";
}

TEST(KeyTable, AWindowThatIsGoneIsNoLongerATarget) {
  {
    CommandLog gone{nullptr};
    TestApplication().LoadAccelerators("RotAcc", &gone);
  }
  CommandLog other{nullptr};
  other.AddEdit(1, "", 0, 0, 50, 20, 5);
  auto* edit = static_cast<QLineEdit*>(ControlOf(other, 1));
  QTest::keyClicks(edit, "r");
  // The character arrives as ordinary text, so the table neither sends a command to the destroyed
  // window nor swallows the key.
  EXPECT_EQ(edit->text(), "r");
  TestApplication().LoadAccelerators("", nullptr);
}

}  // namespace
