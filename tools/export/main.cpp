// voxtrel-export: draws an object file as one of the editor's windows shows it, or saves a
// turned copy of it. The PNG output and the 3D formats' writer are loaded only when asked for;
// a 3D input is read in a forked child of this program (which has one thread), which loads the
// reader; for a 3D output the writer is loaded before, so the child finds the 3D library there.
#include "tools/export/exporter_main.h"

int main(int argc, char** argv) { return ExporterMain(argc, argv); }
