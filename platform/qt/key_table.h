#pragma once
// The key table: typed characters, and keys with their modifiers, that become commands in
// the program's non-modal windows.
#include <QKeyCombination>
#include <QObject>
#include <QString>
#include <vector>

#include "platform/resource.h"

class PlatformWindow;

class KeyTableFilter final : public QObject {
 public:
  // Rows: key<TAB>typed character, or a key as "Ctrl+Shift+Z" or "F1"<TAB>command. Nothing
  // is sent once `target` is gone.
  void Load(const std::vector<ResourceRow>& rows, PlatformWindow* target);

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  struct Entry {
    QString text;           // a typed character, matched without Ctrl, Alt or Meta; or empty,
    QKeyCombination chord;  // ... and this key with exactly these modifiers
    int command;
  };
  std::vector<Entry> entries_;
  PlatformWindow* target_ = nullptr;
  unsigned long long targetSerial_ = 0;  // so that a window made in its place is not taken
};
