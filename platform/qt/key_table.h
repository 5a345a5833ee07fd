#pragma once
// The key table: typed characters that become commands in the program's non-modal windows.
#include <QObject>
#include <QString>
#include <vector>

#include "platform/resource.h"

class PlatformWindow;

class KeyTableFilter final : public QObject {
 public:
  // Rows: key<TAB>typed character<TAB>command. Nothing is sent once `target` is gone.
  void Load(const std::vector<ResourceRow>& rows, PlatformWindow* target);

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  struct Entry {
    QString text;
    int command;
  };
  std::vector<Entry> entries_;
  PlatformWindow* target_ = nullptr;
};
