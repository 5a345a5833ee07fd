// A stand-in for the import program: the same start and limits, answering with FakeAnswer.
//   fake-importer --memory-mib N --cpu-seconds N --parent PID -- FILE
#include "fake_answer.h"
#include "interchange/child/import_child.h"

int main(int argc, char** argv) {
  ImportChildRequest request;
  if (!ParseImportChildArgs(argc, argv, request)) return kChildUsage;
  ServeImport(request, FakeAnswer);
}
