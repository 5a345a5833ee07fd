/*
 * Turns key presses into commands. Load sorts the table's rows into typed characters and chords,
 * and eventFilter, which sees an event before the widget it is meant for, sends the first matching
 * entry's command to the target window. Until Load has filled the table, and once the target is
 * gone, every key passes through.
 */
#include "platform/qt/key_table.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include "platform/qt/text_util.h"
#include "platform/qt/window_registry.h"
#include "platform/window.h"

void KeyTableFilter::Load(const std::vector<ResourceRow>& rows, PlatformWindow* target) {
  entries_.clear();
  target_ = target;
  targetSerial_ = WindowSerial(target);
  for (const ResourceRow& row : rows) {
    if (row.size() < 3 || row[0] != "key" || row[1].empty()) continue;
    const std::optional<int> number = CellNumber(row[2]);
    if (!number) continue;
    const int command = *number;
    const QString key = ToQString(row[1]);
    // Counted in code points, so that a character stored as two UTF-16 units is still one: "z" is
    // kept as text, while "F1" goes on to be read as a chord.
    if (key.toUcs4().size() == 1) {
      entries_.push_back({key, {}, command});
      continue;
    }
    const QKeySequence chord = QKeySequence::fromString(key, QKeySequence::PortableText);
    // A sequence of several chords, such as "Ctrl+K, Ctrl+C", has a count of 2 and its row is
    // dropped.
    if (chord.count() != 1 || chord[0].key() == Qt::Key_unknown) continue;
    entries_.push_back({{}, chord[0], command});
  }
}

namespace {

// The key pressed with the modifiers that make a chord; the keypad and group switch do not.
QKeyCombination ChordOf(const QKeyEvent& key) {
  constexpr Qt::KeyboardModifiers kChordModifiers =
      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  return QKeyCombination(key.modifiers() & kChordModifiers, Qt::Key(key.key()));
}

}  // namespace

bool KeyTableFilter::eventFilter(QObject* receiver, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
  if (entries_.empty() || targetSerial_ == 0 || WindowSerial(target_) != targetSerial_)
    return false;
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (!widget || !WindowOfWidget(widget)) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Shift is not tested here, as the text already shows it: Shift with z arrives as "Z".
  const bool typed =
      !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  const QKeyCombination chord = ChordOf(*key);
  for (const Entry& entry : entries_) {
    const bool match =
        entry.text.isEmpty() ? chord == entry.chord : typed && key->text() == entry.text;
    if (!match) continue;
    // The override is swallowed too, so that an edit field does not claim the key first;
    // the command itself runs once, on the press.
    if (type == QEvent::KeyPress) target_->SendCommand(entry.command);
    return true;
  }
  return false;
}
