// Windows: command delivery, close queries, the message loop's end, menus, child
// controls and mouse messages.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "platform_test_support.h"
#include "platform/application.h"
#include "platform/qt/menu_builder.h"
#include "platform/qt/native.h"
#include "platform/resource.h"
#include "platform/window.h"

namespace {

// Records what reaches it; handles the commands in `handles`.
class Recorder : public PlatformWindow {
 public:
  // `name` is passed to the base before it is moved into name_; the order is guaranteed, since a
  // base is initialised before the members.
  Recorder(PlatformWindow* owner, std::string name, std::vector<int> handles,
           WindowStyle style = WindowStyle{})
      : PlatformWindow(owner, name, style), name_(std::move(name)), handles_(std::move(handles)) {}

  // Logs before it answers, so a window that was asked and declined also shows in the log.
  // Returning true marks the command as handled and ends its route.
  bool Command(int id) override {
    log.push_back(name_ + " cmd " + std::to_string(id));
    for (int h : handles_)
      if (h == id) return true;
    return false;
  }
  // A refusing window hides itself only if it has an owner. With mayClose false, aux therefore
  // disappears while main stays on the screen.
  bool CanClose() override {
    log.push_back(name_ + " close?");
    if (!mayClose && Owner()) ShowWindow(SW_HIDE);
    return mayClose;
  }
  void ButtonClicked(int id) override { log.push_back(name_ + " button " + std::to_string(id)); }
  bool Mouse(MouseMessage m, int x, int y) override {
    // Indexed by the enumerator's value, so the order must match MouseMessage: move, down, up. A
    // new enumerator needs a new name here.
    static const char* names[] = {"move", "down", "up"};
    log.push_back(name_ + " " + names[static_cast<int>(m)] + " " + std::to_string(x) + "," +
                  std::to_string(y));
    return true;
  }

  bool mayClose = true;
  // Shared by all recorders so that one list shows the order in which different windows were
  // reached. It outlives each test, so SetUp has to clear it.
  inline static std::vector<std::string> log;

