#pragma once
// Modal interaction: message boxes, dialog runs and file-name dialogs. The program reaches
// them only through Services(), so tests can install a scripted implementation.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

class PlatformWindow;  // an owner window; nullptr means no owner

// Message box flags and answers.
enum : unsigned {
  MB_OK = 0x00,
  MB_YESNO = 0x04,
  MB_ICONHAND = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONASTERISK = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// One edit field of a dialog bound to one entry of its transfer buffer: a NUL-terminated
// character array of `capacity` bytes, the NUL included. The field shows the entry when the
// dialog opens and takes at most capacity - 1 characters; button 1 copies the field back.
struct TransferField {
  int id;
  char* entry;
  std::size_t capacity;
};

enum class FileDialogKind { Open, Save };

// One type of file a file-name dialog lists: its name, as the interface shows it, and its
// patterns ("*.stl *.stlb").
struct FileType {
  std::string name;
  std::string patterns;
};

class ModalServices {
 public:
  virtual ~ModalServices() = default;
  // Returns the button pressed: IDOK, IDYES or IDNO.
  virtual int MessageBox(PlatformWindow* owner, std::string_view text, std::string_view caption,
                         unsigned flags) = 0;
  // Runs the dialog built from the named template; returns 1 for button 1, 2 for button 2,
  // Escape or the close box. Fields are bound in the order given.
  virtual int RunDialog(PlatformWindow* owner, std::string_view templateName,
                        std::span<const TransferField> fields) = 0;
  // Initial text in `fileName` (a pattern, a path or empty). Returns 1 with the full path of
  // the chosen file in `fileName`, or 2 leaving it unchanged.
  virtual int FileNameDialog(PlatformWindow* owner, FileDialogKind kind, std::string& fileName) = 0;
  // FileNameDialog listing `types` (at least one) by name, starting with types[chosen]
  // selected; in the save kind a name typed without an extension gets the selected type's
  // extension. `fileName` starts as a path or empty. On 1, `chosen` is the type selected last.
  // This default asks FileNameDialog with the selected type's patterns.
  virtual int TypedFileNameDialog(PlatformWindow* owner, FileDialogKind kind,
                                  std::string& fileName, std::span<const FileType> types,
                                  std::size_t& chosen);
};

// The services in use. Until a program installs its own, boxes are written to standard
// error and answered with OK (No for a question), and dialogs are cancelled.
ModalServices& Services();
// Installs `services` (not owned) and returns the previous ones; nullptr restores the default.
ModalServices* InstallServices(ModalServices* services);
