#pragma once
// Modal services for tests: answers boxes and dialogs from a script and records every
// request, so handlers run without a modal loop.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"

struct BoxRecord {
  PlatformWindow* owner;
  std::string text;
  std::string caption;
  unsigned flags;
};

struct DialogRecord {
  PlatformWindow* owner;
  std::string templateName;
  std::vector<int> fieldIds;
  std::vector<std::size_t> capacities;
  std::vector<std::string> shown;  // the entries' texts when the dialog opened
};

struct FileDialogRecord {
  PlatformWindow* owner;
  FileDialogKind kind;
  std::string initial;
  std::vector<FileType> types;  // for TypedFileNameDialog
  std::size_t chosen = 0;       // the type selected when it opened
};

// What the user does in one dialog: the texts typed into the fields, by id (fields not
// named keep what they showed), and the result (1 confirms, 2 cancels).
struct DialogAnswer {
  std::map<int, std::string> typed;
  int result = IDOK;
};

struct FileAnswer {
  int result = IDOK;
  std::string path;
  int type = -1;  // the type selected on OK in TypedFileNameDialog; -1 keeps the one shown
};

class ScriptedServices : public ModalServices {
 public:
  // Installs itself for the lifetime of the object.
  ScriptedServices();
  ~ScriptedServices() override;

  int MessageBox(PlatformWindow* owner, std::string_view text, std::string_view caption,
                 unsigned flags) override;
  int RunDialog(PlatformWindow* owner, std::string_view templateName,
                std::span<const TransferField> fields) override;
  int FileNameDialog(PlatformWindow* owner, FileDialogKind kind, std::string& fileName) override;
  int TypedFileNameDialog(PlatformWindow* owner, FileDialogKind kind, std::string& fileName,
                          std::span<const FileType> types, std::size_t& chosen) override;

  // Answers, used in order; when a queue is empty: boxes answer IDOK (IDNO for a question),
  // dialogs and file dialogs are cancelled.
  std::deque<int> boxAnswers;
  std::deque<DialogAnswer> dialogAnswers;
  std::deque<FileAnswer> fileAnswers;

  std::vector<BoxRecord> boxes;
  std::vector<DialogRecord> dialogs;
  std::vector<FileDialogRecord> fileDialogs;

 private:
  ModalServices* previous_;
};