 private:
  std::string name_;
  std::vector<int> handles_;
};

// A failed ASSERT returns from this helper only, not from the test that called it. Focus is set
// after the wait, once the frame is the active window.
void Activate(PlatformWindow& window, QWidget* focus = nullptr) {
  QWidget* frame = NativeWidget(window);
  frame->activateWindow();
  // The owner counts as active while an owned window is: wait for the frame itself.
  ASSERT_TRUE(QTest::qWaitFor([frame] { return QApplication::activeWindow() == frame; }, 60000));
  if (focus) focus->setFocus();
}

class WindowTest : public testing::Test {
 protected:
  // The owner is created before the window it owns.
  void SetUp() override {
    Recorder::log.clear();
    main.Create();
    aux.Create();
    ProcessPendingPaints();
  }
  Recorder main{nullptr, "main", {1, 3}};
  // Declared after main, whose address it takes, so it is also destroyed before its owner. Main
  // handles commands 1 and 3 and aux handles 2; the routing tests depend on that split.
  Recorder aux{&main, "aux", {2}, WindowStyle{.sizingBorder = true, .minMaxBoxes = false}};
};

using Log = std::vector<std::string>;

// With the focus in aux, a command sent by main asks aux first and then main, stopping at the
// first that handles it: 2 ends at aux, 1 goes on to main, and 9 is declined by both. Sent by aux,
// command 1 stops at aux although main would handle it, because the route does not go past the
// sender.
TEST_F(WindowTest, CommandGoesFromTheFocusWindowUpTheOwnersToTheSender) {
  aux.AddEdit(10, "", 0, 0, 50, 20, 10);
  Activate(aux, ControlOf(aux, 10));
  struct Case {
    PlatformWindow* sender;
    int id;
    Log log;
  };
  const Case cases[] = {
      {&main, 2, {"aux cmd 2"}},
      {&main, 1, {"aux cmd 1", "main cmd 1"}},
      {&main, 9, {"aux cmd 9", "main cmd 9"}},
      {&aux, 1, {"aux cmd 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Recorder::log.clear();
    c.sender->SendCommand(c.id);
    EXPECT_EQ(Recorder::log, c.log);
  }
  // Focus in the main window: an owned window's own command starts at the main window
  // and ends with the sender.
  Activate(main);
  // Drops the entries of the last table case, so that only the route of the next command is
  // compared.
  Recorder::log.clear();
  aux.SendCommand(2);
  EXPECT_EQ(Recorder::log, (Log{"main cmd 2", "aux cmd 2"}));
}

// A refusal leaves the window's state to its own CanClose: aux hides itself there and can be shown
// again. Main has no owner and so hides nothing, and its refusal leaves aux visible as well.
TEST_F(WindowTest, CloseQueryAnsweringNoKeepsTheWindow) {
  aux.mayClose = false;
  aux.Close();
  EXPECT_EQ(Recorder::log, Log{"aux close?"});
  EXPECT_FALSE(aux.IsVisible()) << "its handler hid it";
  aux.ShowWindow(SW_SHOW);
  EXPECT_TRUE(aux.IsVisible());

  main.mayClose = false;
  main.Close();
  EXPECT_TRUE(main.IsVisible());
  EXPECT_TRUE(aux.IsVisible());
}

TEST_F(WindowTest, ClosingTheMainWindowEndsTheLoopWithZeroAndHidesItsWindows) {
  // Queued rather than called directly, so that the close happens inside the loop started by Run
  // below.
  QTimer::singleShot(0, qApp, [this] { main.Close(); });
  // Should the loop not end, the test fails instead of hanging.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // Exit code 99 cannot be mistaken for the 0 expected of a normal end.
  QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
  watchdog.start(120000);
  EXPECT_EQ(TestApplication().Run(), 0);
  // Only main is asked. Aux is hidden along with its owner without a close query of its own.
  EXPECT_EQ(Recorder::log, Log{"main close?"});
  EXPECT_FALSE(main.IsVisible());
  EXPECT_FALSE(aux.IsVisible());
}

TEST_F(WindowTest, OwnedWindowWithoutMinMaxBoxes) {
  QWidget* frame = NativeWidget(aux);
  // A Qt widget can have a parent and still be a top-level window; both halves are checked because
  // ownership needs the parent and a separate frame needs the window flag.
  EXPECT_TRUE(frame->isWindow());
  EXPECT_EQ(frame->parentWidget(), NativeWidget(main)) << "kept in front of its owner";
  const Qt::WindowFlags flags = frame->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_EQ(frame->windowTitle(), "aux");
}

TEST_F(WindowTest, FixedClientSizeCannotBeResized) {
  aux.SetFixedClientSize(121, 204);
  QWidget* frame = NativeWidget(aux);
  // Equal minimum and maximum sizes are what stops the user from resizing the frame. The size
  // asked for is that of the client area, so it is checked separately.
  EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
  EXPECT_EQ(aux.ClientWidth(), 121);
  EXPECT_EQ(aux.ClientHeight(), 204);
}

TEST_F(WindowTest, ButtonClickReachesItsWindowWithItsId) {
  aux.AddButton(51, "Выделить", 10, 10, 80, 30, true);
  aux.AddButton(52, "A&B", 10, 50, 80, 30, false);
  auto* select = qobject_cast<QPushButton*>(ControlOf(aux, 51));
  auto* other = qobject_cast<QPushButton*>(ControlOf(aux, 52));
  // qobject_cast gives null for a missing control or one of another type, so this stops the test
  // before either pointer is used.
  ASSERT_TRUE(select && other);
  EXPECT_EQ(select->text(), "Выделить");
  EXPECT_EQ(select->geometry(), QRect(10, 10, 80, 30));
  EXPECT_TRUE(select->isDefault());
  EXPECT_EQ(aux.GetDlgItemText(52, 10), "A&B") << "'&' is shown, not taken as a mnemonic";
  QTest::mouseClick(select, Qt::LeftButton);
  QTest::mouseClick(other, Qt::LeftButton);
  EXPECT_EQ(Recorder::log, (Log{"aux button 51", "aux button 52"}));
}

// The limit is 3, but it only refuses growth. The 11 characters of the initial text stay, and
// Backspace leaves 10, still over the limit. An insertion that would exceed the limit is refused
// whole, not trimmed: "1" plus "234" stays "1", while typed keys arrive one at a time and so fill
// up to three.
TEST_F(WindowTest, TypedLimitRefusesGrowthButKeepsTheLongerInitialText) {
  struct Case {
    const char* name;
    const char* initial;
    void (*act)(QLineEdit*);
    const char* result;
  };
  const Case cases[] = {
      {"long initial text is shown whole", "Номер грани", [](QLineEdit*) {}, "Номер грани"},
      {"typing into it is refused", "Номер грани",
       [](QLineEdit* e) { e->end(false); QTest::keyClicks(e, "7"); }, "Номер грани"},
      {"deleting from it is allowed", "Номер грани",
       [](QLineEdit* e) { e->end(false); QTest::keyClick(e, Qt::Key_Backspace); }, "Номер гран"},
      {"replacing it all keeps three typed", "Номер грани",
       [](QLineEdit* e) { e->selectAll(); QTest::keyClicks(e, "12345"); }, "123"},
      {"typing stops at the limit", "",
       [](QLineEdit* e) { QTest::keyClicks(e, "98765"); }, "987"},
      {"a paste stops at the limit too", "1",
       [](QLineEdit* e) { e->end(false); e->insert("234"); }, "1"},
  };
  // Controls from earlier cases stay in the window, so each case needs an id of its own.
  int id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aux.AddEdit(++id, c.initial, 0, 0, 100, 20, 3);
    auto* edit = qobject_cast<QLineEdit*>(ControlOf(aux, id));
    ASSERT_TRUE(edit);
    c.act(edit);
    EXPECT_EQ(aux.GetDlgItemText(id, 100), c.result);
  }
}

// The first size - 1 characters; where their UTF-8 does not fit, letters outside ASCII
// are stored one byte each as "?".
TEST_F(WindowTest, GetDlgItemTextGivesTheFirstCharactersOfTheText) {
  aux.AddEdit(7, "Номер", 0, 0, 100, 20, 3);
  aux.AddEdit(8, "12345", 0, 30, 100, 20, 3);
  aux.AddEdit(9, "12ф", 0, 60, 100, 20, 3);
  struct Case {
    int id;
    std::size_t size;
    const char* text;
  };
  const Case cases[] = {{7, 0, ""},       {7, 1, ""},        {7, 2, "?"},     {7, 4, "???"},
                        {7, 5, "????"},   {7, 11, "Номер"},  {7, 99, "Номер"}, {8, 4, "123"},
                        {8, 6, "12345"},  {9, 4, "12?"},     {9, 5, "12ф"},   {99, 10, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " size " << c.size);
    EXPECT_EQ(aux.GetDlgItemText(c.id, c.size), c.text);
  }
  aux.SetDlgItemText(8, "абвгд");  // set by the program: not limited
  EXPECT_EQ(aux.GetDlgItemText(8, 99), "абвгд");
}

TEST_F(WindowTest, NoDialogKeysInWindows_EnterPressesNothingTabMovesNothing) {
  aux.AddEdit(10, "", 0, 0, 50, 20, 10);
  aux.AddEdit(11, "", 0, 30, 50, 20, 10);
  // A default button, which Return in an edit field would press in a dialog. The empty log at the
  // end shows that it was not pressed.
  aux.AddButton(12, "OK", 0, 60, 50, 20, true);
  auto* first = static_cast<QLineEdit*>(ControlOf(aux, 10));
  Activate(aux, first);
  // The final focus check means something only if the field had the focus before the keys were
  // sent.
  ASSERT_TRUE(first->hasFocus());
  QTest::keyClick(first, Qt::Key_Return);
  QTest::keyClick(first, Qt::Key_Tab);
  EXPECT_TRUE(first->hasFocus());
  EXPECT_EQ(Recorder::log, Log{});
}

TEST_F(WindowTest, MouseMessagesOverTheClientArea) {
  QWidget* client = ClientWidgetOf(main);
  QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(5, 6));
  // Built by hand and sent straight to the client widget with no button held, so the result does
  // not depend on where the real cursor is.
  QMouseEvent move(QEvent::MouseMove, QPointF(7, 8), client->mapToGlobal(QPointF(7, 8)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(client, &move);
  QTest::mouseClick(client, Qt::RightButton, {}, QPoint(1, 1));
  // The right click leaves no entry: only moves and the left button reach Mouse.
  EXPECT_EQ(Recorder::log, (Log{"main down 5,6", "main up 5,6", "main move 7,8"}));
}

TEST(MenuBuilder, BuildsPopupsItemsAndSeparatorsFromATable) {
  const std::vector<ResourceRow> rows = ParseTable(
      "# a comment\n"
      "popup\t-\tФайл\n"
      "item\t101\tОткрыть...\n"
      "separator\n"
      "popup\t-\tЕщё & ещё\n"
      "item\t7\tA&B\n"
      "end\n"
      "end\n"
      "item\t103\tО программе...\n");
  std::vector<int> chosen;
  QWidget parent;
  // The callback collects the ids of the chosen items, so the builder can be tested without a
  // window.
  QMenuBar* bar = BuildMenuBar(rows, &parent, [&](int id) { chosen.push_back(id); });

  // The tree as text: "<" opens a pull-down, ">" closes it, "-" a separator.
  std::function<void(const QList<QAction*>&, std::string&)> walk =
      [&](const QList<QAction*>& actions, std::string& out) {
        for (QAction* a : actions) {
          // Separators and pull-downs are told apart first; what remains is an item that carries
          // its command id in data().
          if (a->isSeparator()) {
            out += "- ";
          } else if (a->menu()) {
            out += '<';
            out += a->text().toStdString();
            out += ' ';
            walk(a->menu()->actions(), out);
            out += "> ";
          } else {
            out += a->text().toStdString() + "=" + std::to_string(a->data().toInt()) + " ";
          }
        }
      };
  std::string tree;
  walk(bar->actions(), tree);
  // Each "&" of the table appears doubled, because Qt shows "&&" as one ampersand and would take a
  // single one as a mnemonic. The last item stands outside any pull-down, since both popups are
  // closed by their own "end".
  EXPECT_EQ(tree, "<Файл Открыть...=101 - <Ещё && ещё A&&B=7 > > О программе...=103 ");

  // Triggers an item nested two levels deep, then the one placed directly on the bar, so both
  // kinds are shown to reach the callback.
  for (QAction* a : bar->findChildren<QAction*>())
    if (!a->menu() && !a->isSeparator() && a->data().toInt() == 7) a->trigger();
  bar->actions().back()->trigger();
  EXPECT_EQ(chosen, (std::vector<int>{7, 103}));
}

TEST_F(WindowTest, MenuFromTheResourcesSendsCommandsAndKeepsTheClientSize) {
  // The size is set before the menu on purpose: the bar takes up height, and the client area must
  // still measure 300 x 200 afterwards.
  main.SetClientSize(300, 200);
  main.SetMenu("AMenu");
  EXPECT_EQ(main.ClientWidth(), 300);
  EXPECT_EQ(main.ClientHeight(), 200);
  auto* bar = NativeWidget(main)->findChild<QMenuBar*>();
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->isNativeMenuBar());
  QAction* exitItem = nullptr;
  for (QAction* a : bar->findChildren<QAction*>())
    if (a->data().toInt() == 24340) exitItem = a;
  ASSERT_TRUE(exitItem);
  EXPECT_EQ(exitItem->text(), "Выход\tCtrl+Q");
  // A command starts at the window with the focus, so main is made active to keep aux out of the
  // route. Main does not handle this id, but the log still shows that it was asked once.
  Activate(main);
  exitItem->trigger();
  EXPECT_EQ(Recorder::log, Log{"main cmd 24340"});
}

}  // namespace
